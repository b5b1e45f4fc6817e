// SPDX-License-Identifier: MIT
// The writer's fsync seen as a call: the fault hook asks before the call, so a writer
// that left the call out would pass every fault test. This executable's fsync takes the
// C library's place for the code it links, notes each file it is asked to sync, and
// hands the call on.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/text_file.h"
#include "write_faults.h"

namespace {

struct SyncedFile {
    std::filesystem::path path;  // the name the descriptor's file had at the call
    long long size = 0;          // its bytes at the call
};

bool watching_syncs = false;

std::vector<SyncedFile>& synced_files()
{
    static std::vector<SyncedFile> files;
    return files;
}

}  // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (watching_syncs) {
        SyncedFile f;
        char name[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), name, sizeof name);
        if (n > 0)
            f.path = std::string(name, static_cast<std::size_t>(n));
        struct stat st {};
        if (::fstat(fd, &st) == 0)
            f.size = static_cast<long long>(st.st_size);
        synced_files().push_back(f);
    }
    return next(fd);
}

namespace vordalix {
namespace {

class FileSync : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path()
                                / ("vordalix_sync_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override
    {
        watching_syncs = false;
        set_write_fault_hook_for_testing(nullptr);
        std::filesystem::remove_all(dir);
    }
};

// The new content reaches the disk before its name replaces the old file (or becomes a
// new one): when the rename comes, the file under its temporary name beside the result has
// been synced once, whole.
TEST_F(FileSync, TheNewFileIsSyncedWholeBeforeItTakesTheName)
{
    const std::string content = std::string(100000, 'x') + "\r\n";
    for (const bool replacing : {true, false}) {
        SCOPED_TRACE(replacing ? "replacing a file" : "a new file");
        const std::filesystem::path file = dir / "ergebnis.mmo";
        std::filesystem::remove(file);
        if (replacing)
            write_file_replacing(file.string(), "alt\r\n");
        std::vector<SyncedFile> at_rename;
        bool renamed = false;
        set_write_fault_hook_for_testing([&](std::string_view call) {
            if (call == "rename") {
                at_rename = synced_files();
                renamed = true;
            }
            return 0;
        });
        synced_files().clear();
        watching_syncs = true;
        write_file_replacing(file.string(), content);
        watching_syncs = false;
        ASSERT_TRUE(renamed);
        ASSERT_EQ(at_rename.size(), 1u);
        EXPECT_EQ(at_rename[0].path.parent_path(), std::filesystem::canonical(dir));
        EXPECT_NE(at_rename[0].path.filename(), file.filename()) << "synced under its temporary name";
        EXPECT_EQ(at_rename[0].size, static_cast<long long>(content.size()));
        EXPECT_EQ(synced_files().size(), 1u) << "nothing synced after the rename";
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
    }
}

}  // namespace
}  // namespace vordalix
