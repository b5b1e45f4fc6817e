// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "state/app_error.h"
#include "state/line_stream.h"
#include "state/temp_files.h"
#include "state/text_file.h"
#include "write_faults.h"

namespace vordalix {
namespace {

class WriteFile : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vordalix_tf_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override
    {
        set_write_fault_hook_for_testing(nullptr);
        std::filesystem::remove_all(dir);
    }
    static std::string slurp(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(WriteFile, WritesCrLfLinesAndReplaces)
{
    std::string text;
    append_line(text, "a");
    append_line(text, "b");
    EXPECT_EQ(text, "a\r\nb\r\n");
    const auto file = dir / "x.txt";
    write_file_replacing(file.string(), "old");
    write_file_replacing(file.string(), text);
    EXPECT_EQ(slurp(file), "a\r\nb\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temp left
}

TEST_F(WriteFile, FailuresKeepTheOldFile)
{
    const auto file = dir / "keep.txt";
    write_file_replacing(file.string(), "good");
    struct Case {
        const char* call;
        int err;
        const char* text;
    };
    const Case cases[] = {
        {"write", ENOSPC, "Kapazität der Diskette/Festplatte erschöpft"},
        {"create", EACCES, "Dateizugriff verweigert"},
        {"close", EIO, "Ein-/Ausgabefehler des Systems (errno 5)"},
        {"sync", ENOSPC, "Kapazität der Diskette/Festplatte erschöpft"},
        {"rename", EXDEV, "I/O-Fehler 18"},
        // Taking over the old file's ACL and attributes (an attribute that no longer fits).
        {"attributes", ENOSPC, "Kapazität der Diskette/Festplatte erschöpft"},
    };
    for (const auto& c : cases) {
        set_write_fault_hook_for_testing([&](std::string_view call) { return call == c.call ? c.err : 0; });
        try {
            write_file_replacing(file.string(), "new content");
            ADD_FAILURE() << c.call;
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), c.text) << c.call;
        }
        EXPECT_EQ(slurp(file), "good") << c.call;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << c.call;
    }
}

TEST_F(WriteFile, RealFileSystemFaults)
{
    std::ofstream(dir / "plain") << "x";
    // A folder that is not a folder.
    try {
        write_file_replacing((dir / "plain" / "out.txt").string(), "x");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Ungültiger Dateiname");
    }
    // A target that is a folder cannot be replaced.
    std::filesystem::create_directory(dir / "folder");
    EXPECT_THROW(write_file_replacing((dir / "folder").string(), "x"), AppError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    // A missing folder.
    try {
        read_file_bytes((dir / "missing.txt").string());
        FAIL();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
}

struct stat status_of(const std::filesystem::path& p)
{
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

std::size_t entries(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Pieces given one after another: the file is their sequence once the last is given; a
// failure of any piece's write, or a piece that raises, leaves the old file alone, and
// no temporary file stays behind.
TEST_F(WriteFile, PiecesMakeTheFileOrLeaveTheOldOne)
{
    const auto file = dir / "pieces.txt";
    const std::vector<std::string> pieces = {"eins\r\n", std::string(100000, 'x'), "drei\r\n"};
    const auto giver = [&](int raise_at) {
        return [&pieces, raise_at, k = 0]() mutable -> std::string_view {
            if (k == raise_at)
                throw std::runtime_error("piece");
            return k < static_cast<int>(pieces.size()) ? std::string_view(pieces[static_cast<std::size_t>(k++)])
                                                       : std::string_view();
        };
    };
    write_file_replacing(file.string(), giver(-1));
    EXPECT_EQ(slurp(file), pieces[0] + pieces[1] + pieces[2]);

    write_file_replacing(file.string(), "good");
    for (const int raise_at : {0, 2, 3}) {
        EXPECT_THROW(write_file_replacing(file.string(), giver(raise_at)), std::runtime_error) << raise_at;
        EXPECT_EQ(slurp(file), "good") << raise_at;
        EXPECT_EQ(entries(dir), 1u) << raise_at;
    }
    int writes = 0;
    set_write_fault_hook_for_testing(
        [&](std::string_view call) { return call == "write" && ++writes == 3 ? ENOSPC : 0; });
    EXPECT_THROW(write_file_replacing(file.string(), giver(-1)), AppError);
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(slurp(file), "good");
    EXPECT_EQ(entries(dir), 1u);
    // A device takes the pieces in place; one that raises ends the write there.
    set_write_fault_hook_for_testing(nullptr);
    EXPECT_NO_THROW(write_file_replacing("/dev/null", giver(-1)));
    EXPECT_THROW(write_file_replacing("/dev/null", giver(1)), std::runtime_error);
}

// A replaced file keeps its permissions, never a set-user-id, set-group-id or sticky bit;
// a new file gets the permissions the umask leaves.
TEST_F(WriteFile, AReplacedFileKeepsItsModeWithoutSetIdOrStickyBits)
{
    struct Case {
        mode_t old_mode;
        mode_t new_mode;
    };
    const Case cases[] = {
        {0600, 0600}, {0640, 0640},  {0644, 0644},  {0755, 0755},  {0200, 0200},  {0666, 0666},
        {0777, 0777}, {04755, 0755}, {02755, 0755}, {01777, 0777}, {06777, 0777}, {07700, 0700},
    };
    const auto file = dir / "modus.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.old_mode));
        std::filesystem::remove(file);
        std::ofstream(file) << "alt";
        ASSERT_EQ(::chmod(file.c_str(), c.old_mode), 0);
        write_file_replacing(file.string(), "neu");
        EXPECT_EQ(slurp(file), "neu");
        EXPECT_EQ(status_of(file).st_mode & 07777, c.new_mode);
        EXPECT_EQ(entries(dir), 1u);
    }
    std::filesystem::remove(file);
    const mode_t mask = ::umask(027);
    write_file_replacing(file.string(), "neu");
    ::umask(mask);
    EXPECT_EQ(status_of(file).st_mode & 07777, 0640u);
}

// Root replacing another user's result leaves it that user's, group included.
TEST_F(WriteFile, AReplacedFileKeepsItsOwnerWhereTheProgramMaySetIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const auto file = dir / "fremd.dat";
    struct Case {
        uid_t uid;
        gid_t gid;
    };
    for (const Case c : {Case{4711, 4712}, Case{0, 4712}, Case{4711, 0}}) {
        SCOPED_TRACE(std::to_string(c.uid) + ":" + std::to_string(c.gid));
        std::ofstream(file) << "alt";
        ASSERT_EQ(::chown(file.c_str(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(file.c_str(), 06644), 0);
        write_file_replacing(file.string(), "neu");
        const struct stat st = status_of(file);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        EXPECT_EQ(slurp(file), "neu");
    }
}

// In a set-group-id folder a new file takes the folder's group: a file replaced there
// keeps its own group, and that group's rights go to nobody else.
TEST_F(WriteFile, AReplacedFileInASetGroupIdFolderKeepsItsGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give the folder a group the test can name";
    const auto shared = dir / "projekt";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), 4712), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
    const auto file = shared / "ergebnis.mmm";
    std::ofstream(file) << "alt";
    ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), ::getegid()), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    write_file_replacing(file.string(), "neu");
    const struct stat st = status_of(file);
    EXPECT_EQ(st.st_gid, ::getegid());
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(slurp(file), "neu");
}

// Writing through a symbolic link follows the rule of the kernel's protected_symlinks:
// in a sticky folder that everybody may write to, only a link of the user running the
// program or of the folder's owner is followed; elsewhere every link is.
TEST_F(WriteFile, LinksInStickyWorldWritableFoldersAreFollowedOnlyWhenTrusted)
{
    const uid_t me = ::geteuid();
    const uid_t other = me == 0 ? 4711 : me;
    struct Case {
        const char* what;
        mode_t folder_mode;
        uid_t folder_owner;
        uid_t link_owner;
        bool followed;
    };
    const Case cases[] = {
        {"eigene Verknüpfung in /tmp-artigem Ordner", 01777, me, me, true},
        {"fremde Verknüpfung in /tmp-artigem Ordner", 01777, me, other, false},
        {"fremde Verknüpfung, Ordner gehört ihrem Besitzer", 01777, other, other, true},
        {"fremde Verknüpfung in einem gewöhnlichen Ordner", 0777, me, other, true},
        {"fremde Verknüpfung, Sticky-Bit ohne Schreibrecht für alle", 01775, me, other, true},
    };
    const auto target = dir / "ziel.dat";
    const auto folder = dir / "ablage";
    const auto link = folder / "ergebnis.dat";
    const std::string refusal =
        "\"" + link.string()
        + "\" ist eine symbolische Verknüpfung eines anderen Benutzers in einem für alle "
          "beschreibbaren Ordner mit Sticky-Bit; ihr wird nicht gefolgt, es wurde nichts geschrieben";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.link_owner != me || c.folder_owner != me) && me != 0) {
            std::cout << "skipped without root: " << c.what << "\n";
            continue;
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        std::ofstream(target) << "alt";
        std::filesystem::create_symlink(target, link);
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
        std::optional<std::string> error;
        try {
            write_file_replacing(link.string(), "neu");
        } catch (const AppError& e) {
            error = e.what();
        }
        if (c.followed) {
            EXPECT_FALSE(error) << *error;
            EXPECT_EQ(slurp(target), "neu");
        } else {
            EXPECT_EQ(error.value_or("kein Fehler"), refusal);
            EXPECT_EQ(slurp(target), "alt");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays";
        EXPECT_EQ(entries(folder), 1u);
        EXPECT_EQ(entries(dir), 2u);
    }
    // A chain through such a link is refused as well, at the untrusted link.
    if (me == 0) {
        const auto own = dir / "kette.dat";
        std::filesystem::create_symlink(link, own);
        ASSERT_EQ(::chown(folder.c_str(), me, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
        ASSERT_EQ(::lchown(link.c_str(), other, static_cast<gid_t>(-1)), 0);
        std::ofstream(target) << "alt";
        try {
            write_file_replacing(own.string(), "neu");
            ADD_FAILURE() << "followed a chain through an untrusted link";
        } catch (const AppError& e) {
            EXPECT_EQ(e.what(), refusal);
        }
        EXPECT_EQ(slurp(target), "alt");
    }
}

// A loop of links is named as such, when reading and when writing, and nothing is written.
TEST_F(WriteFile, ALinkLoopIsNamed)
{
    std::filesystem::create_symlink(dir / "b", dir / "a");
    std::filesystem::create_symlink(dir / "a", dir / "b");
    const std::string a = (dir / "a").string();
    const std::function<void()> uses[] = {
        [&] { write_file_replacing(a, "x"); },
        [&] { write_file_replacing((dir / "a" / "unter.txt").string(), "x"); },
        [&] { static_cast<void>(read_file_bytes(a)); },
        [&] { static_cast<void>(LineStream::open_file(a)); },
    };
    for (std::size_t k = 0; k < std::size(uses); ++k) {
        SCOPED_TRACE(k);
        try {
            uses[k]();
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), "Zu viele Ebenen symbolischer Verknüpfungen");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "a"));
        EXPECT_EQ(entries(dir), 2u);
    }
}

// A folder to be read is said to be no regular file, as a device or a pipe is.
TEST_F(WriteFile, ASocketIsNoFileToRead)
{
    const auto path = dir / "messung.txt";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string text = "\"" + path.string() + "\" ist ein Socket, keine Datei, und kann nicht gelesen werden";
    for (const auto& read :
         std::vector<std::function<void()>>{[&] { static_cast<void>(read_file_bytes(path.string())); },
                                            [&] { static_cast<void>(LineStream::open_file(path.string())); }}) {
        try {
            read();
            ADD_FAILURE();
        } catch (const IoError& e) {
            EXPECT_EQ(e.what(), text);
            EXPECT_EQ(e.system_errno(), ENXIO);
        }
    }
    ::close(fd);
}

TEST_F(WriteFile, AFolderIsNoFileToRead)
{
    const std::string text =
        "\"" + dir.string()
        + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden";
    try {
        static_cast<void>(read_file_bytes(dir.string()));
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_EQ(e.what(), text);
    }
    try {
        static_cast<void>(LineStream::open_file(dir.string()));
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_EQ(e.what(), text);
    }
}

// What stands where a file should go is named as what it is, stays as it is, and the
// error keeps the system's errno for callers that report it (the Python module).
TEST_F(WriteFile, ASocketAFolderOrAPipeInThePlaceOfTheFileIsNamedAsWhatItIs)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string text_after_name;
        int system_errno;
    };
    const Case cases[] = {
        {"socket",
         [](const std::filesystem::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         "\" ist ein Socket, keine Datei; es wurde nichts geschrieben", ENXIO},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "\" ist ein Ordner, keine Datei; es wurde nichts geschrieben", EISDIR},
        {"pipe without a reader", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "\" ist eine Pipe, aus der niemand liest; es wurde nichts geschrieben", ENXIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto target = dir / "ziel.csv";
        c.make(target);
        const auto type = std::filesystem::symlink_status(target).type();
        try {
            write_file_replacing(target.string(), "neu");
            ADD_FAILURE() << "written";
        } catch (const IoError& e) {
            EXPECT_EQ(e.what(), "\"" + target.string() + c.text_after_name);
            EXPECT_EQ(e.system_errno(), c.system_errno);
        }
        EXPECT_EQ(std::filesystem::symlink_status(target).type(), type);
        EXPECT_EQ(entries(dir), 1u);
        std::filesystem::remove(target);
    }
}

