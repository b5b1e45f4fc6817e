// SPDX-License-Identifier: MIT
#include "cli/program_folder.h"

#include <unistd.h>

#include <climits>

namespace vordalix {

std::filesystem::path program_folder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    // A path that fills the buffer may be cut: a cut path names another folder.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path)
        return {};
    path[n] = '\0';
    return std::filesystem::path(path).parent_path();
}

}  // namespace vordalix
