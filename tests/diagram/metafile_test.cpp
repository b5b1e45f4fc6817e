// SPDX-License-Identifier: MIT
// The metafile at byte level: the placeable header and its checksum, the metafile
// header, a walk over every record with the object table replayed, the records of
// the drawing, and saving (the old file survives a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "diagram_fixture.h"
#include "diagram/diagram_geometry.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/file_not_created.h"
#include "state/text_file.h"
#include "wmf_walk.h"
#include "write_faults.h"

namespace vordalix {
namespace {

using test::i16;
using test::labelled_state;
using test::u16;
using test::u32;
using test::wmf_walk;

// Draws a small density matrix into a Windows metafile in memory and checks it by reading the
// bytes back, either at fixed offsets or through wmf_walk, which splits them into records.
// metafile_zeichnen leaves the picture in the evaluation state, where metafile_of finds it, so a
// test can compare the stored picture before and after a drawing. The derived fixture adds a
// private folder for saving and clears the shared write fault hook afterwards. Offsets count from
// the placeable header: 22 bytes, then the 18-byte metafile header, then the records.
class DiagramMetafile : public ::testing::Test {
protected:
    void SetUp() override { set_decimal_separator(','); }

    // The worked example with a few filled cells: black, mid grey and light grey.
    static std::unique_ptr<EvaluationState> example()
    {
        // The range −100 to 100 by 10 has 21 classes, and with index 1 kept for the class values
        // the matrix size is 22. The first index runs across the picture, the second down.
        auto s = labelled_state(-100, 100, 10);
        s->dichte_matrix(12, 12) = 8;
        s->dichte_matrix(5, 7) = 4;
        s->dichte_matrix(20, 3) = 1;
        s->dichte_matrix(21, 3) = 1;
        return s;
    }
};

TEST_F(DiagramMetafile, PlaceableHeaderAt96Dpi)
{
    auto s = example();
    const std::string b = metafile_zeichnen(*s, 8, "Automatisch").bytes();
    ASSERT_GE(b.size(), 40u);
    EXPECT_EQ(u32(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16(b, 4), 0);
    // The box in the records' own units, the 535 × 525 pixels of the window, at 96 to the
    // inch: 14.155 × 13.891 cm.
    EXPECT_EQ((std::vector<int>{i16(b, 6), i16(b, 8), i16(b, 10), i16(b, 12)}), (std::vector<int>{0, 0, 535, 525}));
    EXPECT_EQ(u16(b, 14), 96);
    EXPECT_EQ(u32(b, 16), 0u);
    // XOR of the ten words before it: 0xCDD7 ^ 0x9AC6 = 0x5711, and with 535, 525 and 96 that
    // becomes 0x576B; the zero words change nothing.
    EXPECT_EQ(u16(b, 20), 0x576B);
}

TEST_F(DiagramMetafile, HeaderSizesAndTheWalkOverEveryRecord)
{
    for (const Integer count : {8, 256, 1000}) {
        auto s = example();
        const std::string b = metafile_zeichnen(*s, count, "jedes 1.").bytes();
        EXPECT_EQ(b.size() % 2, 0u);
        EXPECT_EQ(u16(b, 22), 1);       // in memory, the type office programs read
        EXPECT_EQ(u16(b, 24), 9);       // header words
        EXPECT_EQ(u16(b, 26), 0x0300);  // version
        EXPECT_EQ(u32(b, 28), (b.size() - 22) / 2);
        EXPECT_EQ(u16(b, 38), 0);

        const test::WmfWalk w = wmf_walk(b);
        // front() is not called on an empty list: the streamed text is evaluated only when the
        // check fails.
        EXPECT_TRUE(w.errors.empty()) << w.errors.front();
        EXPECT_EQ(u32(b, 34), w.largest);
        EXPECT_EQ(u16(b, 32), w.highest_object + 1);
        // Indices 0 to 3 leave room for four live objects, so slots must be freed and reused as
        // the colours change.
        EXPECT_LE(w.highest_object, 3);  // pen, brush, font and one replacement
    }
}

TEST_F(DiagramMetafile, ChecksumAndFontFollowTheScreenResolution)
{
    auto s = example();
    const std::string b = metafile_zeichnen(*s, 8, "Automatisch", 120).bytes();
    EXPECT_EQ(i16(b, 10), 535);  // the same window, 120 pixels to the inch
    EXPECT_EQ(i16(b, 12), 525);
    EXPECT_EQ(u16(b, 14), 120);
    std::uint16_t x = 0;
    for (std::size_t at = 0; at < 20; at += 2)
        x ^= u16(b, at);
    EXPECT_EQ(u16(b, 20), x);
    for (const auto& r : wmf_walk(b).records)
        if (r.function == 0x02FB) {
            EXPECT_EQ(static_cast<std::int16_t>(r.params[0]), -13);
        }
}

TEST_F(DiagramMetafile, RecordsOfTheDrawing)
{
    auto s = example();
    const test::WmfWalk w = wmf_walk(metafile_zeichnen(*s, 8, "Automatisch").bytes());
    ASSERT_TRUE(w.errors.empty()) << w.errors.front();
    const auto& r = w.records;

    // Mapping first: the window is the 535 × 525 picture.
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0].function, 0x0103);
    EXPECT_EQ(r[0].params, (std::vector<std::uint16_t>{8}));
    EXPECT_EQ(r[2].function, 0x020C);
    // Parameters lie in the reverse order of the call's arguments, so the height comes before the
    // width.
    EXPECT_EQ(r[2].params, (std::vector<std::uint16_t>{525, 535}));

