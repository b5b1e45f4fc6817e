// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "export/export_layouts.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "state/text_file.h"
#include "write_faults.h"

namespace vordalix {
namespace {

// Class values −5, 0, 5 on both axes (row 1 falling), 10 pairs in the cell (0, 0)
// and 2 in the cell (5, 5).
std::unique_ptr<EvaluationState> example()
{
    auto s = make_evaluation_state();
    s->matrix_groesse = 4;
    const Single values[] = {-5, 0, 5};
    // The first class rises down column 1 while the second falls along row 1: k = 0 puts −5 into
    // (2, 1) and (1, 4), k = 2 puts 5 into (4, 1) and (1, 2).
    for (Integer k = 0; k < 3; ++k) {
        s->dichte_matrix(k + 2, 1) = values[k];
        s->dichte_matrix(1, 4 - k) = values[k];
    }
    s->dichte_matrix(3, 3) = 10;
    // Row 4 has the first class 5, and column 2 has the second class 5 because row 1 falls.
    s->dichte_matrix(4, 2) = 2;
    // Cells beyond n must never be read.
    s->dichte_matrix(5, 1) = 99;
    s->dichte_matrix(1, 5) = 99;
    s->dichte_matrix(5, 5) = 99;
    return s;
}

class ExportLayouts : public ::testing::Test {
protected:
    // The separator outlives a test, and one test below leaves it at ".", so it is set anew before
    // each.
    void SetUp() override { set_decimal_separator(','); }
};

// In the expected texts the first index runs fastest: a line of the grid forms holds one second
// class, from 5 down to −5. The count 2 at (4, 2) therefore ends the first line without legend,
// and the third triple reads "5 5 2".
TEST_F(ExportLayouts, WorkedExampleByteForByte)
{
    const auto s = example();
    EXPECT_EQ(export_text(ExportLayout::value_triples, s->dichte_matrix, 4),
              "-5 5 0\r\n0 5 0\r\n5 5 2\r\n-5 0 0\r\n0 0 10\r\n5 0 0\r\n-5 -5 0\r\n0 -5 0\r\n5 -5 0\r\n");
    EXPECT_EQ(export_text(ExportLayout::with_legend, s->dichte_matrix, 4),
              "0 -5 0 5\r\n5 0 0 2\r\n0 0 10 0\r\n-5 0 0 0\r\n");
    EXPECT_EQ(export_text(ExportLayout::without_legend, s->dichte_matrix, 4), "0 0 2\r\n0 10 0\r\n0 0 0\r\n");
}

TEST_F(ExportLayouts, SmallSizes)
{
    auto s = make_evaluation_state();
    s->dichte_matrix(2, 1) = 2.5f;
    s->dichte_matrix(1, 2) = 2.5f;
    s->dichte_matrix(2, 2) = 7;
    struct Case {
        Integer n;
        ExportLayout layout;
        const char* text;
    };
    // With n = 1 there is no class, just the corner (1, 1), which the form with legend still
    // writes as "0"; zero and negative sizes give an empty text.
    const Case cases[] = {
        {2, ExportLayout::value_triples, "2,5 2,5 7\r\n"},
        {2, ExportLayout::with_legend, "0 2,5\r\n2,5 7\r\n"},
        {2, ExportLayout::without_legend, "7\r\n"},
        {1, ExportLayout::value_triples, ""},
        {1, ExportLayout::with_legend, "0\r\n"},
        {1, ExportLayout::without_legend, ""},
        {0, ExportLayout::value_triples, ""},
        {0, ExportLayout::with_legend, ""},
        {0, ExportLayout::without_legend, ""},
        {-3, ExportLayout::with_legend, ""},
    };
    for (const Case& f : cases)
        EXPECT_EQ(export_text(f.layout, s->dichte_matrix, f.n), f.text) << f.n << export_extension(f.layout);
}

TEST_F(ExportLayouts, ValuesAreTheFullSingleText)
{
    auto s = make_evaluation_state();
    s->dichte_matrix_normiert(2, 1) = 0.1f;
    s->dichte_matrix_normiert(1, 2) = -12.5f;
    s->dichte_matrix_normiert(2, 2) = 0.7f;
    // The Single nearest to 0.1 is 0.100000001490116119…, and its text keeps 15 significant digits
    // instead of the shortest form "0,1".
    EXPECT_EQ(export_text(ExportLayout::value_triples, s->dichte_matrix_normiert, 2),
              "0,100000001490116 -12,5 0,699999988079071\r\n");
    set_decimal_separator('.');
    EXPECT_EQ(export_text(ExportLayout::without_legend, s->dichte_matrix_normiert, 2), "0.699999988079071\r\n");
}

TEST_F(ExportLayouts, LargestMatrixHasItsShapeAndMoreIsRefused)
{
    auto s = make_evaluation_state();
    const std::string mmm = export_text(ExportLayout::with_legend, s->dichte_matrix, 201);
    // One line per index with the legend included, and 200 spaces between the 201 values of each
    // line.
    EXPECT_EQ(std::count(mmm.begin(), mmm.end(), '\n'), 201);
    EXPECT_EQ(std::count(mmm.begin(), mmm.end(), ' '), 201 * 200);
    const std::string mlg = export_text(ExportLayout::value_triples, s->dichte_matrix, 201);
    EXPECT_EQ(std::count(mlg.begin(), mlg.end(), '\n'), 200 * 200);
    for (const ExportLayout layout :
         {ExportLayout::value_triples, ExportLayout::with_legend, ExportLayout::without_legend}) {
        try {
            // 202 is the first size past the limit, and every layout must refuse it with the same
            // message.
            export_text(layout, s->dichte_matrix, 202);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), message_text::too_many_classes());
        }
    }
}

struct StepCounter : Progress {
    void start(Integer) override {}
    void step() override { ++steps; }
    int steps = 0;
};

TEST_F(ExportLayouts, ProgressStepsPerGroup)
{
    const auto s = example();
    struct Case {
        ExportLayout layout;
        int steps;
    };
    // Steps do not count lines: the triples fill nine lines here but report three steps, one for
    // each group of n − 1 = 3 lines. The legend line adds a fourth step to its layout.
    for (const Case f : {Case{ExportLayout::value_triples, 3}, Case{ExportLayout::with_legend, 4},
                         Case{ExportLayout::without_legend, 3}}) {
        StepCounter steps;
        export_text(f.layout, s->dichte_matrix, 4, &steps);
        EXPECT_EQ(steps.steps, f.steps) << export_extension(f.layout);
    }
}

class ExportFile : public ExportLayouts {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the decimal comma has to be asked for
        // explicitly.
        ExportLayouts::SetUp();
        // Process number and test name keep tests that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path()
                 / ("vordalix_export_" + std::to_string(::getpid()) + "_"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run would upset the count of directory entries in the failure
        // test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The hook may still refer to a local of the finished test and would make later writes
        // fail, so it is taken out first.
        set_write_fault_hook_for_testing({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(ExportFile, WritesTheLayoutAndReplacesAnOldFile)
{
    const auto s = example();
    const std::string path = (folder / "probe.mmo").string();
    write_file_replacing(path, "alt\r\n");
    StepCounter steps;
    write_export(path, ExportLayout::without_legend, s->dichte_matrix, 4, &steps);
    EXPECT_EQ(read_file_bytes(path), "0 0 2\r\n0 10 0\r\n0 0 0\r\n");
    EXPECT_EQ(steps.steps, 3);
    // Size 0 is no error: the file written just before is replaced by an empty one.
    write_export(path, ExportLayout::without_legend, s->dichte_matrix, 0);
    EXPECT_EQ(read_file_bytes(path), "");
}

TEST_F(ExportFile, FailureLeavesTheOldFileAndRaisesTheNumberedError)
{
    const auto s = example();
    const std::string path = (folder / "probe.mlg").string();
    write_file_replacing(path, "alt\r\n");
    struct Case {
        const char* invocation;
        int err;
        const char* text;
    };
    // Each case stops the write at a different stage. EACCES and ENOSPC have texts of their own,
    // while EIO gets the general text with its number, 5.
    const Case cases[] = {
        {"create", EACCES, "Dateizugriff verweigert"},
        {"write", ENOSPC, "Kapazität der Diskette/Festplatte erschöpft"},
        {"rename", EIO, "Ein-/Ausgabefehler des Systems (errno 5)"},
    };
    for (const Case& f : cases) {
        // A result of 0 lets a call go ahead, any other is the errno it fails with. The old file
        // was written before the hook was set, so these faults cannot touch it.
        set_write_fault_hook_for_testing(
            [&](std::string_view invocation) { return invocation == f.invocation ? f.err : 0; });
        try {
            write_export(path, ExportLayout::value_triples, s->dichte_matrix, 4);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), f.text) << f.invocation;
        }
        EXPECT_EQ(read_file_bytes(path), "alt\r\n") << f.invocation;
        // A single entry means that the old file is alone in the folder, with no partly written
        // file left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}), 1)
            << f.invocation;
    }
    // A folder that does not exist.
    set_write_fault_hook_for_testing({});
    // With the hook emptied the error comes from the real file system, not from the rename fault
    // of the last case.
    EXPECT_THROW(write_export((folder / "fehlt" / "x.mlg").string(), ExportLayout::value_triples, s->dichte_matrix, 4),
                 AppError);
}

}  // namespace
}  // namespace vordalix
