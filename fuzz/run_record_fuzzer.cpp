// SPDX-License-Identifier: MIT
// The record of a run, read back by "reproduce" from outside: reading must never crash or
// raise anything but AppError, and a record it accepts must be written again as a
// document that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "run/run_record.h"
#include "state/app_error.h"

using namespace vordalix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RunRecord record;
    try {
        record = read_record(text, "record.json");
    } catch (const AppError&) {
        return 0;
    }
    const std::string again = record_json(record);
    const RunRecord back = read_record(again, "record.json");
    if (record_json(back) != again)
        std::abort();
    return 0;
}
