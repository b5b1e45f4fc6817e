// SPDX-License-Identifier: MIT
// SHA-256 of a recording's bytes, as --record and reproduce take it of every input and
// output: the throughput in bytes per second, against the reading of the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "state/sha256.h"

namespace {

void BM_Sha256(benchmark::State& state)
{
    const std::string bytes(static_cast<std::size_t>(state.range(0)), '\x5a');
    for (auto _ : state)
        benchmark::DoNotOptimize(vordalix::sha256_hex(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// A small output, and a recording of 2^24 samples per channel in text (about 400 MB is the
// largest; 16 MB shows the rate).
BENCHMARK(BM_Sha256)->Arg(4096)->Arg(16 << 20);

}  // namespace
