// The evaluation at its largest: 65536 values in two channels, N = 32768 pairs,
// 200 × 200 classes. The whole run from the file, its pieces, and the counting
// beside the cell-by-cell rule it must agree with.
#include <unistd.h>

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
#include "measurement_file_builder.h"
#include "standard_parameters.h"
#include "state/text_file.h"

namespace vordalix {
namespace {

// A measurement file of 2 × 32768 values at 1024 samples per second, written once and
// removed when the program ends.
class LargeMeasurementFile {
public:
    LargeMeasurementFile()
        : path_((std::filesystem::temp_directory_path()
                 / ("vordalix_evaluation_bench_" + std::to_string(::getpid()) + ".txt"))
                    .string())
    {
        std::mt19937 random(1);
        std::normal_distribution<double> force(0.0, 25.0);
        char number[32];
        const std::string text = test::MeasurementFileBuilder()
                                     .xscale("0.0009765625")
                                     .xoffset("1.5")
                                     .values(65536,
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
    SilentRunView ansicht;
    RunInputs inputs;
    inputs.file_name = large_measurement_file();
    if (run_evaluation(*s, inputs, ansicht) != RunResult::completed
        || s->anzahl_messpunkte_pro_kanal != 32768 || s->matrix_groesse != 201)
        std::abort();
    return s;
}

void BM_GanzerLauf(benchmark::State& state)
{
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    set_parameters(*s);
    SilentRunView ansicht;
    RunInputs inputs;
    inputs.file_name = large_measurement_file();
    for (auto _ : state) {
        benchmark::DoNotOptimize(run_evaluation(*s, inputs, ansicht));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GanzerLauf)->Unit(benchmark::kMillisecond);

void BM_Einlesen(benchmark::State& state)
{
    set_decimal_separator(',');
    auto s = make_evaluation_state();
    for (auto _ : state) {
        datei_einlesen(*s, large_measurement_file());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Einlesen)->Unit(benchmark::kMillisecond);

void BM_Drehen(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        daten_sortieren(*s, MillingDirection::up_milling);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Drehen)->Unit(benchmark::kMicrosecond);

void BM_Zaehlen(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        dichte_matrix_berechnen(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Zaehlen)->Unit(benchmark::kMicrosecond);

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

void BM_ZaehlenZellenweise(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        count_cell_by_cell(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZaehlenZellenweise)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Normieren(benchmark::State& state)
{
    auto s = after_a_run();
    for (auto _ : state) {
        dichte_matrix_normieren(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Normieren)->Unit(benchmark::kMicrosecond);

// Sine and cosine of the 32768 angles of a run, both ways.
template <SinCos (*F)(Extended)>
void BM_SinCos(benchmark::State& state)
{
    auto s = after_a_run();
    const Extended start = s->start_winkel.value();
    const Extended bereich = s->winkel_bereich.value();
    for (auto _ : state) {
        Extended sum = 0;
        for (Integer k = 1; k <= 32768; ++k) {
            const SinCos w = F(bereich * static_cast<Extended>(k - 1) / 32768 + start);
            sum += w.sin + w.cos;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SinCos<sin_cos_x87>)->Name("BM_SinCos_x87")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SinCos<sin_cos_library>)->Name("BM_SinCos_sincosl")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordalix
