#pragma once
// A folder of the fuzzing process's own, for targets whose code reads or writes files
// by name; removed when the process ends.
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace vordalix {

class Ordner {
public:
    Ordner()
    {
        std::string vorlage = (std::filesystem::temp_directory_path() / "vordalix-fuzz-XXXXXX").string();
        if (::mkdtemp(vorlage.data()) == nullptr)
            std::abort();
        pfad_ = vorlage;
    }
    ~Ordner()
    {
        std::error_code ec;
        std::filesystem::remove_all(pfad_, ec);
    }
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;
    std::string datei(const char* name) const { return (pfad_ / name).string(); }

private:
    std::filesystem::path pfad_;
};

}  // namespace vordalix
