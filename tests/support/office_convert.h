// SPDX-License-Identifier: MIT
#pragma once
// Files opened as an office user opens them: LibreOffice converts a file headless into
// another format, with a profile of its own in the test's folder so that no setting of
// the machine's user and no running office program takes part.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vordalix::test {

// The package that brings LibreOffice's headless converter for the given kind of file.
inline constexpr const char* office_draw_package = "libreoffice-draw-nogui";
inline constexpr const char* office_calc_package = "libreoffice-calc-nogui";

// The program of that name on the PATH, or nothing.
inline std::optional<std::filesystem::path> program_on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string entry;
    while (std::getline(folders, entry, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(entry) / name;
        if (!entry.empty() && std::filesystem::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

struct OfficeConversion {
    std::vector<std::filesystem::path> results;  // one per file; empty where it failed
    std::string messages;                        // the converter's output, for a failure report
};

// Converts the files, in one start of the office program, into format ("png", "fods",
// ...) in the folder out, through the import filter infilter when one is given
// ("CSV:59,34,76,1"). environment is put before the call ("LC_ALL=de_DE.UTF-8"). The
// profile lives in profile_folder.
inline OfficeConversion convert_with_office(const std::filesystem::path& soffice,
                                            const std::vector<std::filesystem::path>& files, const std::string& format,
                                            const std::filesystem::path& out,
                                            const std::filesystem::path& profile_folder,
                                            const std::string& infilter = "", const std::string& environment = "")
{
    std::filesystem::create_directories(out);
    const std::filesystem::path log = out / "soffice.log";
    std::string command = "env " + environment + " HOME='" + profile_folder.string() + "' timeout 600 '"
                          + soffice.string() + "' '-env:UserInstallation=file://" + profile_folder.string()
                          + "/profile' --headless --norestore";
    if (!infilter.empty())
        command += " '--infilter=" + infilter + "'";
    command += " --convert-to " + format + " --outdir '" + out.string() + "'";
    for (const std::filesystem::path& file : files)
        command += " '" + file.string() + "'";
    command += " >'" + log.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    OfficeConversion conversion;
    std::ifstream log_file(log);
    std::stringstream text;
    text << log_file.rdbuf();
    conversion.messages = command + "\n" + text.str();
    const bool ran = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    for (const std::filesystem::path& file : files) {
        const std::filesystem::path result = out / std::filesystem::path(file.filename()).replace_extension(format);
        conversion.results.push_back(ran && std::filesystem::exists(result) ? result : std::filesystem::path());
    }
    return conversion;
}

}  // namespace vordalix::test
