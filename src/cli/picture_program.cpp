// SPDX-License-Identifier: MIT
// The pictures of the program that draws none itself: it hands a call that asks for one
// to the picture program. Loading Qt into this process would bring a second C++ library
// beside the one linked into it, so it is never loaded here.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "cli/cli_options.h"
#include "cli/message_texts.h"
#include "cli/picture_hand_over.h"
#include "cli/picture_writer.h"
#include "cli/program_folder.h"
#include "state/app_error.h"

namespace vordalix {

namespace {

bool picture_program_needed(const std::vector<std::string>& args)
{
    if (!args.empty() && args[0] == "params")
        return false;
    if (!args.empty() && args[0] == "reproduce")
        return true;
    CliOptions options;
    std::string error;
    // Words that are refused are refused here as there, with the same text.
    return read_cli_options(args, options, error) && (options.png || options.svg || options.pdf || options.figure_png);
}

}  // namespace

bool pictures_available() { return true; }

// Every call with a picture is handed over before it gets here.
std::unique_ptr<PictureWriter> load_picture_writer()
{
    const std::string reason = translated("nicht ladbar");
    throw AppError(message_text::picture_module_not_loaded(reason));
}

std::optional<int> hand_over_pictures(const std::vector<std::string>& args, char* argv[], std::ostream& err)
{
    if (!picture_program_needed(args))
        return std::nullopt;
    // Beside the program in the build tree; in the folder of internal programs of an
    // installation (bin/../libexec/vordalix). From the program's own folder only: never a
    // search path.
    const std::filesystem::path folder = program_folder();
    const std::filesystem::path candidates[] = {
        folder / picture_program_name,
        folder / ".." / VORDALIX_PICTURE_PROGRAM_DIR / picture_program_name,
    };
    std::string reason = message_text::picture_program_missing();
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        if (folder.empty() || !std::filesystem::is_regular_file(candidate, ec))
            continue;
        const std::string program = candidate.string();
        std::vector<char*> words{const_cast<char*>(program.c_str())};
        for (char** word = argv + 1; *word != nullptr; ++word)
            words.push_back(*word);
        words.push_back(nullptr);
        ::execv(program.c_str(), words.data());
        reason = message_text::picture_program_not_started(errno);  // no right to run it, a broken file
    }
    err << "vordalix-cli: " << message_text::picture_module_not_loaded(reason) << "\n";
    return 1;
}

}  // namespace vordalix