    std::vector<std::string> texts;
    std::vector<std::vector<int>> rectangles;
    std::vector<std::uint16_t> functions;
    std::vector<std::uint32_t> pens;
    bool opaque = false;
    // Neither start value is one that the texts expect, so a text written before its colours are
    // set fails below.
    std::uint32_t background = 1, text_colour = 1;
    for (const auto& rec : r) {
        functions.push_back(rec.function);
        switch (rec.function) {
        case 0x0102: opaque = rec.params[0] == 2; break;
        case 0x0201: background = rec.params[0] | (static_cast<std::uint32_t>(rec.params[1]) << 16); break;
        case 0x0209: text_colour = rec.params[0] | (static_cast<std::uint32_t>(rec.params[1]) << 16); break;
        case 0x02FA: pens.push_back(rec.params[3] | (static_cast<std::uint32_t>(rec.params[4]) << 16)); break;
        case 0x02FB: {
            // 3 words of record head, 9 of font measures and flags, and 16 for the 32-byte face
            // name make 28.
            EXPECT_EQ(rec.size, 28u);
            EXPECT_EQ(static_cast<std::int16_t>(rec.params[0]), -11);
            EXPECT_EQ(rec.params[4], 400);
            std::string name;
            for (std::size_t k = 9; k < 25; ++k) {
                name.push_back(static_cast<char>(rec.params[k] & 0xFF));
                name.push_back(static_cast<char>(rec.params[k] >> 8));
            }
            EXPECT_EQ(name, std::string("Arial").append(27, '\0'));
            break;
        }
        case 0x0521:
            EXPECT_TRUE(opaque);
            EXPECT_EQ(background, 0xFFFFFFu);
            EXPECT_EQ(text_colour, 0u);
            // Head, length, y and x take 6 words, and an odd text is padded to a full word: "-100"
            // gives 6 + 2 = 8, "0" gives 6 + 1 = 7.
            EXPECT_EQ(rec.size, 6 + (rec.params[0] + 1u) / 2);
            texts.push_back(std::to_string(static_cast<std::int16_t>(rec.params.back())) + " "
                            + std::to_string(static_cast<std::int16_t>(rec.params[rec.params.size() - 2])) + " "
                            + test::wmf_text(rec));
            break;
        case 0x041B:  // bottom, right, top, left
            EXPECT_EQ(rec.size, 7u);
            rectangles.push_back({static_cast<std::int16_t>(rec.params[3]), static_cast<std::int16_t>(rec.params[2]),
                                  static_cast<std::int16_t>(rec.params[1]), static_cast<std::int16_t>(rec.params[0])});
            break;
        default: break;
        }
    }
    // At matrix size 22 the automatic interval is 2, which labels classes 2, 4, ..., 22: 11 on
    // each axis.
    ASSERT_EQ(texts.size(), 22u);
    EXPECT_EQ(texts[0], "40 10 -100");
    EXPECT_EQ(texts[1], "10 35 100");
    // Labels come in pairs, across and then down; pair 5 is class 2 + 5 × 2 = 12, whose value is
    // 0.
    EXPECT_EQ(texts[2 * 5], "268 10 0");
    EXPECT_EQ(texts[2 * 5 + 1], "10 255 0");

    ASSERT_EQ(rectangles.size(), 5u);
    EXPECT_EQ(rectangles[0], (std::vector<int>{0, 0, 535, 525}));
    // Cells are 22 pixels wide and class 2 starts at (40, 30): 40 + 3 × 22 = 106 and 30 + 5 × 22 =
    // 140.
    EXPECT_EQ(rectangles[1], (std::vector<int>{106, 140, 128, 162}));  // [5, 7], count 4
    EXPECT_EQ(rectangles[2], (std::vector<int>{260, 250, 282, 272}));  // [12, 12], count 8

