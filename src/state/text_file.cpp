// SPDX-License-Identifier: MIT
#include "state/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <csignal>
#include <optional>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "state/app_error.h"
#include "state/file_attributes.h"
#include "state/line_stream.h"
#include "state/quoted_input.h"
#include "state/temp_files.h"
#include "state/write_faults.h"

namespace vordalix {

// The program never fails a call on purpose; a test executable links the definition that
// replaces this one (state/write_faults.h).
[[gnu::weak]] int injected_fault(std::string_view) { return 0; }

std::string read_file_bytes(const std::string& path)
{
    if (path.empty())
        throw_io_error(2);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw_read_open_error(path, errno);
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw AppError(no_regular_file_text(path), ErrorKind::file_refused);
    }
    if (st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    if (const int err = read_to_end(fd, [&](std::string_view piece) { bytes.append(piece); }); err != 0) {
        ::close(fd);
        throw_io_error_from_errno(err);
    }
    if (::close(fd) != 0)
        throw_io_error_from_errno(errno);
    return bytes;
}

int read_to_end(int fd, const std::function<void(std::string_view)>& piece)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        piece(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

void append_line(std::string& text, std::string_view line)
{
    text.append(line);
    text.append("\r\n");
}

namespace {

std::string pipe_without_reader_text(const std::string& path)
{
    return message_text::pipe_without_reader(visible_file_name(path));
}

// A device or a pipe cannot be replaced by a new file (renaming over /dev/null would
// put a plain file in its place): its bytes go straight into it. Opening never waits:
// a pipe that nobody reads is refused at once.
// Writes every piece next gives to fd; the errno of the first failure, or 0.
int write_pieces(int fd, const NextBytes& next)
{
    for (std::string_view piece = next(); !piece.empty(); piece = next()) {
        std::size_t done = 0;
        while (done < piece.size()) {
            if (const int err = injected_fault("write"); err != 0)
                return err;
            const ssize_t put = ::write(fd, piece.data() + done, piece.size() - done);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += static_cast<std::size_t>(put);
        }
    }
    return 0;
}

void write_in_place(const std::string& path, const struct stat& target, const NextBytes& next)
{
    // A socket opens as a pipe without a reader would (ENXIO): said as what it is.
    if (S_ISSOCK(target.st_mode))
        throw IoError(io_error_number_from_errno(ENXIO), ENXIO, message_text::socket_as_target(visible_file_name(path)),
                      ErrorKind::file_refused);
    int err = injected_fault("create");
    int fd = -1;
    if (err == 0) {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            err = errno;
    }
    if (err == ENXIO && S_ISFIFO(target.st_mode))
        throw IoError(io_error_number_from_errno(ENXIO), ENXIO, pipe_without_reader_text(path),
                      ErrorKind::file_refused);
    if (err != 0)
        throw_io_error_from_errno(err);
    // A reader is there: from now on the writes wait for it as writes to a pipe do.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    try {
        err = write_pieces(fd, next);
    } catch (...) {
        ::close(fd);
        throw;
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

std::string link_refused_text(const std::string& link) { return message_text::link_refused(visible_file_name(link)); }

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rule the kernel applies with protected_symlinks: a link in a sticky folder that
// everybody may write to is followed only when the user running the program owns it,
// or when it belongs to the folder's owner. Anybody can plant a link there; following
// it would let them choose which file the program replaces.
void check_link_may_be_followed(const std::string& link, const struct stat& link_status)
{
    if (link_status.st_uid == ::geteuid())
        return;
    struct stat folder {};
    if (::stat(folder_of(link).c_str(), &folder) != 0)
        return;  // the write itself will fail and say why
    const bool sticky_and_open = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    if (sticky_and_open && folder.st_uid != link_status.st_uid)
        throw AppError(link_refused_text(link), ErrorKind::file_refused);
}

// The file a path names: through a symbolic link, the file it leads to, so that the
// link stays and the file behind it gets the new content. Every link on the way is
// checked; more of them than the system follows is a loop.
std::string file_behind(const std::string& path)
{
    constexpr int most_links = 40;  // as the kernel's path walk
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0) {
            if (errno == ELOOP)
                throw_io_error_from_errno(ELOOP);
            // A dangling link is replaced like a missing file.
            return path;
        }
        if (!S_ISLNK(link.st_mode))
            break;
        if (links == most_links)
            throw_io_error_from_errno(ELOOP);
        check_link_may_be_followed(current, link);
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        current = target.starts_with('/') ? target : folder_of(current) + "/" + target;
    }
    if (current == path)
        return path;
    char* resolved = ::realpath(current.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string file(resolved);
    std::free(resolved);
    return file;
}

// The hidden file beside path that takes the new content. Its name is the target's
// with a dot before it and a random part after it; a long name is shortened, never the
// random part, so that every name the file system accepts can be written.
std::string temporary_name_for(const std::string& path)
{
    constexpr std::string_view random_part = ".XXXXXX";
    const std::size_t slash = path.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = path.substr(0, name_start);
    long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    std::string name = path.substr(name_start);
    const std::size_t room = static_cast<std::size_t>(longest) - 1 - random_part.size();
    if (name.size() > room) {
        name.resize(room);
        // Cut between characters, not inside one.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
            name.pop_back();
        if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80) != 0)
            name.pop_back();
    }
    return folder + "." + name + std::string(random_part);
}

// The signals that remove the temporary files, held while a file is created and
// registered: a signal in between would end the program before the handler knows it.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal_number : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, signal_number);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// Renaming over a write-protected file would get round its protection. Its mode
// protects it, whoever asks: root too, whom access() lets write anything.
void check_not_write_protected(const std::string& path, const struct stat& target)
{
    if (::access(path.c_str(), W_OK) != 0)
        throw_io_error_from_errno(errno);
    if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw_io_error(5);
}

// Creates a new file under temp, its last six characters replaced by a random part
// until the name is free, with mode (which umask and a folder's default ACL narrow, as
// for any new file); its descriptor, or -1 with errno set.
int create_exclusive(std::string& temp, mode_t mode)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr std::size_t random_length = 6;
    const std::size_t random_start = temp.size() - random_length;
    for (int tries = 0; tries < 100; ++tries) {
        unsigned char random[random_length];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            for (std::size_t k = 0; k < random_length; ++k)
                random[k] = static_cast<unsigned char>(std::rand());
        for (std::size_t k = 0; k < random_length; ++k)
            temp[random_start + k] = letters[random[k] % (sizeof letters - 1)];
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Creates the file temp names (completing its random part) with mode and registers it
// for removal on a signal, the signals held in between; its descriptor. A folder that
// does not exist raises "path not found", any other failure the numbered error of its errno.
int create_registered(std::string& temp, mode_t mode, std::optional<TempFileRegistration>& registration)
{
    int err = 0;
    int fd = -1;
    {
        const SignalsHeld held;
        const TempFileCreation creation;
        err = injected_fault("create");
        if (err == 0) {
            fd = create_exclusive(temp, mode);
            if (fd < 0)
                err = errno;
        }
        if (fd >= 0) {
            // The test seam also sees the moment between creating and registering; what
            // it returns is ignored, the file exists.
            injected_fault("created");
            registration.emplace(temp);
        }
    }
    if (err == ENOENT)
        throw_io_error(3, ENOENT);
    if (err != 0)
        throw_io_error_from_errno(err);
    return fd;
}

// A file that takes another's place gets the rights of model (the file it replaces, or
// the file it copies): its owner and group where the program may set them (root may;
// others may keep a group they belong to), its ACL and user.* attributes, and its
// permissions. Set-user-id, set-group-id and sticky bits are never carried over: a result
// is no program, and root must not leave a set-id file behind. Where the group cannot be
// kept, the group gets no rights: they were granted to another group. 0 or the errno of
// a failure, which leaves the new file unused.
int take_rights_of(int fd, const std::string& model_path, const struct stat& model)
{
    // The new file's owner and group as created: in a set-group-id folder its group is
    // the folder's, not the program's.
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return errno;
    if (created.st_uid != model.st_uid || created.st_gid != model.st_gid)
        if (::fchown(fd, model.st_uid, model.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), model.st_gid) != 0) {
            // Neither may be given: the group is checked below and loses its rights.
        }
    if (::fstat(fd, &created) != 0)
        return errno;
    const bool group_kept = created.st_gid == model.st_gid;
    // The attributes while the file is still the program's own and writable: an ACL sets
    // the group bits to its mask, which the mode below then keeps.
    if (const int err = copy_access_attributes(model_path, model, fd); err != 0)
        return err;
    mode_t mode = model.st_mode & 0777;
    if (!group_kept)
        mode &= ~static_cast<mode_t>(S_IRWXG);
    if (::fchmod(fd, mode) != 0)
        return errno;
    return 0;
}

// A new file is created as any program creates one (mode 0666, which umask and a
// folder's default ACL narrow); a file that takes another's place is created for its
// owner alone and opened up to the rights of model only then, so that nobody can open it
// in between with more rights than model grants.
void write_replacing(const std::string& name, const NextBytes& next, const std::string* model_name)
{
    if (name.empty())
        throw_io_error(3, ENOENT);
    const std::string path = file_behind(name);
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (!exists && errno == ELOOP)
        throw_io_error_from_errno(ELOOP);
    if (exists && S_ISDIR(target.st_mode))
        throw IoError(5, EISDIR, message_text::folder_as_target(visible_file_name(name)), ErrorKind::file_refused);
    if (exists && !S_ISREG(target.st_mode)) {
        write_in_place(path, target, next);
        return;
    }
    if (exists)
        check_not_write_protected(path, target);

    std::string model_path;
    struct stat model {};
    bool has_model = exists;
    if (model_name != nullptr) {
        model_path = file_behind(*model_name);
        if (::stat(model_path.c_str(), &model) != 0)
            throw_io_error_from_errno(errno);
        has_model = true;
    } else if (exists) {
        model_path = path;
        model = target;
    }

    // The new content goes into a hidden file beside the target, so that a file left
    // behind by a killed program is never taken for a result.
    std::string temp = temporary_name_for(path);
    std::optional<TempFileRegistration> registration;
    int fd = create_registered(temp, has_model ? S_IRUSR | S_IWUSR : 0666, registration);
    int err = 0;

    auto fail = [&](int e) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        throw_io_error_from_errno(e);
    };

    if (has_model && (err = take_rights_of(fd, model_path, model)) != 0)
        fail(err);

    try {
        err = write_pieces(fd, next);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (err != 0)
        fail(err);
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

NextBytes bytes_once(std::string_view bytes, bool& given)
{
    return [&given, bytes]() -> std::string_view {
        if (given)
            return {};
        given = true;
        return bytes;
    };
}

}  // namespace

void write_file_replacing(const std::string& name, std::string_view bytes)
{
    bool given = false;
    write_replacing(name, bytes_once(bytes, given), nullptr);
}

void write_file_replacing(const std::string& name, const NextBytes& next) { write_replacing(name, next, nullptr); }

void write_file_copying_rights(const std::string& name, std::string_view bytes, const std::string& model)
{
    bool given = false;
    write_replacing(name, bytes_once(bytes, given), &model);
}

}  // namespace vordalix
