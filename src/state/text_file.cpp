#include "state/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "state/app_error.h"
#include "state/quoted_input.h"
#include "state/temp_files.h"

namespace vordalix {

namespace {

WriteFaultHook& fault_hook()
{
    static WriteFaultHook hook;
    return hook;
}

int injected_fault(std::string_view call)
{
    const auto& hook = fault_hook();
    return hook ? hook(call) : 0;
}

}  // namespace

std::string read_file_bytes(const std::string& path)
{
    if (path.empty())
        throw_io_error(2);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw_io_error_from_errno(errno);
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw_io_error(5);
    }
    if (st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw_io_error_from_errno(err);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (::close(fd) != 0)
        throw_io_error_from_errno(errno);
    return bytes;
}

void append_line(std::string& text, std::string_view line)
{
    text.append(line);
    text.append("\r\n");
}

namespace {

std::string pipe_without_reader_text(const std::string& path)
{
    return "\"" + visible_file_name(path) + "\" ist eine Pipe, aus der niemand liest; es wurde nichts geschrieben";
}

// A device or a pipe cannot be replaced by a new file (renaming over /dev/null would
// put a plain file in its place): its bytes go straight into it. Opening never waits:
// a pipe that nobody reads is refused at once.
void write_in_place(const std::string& path, std::string_view bytes)
{
    int err = injected_fault("create");
    int fd = -1;
    if (err == 0) {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            err = errno;
    }
    if (err == ENXIO)
        throw AppError(pipe_without_reader_text(path));
    if (err != 0)
        throw_io_error_from_errno(err);
    // A reader is there: from now on the writes wait for it as writes to a pipe do.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::size_t done = 0;
    while (done < bytes.size()) {
        if ((err = injected_fault("write")) != 0)
            break;
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    if (err != 0) {
        ::close(fd);
        throw_io_error_from_errno(err);
    }
    err = injected_fault("close");
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        throw_io_error_from_errno(err);
}

// The file a path names: through a symbolic link, the file it leads to, so that the
// link stays and the file behind it gets the new content.
std::string file_behind(const std::string& path)
{
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;  // a dangling link is replaced like a missing file
    std::string target(resolved);
    std::free(resolved);
    return target;
}

}  // namespace

void write_file_replacing(const std::string& name, std::string_view bytes)
{
    if (name.empty())
        throw_io_error(3);
    const std::string path = file_behind(name);
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        throw_io_error(5);
    if (exists && !S_ISREG(target.st_mode)) {
        write_in_place(path, bytes);
        return;
    }
    // Renaming over a write-protected file would get round its protection. Its mode
    // protects it, whoever asks: root too, whom access() lets write anything.
    if (exists && ::access(path.c_str(), W_OK) != 0)
        throw_io_error_from_errno(errno);
    if (exists && (target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw_io_error(5);

    // The new content goes into a hidden file beside the target, so that a file left
    // behind by a killed program is never taken for a result.
    const std::size_t slash = path.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    std::string temp = path.substr(0, name_start) + "." + path.substr(name_start) + ".XXXXXX";
    int err = injected_fault("create");
    int fd = -1;
    if (err == 0) {
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            err = errno;
    }
    // The folder to write into does not exist: the path is not found.
    if (err == ENOENT)
        throw_io_error(3);
    if (err != 0)
        throw_io_error_from_errno(err);
    TempFileRegistration registration(temp);

    auto fail = [&](int e) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        throw_io_error_from_errno(e);
    };

    // mkstemp creates the file for its owner only; give it the mode the old file had,
    // or the mode a newly created file would get.
    mode_t mode;
    if (exists) {
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    std::size_t done = 0;
    while (done < bytes.size()) {
        if ((err = injected_fault("write")) != 0)
            fail(err);
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    if ((err = injected_fault("sync")) != 0 || (::fsync(fd) != 0 && (err = errno) != EINVAL))
        fail(err);
    err = injected_fault("close");
    if (err == 0 && ::close(fd) != 0)
        err = errno;
    else if (err != 0)
        ::close(fd);
    fd = -1;
    if (err != 0)
        fail(err);
    if ((err = injected_fault("rename")) != 0 || (::rename(temp.c_str(), path.c_str()) != 0 && (err = errno) != 0))
        fail(err);
}

void set_write_fault_hook_for_testing(WriteFaultHook hook) { fault_hook() = std::move(hook); }

}  // namespace vordalix
