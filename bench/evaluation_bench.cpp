// SPDX-License-Identifier: MIT
// The evaluation of the usual largest recording: 65536 values in two channels,
// N = 32768 pairs, 200 × 200 classes. The whole run from the file, its pieces, and the
// counting beside the cell-by-cell rule it must agree with. Then the long recordings:
// 4 000 000 values in the same text (the whole run, to compare with the 65536 values),
// and the largest file the program takes, 2^24 values in each of four channels, with
// the peak memory of the process.
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "run/evaluation_run.h"
#include "evaluation/density_matrix.h"
#include "evaluation/force_rotation.h"
#include "evaluation/sine_cosine.h"
#include "import/measurement_file.h"
#include "state/number_text.h"
#include "long_recording.h"
#include "measurement_file_builder.h"
#include "standard_parameters.h"
#include "state/text_file.h"

namespace vordalix {
namespace {

// A measurement file of count values (two channels) at 1024 samples per second, normally
// distributed forces with three decimals, written once and removed when the program ends.
class LargeMeasurementFile {
public:
    explicit LargeMeasurementFile(int count = 65536)
        : path_((std::filesystem::temp_directory_path()
                 / ("vordalix_evaluation_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count) + ".txt"))
                    .string())
    {
        std::mt19937 random(1);
        std::normal_distribution<double> force(0.0, 25.0);
        char number[32];
        const std::string text = test::MeasurementFileBuilder()
                                     .xscale("0.0009765625")
                                     .xoffset("1.5")
                                     .values(count,
                                             [&](int) {
                                                 std::snprintf(number, sizeof number, "%.3f", force(random));
                                                 return std::string(number);
                                             })
                                     .text();
        write_file_replacing(path_, text);
    }
    ~LargeMeasurementFile()
    {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& large_measurement_file()
{
    static const LargeMeasurementFile file;
    return file.path();
}

// The standard set with the whole file as duration and 200 × 200 classes.
void set_parameters(EvaluationState& s)
{
    test::standard_parameters(s);
    s.Tmess = Real::from(32);
    s.dichte_min = Real::from(-99.5L);
    s.dichte_max = Real::from(99.5L);
    s.dichte_schrittweite = Real::from(1);
}

// A state after one complete run: pairs, labels and counts in place.
std::unique_ptr<EvaluationState> after_a_run()
{
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    set_parameters(*s);
    RunEvents view;
    RunInputs inputs;
    inputs.file_name = large_measurement_file();
    if (run_evaluation(*s, inputs, view).result != RunResult::completed || s->anzahl_messpunkte_pro_kanal != 32768
        || s->matrix_groesse != 201)
        std::abort();
    return s;
}

// The peak resident memory of the process so far, in MB.
double peak_megabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WholeRun(benchmark::State& state)
{
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    set_parameters(*s);
    RunEvents view;
    RunInputs inputs;
    inputs.file_name = large_measurement_file();
    for (auto _ : state) {
        benchmark::DoNotOptimize(run_evaluation(*s, inputs, view));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

void BM_Reading(benchmark::State& state)
{
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    for (auto _ : state) {
        datei_einlesen(*s, large_measurement_file());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Reading)->Unit(benchmark::kMillisecond);

void BM_Rotation(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        daten_sortieren(*s, MillingDirection::up_milling);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Rotation)->Unit(benchmark::kMicrosecond);

void BM_Counting(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        dichte_matrix_berechnen(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Counting)->Unit(benchmark::kMicrosecond);

// The counting of pairs as a real recording gives them: the force turns slowly with the
// cutter, so that one pair often falls into the cell of the pair before.
void BM_CountingSmoothPairs(benchmark::State& state)
{
    auto s = after_a_run();
    std::mt19937 random(3);
    std::normal_distribution<float> noise(0.0f, 0.3f);
    for (Integer k = 1; k <= s->anzahl_messpunkte_pro_kanal; ++k) {
        const double turn = 6.283185307179586 * static_cast<double>(k) / 2048.0;
        s->kraftpaare[k] = ForcePair{static_cast<Single>(60.0 * std::sin(turn)) + noise(random),
                                     static_cast<Single>(40.0 * std::cos(turn)) + noise(random)};
    }
    for (auto _ : state) {
        dichte_matrix_berechnen(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CountingSmoothPairs)->Unit(benchmark::kMicrosecond);

// The counting rule cell by cell, pair by pair: (n − 1)² × N tests.
void count_cell_by_cell(EvaluationState& s)
{
    const Integer n = s.matrix_groesse;
    const Extended h = Real::from(s.dichte_schrittweite.value() * 0.5L).value();
    for (Integer i = 2; i <= n; ++i) {
        for (Integer j = 2; j <= n; ++j) {
            const Extended vi = s.dichte_matrix(i, 1);
            const Extended vj = s.dichte_matrix(1, j);
            Integer c = 0;
            for (Integer k = 1; k <= s.anzahl_messpunkte_pro_kanal; ++k) {
                const ForcePair pair = s.kraftpaare[k];
                if (vi - h < pair.first && vi + h >= pair.first && vj - h < pair.second && vj + h >= pair.second)
                    ++c;
            }
            s.dichte_matrix(i, j) = static_cast<Single>(c);
        }
    }
}

void BM_CountingCellByCell(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        count_cell_by_cell(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CountingCellByCell)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Percentages(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        dichte_matrix_normieren(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Percentages)->Unit(benchmark::kMicrosecond);

// The whole run over 4 000 000 values, 2 000 000 pairs: cost per value against BM_WholeRun.
void BM_WholeRunOf4000000Values(benchmark::State& state)
{
    static const LargeMeasurementFile file(4000000);
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    set_parameters(*s);
    s->Tmess = Real::from(2000000.0L / 1024.0L);
    RunEvents view;
    RunInputs inputs;
    inputs.file_name = file.path();
    for (auto _ : state) {
        if (run_evaluation(*s, inputs, view).result != RunResult::completed
            || s->anzahl_messpunkte_pro_kanal != 2000000)
            std::abort();
        benchmark::ClobberMemory();
    }
    state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_WholeRunOf4000000Values)->Unit(benchmark::kMillisecond);

// The largest file: 4 × 2^24 values (about 270 MB of text), every one of the 2^24 pairs
// of the first two channels rotated and counted. Run it alone for its peak memory.
void BM_LargestRecording(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path()
                              / ("vordalix_evaluation_bench_largest_" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    constexpr std::int64_t per_channel = std::int64_t{1} << 24;
    test::write_long_recording(path, 4 * per_channel, [](std::int64_t k) { return static_cast<int>(k % 199) - 99; });
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    set_parameters(*s);
    s->Tmess = Real::from(16384);
    RunEvents view;
    RunInputs inputs;
    inputs.file_name = path;
    inputs.channels = Channels{true, true, true, true};
    for (auto _ : state) {
        if (run_evaluation(*s, inputs, view).result != RunResult::completed
            || s->anzahl_messpunkte_pro_kanal != per_channel)
            std::abort();
        benchmark::ClobberMemory();
    }
    state.counters["peak_MB"] = peak_megabytes();
    std::filesystem::remove(path);
}
BENCHMARK(BM_LargestRecording)->Unit(benchmark::kMillisecond)->Iterations(2);

// Sine and cosine of the 32768 angles of a run, both ways.
template <SinCos (*F)(Extended)>
void BM_SinCos(benchmark::State& state)
{
    auto s = after_a_run();
    const Extended start = s->start_winkel.value();
    const Extended angle_range = s->winkel_bereich.value();
    for (auto _ : state) {
        Extended sum = 0;
        for (Integer k = 1; k <= 32768; ++k) {
            const SinCos w = F(angle_range * static_cast<Extended>(k - 1) / 32768 + start);
            sum += w.sin + w.cos;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SinCos<sin_cos_x87>)->Name("BM_SinCos_x87")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SinCos<sin_cos_library>)->Name("BM_SinCos_sincosl")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordalix
