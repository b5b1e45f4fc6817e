// SPDX-License-Identifier: MIT
// The picture module loaded into this process: the command line that draws its pictures
// itself (and the tests that run it in their own process).
#include <dlfcn.h>

#include <filesystem>

#include "cli/picture_hand_over.h"
#include "cli/picture_writer.h"
#include "cli/message_texts.h"
#include "cli/program_folder.h"
#include "state/app_error.h"

namespace vordalix {

#ifdef VORDALIX_PICTURE_MODULE_FROM_PROGRAM

bool pictures_available() { return true; }

std::unique_ptr<PictureWriter> load_picture_writer()
{
    // Beside the program in the build tree; in the library folder of an installation
    // (libexec/vordalix/../../lib/<multiarch>/vordalix). From the program's own folder
    // only: never a search path.
    const std::filesystem::path folder = program_folder();
    const std::filesystem::path candidates[] = {
        folder / picture_module_name,
        folder / VORDALIX_PICTURE_MODULE_FROM_PROGRAM / picture_module_name,
    };
    std::string reason = translated("nicht gefunden");
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        if (folder.empty() || !std::filesystem::is_regular_file(candidate, ec))
            continue;
        // The module stays loaded until the program ends: Qt cannot be unloaded.
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* error = ::dlerror();
            reason = error != nullptr ? error : translated("nicht ladbar");
            continue;
        }
        const auto make = reinterpret_cast<MakePictureWriter>(::dlsym(module, picture_module_entry));
        if (make == nullptr) {
            reason = formatted("%1$s fehlt", {picture_module_entry});
            continue;
        }
        return std::unique_ptr<PictureWriter>(make());
    }
    throw AppError(message_text::picture_module_not_loaded(reason));
}

#else

bool pictures_available() { return false; }

std::unique_ptr<PictureWriter> load_picture_writer() { throw AppError(message_text::no_pictures()); }

#endif

// This program draws its pictures itself.
std::optional<int> hand_over_pictures(const std::vector<std::string>&, char*[], std::ostream&) { return std::nullopt; }

}  // namespace vordalix
