// SPDX-License-Identifier: MIT
#include "window/main_window.h"

#include <filesystem>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "window/accessible_controls.h"
#include "window/accessible_text.h"
#include "export/csv_table.h"
#include "export/output_kinds.h"
#include "parameters/message_texts.h"
#include "parameters/parameter_file.h"
#include "run/evaluation_run.h"
#include "run/run_record.h"
#include "diagram/axis_labels.h"
#include "state/program_identity.h"
#include "run/run_inputs.h"
#include "state/app_error.h"
#include "state/named_file_errors.h"
#include "state/quoted_input.h"
#include "state/text_file.h"
#include "window/diagram_page.h"
#include "window/enter_presses_button.h"
#include "window/export_dialog.h"
#include "window/options_dialog.h"
#include "window/paint_box.h"
#include "window/qt_platform.h"
#include "window/table_page.h"
#include "window/window_run_view.h"

namespace vordalix {

namespace {

void centre_on_screen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace

void show_centred(QWidget* window)
{
    const bool opening = !window->isVisible();
    if (opening)
        centre_on_screen(window);
    window->show();
    // Shown, the window has its frame, which moves its middle, and a window manager may
    // have put a dialog over its main window instead: it is placed once more.
    if (opening)
        centre_on_screen(window);
    window->raise();
    window->activateWindow();
}

TForm1::TForm1(Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), quit_program_([] { QCoreApplication::quit(); })
{
    install_accessible_controls();
    setObjectName(u8("Form1"));
    setWindowTitle(u8("Vordalix 1.1"));
    setFont(program_font());

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Notebook1 = new QStackedWidget(central);
    Notebook1->setObjectName(u8("Notebook1"));
    TabSet1 = new QTabBar(central);
    TabSet1->setObjectName(u8("TabSet1"));
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setDrawBase(true);
    TabSet1->setExpanding(false);
    TabSet1->setFocusPolicy(Qt::NoFocus);
    set_accessible_name(TabSet1, ui_text(tab_strip_name));
    column->addWidget(Notebook1, 1);
    column->addWidget(TabSet1);
    setCentralWidget(central);

    page0_ = new FirstPage(*state_, platform_, Notebook1);
    table_page_ = new TablePage(platform_, Notebook1);
    Notebook1->addWidget(page0_);
    Notebook1->addWidget(table_page_);
    form3_ = new TForm3(this);
    form3_->setFont(program_font());
    diagram_page_ = new DiagramPage(*state_, platform_, *form3_, Notebook1);
    Notebook1->addWidget(diagram_page_);
    Notebook1->setCurrentIndex(0);
    for (const char* tab : {gettext_noop("Datei öffnen"), gettext_noop("Dichtematrix"), gettext_noop("Dichtediagramm")})
        TabSet1->addTab(ui_text(tab));
    TabSet1->setCurrentIndex(0);
    // Usable only once a run has filled the matrices.
    TabSet1->setEnabled(false);

    form2_ = new TForm2(*state_, platform_, *form3_, this);
    form2_->set_on_saved([this](OutputKind kind, const std::string& name) { record_.saved(kind, name); });
    form2_->setFont(program_font());

    build_menu();
    add_page_keys();
    connect(page0_->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int index) { TabSet1Click(index); });

    // Enter on a focused button presses it, here and in the dialogs and message boxes.
    QCoreApplication::instance()->installEventFilter(new EnterPressesButton(this));

