// SPDX-License-Identifier: MIT
// Switching to the table page at the largest matrix (n = 201): filling the grid's model,
// and filling it with the page painted, alone and inside the main window. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <memory>

#include "window/main_window.h"
#include "window/qt_platform.h"
#include "window/table_page.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

QApplication& qt_app()
{
    static int argc = 1;
    static char name[] = "table_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        QApplication::setFont(program_font());
        return a;
    }();
    return *app;
}

// Answers every box with its Escape button and cancels every file dialog.
class QuietPlatform : public Platform {
public:
    Answer message(MessageKind, const std::string&, Buttons buttons = Buttons::ok) override
    {
        return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
    }
    void error_box(const std::string&) override {}
    std::optional<std::string> open_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> save_file(const FileDialogRequest&) override { return std::nullopt; }
    void set_busy(bool) override {}
    void set_clipboard_picture(const Picture&) override {}
};

// 201 × 201 cells with class values of one decimal and percentages of full Single length.
void largest_matrix(EvaluationState& s)
{
    s.matrix_groesse = max_matrix_size;
    for (DensityMatrix* m : {&s.dichte_matrix, &s.dichte_matrix_normiert}) {
        for (Integer k = 2; k <= max_matrix_size; ++k) {
            (*m)(k, 1) = -10.0f + static_cast<Single>(k - 2) * 0.1f;
            (*m)(1, k) = -10.0f + static_cast<Single>(max_matrix_size - k) * 0.1f;
        }
        for (Integer i = 2; i <= max_matrix_size; ++i)
            for (Integer j = 2; j <= max_matrix_size; ++j)
                (*m)(i, j) = m == &s.dichte_matrix ? static_cast<Single>((i * j) % 97)
                                                   : static_cast<Single>(i * j % 97) / 7.0f;
    }
}

void BM_TableFill201(benchmark::State& bench)
{
    qt_app();
    set_decimal_separator(',');
    QuietPlatform platform;
    auto s = make_evaluation_state();
    largest_matrix(*s);
    TablePage page(platform);
    page.resize(645, 510);
    page.show();
    bool absolute = true;
    for (auto _ : bench) {
        page.dichte_matrix_anzeigen(*s, absolute);
        absolute = !absolute;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TableFill201)->Unit(benchmark::kMicrosecond);

void BM_TableFillAndPaint201(benchmark::State& bench)
{
    qt_app();
    set_decimal_separator(',');
    QuietPlatform platform;
    auto s = make_evaluation_state();
    largest_matrix(*s);
    TablePage page(platform);
    page.resize(645, 510);
    page.show();
    bool absolute = false;
    for (auto _ : bench) {
        page.dichte_matrix_anzeigen(*s, absolute);
        absolute = !absolute;
        const QPixmap painted = page.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_TableFillAndPaint201)->Unit(benchmark::kMillisecond);

// The whole switch as the user makes it: the tab strip changes to "Dichtematrix" and the
// window is painted; then back to the first page for the next round.
void BM_TabSwitchInMainWindow201(benchmark::State& bench)
{
    qt_app();
    set_decimal_separator(',');
    QuietPlatform platform;
    TForm1 form(platform);
    largest_matrix(form.state());
    form.show();
    for (auto _ : bench) {
        form.TabSet1Click(1);
        const QPixmap painted = form.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        bench.PauseTiming();
        form.TabSet1Click(0);
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_TabSwitchInMainWindow201)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vordalix
