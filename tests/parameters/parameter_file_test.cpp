// SPDX-License-Identifier: MIT
#include "parameters/parameter_file.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "file_rights.h"
#include "parameter_test_support.h"
#include "parameters/box_clicks.h"
#include "parameters/message_texts.h"
#include "state/app_error.h"
#include "state/line_stream.h"
#include "state/quoted_input.h"
#include "state/text_file.h"
#include "write_faults.h"

namespace vordalix::test {
namespace {

namespace fs = std::filesystem;

// Ends in a slash because file names are appended to it directly.
const std::string data_dir = std::string(VORDALIX_TEST_DATA) + "/parameters/";
const std::string samples_dir = std::string(VORDALIX_TEST_DATA) + "/samples/";

// Expected values are rounded like the stored ones before they are compared: real(-0.3L), for
// example, is -0.300000000000182 in fifteen digits.
Real real(Extended x) { return Real::from(x); }

// Everything a load may change, to tell what it changed.
struct Snapshot {
    std::vector<Extended> reals;
    std::vector<Integer> integers;
    std::vector<bool> flags;
    std::vector<std::string> texts;
    std::vector<bool> boxes;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Collects the values, flags, texts and box states by walking the same table of pairs that names
// the keys, so a parameter added there is compared without a change here.
Snapshot snapshot(const EvaluationState& s, const ParameterForm& form)
{
    Snapshot snap;
    for (const ParameterPair& pair : parameter_pairs()) {
        // A box has neither a stored number nor a flag nor a text field, so only its tick is
        // taken.
        if (pair.kind == ParameterPair::Kind::box) {
            snap.boxes.push_back(form.checked(pair.box));
            continue;
        }
        if (pair.kind == ParameterPair::Kind::real)
            snap.reals.push_back((s.*pair.real_value).value());
        else
            snap.integers.push_back(s.*pair.integer_value);
        snap.flags.push_back(s.*pair.ok);
        snap.texts.push_back(form.text(pair.field));
    }
    // The readiness and the matrix size belong to no pair and are appended last. The test with LF
    // line ends changes them through back(), so nothing may be added to these two lists after
    // them.
    snap.flags.push_back(s.parameter_ok);
    snap.integers.push_back(s.matrix_groesse);
    return snap;
}

// Gives each test an empty folder of its own. The name carries the test's name and the process
// number, so that tests running at the same time do not meet in one folder.
class ParameterFileTest : public ParameterTest {
protected:
    void SetUp() override
    {
        ParameterTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir())
              / (std::string("vordalix_parameters_") + info->name() + "_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process number may have left; several tests
        // count the entries of the folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // The hook stays set beyond the end of a test body. Clearing it here keeps a test that
        // stopped early from making the writes of the next one fail.
        set_write_fault_hook_for_testing(nullptr);
        fs::remove_all(dir);
        ParameterTest::TearDown();
    }

    void load(const std::string& name) { standard_werte_einlesen(*s, form, data_dir + name); }

    // Returns the text of the AppError a load must raise. A load that succeeds is reported as a
    // failure, and the empty text then fails the caller's comparison as well.
    std::string load_error(const std::string& name)
    {
        try {
            load(name);
        } catch (const AppError& e) {
            return e.what();
        }
        ADD_FAILURE() << name << " loaded without an error";
        return {};
    }

    // Bounds ±1 and width 0,5 (matrix size 6), so that a load's last step can compute.
    void preset_range()
    {
        // Leaving edit1 also stores the mirrored upper bound 1, so the width meets a range of 2: 2
        // / 0.5 = 4, plus 2 gives 6. In the other order the width would be divided into a range of
        // 0.
        leave(Field::edit1, "-1");
        leave(Field::edit3, "0,5");
        ASSERT_EQ(s->matrix_groesse, 6);
    }