// The system's errno survives the numbered error; one whose number is that of a named
// error (EIO is 5) is named as the system's, never as "Dateizugriff verweigert".
TEST_F(WriteFile, TheErrorKeepsTheSystemsErrno)
{
    struct Case {
        const char* call;
        int err;
        const char* text;
    };
    const Case cases[] = {
        {"close", EIO, "Ein-/Ausgabefehler des Systems (errno 5)"},
        {"write", ENETDOWN, "Ein-/Ausgabefehler des Systems (errno 100)"},
        {"write", EFBIG, "Kapazität der Diskette/Festplatte erschöpft"},
        {"create", ENOENT, "Ungültiger Dateiname"},
        {"rename", EACCES, "Dateizugriff verweigert"},
    };
    const auto file = dir / "ziel.txt";
    write_file_replacing(file.string(), "alt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set_write_fault_hook_for_testing([&](std::string_view call) { return call == c.call ? c.err : 0; });
        try {
            write_file_replacing(file.string(), "neu");
            ADD_FAILURE() << "written";
        } catch (const IoError& e) {
            EXPECT_STREQ(e.what(), c.text);
            EXPECT_EQ(e.system_errno(), c.err);
        }
        EXPECT_EQ(slurp(file), "alt");
    }
}

// Every name the file system accepts (up to 255 bytes) can be written: the hidden
// temporary name is shortened to fit, its random part kept. One byte more is refused.
TEST_F(WriteFile, NamesUpToTheLongestTheFileSystemAcceptsWork)
{
    const std::string umlaut = "\xC3\xBC";  // two bytes
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {std::string(200, 'a') + ".txt", true},
        {std::string(243, 'b') + ".txt", true},
        {std::string(244, 'c') + ".txt", true},
        {std::string(247, 'd') + ".mmo", true},
        {std::string(251, 'e') + ".csv", true},
        {std::string(255, 'f'), true},
        {"g" +
             [&] {
                 std::string u;
                 for (int k = 0; k < 127; ++k)
                     u += umlaut;
                 return u;
             }(),
         true},  // 255 bytes
        {std::string(256, 'h'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.name.size()) + " bytes");
        const auto file = dir / c.name;
        try {
            write_file_replacing(file.string(), "alt");
            write_file_replacing(file.string(), "neu");
            EXPECT_TRUE(c.accepted);
            EXPECT_EQ(slurp(file), "neu");
        } catch (const AppError& e) {
            EXPECT_FALSE(c.accepted) << e.what();
            EXPECT_STREQ(e.what(), "Ungültiger Dateiname");
        }
        EXPECT_EQ(entries(dir), c.accepted ? 1u : 0u) << "only the result is left";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

}  // namespace
}  // namespace vordalix

