// SPDX-License-Identifier: MIT
#pragma once
// Where a test's data file lives: the recordings a formula makes are written into the
// build tree when the tests are built; every other fixture is stored under tests/data.
#include <filesystem>
#include <string>

namespace vordalix::test {

inline std::string test_data(const std::string& area, const std::string& name)
{
    const std::filesystem::path generated = std::filesystem::path(VORDALIX_GENERATED_DATA) / area / name;
    if (std::filesystem::exists(generated))
        return generated.string();
    return (std::filesystem::path(VORDALIX_TEST_DATA) / area / name).string();
}

}  // namespace vordalix::test
