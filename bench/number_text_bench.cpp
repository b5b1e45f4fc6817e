// SPDX-License-Identifier: MIT
// The cost per value of writing numbers as text, on the Singles the exports are made of:
// counts 0..32768, percentages count·100/32768 and class values -99,5..99,5, and on
// thousandths k/1000 as Singles, whose full 24-bit significands need the longest
// exact digits. Each benchmark reports time_per_value; decimal_digits_15_general is
// the printf route, for comparison with decimal_digits_15.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "state/number_text.h"
#include "state/single_text_cache.h"

namespace vordalix {
namespace {

std::vector<Extended> counts()
{
    std::vector<Extended> values;
    for (int count = 0; count <= 32768; ++count)
        values.push_back(static_cast<Single>(count));
    return values;
}

std::vector<Extended> percentages()
{
    std::vector<Extended> values;
    for (int count = 0; count <= 32768; ++count)
        values.push_back(static_cast<Single>(static_cast<Extended>(count) * 100 / 32768));
    return values;
}

std::vector<Extended> thousandths()
{
    std::vector<Extended> values;
    for (int k = 1; k <= 32768; ++k)
        values.push_back(static_cast<Single>(static_cast<Extended>(k) / 1000));
    return values;
}

std::vector<Extended> class_values()
{
    std::vector<Extended> values;
    for (int k = 0; k < 200; ++k)
        values.push_back(static_cast<Single>(-99.5L + k));
    return values;
}

void report_per_value(benchmark::State& state, std::size_t values)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(values));
    // Values per iteration as an inverted rate: seconds per value (shown as ns).
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(values), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Values>
void real_to_text_bench(benchmark::State& state, Values make)
{
    const std::vector<Extended> values = make();
    set_decimal_separator(',');
    for (auto _ : state)
        for (const Extended v : values) {
            std::string text = real_to_text(v);
            benchmark::DoNotOptimize(text);
        }
    report_per_value(state, values.size());
}

// The Single text written into one buffer, as the layouts write it: converted each time,
// or through a cache of texts (the layouts' route), where repeated values are copied.
template <typename Values>
void single_text_bench(benchmark::State& state, Values make, bool cached)
{
    std::vector<Single> values;
    for (const Extended v : make())
        values.push_back(static_cast<Single>(v));
    set_decimal_separator(',');
    std::vector<char> buffer(values.size() * (real_text_room + 1));
    for (auto _ : state) {
        SingleTextCache cache(write_single_real_text);
        char* out = buffer.data();
        for (const Single v : values)
            out = cached ? cache.put(out, v) : out + write_single_real_text(out, v);
        benchmark::DoNotOptimize(out);
    }
    report_per_value(state, values.size());
}

// The class values as they stand in .mlg: each 200 times.
std::vector<Extended> repeated_class_values()
{
    std::vector<Extended> values;
    for (int k = 0; k < 200; ++k)
        for (const Extended v : class_values())
            values.push_back(v);
    return values;
}

template <typename Values, typename Digits>
void digits_bench(benchmark::State& state, Values make, Digits digits)
{
    const std::vector<Extended> values = make();
    for (auto _ : state)
        for (const Extended v : values) {
            DecimalDigits d = digits(v);
            benchmark::DoNotOptimize(d);
        }
    report_per_value(state, values.size());
}

DecimalDigits fast_digits(Extended v) { return decimal_digits_15(v); }
DecimalDigits general_digits(Extended v) { return decimal_digits_15_general(v); }

BENCHMARK_CAPTURE(real_to_text_bench, counts, counts);
BENCHMARK_CAPTURE(real_to_text_bench, percentages, percentages);
BENCHMARK_CAPTURE(real_to_text_bench, class_values, class_values);
BENCHMARK_CAPTURE(real_to_text_bench, thousandths, thousandths);
BENCHMARK_CAPTURE(single_text_bench, counts, counts, false);
BENCHMARK_CAPTURE(single_text_bench, percentages, percentages, false);
BENCHMARK_CAPTURE(single_text_bench, repeated_class_values, repeated_class_values, false);
BENCHMARK_CAPTURE(single_text_bench, cached_counts, counts, true);
BENCHMARK_CAPTURE(single_text_bench, cached_percentages, percentages, true);
BENCHMARK_CAPTURE(single_text_bench, cached_repeated_class_values, repeated_class_values, true);
BENCHMARK_CAPTURE(digits_bench, fast_counts, counts, fast_digits);
BENCHMARK_CAPTURE(digits_bench, fast_percentages, percentages, fast_digits);
BENCHMARK_CAPTURE(digits_bench, fast_class_values, class_values, fast_digits);
BENCHMARK_CAPTURE(digits_bench, fast_thousandths, thousandths, fast_digits);
BENCHMARK_CAPTURE(digits_bench, general_counts, counts, general_digits);
BENCHMARK_CAPTURE(digits_bench, general_percentages, percentages, general_digits);
BENCHMARK_CAPTURE(digits_bench, general_class_values, class_values, general_digits);
BENCHMARK_CAPTURE(digits_bench, general_thousandths, thousandths, general_digits);

}  // namespace
}  // namespace vordalix
