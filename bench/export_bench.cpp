// SPDX-License-Identifier: MIT
// The three export layouts and the CSV table at their largest: a matrix of 201 × 201 cells with class values
// −99.5 .. 99.5 and the counts and percentages of a run over 32768 pairs.
#include <algorithm>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "export/csv_table.h"
#include "export/export_layouts.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

DensityMatrix example_matrix(bool percentages)
{
    DensityMatrix m;
    constexpr Integer n = max_matrix_size;
    for (Integer i = 2; i <= n; ++i) {
        const auto value = static_cast<Single>(-99.5L + static_cast<Extended>(i - 2));
        m(i, 1) = value;
        m(1, n - i + 2) = value;
    }
    // Most cells empty, the middle ones counted, as normally distributed forces give.
    std::mt19937 random(1);
    std::normal_distribution<double> force(0.0, 25.0);
    for (int k = 0; k < 32768; ++k) {
        const auto i = static_cast<Integer>(std::clamp(101.0 + force(random), 2.0, 201.0));
        const auto j = static_cast<Integer>(std::clamp(101.0 + force(random), 2.0, 201.0));
        m(i, j) += 1.0f;
    }
    if (percentages)
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j)
                m(i, j) = static_cast<Single>(static_cast<Extended>(m(i, j)) * 100.0L / 32768.0L);
    return m;
}

void BM_ExportLayout(benchmark::State& state)
{
    set_decimal_separator(',');
    const auto layout = static_cast<ExportLayout>(state.range(0));
    const DensityMatrix m = example_matrix(state.range(1) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = export_text(layout, m, max_matrix_size);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * (layout == ExportLayout::value_triples ? 3 * 200 * 200 : 200 * 200));
}
BENCHMARK(BM_ExportLayout)
    ->ArgsProduct({{static_cast<long>(ExportLayout::value_triples), static_cast<long>(ExportLayout::with_legend),
                    static_cast<long>(ExportLayout::without_legend)},
                   {0, 1}})
    ->ArgNames({"layout", "percent"})
    ->Unit(benchmark::kMicrosecond);

// The same layouts as the command line writes them, piece by piece into a file; /dev/null
// takes the pieces as they come, so that the time is the writer's, not the disk's.
void BM_WriteExport(benchmark::State& state)
{
    set_decimal_separator(',');
    const auto layout = static_cast<ExportLayout>(state.range(0));
    const DensityMatrix m = example_matrix(state.range(1) != 0);
    for (auto _ : state)
        write_export("/dev/null", layout, m, max_matrix_size);
    state.SetItemsProcessed(state.iterations() * (layout == ExportLayout::value_triples ? 3 * 200 * 200 : 200 * 200));
}
BENCHMARK(BM_WriteExport)
    ->ArgsProduct({{static_cast<long>(ExportLayout::value_triples), static_cast<long>(ExportLayout::with_legend),
                    static_cast<long>(ExportLayout::without_legend)},
                   {0, 1}})
    ->ArgNames({"layout", "percent"})
    ->Unit(benchmark::kMicrosecond);

// The CSV table of the same matrix, its percentages beside the counts.
void BM_CsvTable(benchmark::State& state)
{
    const auto form = static_cast<CsvForm>(state.range(0));
    auto s = make_evaluation_state();
    s->matrix_groesse = max_matrix_size;
    s->dichte_matrix = example_matrix(false);
    s->dichte_matrix_normiert = example_matrix(true);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = csv_text(*s, form);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * 4 * 200 * 200);
}
BENCHMARK(BM_CsvTable)
    ->Arg(static_cast<long>(CsvForm::analysis))
    ->Arg(static_cast<long>(CsvForm::german))
    ->ArgName("form")
    ->Unit(benchmark::kMicrosecond);

// The CSV table written piece by piece into /dev/null, as BM_WriteExport.
void BM_WriteCsv(benchmark::State& state)
{
    const auto form = static_cast<CsvForm>(state.range(0));
    auto s = make_evaluation_state();
    s->matrix_groesse = max_matrix_size;
    s->dichte_matrix = example_matrix(false);
    s->dichte_matrix_normiert = example_matrix(true);
    for (auto _ : state)
        write_csv("/dev/null", *s, form);
    state.SetItemsProcessed(state.iterations() * 4 * 200 * 200);
}
BENCHMARK(BM_WriteCsv)
    ->Arg(static_cast<long>(CsvForm::analysis))
    ->Arg(static_cast<long>(CsvForm::german))
    ->ArgName("form")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordalix
