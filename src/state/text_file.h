// SPDX-License-Identifier: MIT
#pragma once
// Text files as the program reads and writes them (the lines are read by LineStream).
// Writing: every line, the last included, ends with CR LF; a file is written beside
// its target and renamed over it only when complete, so a failure never leaves a
// half-written file in place of a good one.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vordalix {

// Reads a whole file; a failure raises the numbered input/output error.
std::string read_file_bytes(const std::string& path);

// Reads fd to its end in pieces, handing each to piece (retrying an interrupted read);
// 0, or the errno of the read that failed. The caller closes fd.
int read_to_end(int fd, const std::function<void(std::string_view)>& piece);

// Appends a line and its CR LF.
void append_line(std::string& text, std::string_view line);

// Writes bytes to path through a new file beside it that replaces path only once it
// is complete. A failure raises the numbered input/output error and leaves path as it was.
// A file replaced passes its owner, group, permissions, ACL and user.* attributes on
// (never a set-id or sticky bit, never more rights for the group than it had); a new file
// gets what umask and the folder's default ACL give. A symbolic link is followed only
// where the kernel's protected_symlinks rule would follow it.
void write_file_replacing(const std::string& path, std::string_view bytes);

// The next piece of a file's bytes, empty when there are no more; a piece stays valid
// until the next call.
using NextBytes = std::function<std::string_view()>;
// The same with the bytes given piece by piece, so that a long text is never held whole.
// A piece that raises leaves path as it was and the raise goes on.
void write_file_replacing(const std::string& path, const NextBytes& next);

// The same for a copy of model (a backup): the new file gets model's owner, group,
// permissions, ACL and user.* attributes, whatever path held before, so that the copy is
// open to nobody the original was closed to.
void write_file_copying_rights(const std::string& path, std::string_view bytes, const std::string& model);

}  // namespace vordalix
