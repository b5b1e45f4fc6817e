// SPDX-License-Identifier: MIT
#pragma once
// The export dialog "Exportieren": the choice of one of the three text layouts, and
// the six writers that save the absolute or the normalised matrix in that layout.
#include <QDialog>
#include <functional>
#include <string>

#include "state/translation.h"
#include "platform/platform.h"
#include "export/export_layouts.h"
#include "export/output_kinds.h"
#include "state/evaluation_state.h"

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace vordalix {

// What a screen reader calls the progress bar of the export.
inline constexpr const char* export_progress_name = gettext_noop("Fortschritt des Exports");

class TForm3;

class TForm2 : public QDialog {
public:
    // options: the options dialog, whose CheckBox1 chooses absolute or normalised results.
    TForm2(EvaluationState& s, Platform& platform, const TForm3& options, QWidget* parent = nullptr);

    // Ticking one layout clears the other two.
    void CheckBox1Click();
    void CheckBox3Click();
    void CheckBox4Click();
    // Runs the writer of the ticked layout, absolute or normalised as the options say now.
    void Button1Click();
    void Button2Click();

    void datei_speichern_mit_leerzeichen();
    void datei_speichern_mit_leerzeichen_normiert();
    void datei_speichern_mit_legende();
    void datei_speichern_mit_legende_normiert();
    void datei_speichern_ohne_legende();
    void datei_speichern_ohne_legende_normiert();

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Told of every file the dialog has written, with its kind.
    void set_on_saved(std::function<void(OutputKind, const std::string&)> saved) { on_saved_ = std::move(saved); }

private:
    // The steps every writer takes: save dialog, file, progress, dialog hidden.
    void save(ExportLayout layout, const DensityMatrix& matrix);

    EvaluationState& s_;
    Platform& platform_;
    const TForm3& options_;
    std::function<void(OutputKind, const std::string&)> on_saved_;
};

}  // namespace vordalix
