// SPDX-License-Identifier: MIT
#pragma once
// A folder of the test process's own under the system's temporary folder, and a
// snapshot of everything in it, to show that a failed write changed nothing and left
// no temporary file behind. Every path a hardening test writes to lies inside it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "state/text_file.h"
#include "write_faults.h"

namespace vordalix::test {

class TempFolder {
public:
    TempFolder() : path_(std::filesystem::temp_directory_path() / ("vordalix_harden_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        set_write_fault_hook_for_testing(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string file_bytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void put_file(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Every entry below the folder: a file's bytes, "<Ordner>" for a folder, "<Link> target"
// for a symbolic link, "<andere>" for anything else.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = e.path().lexically_relative(folder).string();
        if (e.is_symlink())
            entries[name] = "<Link> " + std::filesystem::read_symlink(e.path()).string();
        else if (e.is_directory())
            entries[name] = "<Ordner>";
        else if (e.is_regular_file())
            entries[name] = file_bytes(e.path());
        else
            entries[name] = "<andere>";
    }
    return entries;
}

// Sets the write fault hook for its lifetime.
class FaultInjection {
public:
    explicit FaultInjection(WriteFaultHook hook) { set_write_fault_hook_for_testing(std::move(hook)); }
    ~FaultInjection() { set_write_fault_hook_for_testing(nullptr); }
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;
};

}  // namespace vordalix::test
