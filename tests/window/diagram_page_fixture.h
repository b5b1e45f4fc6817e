// SPDX-License-Identifier: MIT
#pragma once
// The main window after a run on a small measurement file copied into a temporary
// folder (so that the copy command's metafile lands there), with the diagram page's
// controls at hand.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "window/paint_box.h"
#include "window_fixture.h"
#include "test_data.h"

namespace vordalix::test {

class DiagramPageTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path()
                 / ("vordalix_diagram_page_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        messdatei = (folder / "messung.txt").string();
        std::filesystem::copy_file(test::test_data("diagram_page", "zwei_kanaele_gestreut.txt"), messdatei);
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // The range −10 N .. 10 N in steps of 1 N: 21 classes, matrix_groesse 22, cells of
    // 22 pixels, the axis cross at x = 271 and y = 261. Then the run on the file.
    void evaluate()
    {
        type_in(page().ComboBox2, QStringLiteral("1"));
        type_in(page().ComboBox1, QStringLiteral("1"));
        type_in(page().Edit9, QStringLiteral("0,5"));
        type_in(page().edit1, QStringLiteral("-10"));
        type_in(page().edit3, QStringLiteral("1"));
        type_in(page().Edit4, QStringLiteral("2"));
        type_in(page().Edit5, QStringLiteral("40"));
        type_in(page().Edit6, QStringLiteral("20"));
        type_in(page().Edit7, QStringLiteral("100"));
        type_in(page().Edit8, QStringLiteral("0,1"));
        tabs()->setCurrentIndex(0);
        click_ok(messdatei);
        ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
        ASSERT_TRUE(platform.messages.empty()) << platform.messages.front().text;
        ASSERT_EQ(s().matrix_groesse, 22);
    }

    QComboBox* grey_levels() const { return child<QComboBox>("ComboBox3"); }
    QComboBox* scaling() const { return child<QComboBox>("ComboBox4"); }
    PaintBox* paint_box() const { return child<PaintBox>("PaintBox1"); }

    // What PaintBox1 shows (its paint event runs for it).
    QImage shown() const { return paint_box()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Types a text into a list of the page as the user does: the old text selected
    // and replaced, one character after the other.
    void type_into(QComboBox* list, const QString& text)
    {
        list->setFocus(Qt::OtherFocusReason);
        list->lineEdit()->selectAll();
        QTest::keyClick(list, Qt::Key_Backspace);
        QTest::keyClicks(list, text);
    }

    void copy() { child<QAction>("Kopieren1")->trigger(); }

    std::filesystem::path folder;
    std::string messdatei;
};

// A pixel as (red, green, blue).
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline Rgb rgb(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}
inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb white_rgb{255, 255, 255};
inline constexpr Rgb black_rgb{0, 0, 0};
inline constexpr Rgb frame_rgb{240, 240, 240};

// Centre of the cell of matrix element [i, j] with matrix_groesse 22 (cells of 22 pixels).
inline QPoint cell_centre(int i, int j) { return {40 + (i - 2) * 22 + 11, 30 + (j - 2) * 22 + 11}; }

}  // namespace vordalix::test
