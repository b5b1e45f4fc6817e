// SPDX-License-Identifier: MIT
// Who may read and write a result after it is written: a replaced file passes on its ACL
// and user.* attributes, and its group gains nothing; a new file gets what umask and the
// folder's default ACL give any new file; a copy gets its original's rights.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "file_rights.h"
#include "state/text_file.h"

namespace vordalix {
namespace {

namespace fs = std::filesystem;
using test::acl_text;
using test::rights_of;
using test::set_acl;
using test::set_attribute;

class FileRightsTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("vordalix_rights_" + std::to_string(::getpid()));
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path probe = dir / "probe";
        std::ofstream(probe) << "";
        if (!set_acl("-m u:nobody:rw", probe) || !set_attribute(probe, "user.probe", "1"))
            GTEST_SKIP() << "no setfacl, or the file system keeps no ACLs or user attributes";
        fs::remove(probe);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string slurp(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A file made as any program makes one: mode 0666, narrowed by umask or default ACL.
    static void create_as_any_program(const fs::path& p)
    {
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

TEST_F(FileRightsTest, AReplacedFileKeepsItsAclAndAttributesAndItsGroupGainsNothing)
{
    struct Case {
        const char* what;
        mode_t mode;
        std::function<void(const fs::path&)> prepare;
    };
    const Case cases[] = {
        {"a colleague may write (mask rw-, the group only reads)", 0640,
         [](const fs::path& p) { ASSERT_TRUE(set_acl("-m u:nobody:rw", p)); }},
        {"a group of its own may read, the others nothing", 0600,
         [](const fs::path& p) { ASSERT_TRUE(set_acl("-m g:nogroup:r", p)); }},
        {"user attributes, one of them with bytes that are no text", 0644,
         [](const fs::path& p) {
             ASSERT_TRUE(set_attribute(p, "user.projekt", "Bohrung 7"));
             ASSERT_TRUE(set_attribute(p, "user.roh", std::string("\0\x01\xff", 3)));
         }},
        {"both, and a mask narrower than the entries", 0660,
         [](const fs::path& p) {
             ASSERT_TRUE(set_acl("-m u:nobody:rwx,m::r", p));
             ASSERT_TRUE(set_attribute(p, "user.checksum", "abc"));
         }},
    };
    const fs::path file = dir / "ergebnis.mmm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        std::ofstream(file) << "alt";
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        c.prepare(file);
        const test::FileRights before = rights_of(file);
        const std::string entries_before = acl_text(file);
        write_file_replacing(file.string(), "neu");
        EXPECT_EQ(slurp(file), "neu");
        EXPECT_EQ(rights_of(file), before);
        // Read as getfacl shows it: the owning group's entry is what it was.
        EXPECT_EQ(acl_text(file), entries_before);
        EXPECT_EQ(entries(), 1u);
    }
}

TEST_F(FileRightsTest, ANewFileGetsWhatTheFolderGivesAnyNewFile)
{
    const fs::path shared = dir / "gemeinsam";
    fs::create_directory(shared);
    ASSERT_TRUE(set_acl("-d -m u:nobody:rw,g::r,o::-", shared));
    struct Case {
        const char* what;
        mode_t umask;
    };
    for (const Case c : {Case{"umask 022", 022}, Case{"umask 077", 077}, Case{"umask 0", 0}}) {
        SCOPED_TRACE(c.what);
        const mode_t before = ::umask(c.umask);
        create_as_any_program(shared / "touch.txt");
        write_file_replacing((shared / "neu.txt").string(), "neu");
        // Without a default ACL the umask decides.
        create_as_any_program(dir / "touch.txt");
        write_file_replacing((dir / "neu.txt").string(), "neu");
        ::umask(before);
        EXPECT_EQ(rights_of(shared / "neu.txt"), rights_of(shared / "touch.txt"));
        EXPECT_TRUE(rights_of(shared / "neu.txt").access_acl.has_value());
        EXPECT_EQ(rights_of(dir / "neu.txt"), rights_of(dir / "touch.txt"));
        for (const fs::path& p : {shared / "touch.txt", shared / "neu.txt", dir / "touch.txt", dir / "neu.txt"})
            fs::remove(p);
    }
}

// A file without an ACL in a folder with a default ACL stays without one when replaced:
// the new file's inherited entries would open it to others.
TEST_F(FileRightsTest, AReplacedFileDoesNotTakeTheFoldersDefaultAcl)
{
    const fs::path file = dir / "privat.val";
    std::ofstream(file) << "alt";
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(set_acl("-d -m u:nobody:rw", dir));
    const test::FileRights before = rights_of(file);
    ASSERT_FALSE(before.access_acl.has_value());
    write_file_replacing(file.string(), "neu");
    EXPECT_EQ(rights_of(file), before);
}

// A copy (the parameter file's backup) is open to nobody its original is closed to,
// whatever stood in its place before.
TEST_F(FileRightsTest, ACopyGetsTheRightsOfItsOriginal)
{
    const fs::path original = dir / "default.val";
    std::ofstream(original) << "original";
    ASSERT_EQ(::chmod(original.c_str(), 0600), 0);
    ASSERT_TRUE(set_acl("-m u:nobody:r", original));
    ASSERT_TRUE(set_attribute(original, "user.herkunft", "Prüfstand 2"));
    const fs::path backup = dir / "default.val.bak";
    for (const bool backup_there : {false, true}) {
        SCOPED_TRACE(backup_there ? "an older backup, open to all" : "no backup yet");
        fs::remove(backup);
        if (backup_there) {
            std::ofstream(backup) << "älter";
            ASSERT_EQ(::chmod(backup.c_str(), 0666), 0);
            ASSERT_TRUE(set_attribute(backup, "user.alt", "weg"));
        }
        write_file_copying_rights(backup.string(), "original", original.string());
        EXPECT_EQ(slurp(backup), "original");
        EXPECT_EQ(rights_of(backup), rights_of(original));
    }
}

}  // namespace
}  // namespace vordalix
