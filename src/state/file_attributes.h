// SPDX-License-Identifier: MIT
#pragma once
// The access rights a file carries beyond its mode: its POSIX access ACL and its user.*
// extended attributes. A file that replaces another takes them over, so that a
// colleague's ACL entry or a tag of the user's survives a new result.
#include <string>

namespace vordalix {

// Gives the open file fd the access ACL and the user.* attributes of the file at model
// (links followed), and takes from fd an access ACL that model has not (one a folder's
// default ACL gave the new file). 0, or the errno of the first failure; a file system
// without extended attributes has none to copy.
int copy_access_attributes(const std::string& model, int fd);

}  // namespace vordalix
