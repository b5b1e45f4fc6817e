// SPDX-License-Identifier: MIT
#include "state/file_attributes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <string_view>
#include <sys/xattr.h>

#include "state/write_faults.h"

namespace vordalix {

namespace {

// The access ACL is stored as this attribute; copying it byte for byte keeps every entry,
// the mask included, without a library of its own.
constexpr const char* access_acl = "system.posix_acl_access";

bool is_copied(std::string_view name) { return name == access_acl || name.starts_with("user."); }

bool is_unsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// Reads a list or a value whose size can change between asking and reading: asks again
// while it grew. 0 or the errno.
template <class Read>
int read_sized(std::string& into, Read&& read)
{
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return errno;
        into.resize(static_cast<std::size_t>(size));
        if (size == 0)
            return 0;
        const ssize_t got = read(into.data(), into.size());
        if (got >= 0) {
            into.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
    return ERANGE;
}

// Copies from the file at model (a name that stays that file's) onto fd.
int copy_from(const std::string& model, int fd);

}  // namespace

int copy_access_attributes(const std::string& model_name, const struct stat& expected, int fd)
{
    if (const int err = injected_fault("attributes"); err != 0)
        return err;
    // The attributes are read from the file whose mode and owner were taken (expected),
    // not from whatever the name leads to by now: one who may write into the folder must
    // not swap in a file of their choosing and so choose the new file's ACL. A descriptor
    // that only names the file needs no right to read it; its attributes are read through
    // its name in /proc.
    const int model_fd = ::open(model_name.c_str(), O_PATH | O_CLOEXEC);
    if (model_fd < 0)
        return errno;
    struct stat now {};
    if (::fstat(model_fd, &now) != 0 || now.st_dev != expected.st_dev || now.st_ino != expected.st_ino) {
        ::close(model_fd);
        return EAGAIN;
    }
    std::string model = "/proc/self/fd/" + std::to_string(model_fd);
    struct stat through_proc {};
    if (::stat(model.c_str(), &through_proc) != 0 || through_proc.st_ino != expected.st_ino)
        model = model_name;  // no /proc: the name, checked a moment ago
    const int err = copy_from(model, fd);
    ::close(model_fd);
    return err;
}

namespace {

int copy_from(const std::string& model, int fd)
{
    std::string names;
    if (const int err = read_sized(
            names, [&](char* buffer, std::size_t size) { return ::listxattr(model.c_str(), buffer, size); });
        err != 0)
        return is_unsupported(err) ? 0 : err;

    bool model_has_acl = false;
    std::string value;
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find('\0', start);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(start, end - start);
        start = end + 1;
        if (!is_copied(name))
            continue;
        if (const int err = read_sized(
                value,
                [&](char* buffer, std::size_t size) { return ::getxattr(model.c_str(), name.c_str(), buffer, size); });
            err != 0) {
            if (err == ENODATA)
                continue;  // removed meanwhile
            return err;
        }
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return errno;
        if (name == access_acl)
            model_has_acl = true;
    }
    if (!model_has_acl && ::fremovexattr(fd, access_acl) != 0 && errno != ENODATA && !is_unsupported(errno))
        return errno;
    return 0;
}

}  // namespace

}  // namespace vordalix
