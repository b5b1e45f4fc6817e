// SPDX-License-Identifier: MIT
#pragma once
// The page "Datei öffnen" of the main window: the parameter fields and boxes in four
// groups, the run's result fields, "OK" and the progress bar. The page runs the field
// checks when a field is left and the box handlers when a box is clicked; "OK" is wired
// by the main window, which owns the run.
#include <QString>
#include <QWidget>
#include <memory>

#include "state/translation.h"
#include "parameters/parameter_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vordalix {

// The hint of Memo2, and what a completed count adds to it (%1: the pairs counted in no cell).
inline constexpr const char* memo2_hint = gettext_noop("Anzahl der ausgewerteten Datenpunkte pro Kanal");
inline constexpr const char* uncounted_pairs_hint = gettext_noop(
    "\n%1 davon nicht gezählt (außerhalb des Bereichs oder zwischen zwei Klassen)");

// What a screen reader calls the progress bar of the run.
inline constexpr const char* progress_bar_name = gettext_noop("Fortschritt der Auswertung");

struct EvaluationState;
class FirstPageForm;
class Platform;

class FirstPage : public QWidget {
public:
    // Builds the page with its start states and keyboard order and connects its handlers.
    FirstPage(EvaluationState& state, Platform& platform, QWidget* parent = nullptr);
    ~FirstPage() override;

    // The parameter logic's view of this page.
    ParameterForm& form();

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* edit1 = nullptr;
    QLineEdit* edit2 = nullptr;
    QLineEdit* edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QCheckBox* CheckBox11 = nullptr;
    QCheckBox* CheckBox12 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPushButton* Button1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    // The construction's steps: the controls with their hints, names and start states,
    // their places in the four groups, the keyboard order, the handlers.
    void create_fields();
    void create_button_and_progress_bar();
    void lay_out();
    void set_keyboard_order();
    void connect_handlers();

    EvaluationState& state_;
    Platform& platform_;
    std::unique_ptr<FirstPageForm> form_;
};

// The line edit of a field (for the two gain fields the one inside the combo box).
QLineEdit* field_edit(const FirstPage& page, Field field);
QCheckBox* box_widget(const FirstPage& page, Box box);

// Replaces the first line of a read-only result field.
void replace_first_line(QPlainTextEdit* memo, const QString& line);

}  // namespace vordalix
