// SPDX-License-Identifier: MIT
#pragma once
// The options dialog "Optionen": absolute or normalised results for the table and the
// export, and whether the copy command also writes a metafile. The options live only
// in the ticked state of its boxes; readers look at them when they need them.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace vordalix {

class TForm3 : public QDialog {
public:
    explicit TForm3(QWidget* parent = nullptr);

    // CheckBox1 "Absolute Dichteergebnisse": ticked → absolute counts, else percentages.
    bool absolute() const;
    // CheckBox6 "Grafik in Datei speichern".
    bool picture_in_file() const;

    void CheckBox1Click();
    void CheckBox2Click();
    void Button1Click();

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QPushButton* Button1 = nullptr;
};

}  // namespace vordalix
