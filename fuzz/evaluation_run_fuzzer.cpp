// SPDX-License-Identifier: MIT
// The whole run without a window over parameters and measurement files the input
// chooses: every parameter may be what a hand-edited parameter file loads (zero,
// negative, tiny, huge), the file has any number of values of any size, a sampling
// interval and a start time of any size, and the channels and the milling direction
// vary. The run must end with its result or an error text, never crash or write beyond
// its arrays; a completed run leaves whole, non-negative counts of at most one per pair.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "run/evaluation_run.h"
#include "fuzz_folder.h"
#include "measurement_file_builder.h"
#include "state/app_error.h"
#include "state/number_text.h"

using namespace vordalix;

namespace {

// A value as a parameter may hold it: a usual one, an edge, or anything a Real holds.
Real parameter(FuzzedDataProvider& fdp, Extended usual)
{
    static constexpr Extended edge_values[] = {0.0L, -1.0L, 1e-30L, -1e-30L, 1e30L, -1e30L, 0.5L, 1e-6L, 3e9L, -3e9L};
    Extended x = usual;
    switch (fdp.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: break;
    case 1: x = edge_values[fdp.ConsumeIntegralInRange<std::size_t>(0, std::size(edge_values) - 1)]; break;
    case 2: x = usual * fdp.ConsumeFloatingPointInRange<double>(-4.0, 4.0); break;
    default: x = fdp.ConsumeFloatingPoint<double>(); break;
    }
    try {
        return Real::from(x);
    } catch (const AppError&) {
        return Real();  // beyond the Real range: a field never holds it
    }
}

std::string number(Extended x) { return real_to_text(x); }

std::string messdatei(FuzzedDataProvider& fdp, int channels)
{
    const Extended interval = fdp.ConsumeBool() ? 0.001L : fdp.ConsumeFloatingPoint<double>();
    const Extended start = fdp.ConsumeBool() ? 0.0L : fdp.ConsumeFloatingPoint<double>();
    // Samples from a small generator, spread as far as the input says.
    const int values = channels * fdp.ConsumeIntegralInRange<int>(0, 1500) + fdp.ConsumeIntegralInRange<int>(0, 3);
    const double span = fdp.ConsumeBool() ? 10.0 : fdp.ConsumeFloatingPointInRange<double>(0.0, 1e38);
    std::uint32_t random = fdp.ConsumeIntegral<std::uint32_t>() | 1u;
    return test::MeasurementFileBuilder()
        .line("TITLE = Fuzz")
        .xscale(number(interval))
        .xoffset(number(start))
        .values(values,
                [&](int) {
                    random ^= random << 13;
                    random ^= random >> 17;
                    random ^= random << 5;
                    const double value = (static_cast<double>(random) / 4294967296.0 - 0.5) * span;
                    return number(static_cast<Single>(value));
                })
        .text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Folder folder;
    static const std::string path = folder.file("messung.txt");
    static const std::unique_ptr<EvaluationState> s = make_evaluation_state();
    set_decimal_separator(',');
    FuzzedDataProvider fdp(data, size);

    s->kx = fdp.ConsumeBool() ? 100 : fdp.ConsumeIntegral<Integer>();
    s->ky = fdp.ConsumeBool() ? 100 : fdp.ConsumeIntegral<Integer>();
    s->Tmess = parameter(fdp, 0.5L);
    s->dichte_min = parameter(fdp, -50.0L);
    s->dichte_max = parameter(fdp, 50.0L);
    s->dichte_schrittweite = parameter(fdp, 1.0L);
    s->zaehnezahl = fdp.ConsumeBool() ? 4 : fdp.ConsumeIntegral<Integer>();
    s->bohrungsdurchmesser = parameter(fdp, 40.0L);
    s->fraeserdurchmesser = parameter(fdp, 20.0L);
    s->schnittgeschwindigkeit = parameter(fdp, 100.0L);
    s->zahnvorschub = parameter(fdp, 0.1L);

    RunInputs inputs;
    inputs.file_name = path;
    inputs.channels.channel3 = fdp.ConsumeBool();
    inputs.channels.channel4 = fdp.ConsumeBool();
    inputs.direction = fdp.PickValueInArray(
        {MillingDirection::up_milling, MillingDirection::down_milling, MillingDirection::none});
    const int channels = 2 + (inputs.channels.channel3 ? 1 : 0) + (inputs.channels.channel4 ? 1 : 0);
    const std::string file = messdatei(fdp, channels);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
        std::abort();

    RunEvents events;
    const RunOutcome outcome = run_evaluation(*s, inputs, events);
    if (outcome.result != RunResult::completed) {
        // Every run that stops tells why.
        if (outcome.result != RunResult::cancelled && (!outcome.refusal || outcome.refusal->text.empty()))
            std::abort();
        return 0;
    }

    const Integer n = s->matrix_groesse;
    const Integer pairs = s->anzahl_messpunkte_pro_kanal;
    if (!fits_matrices(n) || pairs < 1 || pairs > s->anzahl_datenpunkte_pro_kanal || pairs > max_force_pairs)
        std::abort();
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = 2; j <= n; ++j) {
            const Single c = s->dichte_matrix(i, j);
            if (!(c >= 0.0f) || c != std::floor(c) || c > static_cast<Single>(pairs))
                std::abort();
        }
    return 0;
}
