// SPDX-License-Identifier: MIT
#pragma once
// The rights of a file beyond its mode, as the tests set and read them: POSIX ACLs with
// setfacl and getfacl (Debian's package acl), extended attributes with the system calls.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vordalix::test {

// Runs setfacl with the words; false where the tool is missing or the file system keeps
// no ACLs (a test then skips).
inline bool set_acl(const std::string& words, const std::filesystem::path& path)
{
    const std::string command = "setfacl " + words + " '" + path.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// getfacl's entries of the file, without the comment lines that name it.
inline std::string acl_text(const std::filesystem::path& path)
{
    const std::string command = "getfacl -cp '" + path.string() + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, got);
        ::pclose(pipe);
    }
    return text;
}

inline std::optional<std::string> attribute(const std::filesystem::path& path, const std::string& name)
{
    std::string value(65536, '\0');
    const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(got));
    return value;
}

inline bool set_attribute(const std::filesystem::path& path, const std::string& name, const std::string& value)
{
    return ::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
}

// Everything that decides who may do what with the file: mode, owner, group, the access
// ACL byte for byte and every user.* attribute.
struct FileRights {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::optional<std::string> access_acl;
    std::map<std::string, std::string> user_attributes;
    bool operator==(const FileRights&) const = default;
};

inline FileRights rights_of(const std::filesystem::path& path)
{
    FileRights rights;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        rights.mode = st.st_mode & 07777;
        rights.owner = st.st_uid;
        rights.group = st.st_gid;
    }
    rights.access_acl = attribute(path, "system.posix_acl_access");
    std::string names(65536, '\0');
    const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
    for (std::size_t start = 0; got > 0 && start < static_cast<std::size_t>(got);) {
        const std::string name(names.c_str() + start);
        start += name.size() + 1;
        if (name.starts_with("user."))
            rights.user_attributes[name] = attribute(path, name).value_or("");
    }
    return rights;
}

inline std::ostream& operator<<(std::ostream& out, const FileRights& r)
{
    out << "mode " << std::oct << r.mode << std::dec << ", " << r.owner << ":" << r.group << ", ACL "
        << (r.access_acl ? std::to_string(r.access_acl->size()) + " bytes" : "none");
    for (const auto& [name, value] : r.user_attributes)
        out << ", " << name << "=" << value;
    return out;
}

}  // namespace vordalix::test
