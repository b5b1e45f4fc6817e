// SPDX-License-Identifier: MIT
#pragma once
// The access rights a file carries beyond its mode: its POSIX access ACL and its user.*
// extended attributes. A file that replaces another takes them over, so that a
// colleague's ACL entry or a tag of the user's survives a new result.
#include <string>
#include <sys/stat.h>

namespace vordalix {

// Gives the open file fd the access ACL and the user.* attributes of the file at model
// (links followed), and takes from fd an access ACL that model has not (one a folder's
// default ACL gave the new file). expected is model's status as the caller took it: a
// name that leads to another file by now fails with EAGAIN. 0, or the errno of the first
// failure; a file system without extended attributes has none to copy.
int copy_access_attributes(const std::string& model, const struct stat& expected, int fd);

}  // namespace vordalix
