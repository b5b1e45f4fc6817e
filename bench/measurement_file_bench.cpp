// SPDX-License-Identifier: MIT
// Reading a measurement file of 65536 values, beside the two plain ways of turning
// the same bytes into numbers: std::from_chars into double (fast, but a double, so a
// Single made from it can differ from the extended-then-Single rounding) and strtold
// (the correct rounding to extended, but slow).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "measurement_file_builder.h"
#include "import/measurement_file.h"
#include "state/number_text.h"

namespace {

constexpr int count = 65536;
// Values as the acquisition software writes them: "-0.002 " lines with CR LF,
// here spread over -20 .. 20 N.
std::string measurement_file_text()
{
    std::mt19937 rng(71);
    std::uniform_int_distribution<int> thousandths(-20000, 20000);
    char number[32];
    return vordalix::test::MeasurementFileBuilder()
        .line("TITLE = Bohrungsfraesen")
        .xscale("0.0004")
        .xoffset("1.2")
        .line("CHANNELS = 2")
        .values(count,
                [&](int) {
                    const int t = thousandths(rng);
                    std::snprintf(number, sizeof number, "%s%d.%03d", t < 0 ? "-" : "", std::abs(t) / 1000,
                                  std::abs(t) % 1000);
                    return std::string(number);
                })
        .text();
}

struct MeasurementFile {
    std::string bytes = measurement_file_text();
    // The data section alone: everything after the line "DATAVAL".
    std::string in_data = bytes.substr(bytes.find("DATAVAL\r\n") + 9);
    std::filesystem::path path = std::filesystem::temp_directory_path()
                                 / ("vordalix_bench_" + std::to_string(::getpid()) + ".txt");
    MeasurementFile() { std::ofstream(path, std::ios::binary) << bytes; }
    ~MeasurementFile() { std::filesystem::remove(path); }
};

const MeasurementFile& measurement_file()
{
    static const MeasurementFile file;
    return file;
}

void per_value(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * count);
    // Shown as seconds per value ("23.2n" is 23.2 ns).
    state.counters["pro_Wert"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole reader on a file: open and read, the two header searches, the data section.
void BM_datei_einlesen(benchmark::State& state)
{
    vordalix::set_decimal_separator(',');
    const MeasurementFile& file = measurement_file();
    auto s = vordalix::make_evaluation_state();
    for (auto _ : state) {
        vordalix::datei_einlesen(*s, file.path.string());
        benchmark::DoNotOptimize(s->messwerte[count]);
    }
    if (s->anzahl_werte != count)
        state.SkipWithError("falsche Anzahl");
    per_value(state);
}
BENCHMARK(BM_datei_einlesen);

// A real recording: 51476 values of two channels.
void BM_datei_einlesen_versuch1(benchmark::State& state)
{
    vordalix::set_decimal_separator(',');
    const std::string path = std::string(VORDALIX_SAMPLES) + "/versuch1.txt";
    auto s = vordalix::make_evaluation_state();
    for (auto _ : state) {
        vordalix::datei_einlesen(*s, path);
        benchmark::DoNotOptimize(s->messwerte[1]);
    }
    state.SetItemsProcessed(state.iterations() * s->anzahl_werte);
    state.counters["pro_Wert"] = benchmark::Counter(
        s->anzahl_werte, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_datei_einlesen_versuch1);

// The whole file from bytes in memory: the header search and the data section.
void BM_read_measurement_bytes(benchmark::State& state)
{
    vordalix::set_decimal_separator(',');
    const MeasurementFile& file = measurement_file();
    auto s = vordalix::make_evaluation_state();
    for (auto _ : state) {
        vordalix::read_measurement_bytes(*s, file.bytes);
        benchmark::DoNotOptimize(s->messwerte[count]);
    }
    if (s->anzahl_werte != count)
        state.SkipWithError("falsche Anzahl");
    per_value(state);
}
BENCHMARK(BM_read_measurement_bytes);

// A bare std::from_chars<double> loop over the same data bytes.
void BM_from_chars_double(benchmark::State& state)
{
    const std::string& in_data = measurement_file().in_data;
    int read_count = 0;
    for (auto _ : state) {
        const char* p = in_data.data();
        const char* const end = p + in_data.size();
        double sum = 0;
        read_count = 0;
        while (p < end) {
            double v;
            const auto r = std::from_chars(p, end, v);
            if (r.ec != std::errc())
                break;
            sum += v;
            ++read_count;
            p = r.ptr;
            while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
                ++p;
        }
        benchmark::DoNotOptimize(sum);
    }
    if (read_count != count)
        state.SkipWithError("falsche Anzahl");
    per_value(state);
}
BENCHMARK(BM_from_chars_double);

// A bare strtold loop over the same data bytes.
void BM_strtold(benchmark::State& state)
{
    const std::string& in_data = measurement_file().in_data;
    int read_count = 0;
    for (auto _ : state) {
        const char* p = in_data.c_str();
        long double sum = 0;
        read_count = 0;
        for (;;) {
            char* e;
            const long double v = std::strtold(p, &e);
            if (e == p)
                break;
            sum += v;
            ++read_count;
            p = e;
        }
        benchmark::DoNotOptimize(sum);
    }
    if (read_count != count)
        state.SkipWithError("falsche Anzahl");
    per_value(state);
}
BENCHMARK(BM_strtold);

}  // namespace
