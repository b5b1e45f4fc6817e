// SPDX-License-Identifier: MIT
// SHA-256 against the published test vectors, and the fingerprint of a file, which a
// run's record relies on: any other value would let a changed file pass as unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "state/app_error.h"
#include "state/sha256.h"

namespace vordalix {
namespace {

namespace fs = std::filesystem;

TEST(Sha256, PublishedTestVectors)
{
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // One million "a": many blocks.
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55, 56 and 64 bytes: the padding fits the last block, just does not, and a full block.
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        // Bytes above 0x7f and a NUL are bytes like any other.
        {std::string("\x00\xff\x80", 3), "f742b965f156c10374bc23aea96e3a8aff8facd6fc079defeaa30219ad86f211"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sha256_hex(c.message), c.digest) << c.message.size() << " bytes";
        // The portable rounds give the same, where the processor's instructions serve above.
        Sha256 portable(Sha256::Route::portable);
        portable.update(c.message);
        EXPECT_EQ(portable.hex_digest(), c.digest) << c.message.size() << " bytes, portable";
    }
}

// The processor's SHA instructions (where it has them) and the portable rounds agree on
// messages of every length across several blocks, and on a long one.
TEST(Sha256, BothRoutesGiveOneDigest)
{
    std::string message;
    std::uint32_t x = 12345;
    for (int k = 0; k < (1 << 16) + 77; ++k) {
        x = x * 1103515245u + 12345u;
        message += static_cast<char>(x >> 24);
    }
    const auto digest = [&](Sha256::Route route, std::size_t length) {
        Sha256 hash(route);
        hash.update(std::string_view(message).substr(0, length));
        return hash.hex_digest();
    };
    for (std::size_t length = 0; length <= 64 * 5; ++length)
        ASSERT_EQ(digest(Sha256::Route::fastest, length), digest(Sha256::Route::portable, length)) << length;
    EXPECT_EQ(digest(Sha256::Route::fastest, message.size()), digest(Sha256::Route::portable, message.size()));
}

// Pieces of every length give the digest of the whole: the block buffer carries over.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole)
{
    std::string message;
    for (int k = 0; k < 300; ++k)
        message += static_cast<char>(k * 7 + 3);
    const std::string whole = sha256_hex(message);
    for (std::size_t piece = 1; piece <= 130; ++piece) {
        Sha256 hash;
        for (std::size_t at = 0; at < message.size(); at += piece)
            hash.update(std::string_view(message).substr(at, piece));
        ASSERT_EQ(hash.hex_digest(), whole) << "pieces of " << piece;
    }
}

class FileFingerprintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("vordalix_sha_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const char* name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

TEST_F(FileFingerprintTest, SizeAndDigestOfARegularFile)
{
    const std::string bytes = std::string(200000, 'a') + "\r\nend";
    std::ofstream(path("probe.txt"), std::ios::binary) << bytes;
    const FileFingerprint print = file_fingerprint(path("probe.txt"));
    EXPECT_EQ(print.size, bytes.size());
    EXPECT_EQ(print.sha256, sha256_hex(bytes));
}

TEST_F(FileFingerprintTest, RefusesWhatIsNoRegularFileAndLinksWhenAsked)
{
    std::ofstream(path("probe.txt")) << "x";
    fs::create_symlink(path("probe.txt"), path("link.txt"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_directory(path("folder"));

    EXPECT_EQ(file_fingerprint(path("link.txt")).sha256, sha256_hex("x"));
    for (const char* name : {"link.txt", "pipe", "folder"}) {
        try {
            file_fingerprint(path(name), false);
            ADD_FAILURE() << name << " was read";
        } catch (const AppError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::file_refused) << name;
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(file_fingerprint(path("missing.txt")), IoError);
}

}  // namespace
}  // namespace vordalix