    fs::path dir;
};

// --- Value forms -------------------------------------------------------------------

TEST_F(ParameterFileTest, RealsAreWrittenInTheFixedTwentyThreeCharacterForm)
{
    // The 23 characters are a blank or minus, one digit, a point, fourteen digits, "E", the
    // exponent's sign and four exponent digits. Zero has this form too.
    struct Case {
        Real value;
        const char* text;
    };
    // The digits are those of the stored Real, so 0.1 ends in 023. The largest value, 2^127 -
    // 2^87, equals 2^126 * (2 - 2^-39): the highest exponent with all 39 fraction bits set.
    const Case cases[] = {
        {real(0), " 0.00000000000000E+0000"},
        {real(100), " 1.00000000000000E+0002"},
        {real(-500), "-5.00000000000000E+0002"},
        {real(0.5L), " 5.00000000000000E-0001"},
        {real(0.1L), " 1.00000000000023E-0001"},
        {real(-0.3L), "-3.00000000000182E-0001"},
        {real(1), " 1.00000000000000E+0000"},
        {real(9.5L), " 9.50000000000000E+0000"},
        {real(std::ldexp(1.0L, -128)), " 2.93873587705572E-0039"},                        // the smallest Real
        {real(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87)), " 1.70141183460314E+0038"},  // the largest
        {real(-123456789012.0L), "-1.23456789012000E+0011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(real_file_form(c.value.value()), c.text);
    }
}

// Random Reals over the whole range: each written form reads back to the same Real,
// under both decimal separators (the file's point is mapped onto the separator first).
TEST_F(ParameterFileTest, EveryWrittenRealReadsBackToTheSameReal)
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(20240531);
    std::uniform_int_distribution<int> exponent(-128, 126);
    std::uniform_int_distribution<std::uint64_t> fraction(0, (std::uint64_t{1} << 39) - 1);
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        for (int k = 0; k < 100000; ++k) {
            // 39 random bits behind a leading 1 are what a Real can hold. Each number is therefore
            // exact from the start, and a difference found later must come from writing or
            // reading.
            const Extended significand = 1.0L + std::ldexp(static_cast<Extended>(fraction(random)), -39);
            const Extended x = std::ldexp(significand, exponent(random)) * ((k & 1) != 0 ? -1 : 1);
            const Real r = real(x);
            const std::string text = real_file_form(r.value());
            ASSERT_EQ(text.size(), 23u) << text;
            std::string mapped = text;
            for (char& c : mapped)
                if (c == '.')
                    c = separator;
            ASSERT_EQ(real(text_to_real(mapped)), r) << text;
        }
    }
}

// --- Saving ------------------------------------------------------------------------

TEST_F(ParameterFileTest, TheExampleSetIsWrittenByteForByte)
{
    // The fields are filled with the values of the example, so the text built from the state can
    // be compared with the file down to the blanks and line ends.
    fill_all_fields();
    const std::string expected = read_file_bytes(data_dir + "example_519_bytes.val");
    ASSERT_EQ(expected.size(), 519u);
    // The text is checked before it is written to disk: if this passes and the comparison below
    // fails, the fault lies in the writing.
    EXPECT_EQ(parameter_file_text(*s, form), expected);

    const std::string path = (dir / "default.val").string();
    standard_werte_speichern(*s, form, path);
    EXPECT_EQ(read_file_bytes(path), expected);
}

TEST_F(ParameterFileTest, TheFileFormIsTheSameUnderAPointLocale)
{
    // The fields are filled while the comma is still the separator, as their texts are typed with
    // commas; only then is the separator switched. The file form has to keep its point under both.
    fill_all_fields();
    const std::string comma_text = parameter_file_text(*s, form);
    set_decimal_separator('.');
    EXPECT_EQ(parameter_file_text(*s, form), comma_text);
}

// Saving does not ask whether the fields were filled in: the numbers nobody entered are written as
// zeros, and the boxes as they stand at the start.
TEST_F(ParameterFileTest, SavingRightAfterStartWritesTheStartStates)
{
    EXPECT_EQ(parameter_file_text(*s, form), read_file_bytes(data_dir + "saved_right_after_start.val"));
}

TEST_F(ParameterFileTest, TheSaverWritesTheStoredParametersWhateverTheFlagsSay)
{
    leave(Field::edit1, "5");          // refused, yet stored and mirrored
    leave(Field::Edit4, "0");          // refused, yet stored
    form.set_text(Field::Edit9, "3");  // typed but never left: not stored
    set_box(*s, form, Box::CheckBox4, true);
    const std::string text = parameter_file_text(*s, form);
    // The key is searched together with the line after it, so the number is proved to belong to
    // this key. Reals carry a leading blank where a minus would stand; integers such as the 0 of
    // zaehnezahl do not.
    EXPECT_NE(text.find("dichte_min\r\n 5.00000000000000E+0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("dichte_max\r\n-5.00000000000000E+0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("zaehnezahl\r\n0\r\n"), std::string::npos);
    EXPECT_NE(text.find("Tmess\r\n 0.00000000000000E+0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("CheckBox4.checked\r\nTRUE\r\n"), std::string::npos);
}

// Two levels of the path are missing, so creating just the last folder would not be enough.
TEST_F(ParameterFileTest, SavingCreatesTheFolder)
{
    const std::string path = (dir / "config" / "vordalix" / "default.val").string();
    standard_werte_speichern(*s, form, path);
    EXPECT_EQ(read_file_bytes(path), parameter_file_text(*s, form));
}

// The file used to be emptied before it was written, so a failed save lost the
// parameters saved before; now the old file stays until the new one is complete.
TEST_F(ParameterFileTest, AFailedSaveKeepsTheOldFileWhole)
{
    const std::string path = (dir / "default.val").string();
    const std::string old_bytes = read_file_bytes(data_dir + "example_519_bytes.val");
    write_file_replacing(path, old_bytes);
    struct Case {
        const char* call;
        int err;
        const char* text;
    };
    // Each case fails another step of writing a file: creating it, filling it, and renaming it
    // into place. The system's error numbers come out as German texts, or with the bare number
    // where there is no text of its own.
    const Case cases[] = {
        {"create", EACCES, "Dateizugriff verweigert"},
        {"write", ENOSPC, "Kapazität der Diskette/Festplatte erschöpft"},
        {"rename", EIO, "Ein-/Ausgabefehler des Systems (errno 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The hook is asked before each step and makes it fail when it returns an error number. It
        // holds c by reference, so the save has to run within this pass of the loop.
        set_write_fault_hook_for_testing([&c](std::string_view call) { return call == c.call ? c.err : 0; });
        try {
            standard_werte_speichern(*s, form, path);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            // The first file written is the backup: the message names it.
            EXPECT_EQ(e.what(), message_text::backup_not_written(visible_file_name(path + ".bak"), c.text));
        }
        EXPECT_EQ(read_file_bytes(path), old_bytes);
    }
    set_write_fault_hook_for_testing(nullptr);
    // The one entry is default.val itself: neither a half-written new file nor a started backup
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no leftovers
}

// A save keeps the parameter file's rights (a private file stays private, a colleague's
// ACL entry and the user's attributes stay), and its backup gets the same rights: the old
// parameters are open to nobody the file was closed to.
TEST_F(ParameterFileTest, TheFileAndItsBackupKeepTheFilesRights)
{
    const fs::path path = dir / "default.val";
    write_file_replacing(path.string(), read_file_bytes(data_dir + "example_519_bytes.val"));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    if (!test::set_acl("-m u:nobody:r", path) || !test::set_attribute(path, "user.messreihe", "B7"))
        GTEST_SKIP() << "no setfacl, or the file system keeps no ACLs or user attributes";
    // Taken after the mode, the ACL entry and the attribute are set, so the comparison covers all
    // three.
    const test::FileRights before = test::rights_of(path);
    // An older backup open to everybody does not pass its rights on.
    write_file_replacing(path.string() + ".bak", "alt\r\n");
    ASSERT_EQ(::chmod((path.string() + ".bak").c_str(), 0644), 0);
    // The fields are empty while the file holds the example, so the contents differ and a backup
    // is really written. With equal contents the older backup would stay, and nothing would be
    // learned about its rights.
    standard_werte_speichern(*s, form, path.string());
    EXPECT_EQ(read_file_bytes(path.string()), parameter_file_text(*s, form));
    EXPECT_EQ(test::rights_of(path), before);
    EXPECT_EQ(test::rights_of(path.string() + ".bak"), before);
}

// A save keeps the file it replaces as ".bak" (a save of fields never filled must not
// lose a good file); a save that changes nothing keeps an earlier backup; the backup is
// written whole or not at all, and the save does not go on without it.
TEST_F(ParameterFileTest, TheReplacedFileIsKeptAsBak)
{
    const std::string path = (dir / "default.val").string();
    const std::string bak = path + ".bak";
    const std::string good = read_file_bytes(data_dir + "example_519_bytes.val");
    // No field has been left in this test, so this is what each save below writes; the cases
    // differ only in what lies on the disk beforehand.
    const std::string zeros = parameter_file_text(*s, form);
    struct Case {
        const char* what;
        std::optional<std::string> before;
        std::optional<std::string> earlier_bak;
        std::optional<std::string> bak_after;  // none: no backup
    };
    // In the last case the file already holds what is saved. Making a backup then would replace
    // the older set in ".bak" by a copy of the current one.
    const Case cases[] = {
        {"no file yet", {}, {}, {}},
        {"a good file replaced by zeros", good, {}, good},
        {"an earlier backup is replaced", good, "alt\r\n", good},
        {"the same file again", zeros, "alt\r\n", "alt\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first, so that a backup made in one case cannot be taken for that
        // of the next; removing a file that does not exist is no error.
        fs::remove(path);
        fs::remove(bak);
        if (c.before)
            write_file_replacing(path, *c.before);
        if (c.earlier_bak)
            write_file_replacing(bak, *c.earlier_bak);
        standard_werte_speichern(*s, form, path);
        EXPECT_EQ(read_file_bytes(path), zeros);
        EXPECT_EQ(fs::exists(bak), c.bak_after.has_value());
        if (c.bak_after) {
            EXPECT_EQ(read_file_bytes(bak), *c.bak_after);
        }
    }

    // The new file fails after the backup: a failed save changes nothing, the backup
    // included (none stays where there was none, an earlier one comes back).
    for (const std::optional<std::string>& earlier :
         {std::optional<std::string>(), std::optional<std::string>("alt\r\n")}) {
        SCOPED_TRACE(earlier.value_or("keine Sicherung"));
        fs::remove(bak);
        if (earlier)
            write_file_replacing(bak, *earlier);
        write_file_replacing(path, good);
        int renames = 0;
        // The first rename puts the backup in place and the second the new file. Failing just the
        // second one stops the save after the backup has been written.
        set_write_fault_hook_for_testing(
            [&](std::string_view call) { return call == "rename" && ++renames == 2 ? EIO : 0; });
        EXPECT_THROW(standard_werte_speichern(*s, form, path), AppError);
        set_write_fault_hook_for_testing(nullptr);
        // With an earlier backup there are three renames, the last one bringing it back. Without
        // one there are two, since the new backup is simply removed.
        EXPECT_EQ(renames, 3 - (earlier ? 0 : 1));  // the backup, the file, and the earlier backup put back
        EXPECT_EQ(read_file_bytes(path), good);
        EXPECT_EQ(fs::exists(bak), earlier.has_value());
        if (earlier) {
            EXPECT_EQ(read_file_bytes(bak), *earlier);
        }
    }

    // No backup can be written: nothing is saved.
    fs::remove(bak);
    // A folder with the backup's name cannot be replaced by a file, so writing the backup fails
    // without the fault hook.
    fs::create_directory(bak);
    EXPECT_THROW(standard_werte_speichern(*s, form, path), AppError);
    EXPECT_EQ(read_file_bytes(path), good);
    fs::remove(bak);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no leftovers
}

// An ordinary file stands where the path needs a folder, so creating the folder fails, and the
// save must report that.
TEST_F(ParameterFileTest, SavingWhereNoFolderCanBeMadeRaisesTheIoError)
{
    const fs::path blocker = dir / "a_file";
    write_file_replacing(blocker.string(), "x");
    EXPECT_THROW(standard_werte_speichern(*s, form, (blocker / "default.val").string()), AppError);
}

// --- Round trip --------------------------------------------------------------------

TEST_F(ParameterFileTest, EverySavedFileLoadsBackToTheSameStatesAndValues)
{
    std::mt19937_64 random(77);
    std::uniform_int_distribution<int> exponent(-128, 126);
    std::uniform_int_distribution<std::uint64_t> fraction(0, (std::uint64_t{1} << 39) - 1);
    // The integers cover the whole 32-bit range, including the smallest one. A load does not apply
    // the limits of the fields, so negative teeth must come back unchanged as well.
    std::uniform_int_distribution<Integer> integer(std::numeric_limits<Integer>::min(),
                                                   std::numeric_limits<Integer>::max());
    auto random_real = [&](int k) {
        // The formula below starts from a significand of at least 1 and so cannot yield 0; zero is
        // therefore put in by hand.
        if (k % 17 == 0)
            return Real{};
        const Extended significand = 1.0L + std::ldexp(static_cast<Extended>(fraction(random)), -39);
        return real(std::ldexp(significand, exponent(random)) * ((random() & 1) != 0 ? -1 : 1));
    };
    const std::string path = (dir / "default.val").string();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        auto saved = make_evaluation_state();
        MemoryParameterForm saved_form;
        // Counting starts at the number of the round, so the pair that meets a multiple of 17
        // moves on by one from round to round and different parameters get the zero.
        int k = round;
        for (const ParameterPair& pair : parameter_pairs()) {
            ++k;
            if (pair.kind == ParameterPair::Kind::box)
                saved_form.set_checked(pair.box, (random() & 1) != 0);
            else if (pair.kind == ParameterPair::Kind::integer)
                (*saved).*pair.integer_value = integer(random);
            else
                (*saved).*pair.real_value = random_real(k);
        }
        // Ticking one of these two boxes unticks the other during a load. A file with both ticked
        // could therefore not come back as it was saved.
        if (saved_form.checked(Box::CheckBox11))  // the page never has both ticked
            saved_form.set_checked(Box::CheckBox12, false);
        standard_werte_speichern(*saved, saved_form, path);

        auto loaded = make_evaluation_state();
        MemoryParameterForm loaded_form;
        // The values, flags and boxes are applied before the matrix size is computed. When only
        // that last step fails, everything compared below is already in place, so the round goes
        // on after the error.
        try {
            standard_werte_einlesen(*loaded, loaded_form, path);
        } catch (const AppError& e) {
            // Only the last step, the matrix size of random bounds, may fail.
            const std::string text = e.what();
            ASSERT_TRUE(text == message_text::division_by_zero() || text == message_text::invalid_operation()
                        || text == message_text::overflow())
                << text;
        }
        EXPECT_TRUE(loaded_form.messages.empty());
        for (const ParameterPair& pair : parameter_pairs()) {
            SCOPED_TRACE(pair.key);
            if (pair.kind == ParameterPair::Kind::box) {
                EXPECT_EQ(loaded_form.checked(pair.box), saved_form.checked(pair.box));
                continue;
            }
            if (pair.kind == ParameterPair::Kind::integer) {
                EXPECT_EQ((*loaded).*pair.integer_value, (*saved).*pair.integer_value);
                EXPECT_EQ(loaded_form.text(pair.field), integer_to_text((*saved).*pair.integer_value));
            } else {
                EXPECT_EQ((*loaded).*pair.real_value, (*saved).*pair.real_value);
                // The field shows the stored Real in the current separator, not the exponent form
                // of the file.
                EXPECT_EQ(loaded_form.text(pair.field), real_to_text(((*saved).*pair.real_value).value()));
            }
            // A number that could be read counts as accepted, whatever its value.
            EXPECT_TRUE((*loaded).*pair.ok);
        }
        // Saving what was loaded gives the same file again.
        EXPECT_EQ(parameter_file_text(*loaded, loaded_form), read_file_bytes(path));
    }
}

// --- Loading -----------------------------------------------------------------------

TEST_F(ParameterFileTest, TheExampleFileLoadsIntoFieldsFlagsAndBoxes)
{
    // The base class's set_checked is called by name so that these two presets stay out of
    // box_changes. They put the boxes opposite to the file, so the load has something to change.
    form.MemoryParameterForm::set_checked(Box::CheckBox3, true);
    form.MemoryParameterForm::set_checked(Box::CheckBox11, false);
    load("example_519_bytes.val");
    EXPECT_TRUE(form.messages.empty());
    EXPECT_FALSE(form.checked(Box::CheckBox3));
    EXPECT_TRUE(form.checked(Box::CheckBox11));
    EXPECT_EQ(form.text(Field::ComboBox2), "100");
    EXPECT_EQ(form.text(Field::Edit9), "0,5");
    EXPECT_EQ(form.text(Field::edit1), "-500");
    EXPECT_EQ(form.text(Field::edit3), "10");
    EXPECT_EQ(form.text(Field::Edit4), "4");
    // The file holds fifteen digits of the stored Real, and the field shows them again; reading
    // them gives the same Real as the typed 0,1 did.
    EXPECT_EQ(form.text(Field::Edit8), "0,100000000000023");
    EXPECT_EQ(s->zahnvorschub, real(0.1L));
    EXPECT_EQ(s->dichte_max, real(500));
    EXPECT_TRUE(s->parameter_ok);
    EXPECT_EQ(s->matrix_groesse, 102);
    // Only the two boxes that stood differently are reported; a box already in the state the file
    // asks for causes no change.
    EXPECT_EQ(form.box_changes,
              (std::vector<RecordingForm::BoxChange>{{Box::CheckBox3, false}, {Box::CheckBox11, true}}));
}

TEST_F(ParameterFileTest, TheExampleFileLoadsUnderAPointLocaleToo)
{
    set_decimal_separator('.');
    load("example_519_bytes.val");
    EXPECT_EQ(form.text(Field::Edit8), "0.100000000000023");
    EXPECT_EQ(s->zahnvorschub, real(0.1L));
    EXPECT_EQ(s->matrix_groesse, 102);
}

// The missing file is told to the user as information, not raised as an error, and the load ends
// there: neither the readiness nor the matrix size is computed again.
TEST_F(ParameterFileTest, AMissingFileChangesNothing)
{
    fill_all_fields();
    const Snapshot before = snapshot(*s, form);
    const std::string path = (dir / "default.val").string();
    standard_werte_einlesen(*s, form, path);
    EXPECT_EQ(form.messages,
              (std::vector<RecordedMessage>{
                  {MessageKind::information, "Die Datei \"" + path + "\" konnte nicht geladen werden!"}}));
    EXPECT_EQ(snapshot(*s, form), before);
    // The program's own file keeps the short name the user knows.
    EXPECT_EQ(file_missing_text(parameter_file_path()), "Die Datei \"default.val\" konnte nicht geladen werden!");
}

// The zeros are readable numbers, so each flag and the readiness go up. After that the size needs
// 0 / 0, which is an invalid operation, and the 17 set beforehand shows that no size was assigned.
TEST_F(ParameterFileTest, AFileSavedRightAfterStartLoadsAsAcceptedZerosThenFailsAtTheMatrixSize)
{
    s->matrix_groesse = 17;
    EXPECT_EQ(load_error("saved_right_after_start.val"), message_text::invalid_operation());
    EXPECT_TRUE(s->kx_ok && s->ky_ok && s->Tmess_ok && s->dichte_min_ok && s->dichte_max_ok && s->dichte_schrittweite_ok
                && s->zaehnezahl_ok && s->bohrungsdurchmesser_ok && s->fraeserdurchmesser_ok
                && s->schnittgeschwindigkeit_ok && s->zahnvorschub_ok);
    EXPECT_TRUE(s->parameter_ok);
    EXPECT_EQ(s->matrix_groesse, 17);
    EXPECT_EQ(form.text(Field::Edit9), "0");
    EXPECT_EQ(form.text(Field::Edit4), "0");
}

TEST_F(ParameterFileTest, PairsInAnyOrderBetweenOtherLinesLoadAndTheRestStays)
{
    // The file has neither bounds nor width, but a load ends by computing the matrix size from the
    // stored ones. Without this preset that would be 0 / 0 and the load would raise an error.
    preset_range();
    leave(Field::Edit7, "80");
    load("keys_in_other_order_between_other_lines.val");
    EXPECT_EQ(s->zahnvorschub, real(0.25L));
    EXPECT_EQ(form.text(Field::Edit8), "0,25");
    EXPECT_EQ(s->kx, 7);
    EXPECT_TRUE(s->kx_ok);
    EXPECT_TRUE(form.checked(Box::CheckBox3));
    EXPECT_EQ(s->Tmess, real(1.5L));  // 1.5 becomes 1,5 before the conversion
    EXPECT_EQ(form.text(Field::Edit9), "1,5");
    EXPECT_EQ(s->schnittgeschwindigkeit, real(80));
    EXPECT_EQ(form.text(Field::Edit7), "80");
    EXPECT_FALSE(s->ky_ok);
    // The readiness covers all parameters, those the file leaves out included; ky was entered
    // neither by hand nor by the file.
    EXPECT_FALSE(s->parameter_ok);
    EXPECT_EQ(s->matrix_groesse, 6);
}

// A line is compared with the keys as a whole, blanks included. One that matches none is passed
// over alone, without its value line; that value is then looked at as a possible key, and the
// reader is back in step for the pair of ky.
TEST_F(ParameterFileTest, AKeyWithATrailingBlankIsNotAKey)
{
    preset_range();
    load("key_with_trailing_blank.val");
    EXPECT_FALSE(s->kx_ok);
    EXPECT_EQ(form.text(Field::ComboBox2), "");
    EXPECT_EQ(s->ky, 6);  // the next line was taken as a key line
    EXPECT_TRUE(s->ky_ok);
}

// The value line must be exactly "TRUE". Anything else clears the box without an error, so a box
// ticked at the start ends up clear.
TEST_F(ParameterFileTest, OnlyCapitalTrueTicksABox)
{
    preset_range();
    load("boolean_in_small_letters.val");
    EXPECT_FALSE(form.checked(Box::CheckBox1));
    EXPECT_FALSE(form.checked(Box::CheckBox2));
    EXPECT_TRUE(form.checked(Box::CheckBox3));
    EXPECT_FALSE(form.checked(Box::CheckBox11));  // "TRUE " with a blank
}

TEST_F(ParameterFileTest, CommaAndExponentlessValuesLoad)
{
    load("comma_and_exponentless_values.val");
    EXPECT_EQ(s->Tmess, real(0.5L));
    EXPECT_EQ(s->dichte_min, real(-12));
    EXPECT_EQ(s->dichte_max, real(12));
    EXPECT_EQ(s->dichte_schrittweite, real(1.5L));
    EXPECT_EQ(s->zahnvorschub, real(0.1L));
    EXPECT_EQ(form.text(Field::edit3), "1,5");
    EXPECT_EQ(form.text(Field::Edit8), "0,100000000000023");
    EXPECT_EQ(s->kx, 100);
    EXPECT_EQ(s->zaehnezahl, 4);
    // The range from -12 to 12 is 24; 24 / 1.5 = 16, and 16 + 2 = 18.
    EXPECT_EQ(s->matrix_groesse, 18);
}

// A value that is no number refuses the file at its line and changes nothing: neither
// what the lines before it applied (a box ticked, a number put into its field) nor the
// readiness flag and the matrix size.
TEST_F(ParameterFileTest, AnUnreadableValueRefusesTheFileAndChangesNothing)
{
    struct Case {
        const char* file;
        const char* error;
    };
    // The messages quote the value after its point was turned into the separator, which is why the
    // integer with a point appears as '1,5'. A number key on the last line has no value line, and
    // the empty text is refused like any other text that is no number.
    const Case cases[] = {
        {"thousands_point_fails.val", "'1,000,5' ist kein gültiger Gleitkommawert"},
        {"integer_with_point_fails.val", "'1,5' ist kein gültiger Integerwert"},
        {"unreadable_value.val", "'vier' ist kein gültiger Integerwert"},
        {"number_key_on_last_line.val", "'' ist kein gültiger Gleitkommawert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        s = make_evaluation_state();
        form = RecordingForm();
        // What the page held before: a typed gain, the boxes as at start with channel 4
        // left clear, the readiness and the size of an earlier range.
        form.set_text(Field::ComboBox2, "7");
        s->kx = 7;
        s->kx_ok = true;
        s->matrix_groesse = 17;
        s->parameter_ok = true;
        EXPECT_EQ(load_error(c.file), c.error);
        EXPECT_TRUE(s->parameter_ok);
        EXPECT_EQ(s->matrix_groesse, 17);
        EXPECT_EQ(s->kx, 7);
        EXPECT_TRUE(s->kx_ok);
        EXPECT_EQ(form.text(Field::ComboBox2), "7");
        // These fields were never filled before the load. A flag found up here would come from a
        // line ahead of the unreadable one.
        EXPECT_FALSE(s->Tmess_ok);
        EXPECT_FALSE(s->ky_ok);
        EXPECT_FALSE(s->zaehnezahl_ok);
        EXPECT_TRUE(form.checked(Box::CheckBox1));
        EXPECT_FALSE(form.checked(Box::CheckBox4));
        EXPECT_TRUE(form.checked(Box::CheckBox11));
    }
}

// A value line longer than the kept part of a line is no number, even when the kept part
// alone would read as one ("000…0" is 0): the whole line is the value.
TEST_F(ParameterFileTest, AValueLineBeyondTheKeptLengthIsNoNumber)
{
    struct Case {
        const char* key;
        const char* error_end;
    };
    const Case cases[] = {
        {"kx", "' ist kein gültiger Integerwert"},
        {"Tmess", "' ist kein gültiger Gleitkommawert"},
    };
    // The digit that makes this a different number lies just behind the kept part. A reader that
    // cut the line there would accept the value as 0 without a word.
    const std::string value = std::string(LineStream::max_line_bytes, '0') + "1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        s = make_evaluation_state();
        form = RecordingForm();
        const std::string path = (dir / "long_value.val").string();
        {
            // The inner block closes the stream, so the whole content is on disk before the load
            // opens the file.
            std::ofstream out(path, std::ios::binary);
            out << c.key << "\r\n" << value << "\r\n";
        }
        try {
            standard_werte_einlesen(*s, form, path);
            ADD_FAILURE() << "the overlong value was read";
        } catch (const AppError& e) {
            const std::string text = e.what();
            // The message quotes the overlong value, so only its start and its end are compared.
            // The size is asserted first because substr below would get a wrapped-around position
            // from a shorter text.
            EXPECT_EQ(text.rfind("'000", 0), 0u);
            ASSERT_GE(text.size(), std::string(c.error_end).size());
            EXPECT_EQ(text.substr(text.size() - std::string(c.error_end).size()), c.error_end);
        }
        EXPECT_FALSE(s->kx_ok);
        EXPECT_FALSE(s->Tmess_ok);
    }
}

// A load takes both bounds from the file without mirroring one into the other and without
// demanding that they match, unlike leaving one of the fields.
TEST_F(ParameterFileTest, AsymmetricBoundsLoadAsTheyStand)
{
    load("asymmetric_bounds.val");
    EXPECT_EQ(s->dichte_min, real(-100));
    EXPECT_EQ(s->dichte_max, real(300));
    EXPECT_TRUE(s->dichte_min_ok);
    EXPECT_TRUE(s->dichte_max_ok);
    EXPECT_EQ(form.text(Field::edit1), "-100");
    EXPECT_EQ(form.text(Field::edit2), "300");
    EXPECT_EQ(s->matrix_groesse, 42);  // a range of 400 in steps of 10
}

TEST_F(ParameterFileTest, TheMillingBoxReadLaterStaysTicked)
{
    preset_range();
    load("both_milling_boxes_ticked.val");
    EXPECT_FALSE(form.checked(Box::CheckBox11));
    EXPECT_TRUE(form.checked(Box::CheckBox12));

    // Only the page is new. The state keeps the bounds and width of preset_range, so the second
    // load can still compute its matrix size.
    form = RecordingForm();
    load("both_milling_boxes_ticked_down_milling_first.val");
    EXPECT_TRUE(form.checked(Box::CheckBox11));
    EXPECT_FALSE(form.checked(Box::CheckBox12));
}

// A box key without a value line gets the empty text, which is not "TRUE". The box is cleared and
// the load goes on, while a number key in the same place refuses the file.
TEST_F(ParameterFileTest, ABooleanKeyOnTheLastLineUnticksItsBox)
{
    preset_range();
    load("boolean_key_on_last_line.val");
    EXPECT_FALSE(form.checked(Box::CheckBox1));
    EXPECT_EQ(s->kx, 3);
}

// For each line the keys are tried once, in a fixed order, and the search goes on after a match
// with the value line just read. A value that is itself a later key is thus used twice; one that
// equals an earlier key is used only as a value.
TEST_F(ParameterFileTest, AValueLineIsComparedWithTheKeysThatFollowItsOwn)
{
    preset_range();
    load("value_line_equal_to_next_key.val");
    EXPECT_FALSE(form.checked(Box::CheckBox1));  // its value was "CheckBox2.checked"
    EXPECT_FALSE(form.checked(Box::CheckBox2));  // which then matched its own key

    form = RecordingForm();
    load("value_line_equal_to_earlier_key.val");
    EXPECT_FALSE(form.checked(Box::CheckBox2));
    // CheckBox1 is ticked at the start and still is: had the line been taken as its key, the box
    // would have been given a value and cleared.
    EXPECT_TRUE(form.checked(Box::CheckBox1));  // its key had been passed in that pass
}

// LF alone does not end a line here, so the whole file is one long line that matches no key.
// Nothing is applied, but the last steps of a load still run.
TEST_F(ParameterFileTest, LineEndsOnlyLfMakeOneLineThatMatchesNoKey)
{
    preset_range();
    fill_all_fields();
    // Changed behind the handlers' back, so that the matrix size of 102 no longer fits the width.
    // The load must recompute it even though it read no parameter.
    s->dichte_schrittweite = real(0.5L);  // left stale on purpose
    s->parameter_ok = false;
    Snapshot expected = snapshot(*s, form);
    load("lf_line_ends_only.val");
    expected.flags.back() = true;     // parameter_ok recomputed
    // 1000 / 0.5 = 2000, plus 2 gives 2002. That is far above the 201 a class width may lead to
    // when its field is left: a load does not apply this limit.
    expected.integers.back() = 2002;  // matrix_groesse from ±500 and 0,5
    EXPECT_EQ(snapshot(*s, form), expected);
    EXPECT_TRUE(form.messages.empty());
}

TEST_F(ParameterFileTest, LoneCrEndsALineAndCtrlZEndsTheFile)
{
    preset_range();
    load("lone_cr_and_ctrl_z.val");
    EXPECT_EQ(s->kx, 5);
    EXPECT_EQ(s->ky, 6);
    EXPECT_FALSE(s->zaehnezahl_ok);  // behind the 1A
}

// Leaving the field with 0 teeth shows an error and clears the flag, while the same 0 from a file
// is accepted in silence. Code that uses the parameters after a load cannot rely on the limits of
// the fields.
TEST_F(ParameterFileTest, LoadedValuesAreNotTested)
{
    preset_range();
    load("zero_teeth.val");
    EXPECT_EQ(s->zaehnezahl, 0);
    EXPECT_TRUE(s->zaehnezahl_ok);
    EXPECT_TRUE(form.messages.empty());
}

TEST_F(ParameterFileTest, TheSampleParameterFilesLoad)
{
    standard_werte_einlesen(*s, form, samples_dir + "versuch1.val");
    EXPECT_TRUE(form.messages.empty());
    EXPECT_TRUE(s->parameter_ok);
    EXPECT_FALSE(form.checked(Box::CheckBox11));
    EXPECT_TRUE(form.checked(Box::CheckBox12));
    EXPECT_EQ(s->kx, 20);
    // The fields show fifteen digits of the stored Real, so short decimals come back with a tail,
    // such as 0,200000000000045 for a width of 0,2.
    EXPECT_EQ(form.text(Field::Edit9), "9,75900000000547");
    EXPECT_EQ(form.text(Field::edit1), "-0,300000000000182");
    EXPECT_EQ(form.text(Field::edit3), "0,200000000000045");
    EXPECT_EQ(s->dichte_min, real(-0.3L));
    EXPECT_EQ(s->matrix_groesse, 5);

    // State and page are both renewed, so that a value or tick from the first sample cannot stand
    // in for one the second fails to load.
    s = make_evaluation_state();
    form = RecordingForm();
    standard_werte_einlesen(*s, form, samples_dir + "versuch5.val");
    EXPECT_TRUE(form.messages.empty());
    EXPECT_TRUE(s->parameter_ok);
    EXPECT_TRUE(form.checked(Box::CheckBox3));
    EXPECT_EQ(s->zaehnezahl, 8);
    EXPECT_EQ(form.text(Field::edit3), "0,899999999999636");
    EXPECT_EQ(form.text(Field::Edit8), "0,150000000000091");
    EXPECT_EQ(s->matrix_groesse, 35);
}

// --- The file's place --------------------------------------------------------------

class EnvironmentGuard {
public:
    // Remembers the variable's value, or that it was not set, so that the destructor can bring
    // back exactly that.
    explicit EnvironmentGuard(const char* name) : name_(name)
    {
        if (const char* v = std::getenv(name)) {
            had_ = true;
            // The text is copied, because a later setenv may change or free what getenv returned.
            value_ = v;
        }
    }
    ~EnvironmentGuard()
    {
        // Unset and empty are kept apart: a variable that did not exist before is removed again
        // rather than set to "".
        if (had_)
            ::setenv(name_, value_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Not copyable: a copy would restore the variable a second time, possibly after it had been
    // changed again.
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals passed
    // below do.
    const char* name_;
    bool had_ = false;
    std::string value_;
};

TEST(ParameterFilePlace, ConfigFolderFromTheEnvironment)
{
    // Both guards stand before the first setenv, so they hold the real values, and their
    // destructors restore these even when an expectation fails.
    EnvironmentGuard xdg("XDG_CONFIG_HOME");
    EnvironmentGuard home("HOME");
    ::setenv("HOME", "/home/anna", 1);
    ::setenv("XDG_CONFIG_HOME", "/tmp/konfig", 1);
    EXPECT_EQ(parameter_file_path(), "/tmp/konfig/vordalix/default.val");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    // An empty XDG_CONFIG_HOME counts as not set and leads to ".config" in the home folder. Taking
    // it literally would give a path starting at the root.
    EXPECT_EQ(parameter_file_path(), "/home/anna/.config/vordalix/default.val");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(parameter_file_path(), "/home/anna/.config/vordalix/default.val");
}

}  // namespace
}  // namespace vordalix::test