    // The designed size is also the smallest: below it labels would be clipped.
    setMinimumSize(653, 579);
    resize(653, 579);
    setAcceptDrops(true);
    page0_->Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::build_menu()
{
    struct Item {
        const char* name;
        const char* text;
        void (TForm1::*handler)();
    };
    const auto add = [this](QMenu* menu, const Item& item) {
        QAction* action = menu->addAction(ui_text(item.text));
        action->setObjectName(u8(item.name));
        connect(action, &QAction::triggered, this, [this, handler = item.handler] { (this->*handler)(); });
    };
    QMenu* file = menuBar()->addMenu(ui_text("&Datei"));
    add(file, {"Parametereinlesen1", gettext_noop("&Parameter einlesen"), &TForm1::Parametereinlesen1Click});
    add(file, {"Exportieren1", gettext_noop("&Exportieren..."), &TForm1::Exportieren1Click});
    add(file, {"Diagrammspeichern1", gettext_noop("&Diagramm speichern unter..."), &TForm1::Diagrammspeichern1Click});
    add(file, {"Tabellespeichern1", gettext_noop("&Tabelle speichern unter..."), &TForm1::Tabellespeichern1Click});
    add(file,
        {"Protokollspeichern1", gettext_noop("P&rotokoll speichern unter..."), &TForm1::Protokollspeichern1Click});
    add(file, {"Optionen1", gettext_noop("&Optionen..."), &TForm1::Optionen1Click});
    add(file, {"Beenden1", gettext_noop("&Beenden"), &TForm1::Beenden1Click});
    QMenu* edit_menu = menuBar()->addMenu(ui_text("&Bearbeiten"));
    add(edit_menu, {"Kopieren1", gettext_noop("&Kopieren"), &TForm1::Kopieren1Click});
    QMenu* help = menuBar()->addMenu(ui_text("&Hilfe"));
    add(help, {"Info1", gettext_noop("&Info..."), &TForm1::Info1Click});
}

void TForm1::add_page_keys()
{
    struct Key {
        QKeySequence sequence;
        int step;
    };
    // Shift with Tab arrives as Backtab from most keyboards and as Tab from some: both are bound.
    const Key keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const Key& key : keys) {
        auto* shortcut = new QShortcut(key.sequence, this);
        // Also while a field of a page or the menu bar has the focus, not in the dialogs.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = key.step] { step_page(step); });
    }
}

void TForm1::step_page(int step)
{
    // The strip is usable only after a run; before it the keys do nothing, as a click does.
    if (!TabSet1->isEnabled())
        return;
    const int count = TabSet1->count();
    // The tab's change runs TabSet1Click, so the table is filled and the diagram drawn
    // as after a click.
    TabSet1->setCurrentIndex((TabSet1->currentIndex() + step + count) % count);
}

void TForm1::Button1Click() { evaluate(std::nullopt); }

void TForm1::evaluate_file(const std::string& file_name) { evaluate(file_name); }

void TForm1::start_with_file(const std::string& file_name)
{
    Parametereinlesen1Click();
    evaluate_file(file_name);
}

std::string several_files_text(std::size_t count, const std::string& first)
{
    return message_text::several_files(count, visible_file_name(first));
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
}

void TForm1::dropEvent(QDropEvent* event)
{
    std::vector<std::string> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdString());
    if (files.empty())
        return;
    event->acceptProposedAction();
    // The drop is finished here: the file manager that started it waits until this
    // handler returns, and a message box of the run would keep it waiting. The files are
    // evaluated from the event loop right after it.
    QTimer::singleShot(0, this, [this, files = std::move(files)] {
        if (files.size() > 1)
            platform_.message(MessageKind::information, several_files_text(files.size(), files.front()));
        evaluate_file(files.front());
    });
}

namespace {

// The error box of a run that failed: a file named from outside (the command line, a
// drop) was not chosen in the dialog just now, so the box says which file it is, as
// vordalix-cli does; an input/output error names the file always.
std::string run_failure_text(const RunRefusal& failure, const std::string& file, bool given_from_outside)
{
    if (given_from_outside || failure.kind == ErrorKind::input_output)
        return file_message(file, failure.text);
    return failure.text;
}

}  // namespace

