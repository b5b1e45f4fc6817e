// SPDX-License-Identifier: MIT
#pragma once
// What a shell command writes to its standard output, read to the end.
#include <cstdio>
#include <string>

namespace vordalix::test {

inline std::string command_output(const std::string& shell_command)
{
    std::string out;
    FILE* pipe = ::popen(shell_command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    ::pclose(pipe);
    return out;
}

}  // namespace vordalix::test
