// SPDX-License-Identifier: MIT
#pragma once
// The main window TForm1: three pages (parameters, table, diagram) with a tab strip
// below them, the menu, and the handlers that belong to no other part of the program.
// It owns the evaluation state and the two dialogs.
#include <QMainWindow>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "window/first_page.h"
#include "platform/platform.h"
#include "state/evaluation_state.h"
#include "state/language.h"
#include "window/message_texts.h"
#include "window/window_record.h"

class QComboBox;
class QStackedWidget;
class QTabBar;

namespace vordalix {

class DiagramPage;
class PaintBox;
class TablePage;
class TForm2;
class TForm3;

// The evaluation state of the main window. As TForm1's first base it is made before the
// window and its children (pages and dialogs refer to it) and released after them.
struct MainWindowState {
    std::unique_ptr<EvaluationState> state_ = make_evaluation_state();
};

class TForm1 : private MainWindowState, public QMainWindow {
public:
    explicit TForm1(Platform& platform, QWidget* parent = nullptr);

    // "OK" on the first page: one evaluation run.
    void Button1Click();
    // The same run on a file given without the open dialog (the command line, a file
    // dropped on the window): the same checks and messages as "OK".
    void evaluate_file(const std::string& file_name);
    // The program started with a file ("Öffnen mit" in a file manager): the parameter
    // file is loaded as "&Parameter einlesen" loads it, then the file is evaluated.
    void start_with_file(const std::string& file_name);
    // The tab strip changed to index: shows that page and builds it.
    void TabSet1Click(int index);
    void dichte_matrix_anzeigen();

    // Menu commands.
    void Parametereinlesen1Click();
    void Exportieren1Click();
    void Diagrammspeichern1Click();
    void Tabellespeichern1Click();
    void Protokollspeichern1Click();
    void Optionen1Click();
    void Beenden1Click();
    void Kopieren1Click();
    void Info1Click();

    EvaluationState& state() { return *state_; }
    const FirstPage& first_page() const { return *page0_; }
    TForm2* Form2() const { return form2_; }
    TForm3* Form3() const { return form3_; }

    // How the program ends (the message loop is told to finish); tests replace it.
    void set_quit_program(std::function<void()> quit) { quit_program_ = std::move(quit); }

protected:
    // Closing by the window frame ends the program at once, without the question.
    void closeEvent(QCloseEvent* event) override;
    // The decimal separator follows the system's regional settings.
    void changeEvent(QEvent* event) override;
    // Measurement files dropped on the window: the drop is accepted at once, the first
    // file is evaluated from the event loop right after it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build_menu();
    // The desktop's keys for the pages: Ctrl+Tab and Ctrl+PgDn to the next page,
    // Ctrl+Shift+Tab and Ctrl+PgUp to the previous one, round the strip's ends.
    void add_page_keys();
    void step_page(int step);
    // The run of "OK": the file from the open dialog, or the one given.
    void evaluate(const std::optional<std::string>& given_file);

    Platform& platform_;
    FirstPage* page0_ = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    QTabBar* TabSet1 = nullptr;
    TablePage* table_page_ = nullptr;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    DiagramPage* diagram_page_ = nullptr;
    // The last completed run and the results saved from it.
    WindowRecord record_;
    std::function<void()> quit_program_;
    // The filter last chosen in the figure's save dialog, offered again for this session:
    // at first the SVG in the messages' language.
    std::optional<std::size_t> figure_filter_choice_;
};

inline constexpr const char* measurement_file_filter = gettext_noop("Z-RAK ASCII Format (*.txt)|*.txt");
// The figure's save dialog: each format with German and with English labels; the filter
// chosen decides the figure's language, the name's extension its format.
inline constexpr const char* figure_filter = gettext_noop(
    "SVG-Grafik, deutsch beschriftet (*.svg)|*.svg|SVG-Grafik, englisch beschriftet (*.svg)|*.svg|"
    "PDF-Dokument, deutsch beschriftet (*.pdf)|*.pdf|PDF-Dokument, englisch beschriftet (*.pdf)|*.pdf|"
    "PNG-Bild mit 300 dpi, deutsch beschriftet (*.png)|*.png|"
    "PNG-Bild mit 300 dpi, englisch beschriftet (*.png)|*.png");
// The language a filter of figure_filter stands for, and the filter of a language's SVG.
inline Language figure_language_of_filter(std::size_t filter)
{
    return filter % 2 == 0 ? Language::german : Language::english;
}
inline std::size_t svg_filter_of(Language language) { return language == Language::german ? 0 : 1; }
inline constexpr const char* record_filter = gettext_noop("Protokoll der Auswertung (*.vordalix.json)|*.vordalix.json");
// The save dialog of the CSV table: the form for German spreadsheets first, then the
// one for analysis tools; the filter chosen decides the form.
std::string table_filter();
// Several files dropped at once: only the first is evaluated, and the user is told so.
std::string several_files_text(std::size_t count, const std::string& first);

// Shows a secondary window centred on the screen, or only brings it to the front when it is open.
void show_centred(QWidget* window);

}  // namespace vordalix