void TForm1::evaluate(const std::optional<std::string>& given_file)
{
    // After the run, completed or refused, the focus is where it was before: disabling
    // "OK" during the run and the file dialog would otherwise leave it on another control.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    guarded(platform_, [this, &given_file] {
        EvaluationState& s = *state_;
        if (!s.parameter_ok) {
            platform_.message(MessageKind::error, message_text::not_enough_parameters(), Buttons::ok);
            return;
        }
        const std::optional<std::string> name = given_file ? given_file
                                                           : platform_.open_file(
                                                               {translated(measurement_file_filter), "", s.messdatei});
        if (!name)
            return;
        std::optional<RunRefusal> failure;
        {
            const BusyCursor busy(platform_);
            WindowRunView view(*page0_, TabSet1, platform_);
            const std::int64_t time = record_time_now();
            const RunInputs inputs = run_inputs_from(page0_->form(), *name);
            const RunOutcome outcome = run_evaluation(s, inputs, view);
            view.show(outcome);
            if (outcome.result == RunResult::completed)
                record_.start(make_run_record("vordalix", time, inputs, s, page0_->form(), outcome));
            else
                record_.clear();
            // The duration test's box is closed before the cursor is restored.
            if (outcome.result == RunResult::duration_too_long)
                platform_.message(MessageKind::error, outcome.refusal->text);
            else if (outcome.result == RunResult::failed)
                failure = outcome.refusal;
        }
        if (failure)
            platform_.error_box(run_failure_text(*failure, *name, given_file.has_value()));
    });
    if (focus && focus->isEnabled() && focus->isVisible() && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void TForm1::TabSet1Click(int index)
{
    Notebook1->setCurrentIndex(index);
    if (index == 1)
        guarded(platform_, [this] { dichte_matrix_anzeigen(); });
    else if (index == 2)
        guarded(platform_, [this] { diagram_page_->bitmap_zeichnen(); });
}

void TForm1::dichte_matrix_anzeigen() { table_page_->dichte_matrix_anzeigen(*state_, form3_->absolute()); }

void TForm1::Parametereinlesen1Click()
{
    guarded(platform_, [this] {
        const std::string path = parameter_file_path();
        ParameterLoadFacts facts;
        try {
            naming_file_errors(path, [&] { standard_werte_einlesen(*state_, page0_->form(), path, &facts); });
        } catch (const AppError& e) {
            // A value the file holds that cannot be taken is named with the file, its line
            // and its key, as vordalix-cli names it.
            if (!facts.failed_in_a_value())
                throw;
            throw AppError(load_failure_text(path, e, *state_, facts), e.kind());
        }
    });
    // The diagram on show follows the loaded class count at once, as its next drawing
    // would: a picture of the old count would stay until the next run, and a partial
    // repaint would mix the two.
    if (Notebook1->currentIndex() == 2)
        guarded(platform_, [this] { diagram_page_->bitmap_zeichnen(); });
}

void TForm1::Exportieren1Click()
{
    guarded(platform_, [this] { show_centred(form2_); });
}

void TForm1::Diagrammspeichern1Click()
{
    guarded(platform_, [this] {
        // The diagram exists once a run has completed, which enables the tab strip.
        if (!TabSet1->isEnabled()) {
            platform_.message(MessageKind::error, message_text::no_diagram());
            return;
        }
        const std::size_t offered = figure_filter_choice_.value_or(svg_filter_of(messages_language()));
        const std::optional<FileChoice> choice = platform_.save_file_of_type(
            {translated(figure_filter), "svg", output_file_name(state_->datei_stamm, OutputKind::svg), offered});
        if (!choice)
            return;
        figure_filter_choice_ = choice->filter;
        const std::optional<std::string> name = choice->name;
        FigureFormat format = FigureFormat::svg;
        if (!figure_format_of(*name, format)) {
            platform_.message(MessageKind::error, message_text::unknown_picture_format());
            return;
        }
        naming_file_errors(*name, [&] {
            const FigureSettings used = diagram_page_->save_figure_as(
                *name, format, std::filesystem::path(state_->messdatei).filename().string(),
                figure_language_of_filter(choice->filter), record_.time());
            record_.saved(format == FigureFormat::svg   ? OutputKind::svg
                          : format == FigureFormat::pdf ? OutputKind::pdf
                                                        : OutputKind::figure_png,
                          *name);
            record_.figure_settings(used.grey_levels, labels_option_text(used.labels),
                                    figure_language_of_filter(choice->filter));
        });
    });
}

std::string table_filter()
{
    return std::string(translated(output_kind_info(OutputKind::csv_de).dialog_filter)) + "|"
           + translated(output_kind_info(OutputKind::csv).dialog_filter);
}

void TForm1::Tabellespeichern1Click()
{
    guarded(platform_, [this] {
        // The matrices hold a result once a run has completed, which enables the tab strip.
        if (!TabSet1->isEnabled()) {
            platform_.message(MessageKind::error, message_text::no_table());
            return;
        }
        // The table holds the counts and the percentages both, so the options dialog's
        // choice of matrix does not apply to it.
        const std::optional<FileChoice> choice = platform_.save_file_of_type(
            {table_filter(), output_kind_info(OutputKind::csv_de).default_extension,
             output_file_name(state_->datei_stamm, OutputKind::csv_de)});
        if (!choice)
            return;
        const CsvForm form = choice->filter == 0 ? CsvForm::german : CsvForm::analysis;
        const BusyCursor busy(platform_);
        naming_file_errors(choice->name, [&] { write_csv(choice->name, *state_, form); });
        record_.saved(form == CsvForm::german ? OutputKind::csv_de : OutputKind::csv, choice->name);
    });
}

void TForm1::Protokollspeichern1Click()
{
    guarded(platform_, [this] {
        if (!record_.active()) {
            platform_.message(MessageKind::error, message_text::no_record());
            return;
        }
        const std::optional<std::string> name = platform_.save_file(
            {record_filter, "json", output_file_name(state_->datei_stamm, OutputKind::record)});
        if (!name)
            return;
        naming_file_errors(*name, [&] { record_.write(*name, !form3_->absolute()); });
    });
}

void TForm1::Optionen1Click()
{
    guarded(platform_, [this] { show_centred(form3_); });
}

void TForm1::Beenden1Click()
{
    guarded(platform_, [this] {
        const Answer answer = platform_.message(MessageKind::confirmation, message_text::quit_question(),
                                                Buttons::yes_no_cancel);
        if (answer == Answer::cancel)
            return;
        // A failed save raises: the error box shows it and the program goes on.
        if (answer == Answer::yes) {
            const std::string file = parameter_file_path();
            naming_file_errors(file, [&] { standard_werte_speichern(*state_, page0_->form(), file); });
        }
        quit_program_();
    });
}

void TForm1::Kopieren1Click()
{
    guarded(platform_, [this] { diagram_page_->Kopieren1Click(); });
}

void TForm1::Info1Click()
{
    guarded(platform_, [this] {
        platform_.message(MessageKind::information, message_text::info_with_version(program_version()), Buttons::ok);
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    form2_->hide();
    form3_->hide();
    quit_program_();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        decimal_separator_from_system_locale();
    QMainWindow::changeEvent(event);
}

}  // namespace vordalix
