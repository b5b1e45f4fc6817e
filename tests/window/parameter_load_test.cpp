// SPDX-License-Identifier: MIT
// "&Parameter einlesen" in the window: a refused file is named with its line and key and
// changes no field; a load while the diagram is on show redraws it with the loaded classes.
#include <QAccessible>

#include "window/paint_box.h"
#include "window_fixture.h"

namespace vordalix::test {
namespace {

std::string replaced(std::string text, const std::string& old, const std::string& fresh)
{
    const auto at = text.find(old);
    EXPECT_NE(at, std::string::npos) << old;
    if (at != std::string::npos)
        text.replace(at, old.size(), fresh);
    return text;
}

// The sample's parameter file with its measuring duration (line 18, after the gains and
// the boxes) made unreadable by a thousands point.
TEST_F(WithParameterFile, ARefusedFileIsNamedWithLineAndKeyAndChangesNoField)
{
    fill_all_parameters();
    ASSERT_TRUE(s().parameter_ok);
    const QString typed_gain = page().ComboBox2->currentText();
    const QString typed_range = page().edit1->text();
    const Integer typed_kx = s().kx;
    write_parameter_file(replaced(sample("versuch1.val"), "Tmess\r\n9,75900000000547", "Tmess\r\n9.759,5"));
    load_parameter_file();

    EXPECT_EQ(platform.errors, std::vector<std::string>{parameter_file()
                                                        + ": '9,759,5' ist kein gültiger Gleitkommawert (Zeile 18, "
                                                          "\"Tmess\")."});
    // Nothing of the lines before the refused one was applied.
    EXPECT_EQ(page().ComboBox2->currentText(), typed_gain);
    EXPECT_EQ(page().edit1->text(), typed_range);
    EXPECT_TRUE(page().CheckBox11->isChecked());
    EXPECT_FALSE(page().CheckBox12->isChecked());
    EXPECT_EQ(s().kx, typed_kx);
    EXPECT_TRUE(s().parameter_ok);
    EXPECT_EQ(s().matrix_groesse, 6);

    // The same file readable loads all of it.
    platform.errors.clear();
    write_parameter_file(sample("versuch1.val"));
    load_parameter_file();
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(page().ComboBox2->currentText(), QStringLiteral("20"));
    EXPECT_TRUE(page().CheckBox12->isChecked());
}

// The diagram of a run with 5 × 5 classes is on show when a parameter file with 4 × 4
// classes is loaded: the page shows the drawing of the loaded class count at once, the
// picture the next repaint would draw, not the old one.
TEST_F(WithParameterFile, ALoadWhileTheDiagramIsShownRedrawsIt)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(tabs()->isEnabled());
    tabs()->setCurrentIndex(2);
    auto* paint_box = child<PaintBox>("PaintBox1");
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(paint_box);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->text(QAccessible::Description).indexOf(QStringLiteral("5 × 5 Klassen")), -1);
    const QImage before = paint_box->grab().toImage();

    write_parameter_file(sample("versuch1.val"));
    load_parameter_file();
    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    ASSERT_EQ(s().matrix_groesse, 5);
    EXPECT_NE(picture->text(QAccessible::Description).indexOf(QStringLiteral("4 × 4 Klassen")), -1)
        << picture->text(QAccessible::Description).toStdString();
    const QImage after = paint_box->grab().toImage();
    EXPECT_NE(after, before);
    // What the page shows is what a repaint draws now.
    paint_box->update();
    QApplication::processEvents();
    EXPECT_EQ(paint_box->grab().toImage(), after);
}

}  // namespace
}  // namespace vordalix::test
