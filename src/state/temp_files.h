// SPDX-License-Identifier: MIT
#pragma once
// The temporary files a write has open beside its target. SIGINT, SIGTERM and SIGHUP
// remove them before the program ends, so that Ctrl+C or a logout never leaves one behind.
#include <string>

namespace vordalix {

// Registers a temporary file for the time it exists; the destructor unregisters it.
class TempFileRegistration {
public:
    explicit TempFileRegistration(const std::string& path);
    ~TempFileRegistration();
    TempFileRegistration(const TempFileRegistration&) = delete;
    TempFileRegistration& operator=(const TempFileRegistration&) = delete;

private:
    int slot_ = -1;
};

// Registers a temporary folder of the program's own (flat: files only) for the time it
// exists: a signal removes the files in it and then the folder.
class TempFolderRegistration {
public:
    explicit TempFolderRegistration(const std::string& path);
    ~TempFolderRegistration();
    TempFolderRegistration(const TempFolderRegistration&) = delete;
    TempFolderRegistration& operator=(const TempFolderRegistration&) = delete;

private:
    int slot_ = -1;
};

// Held by a thread from the moment it creates a temporary file until the file is
// registered. The signals are held in that thread meanwhile, but another thread of the
// program may take one: its handler then waits until every such file is registered, so
// that it removes them too.
class TempFileCreation {
public:
    TempFileCreation();
    ~TempFileCreation();
    TempFileCreation(const TempFileCreation&) = delete;
    TempFileCreation& operator=(const TempFileCreation&) = delete;
};

// Installs the handlers of SIGINT, SIGTERM and SIGHUP: each removes the registered files,
// then ends the program as the signal would have.
void remove_temp_files_on_signals();

// Ignores SIGXFSZ, so that a file growing past the file-size limit (ulimit -f) makes its
// write fail with EFBIG, which the writer reports and cleans up after, instead of ending
// the program with the temporary file left behind. For programs only: a library leaves
// the process's signals alone (Python's interpreter ignores SIGXFSZ itself).
void ignore_file_size_signal();

// The number of files registered now (for tests).
int registered_temp_files();

}  // namespace vordalix
