#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "state/app_error.h"
#include "state/text_file.h"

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
        {"close", EIO, "I/O-Fehler 1005"},
        {"sync", ENOSPC, "Kapazität der Diskette/Festplatte erschöpft"},
        {"rename", EXDEV, "I/O-Fehler 18"},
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

}  // namespace
}  // namespace vordalix
