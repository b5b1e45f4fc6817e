// SPDX-License-Identifier: MIT
// The density diagram at its largest: 201 × 201 classes, every inner cell counted, 256
// grey levels, the automatic label interval. A full redraw runs on every repaint of the
// diagram page, so it must stay well below a frame (10 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "diagram/diagram_drawing.h"
#include "diagram/diagram_geometry.h"
#include "diagram/drawing_surface.h"
#include "diagram/grey_scale.h"
#include "diagram/metafile_diagram.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"

#ifdef VORDALIX_DIAGRAM_BITMAP
#include <QtGui/QGuiApplication>

#include "diagram_qt/bitmap_diagram.h"
#include "diagram_qt/figure.h"
#endif

namespace vordalix {
namespace {

// −100 N .. 100 N in steps of 1 N: n = 202, drawn as the 201 the matrix holds; counts
// spread like a measured distribution, no cell empty, so that every cell is painted.
std::unique_ptr<EvaluationState> large_state()
{
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    s->matrix_groesse = 201;
    for (Integer i = 2; i <= 201; ++i) {
        s->dichte_matrix(i, 1) = store_single(-99.0L + (i - 2));
        s->dichte_matrix(1, i) = store_single(-99.0L + (201 - i));
    }
    for (Integer i = 2; i <= 201; ++i)
        for (Integer j = 2; j <= 201; ++j) {
            const Integer di = i - 101;
            const Integer dj = j - 101;
            s->dichte_matrix(i, j) = static_cast<Single>(1 + (40000 - di * di - dj * dj + i * 7 % 13) / 37);
        }
    s->anzahl_datenpunkte_pro_kanal = 32768;
    graustufen_berechnen(*s);
    return s;
}

// A surface that only counts, to time the routine without a target.
class CountingSurface : public DrawingSurface {
public:
    void set_pen_colour(Colour) override { ++invocations; }
    void set_brush_colour(Colour) override { ++invocations; }
    void set_font_face(const std::string&) override { ++invocations; }
    void rectangle(Integer, Integer, Integer, Integer) override { ++invocations; }
    void move_to(Integer, Integer) override { ++invocations; }
    void line_to(Integer, Integer) override { ++invocations; }
    void text_out(Integer, Integer, const std::string&) override { ++invocations; }
    long invocations = 0;
};

void BM_DrawingRoutine_n201_N256(benchmark::State& state)
{
    auto s = large_state();
    CountingSurface surface;
    for (auto _ : state) {
        draw_diagram(*s, surface, 256, "Automatisch");
        benchmark::DoNotOptimize(surface.invocations);
    }
}
BENCHMARK(BM_DrawingRoutine_n201_N256)->Unit(benchmark::kMillisecond);

void BM_MetafileRecording_n201_N256(benchmark::State& state)
{
    auto s = large_state();
    for (auto _ : state)
        benchmark::DoNotOptimize(metafile_zeichnen(*s, 256, "Automatisch").bytes().size());
    state.counters["bytes"] = static_cast<double>(metafile_of(*s)->bytes().size());
}
BENCHMARK(BM_MetafileRecording_n201_N256)->Unit(benchmark::kMillisecond);

// The level of every inner cell: by quotient and correction, and level by level.
void BM_LevelsOfAllCells(benchmark::State& state)
{
    auto s = large_state();
    s->anzahl_graustufen = 256;
    dichte_stufe_berechnen(*s);
    const bool literal = state.range(0) == 1;
    for (auto _ : state) {
        long sum = 0;
        for (Integer i = 2; i <= 201; ++i)
            for (Integer j = 2; j <= 201; ++j) {
                const Single v = s->dichte_matrix(i, j);
                if (literal) {
                    for (Integer l = 1; l <= 256; ++l)
                        if (static_cast<Extended>(l) * s->dichte_stufe.value() >= static_cast<Extended>(v)) {
                            sum += l;
                            break;
                        }
                } else {
                    sum += find_grey_level(v, s->dichte_stufe, 256);
                }
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(literal ? "level by level" : "quotient and correction");
}
BENCHMARK(BM_LevelsOfAllCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef VORDALIX_DIAGRAM_BITMAP
// One application for every case that draws with Qt, on the "offscreen" platform so
// that no display is needed.
void gui_application()
{
    static int argc = 3;
    static char name[] = "diagram_bench";
    static char platform_option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platform_option, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

void BM_BitmapRedraw_n201_N256(benchmark::State& state)
{
    gui_application();
    auto s = large_state();
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmap_zeichnen(*s, 256, "Automatisch").constBits());
}
BENCHMARK(BM_BitmapRedraw_n201_N256)->Unit(benchmark::kMillisecond);

// The same classes with counts that differ from every neighbour's, so that no two
// neighbouring cells share a grey: the most cells a picture has to draw one by one.
std::unique_ptr<EvaluationState> scattered_state()
{
    auto s = large_state();
    for (Integer i = 2; i <= 201; ++i)
        for (Integer j = 2; j <= 201; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>(1 + (i * 7919 + j * 104729) % 30011 % 1000);
    return s;
}

// The figure for papers of a dense 200 × 200 matrix (every cell painted), smooth as a
// measured distribution or scattered, in each format; the SVG should cost no more than
// twice the PDF.
void BM_Figure_n201_N256(benchmark::State& state)
{
    gui_application();
    const bool scattered = state.range(1) == 1;
    auto s = scattered ? scattered_state() : large_state();
    const auto format = static_cast<FigureFormat>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = figure_bytes(*s, 256, "Automatisch", "dicht.txt", format, Language::german).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(std::string(format == FigureFormat::svg   ? "svg"
                               : format == FigureFormat::pdf ? "pdf"
                                                             : "png")
                   + (scattered ? ", scattered" : ", smooth"));
}
BENCHMARK(BM_Figure_n201_N256)
    ->ArgsProduct({{static_cast<int>(FigureFormat::svg), static_cast<int>(FigureFormat::pdf),
                    static_cast<int>(FigureFormat::png)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace vordalix
