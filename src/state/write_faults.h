// SPDX-License-Identifier: MIT
#pragma once
// Where a test makes the file writer fail. Before each of its system calls
// write_file_replacing asks injected_fault with the call's name ("create",
// "created", "attributes", "write", "sync", "close", "rename"; "attributes" before the
// new file takes over the old one's ACL and user attributes); a non-zero answer is taken as the errno
// of that call's failure ("created", the moment between creating the new file and
// registering it for removal, only runs the test's code).
//
// The program's own definition (text_file.cpp) is weak and always answers 0. Only a test
// executable links a definition that can be armed, from the tests' support, so nothing
// the program reads, no input, setting or environment, can make a write fail.
#include <string_view>

namespace vordalix {

int injected_fault(std::string_view call);

}  // namespace vordalix