namespace vordalix {
namespace {

// Threads of the Python module write results at once: every writer that holds a
// registration at the same moment has a slot of its own, so none of their temporary
// files is forgotten by the signal handler.
TEST(TempFileRegistrations, WritersAtTheSameMomentEachHoldASlot)
{
    constexpr int writers = 4;
    constexpr int rounds = 2000;
    std::barrier<> together(writers);
    std::atomic<int> short_counts{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            const std::string path = "/nonexistent/writer" + std::to_string(w);
            for (int r = 0; r < rounds; ++r) {
                together.arrive_and_wait();
                {
                    TempFileRegistration registration(path);
                    together.arrive_and_wait();
                    if (registered_temp_files() != writers)
                        ++short_counts;
                    together.arrive_and_wait();
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(short_counts.load(), 0);
    EXPECT_EQ(registered_temp_files(), 0);
}

// A signal while a temporary folder is registered removes its files and the folder, and
// the program still ends by the signal; an unregistered folder stays.
TEST(TempFolderRegistrations, ASignalRemovesTheFolderWithItsFiles)
{
    const std::filesystem::path base = std::filesystem::temp_directory_path()
                                       / ("vordalix_folder_" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    for (const bool registered : {true, false}) {
        const std::filesystem::path folder = base / (registered ? "registered" : "not_registered");
        std::filesystem::create_directories(folder);
        for (int k = 0; k < 300; ++k)  // more names than one read of the folder returns
            std::ofstream(folder / ("file_with_a_long_name_" + std::to_string(k))) << k;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            remove_temp_files_on_signals();
            std::optional<TempFolderRegistration> registration;
            if (registered)
                registration.emplace(folder.string());
            ::raise(SIGTERM);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        EXPECT_EQ(std::filesystem::exists(folder), !registered);
    }
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace vordalix