    // Frame pen in the menu colour; the two cells of the same level share one pen.
    ASSERT_GE(pens.size(), 2u);
    EXPECT_EQ(pens[0], 0xF0F0F0u);
    EXPECT_EQ(pens.back(), 0x000000u);
    // The largest count 8 over 8 levels gives a step of 1, so count 1 is level 1, grey 224 or
    // 0xE0.
    EXPECT_EQ(std::count(pens.begin(), pens.end(), 0xE0E0E0u), 1);

    // The cross: move to and line to with y before x.
    std::vector<std::vector<std::uint16_t>> cross;
    for (const auto& rec : r)
        if (rec.function == 0x0214 || rec.function == 0x0213)
            cross.push_back({rec.function, rec.params[0], rec.params[1]});
    // Both lines pass through the middle of the zero class 12: x = 40 + 10.5 × 22 = 271, y = 30 +
    // 10.5 × 22 = 261.
    EXPECT_EQ(cross, (std::vector<std::vector<std::uint16_t>>{
                         {0x0214, 30, 271}, {0x0213, 492, 271}, {0x0214, 261, 40}, {0x0213, 261, 502}}));
    EXPECT_EQ(functions.back(), 0);
}

TEST_F(DiagramMetafile, ReplacesThePreviousMetafileAndKeepsItWhenTheComputationFails)
{
    auto s = example();
    metafile_zeichnen(*s, 8, "Automatisch");
    const Picture* first_one = s->diagramm_metafile.get();
    ASSERT_NE(metafile_of(*s), nullptr);
    const std::string old = metafile_of(*s)->bytes();

    s->dichte_matrix(3, 3) = 3e38f;  // the largest count overflows the Real it is held in
    EXPECT_THROW(metafile_zeichnen(*s, 8, "Automatisch"), AppError);
    EXPECT_EQ(s->diagramm_metafile.get(), first_one);
    EXPECT_EQ(metafile_of(*s)->bytes(), old);

    s->dichte_matrix(3, 3) = 2;
    const MetafilePicture& fresh = metafile_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(metafile_of(*s), &fresh);
    EXPECT_NE(fresh.bytes(), old);
}

class DiagramMetafileFile : public DiagramMetafile {
protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base one has to be called by hand.
        DiagramMetafile::SetUp();
        // Process number and test name keep parallel runs out of each other's folder; remove_all
        // below clears what an aborted run with the same number left.
        folder_ = std::filesystem::temp_directory_path()
                  / ("vordalix_metafile_" + std::to_string(::getpid()) + "_"
                     + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        // The hook of a test that ended early still refers to that test's locals, so it goes
        // before anything else.
        set_write_fault_hook_for_testing(nullptr);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(DiagramMetafileFile, SavesTheBytesAndReplacesAnOldFile)
{
    auto s = example();
    const std::string name = (folder_ / "probe.wmf").string();
    {
        std::ofstream(name) << "alt";
    }
    const MetafilePicture& image = metafile_zeichnen(*s, 8, "Automatisch");
    save_metafile(image, name);
    EXPECT_EQ(read_file_bytes(name), image.bytes());
}

TEST_F(DiagramMetafileFile, AFailedWriteReportsTheFileAndKeepsTheOldOne)
{
    auto s = example();
    const std::string name = (folder_ / "probe.wmf").string();
    {
        std::ofstream(name) << "alt";
    }
    const MetafilePicture& image = metafile_zeichnen(*s, 8, "Automatisch");
    for (const char* step : {"create", "write", "sync", "close", "rename"}) {
        // Fails the one named call and lets the others through with 0; the hook holds step by
        // reference and is set anew in each round.
        set_write_fault_hook_for_testing([&](std::string_view call) { return call == step ? ENOSPC : 0; });
        try {
            save_metafile(image, name);
            ADD_FAILURE() << "no error at " << step;
        } catch (const FileNotCreated& e) {
            // The window's text, and apart the cause, which the command line adds to it.
            EXPECT_EQ(std::string(e.what()), "Kann Datei " + name + " nicht erstellen") << step;
            EXPECT_EQ(e.cause(), "Kapazität der Diskette/Festplatte erschöpft") << step;
        } catch (const AppError& e) {
            ADD_FAILURE() << "no cause at " << step << ": " << e.what();
        }
        EXPECT_EQ(read_file_bytes(name), "alt") << step;
    }
    set_write_fault_hook_for_testing(nullptr);
    // Only probe.wmf may be left: a failed save must not leave a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator{}), 1);
}

TEST_F(DiagramMetafileFile, AFolderThatCannotBeWrittenReportsTheFileName)
{
    auto s = example();
    // The parent folder is never created, so the failure comes from the file system and not from
    // the hook.
    const std::string name = (folder_ / "fehlt" / "probe.wmf").string();
    try {
        save_metafile(metafile_zeichnen(*s, 8, "Automatisch"), name);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(std::string(e.what()), "Kann Datei " + name + " nicht erstellen");
    }
}

}  // namespace
}  // namespace vordalix
