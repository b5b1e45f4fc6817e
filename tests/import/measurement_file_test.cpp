// SPDX-License-Identifier: MIT
#include "import/measurement_file.h"
#include "state/result_names.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "measurement_file_builder.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "state/line_stream.h"
#include "state/text_file.h"

namespace vordalix {
namespace {

std::string fixture(const std::string& name) { return std::string(VORDALIX_TEST_DATA) + "/import/" + name; }
std::string sample(const std::string& name) { return std::string(VORDALIX_TEST_DATA) + "/samples/" + name; }

// The text of the AppError the call raises, or "" when it raises none.
template <class F>
std::string error_of(F&& call)
{
    try {
        call();
    } catch (const AppError& e) {
        return e.what();
    }
    return "";
}

class MeasurementFile : public ::testing::Test {
protected:
    void SetUp() override { set_decimal_separator(','); }
    void TearDown() override { set_decimal_separator(','); }

    std::unique_ptr<EvaluationState> state = make_evaluation_state();
};

// A measurement file of n values (value k is k % 1000 + 0.5) in a temporary folder.
class GeneratedFile {
public:
    explicit GeneratedFile(int n, const std::string& tail = "")
        : path_(std::filesystem::temp_directory_path()
                / ("vordalix_import_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".txt"))
    {
        std::string text = test::MeasurementFileBuilder()
                               .xscale("0.001")
                               .xoffset("0")
                               .values(n, [](int k) { return std::to_string((k + 1) % 1000) + ".5"; })
                               .text();
        text += tail;
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~GeneratedFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(PunktInKommaUmwandeln, TurnsEveryPointIntoTheSeparatorAndKeepsTheLength)
{
    struct Case {
        char separator;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {',', "0.001", "0,001"}, {',', "1.2.3", "1,2,3"}, {',', "", ""},           {',', "abc, d", "abc, d"},
        {',', "...", ",,,"},     {'.', "0.001", "0.001"}, {'.', "0,001", "0,001"},
    };
    for (const Case& c : cases) {
        set_decimal_separator(c.separator);
        std::string text = c.text;
        punkt_in_komma_umwandeln(text);
        EXPECT_EQ(text, c.expected) << c.text << " with separator " << c.separator;
    }
    set_decimal_separator(',');
}

// Results stand beside their measurement file: a name ending in a dot and three
// characters loses those four, any other loses its own extension, and a name without
// one (or with only leading dots) stays whole. Folders never count.
TEST(FileStem, IsTheMeasurementFilesPathWithoutItsExtension)
{
    struct Case {
        std::string name;
        std::string stem;
    };
    const Case cases[] = {
        {"C:\\daten\\probe.txt", "C:\\daten\\probe"},
        {"/home/messung/versuch1.txt", "/home/messung/versuch1"},
        {"probe.v2.txt", "probe.v2"},
        {"a.x.y", "a"},  // a dot and three characters, as always
        {"/daten/prüfung.txt", "/daten/prüfung"},
        {"/daten/messung.äöü", "/daten/messung"},  // characters, not bytes
        {"a.tx", "a"},
        {"a.t", "a"},
        {"probe.text", "probe"},
        {"probe.2024.data", "probe.2024"},  // only the last dot's part goes
        {"dir.x/probe.2024.data", "dir.x/probe.2024"},
        {"probe.", "probe"},
        {"sub/abc", "sub/abc"},
        {"deep/probe", "deep/probe"},
        {"dir.x/probe", "dir.x/probe"},
        {"dir.x/.hidden", "dir.x/.hidden"},
        {"sub/.abc", "sub/.abc"},
        {"..abc", "..abc"},
        {".hidden.txt", ".hidden"},
        {"äöü", "äöü"},
        {"abcd", "abcd"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make_file_stem(c.name), c.stem) << c.name;
}

TEST_F(MeasurementFile, HeaderGivesSamplingRateAndStartTime)
{
    struct Case {
        const char* file;
        Extended abtast_frequenz;
        Extended start_zeit;
    };
    const Case cases[] = {
        {"xscale_point.txt", 1000.0L, 0.5L},       {"xscale_comma.txt", 1000.0L, 0.5L},
        {"xscale_without_blank.txt", 2.0L, 0.0L},  // the "2" is skipped unseen, ",5" is read
        {"xoffset_negative.txt", 2500.0L, -0.25L}, {"first_header_line_wins.txt", 1000.0L, 1.0L},
    };
    for (const Case& c : cases) {
        datei_einlesen(*state, fixture(c.file));
        EXPECT_EQ(state->abtast_frequenz.value(), c.abtast_frequenz) << c.file;
        EXPECT_EQ(state->start_zeit.value(), c.start_zeit) << c.file;
    }
}

TEST_F(MeasurementFile, DataSectionGivesTheValuesInFileOrder)
{
    struct Case {
        const char* file;
        std::vector<Single> values;
    };
    const Case cases[] = {
        {"xscale_point.txt", {1.5f, -0.25f}},
        {"xscale_comma.txt", {1.5f, -0.25f}},
        {"dataval_with_trailing_blank.txt", {3.0f}},
        {"last_character_dropped.txt", {1.2f}},  // "1.25" loses its last character
        {"empty_and_short_data_lines.txt", {1.5f, 2.5f}},
        {"ctrl_z_in_data.txt", {1.5f, 2.5f}},
        {"lone_lf_is_the_dropped_character.txt", {1.5f, 2.5f}},
        {"lone_cr_ends_a_line.txt", {1.0f, 2.5f}},  // "1.5" alone on its line loses the 5
        {"last_line_without_end.txt", {1.5f, 2.5f}},
    };
    for (const Case& c : cases) {
        datei_einlesen(*state, fixture(c.file));
        ASSERT_EQ(state->anzahl_werte, static_cast<Integer>(c.values.size())) << c.file;
        for (std::size_t k = 0; k < c.values.size(); ++k)
            EXPECT_EQ(state->messwerte[static_cast<Integer>(k) + 1], c.values[k]) << c.file << " value " << k + 1;
    }
}

TEST_F(MeasurementFile, ValueIsTheDecimalRoundedToExtendedThenToSingle)
{
    datei_einlesen(*state, fixture("last_character_dropped.txt"));
    EXPECT_EQ(state->messwerte[1], static_cast<Single>(1.2L));
}

// Each error stops at its own step: the items written before it keep their new values,
// those after it keep what the previous run left.
TEST_F(MeasurementFile, ErrorsStopTheReadingWhereTheyArise)
{
    const Real old = Real::from(7.0L);
    constexpr Integer old_count = 99;
    constexpr Single old_value = 42.0f;
    struct Case {
        const char* file;
        std::string message;
        std::optional<Extended> abtast_frequenz;  // none: left as it was
        std::optional<Extended> start_zeit;
        Integer anzahl_werte;
    };
    const Case cases[] = {
        {"missing_xscale.txt", message_text::xscale_missing(), {}, {}, old_count},
        {"xscale_in_lower_case.txt", message_text::xscale_missing(), {}, {}, old_count},
        {"empty_file.txt", message_text::xscale_missing(), {}, {}, old_count},
        {"xscale_zero.txt", "Gleitkommadivision durch Null", {}, {}, old_count},
        {"xscale_without_value.txt", "'' ist kein gültiger Gleitkommawert", {}, {}, old_count},
        {"missing_xoffset.txt", message_text::xoffset_missing(), 1000.0L, {}, old_count},
        {"missing_dataval.txt", message_text::dataval_missing(), 1000.0L, 0.5L, 0},
        {"not_a_number_in_data.txt", "'abc' ist kein gültiger Gleitkommawert", 1000.0L, 0.0L, 1},
        {"value_beyond_single.txt", "Überlauf bei Gleitkomma-Operation", 1000.0L, 0.0L, 1},
        // The header searches run over the whole file, each on its own; the data
        // section then meets the header line as a value.
        {"xoffset_after_dataval.txt", "'XOFFSET = 1,' ist kein gültiger Gleitkommawert", 1000.0L,
         static_cast<Extended>(Real::from(1.2L)), 1},
        // A value that fails before the header lines: the header is still taken.
        {"header_lines_after_a_bad_value.txt", "'abc' ist kein gültiger Gleitkommawert", 1000.0L, 0.0L, 1},
    };
    for (const Case& c : cases) {
        state->abtast_frequenz = old;
        state->start_zeit = old;
        state->anzahl_werte = old_count;
        state->messwerte[1] = old_value;
        state->messwerte[2] = old_value;
        EXPECT_EQ(error_of([&] { datei_einlesen(*state, fixture(c.file)); }), c.message) << c.file;
        EXPECT_EQ(state->abtast_frequenz.value(), c.abtast_frequenz.value_or(old.value())) << c.file;
        EXPECT_EQ(state->start_zeit.value(), c.start_zeit.value_or(old.value())) << c.file;
        EXPECT_EQ(state->anzahl_werte, c.anzahl_werte) << c.file;
        EXPECT_EQ(state->messwerte[2], old_value) << c.file << ": nothing stored for the failing value";
        if (c.anzahl_werte == 1) {
            EXPECT_EQ(state->messwerte[1], 1.5f) << c.file << ": the value before the error stays";
        }
    }
}

// A header that cannot be taken says why: a file that is no 8-bit text (a byte-order
// mark, UTF-16) where a header line is missing, and a header value too large for the
// program, named with its line's key instead of a misleading "nicht größer als 0".
TEST_F(MeasurementFile, AnUnreadableHeaderSaysWhy)
{
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n2 \r\n";
    const auto utf16 = [](const std::string& text, bool big_endian) {
        std::string bytes;
        for (const char c : text) {
            bytes += big_endian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
        }
        return bytes;
    };
    const std::string missing_xscale = message_text::xscale_missing();
    struct Case {
        const char* what;
        std::string file;
        std::string message;  // "" when the file is read
    };
    const Case cases[] = {
        {"UTF-8 mit BOM", "\xEF\xBB\xBF" + header, missing_xscale + message_text::utf8_bom_note()},
        {"UTF-16LE mit BOM", "\xFF\xFE" + utf16(header, false), missing_xscale + message_text::utf16_note()},
        {"UTF-16BE mit BOM", "\xFE\xFF" + utf16(header, true), missing_xscale + message_text::utf16_note()},
        {"UTF-16LE ohne BOM", utf16(header, false), missing_xscale + message_text::utf16_note()},
        {"UTF-16BE ohne BOM", utf16(header, true), missing_xscale + message_text::utf16_note()},
        {"BOM vor XOFFSET", "\xEF\xBB\xBFXOFFSET = 0\r\nXSCALE = 0.001\r\nDATAVAL\r\n1 \r\n",
         std::string(message_text::xoffset_missing()) + message_text::utf8_bom_note()},
        // A byte-order mark before a line the reader does not need changes nothing.
        {"BOM vor einer Bemerkung",
         "\xEF\xBB\xBF"
         "Bemerkung\r\n"
             + header,
         ""},
        {"8-Bit-Text", header, ""},
        {"XSCALE über dem Bereich eines Real", "XSCALE = 1e400\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n",
         "Überlauf bei Gleitkomma-Operation: XSCALE = '1e400' liegt außerhalb des Zahlenbereichs"},
        {"XSCALE knapp darüber", "XSCALE = 1e39\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n",
         "Überlauf bei Gleitkomma-Operation: XSCALE = '1e39' liegt außerhalb des Zahlenbereichs"},
        {"XSCALE knapp darunter", "XSCALE = 3e38\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n", ""},
        {"XOFFSET über dem Bereich eines Real", "XSCALE = 0.001\r\nXOFFSET = -1e39\r\nDATAVAL\r\n1 \r\n",
         "Überlauf bei Gleitkomma-Operation: XOFFSET = '-1e39' liegt außerhalb des Zahlenbereichs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(error_of([&] { read_measurement_bytes(*state, c.file); }), c.message);
    }
    read_measurement_bytes(*state, "XSCALE = 3e38\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n");
    EXPECT_GT(state->abtast_frequenz.value(), 0.0L);
}

TEST_F(MeasurementFile, MissingFileIsReportedAfterTheStemIsSet)
{
    const std::string name = (std::filesystem::temp_directory_path() / "vordalix_gibt_es_nicht" / "probe.txt").string();
    EXPECT_EQ(error_of([&] { datei_einlesen(*state, name); }), "Datei nicht gefunden");
    EXPECT_EQ(state->datei_stamm, name.substr(0, name.size() - 4));
}

TEST_F(MeasurementFile, DataSectionGrowsBeyondTheFirstRoomAndKeepsIt)
{
    {
        // Exactly the first room, blank lines after the last value do not count.
        GeneratedFile full(65536, "\r\n \r\n");
        datei_einlesen(*state, full.path());
        EXPECT_EQ(state->anzahl_werte, 65536);
        EXPECT_EQ(state->messwerte[65536], 536.5f);
        EXPECT_EQ(state->messwerte.size(), 65536);
    }
    {
        GeneratedFile one_more(65537);
        datei_einlesen(*state, one_more.path());
        EXPECT_EQ(state->anzahl_werte, 65537);
        EXPECT_EQ(state->messwerte[65537], 537.5f);
    }
    {
        // A shorter file after it: the room stays, the entries above its values too.
        GeneratedFile short_one(10);
        datei_einlesen(*state, short_one.path());
        EXPECT_EQ(state->anzahl_werte, 10);
        EXPECT_EQ(state->messwerte.size(), 65537);
        EXPECT_EQ(state->messwerte[65537], 537.5f);
    }
}

// Lines the reader takes whole beside every other kind, in pieces of every size: read one
// byte at a time (no line is ever whole in memory), the file gives the same values, count
// and message as when it is read at once or in pieces of any other size.
TEST_F(MeasurementFile, PiecesOfAnySizeReadTheSameValuesAndErrors)
{
    std::mt19937 rng(5);
    const char* const lines[] = {"-12.345 \r\n", "0.5 \r\n",  "7 \r",     "1.25\r\n",  "\r\n",
                                 " \r\n",        "+3.5 \r\n", "1e3 \r\n", "2.5\n\r\n", "12345678.5 \r\n",
                                 "-0.000 \r\n",  ".5 \r\n",   "4,5 \r\n"};
    std::string values;
    for (int k = 0; k < 3000; ++k)
        values += lines[rng() % std::size(lines)];
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"alle gültig", header + values},
        {"ein Fehler in der Mitte", header + values.substr(0, values.size() / 2) + "1.2x5 \r\n" + values},
        {"Kopfzeilen am Ende", "DATAVAL\r\n" + values + "XSCALE = 0.001\r\nXOFFSET = 0\r\n"},
        {"Strg-Z in der Mitte", header + values.substr(0, values.size() / 3) + "\x1A" + values},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read_in_pieces = [&](std::size_t piece_bytes) {
            LineStream stream = LineStream::of_bytes_in_pieces(c.file, piece_bytes);
            const std::string message = error_of([&] { read_measurement_file(*state, stream); });
            std::vector<Single> read(state->messwerte.begin(), state->messwerte.begin() + state->anzahl_werte);
            return std::make_pair(message, read);
        };
        const auto expected = read_in_pieces(1);
        ASSERT_GT(expected.second.size(), 500u) << expected.first;
        for (const std::size_t piece_bytes :
             {std::size_t{23}, std::size_t{24}, std::size_t{61}, std::size_t{88}, std::size_t{89}, std::size_t{97},
              std::size_t{150}, std::size_t{4096}, c.file.size()}) {
            const auto got = read_in_pieces(piece_bytes);
            EXPECT_EQ(got.first, expected.first) << piece_bytes;
            ASSERT_EQ(got.second.size(), expected.second.size()) << piece_bytes;
            for (std::size_t k = 0; k < got.second.size(); ++k) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(got.second[k]), std::bit_cast<std::uint32_t>(expected.second[k]))
                    << piece_bytes << " value " << k + 1;
            }
        }
        state->anzahl_werte = 0;
        EXPECT_EQ(error_of([&] { read_measurement_bytes(*state, c.file); }), expected.first);
        EXPECT_EQ(state->anzahl_werte, static_cast<Integer>(expected.second.size()));
    }
}

// A long file is read in two halves at once; values, count and message are those of the
// same bytes read line by line (from memory, which is never split), errors included: the
// first error in file order wins, an error or a file end mark in the second half counts
// only when the first half ends without one.
TEST_F(MeasurementFile, ALongFileReadInHalvesGivesTheSameValuesAndErrors)
{
    std::mt19937 rng(25);
    const char* const lines[] = {"-12.345 \r\n", "0.5 \r\n", "7 \r", "\r\n", "+3.5 \r\n", "2.5\n\r\n", "-0.000 \r\n"};
    std::string values;
    while (values.size() < 5 * LineStream::min_split_bytes / 2)
        values += lines[rng() % std::size(lines)];
    const std::size_t quarter = values.find('\r', values.size() / 4) + 1;
    const std::size_t three_quarters = values.find('\r', values.size() * 3 / 4) + 1;
    const auto with = [&](std::size_t at, const std::string& inserted) {
        return values.substr(0, at) + inserted + values.substr(at);
    };
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    struct Case {
        const char* what;
        std::string data;
    };
    const Case cases[] = {
        {"alle gültig", values},
        {"Fehler in der zweiten Hälfte", with(three_quarters, "abc \r\n")},
        {"Überlauf in der zweiten Hälfte", with(three_quarters, "1e39 \r\n")},
        {"Fehler in beiden Hälften", with(three_quarters, "abc \r\n").insert(quarter, "1.2.3 \r\n")},
        {"Strg-Z in der ersten Hälfte", with(three_quarters, "abc \r\n").insert(quarter, "\x1A")},
        {"Strg-Z in der zweiten Hälfte", with(three_quarters, "1 \x1A"
                                                              "abc \r\n")},
    };
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vordalix_halves_" + std::to_string(::getpid()) + ".txt")).string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = header + c.data;
        read_measurement_bytes(*state, "XSCALE = 1\r\nXOFFSET = 0\r\nDATAVAL\r\n");
        const std::string expected_message = error_of([&] { read_measurement_bytes(*state, file); });
        const std::vector<Single> expected(state->messwerte.begin(), state->messwerte.begin() + state->anzahl_werte);
        write_file_replacing(path, file);
        read_measurement_bytes(*state, "XSCALE = 1\r\nXOFFSET = 0\r\nDATAVAL\r\n");
        EXPECT_EQ(error_of([&] { datei_einlesen(*state, path); }), expected_message);
        ASSERT_EQ(state->anzahl_werte, static_cast<Integer>(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(state->messwerte[static_cast<Integer>(k) + 1]),
                      std::bit_cast<std::uint32_t>(expected[k]))
                << "value " << k + 1;
    }
    std::filesystem::remove(path);
}

// A file written with points and one written with commas read to the same values under
// every setting of the separator.
TEST_F(MeasurementFile, PointSeparatorReadsTheSameValues)
{
    datei_einlesen(*state, fixture("xscale_point.txt"));
    for (const char separator : {'.', ',', '#'}) {
        for (const char* file : {"xscale_point.txt", "xscale_comma.txt"}) {
            auto other = make_evaluation_state();
            set_decimal_separator(separator);
            datei_einlesen(*other, fixture(file));
            EXPECT_EQ(other->abtast_frequenz, state->abtast_frequenz) << file << " under " << separator;
            EXPECT_EQ(other->start_zeit, state->start_zeit) << file << " under " << separator;
            ASSERT_EQ(other->anzahl_werte, state->anzahl_werte) << file << " under " << separator;
            EXPECT_EQ(other->messwerte[1], 1.5f);
            EXPECT_EQ(other->messwerte[2], -0.25f);
        }
    }
}

TEST_F(MeasurementFile, SamplesReadUnderBothSeparators)
{
    struct Case {
        const char* file;
        Channels channels;
        const char* Tmess;
        Extended abtast_frequenz;
        Extended start_zeit;
        Integer anzahl_werte;  // the data sections hold a few blank lines, not counted
        Single first_value;
        Single last_value;
        Integer anzahl_datenpunkte_pro_kanal;
        Integer anzahl_messpunkte_pro_kanal;
    };
    const Case cases[] = {
        {"versuch1.txt",
         {true, true, false, false},
         "9,75900000000547",
         2500.0L,
         Real::from(1.2L).value(),
         51476,
         -0.002f,
         0.004f,
         25738,
         24397},
        // One value beyond the third complete block.
        {"versuch5.txt",
         {true, true, true, false},
         "43,3950000000186",
         200.0L,
         0.0L,
         26038,
         2.163f,
         -0.964f,
         8679,
         8679},
    };
    for (const char separator : {',', '.'}) {
        for (const Case& c : cases) {
            set_decimal_separator(',');
            state->Tmess = Real::from(text_to_real(c.Tmess));
            set_decimal_separator(separator);
            datei_einlesen(*state, sample(c.file));
            EXPECT_EQ(state->abtast_frequenz.value(), c.abtast_frequenz) << c.file;
            EXPECT_EQ(state->start_zeit.value(), c.start_zeit) << c.file;
            ASSERT_EQ(state->anzahl_werte, c.anzahl_werte) << c.file;
            EXPECT_EQ(state->messwerte[1], c.first_value) << c.file;
            EXPECT_EQ(state->messwerte[c.anzahl_werte], c.last_value) << c.file;
            for (Integer k = 1; k <= state->anzahl_werte; ++k)
                ASSERT_LT(std::fabs(state->messwerte[k]), 100.0f) << c.file << " value " << k;
            const Integer d = anzahl_datenpunkte_pro_kanal_berechnen(*state, c.channels);
            EXPECT_EQ(d, c.anzahl_datenpunkte_pro_kanal) << c.file;
            const Integer m = anzahl_messpunkte_pro_kanal_berechnen(*state);
            EXPECT_EQ(m, c.anzahl_messpunkte_pro_kanal) << c.file;
            EXPECT_LE(m, d) << c.file << ": the duration fits into the file";
        }
    }
}

TEST_F(MeasurementFile, ValuesPerChannelFollowTheChannelBoxes)
{
    constexpr Integer before = 17;
    struct Case {
        Channels channels;
        Integer anzahl_werte;
        Integer expected;
    };
    const Case cases[] = {
        {{true, true, true, true}, 1001, 250},  // the last value is never used
        {{true, true, true, false}, 1000, 333},      {{true, true, false, true}, 1000, 333},
        {{true, true, false, false}, 1001, 500},     {{true, true, false, false}, 0, 0},
        {{true, false, true, true}, 1000, before},  // channel 2 missing: left as it was
        {{false, true, false, false}, 1000, before},
    };
    for (const Case& c : cases) {
        state->anzahl_datenpunkte_pro_kanal = before;
        state->anzahl_werte = c.anzahl_werte;
        EXPECT_EQ(anzahl_datenpunkte_pro_kanal_berechnen(*state, c.channels), c.expected) << c.anzahl_werte;
        EXPECT_EQ(state->anzahl_datenpunkte_pro_kanal, c.expected);
    }
}

TEST_F(MeasurementFile, ValuesToEvaluateComeFromDurationAndRateInExtended)
{
    struct Case {
        const char* Tmess;
        Integer expected;
    };
    // The Real nearest 0,7 lies just below 0,7; with the rate exactly 1000 (the
    // interval is kept in extended precision, only the rate is rounded) that gives 699.
    const Case cases[] = {{"0,5", 500}, {"0,7", 699}, {"1", 1000}, {"0", 0}};
    datei_einlesen(*state, fixture("xscale_point.txt"));
    ASSERT_EQ(state->abtast_frequenz.value(), 1000.0L);
    for (const Case& c : cases) {
        state->Tmess = Real::from(text_to_real(c.Tmess));
        EXPECT_EQ(anzahl_messpunkte_pro_kanal_berechnen(*state), c.expected) << c.Tmess;
        EXPECT_EQ(state->anzahl_messpunkte_pro_kanal, c.expected) << c.Tmess;
    }
    state->Tmess = Real::from(1e7L);
    EXPECT_EQ(error_of([&] { anzahl_messpunkte_pro_kanal_berechnen(*state); }), "Fehler bei Gleitkomma-Operation");
}

// Awkward value lines where a piece of the file ends: each line stands in the middle of
// the file's first piece and then so that the piece ends at every byte of it, the CR LF
// included, and the file gives the values the line stands for, whether read from memory
// or from the file, under either separator. The lines before it are plain, so the
// reading reaches it by the fast route.
TEST_F(MeasurementFile, AwkwardValueLinesReadAlikeWhereverAPieceEnds)
{
    struct Outcome {
        std::vector<Single> values;  // of the line
        std::string error;           // "" when the reading goes on after it
        bool ends_file;              // a byte 1A: the line after it is not read
    };
    const auto read = [](std::vector<Single> values) { return Outcome{std::move(values), "", false}; };
    const auto refused = [](std::string error) { return Outcome{{}, std::move(error), false}; };
    const auto ended = [](std::vector<Single> values) { return Outcome{std::move(values), "", true}; };
    struct Row {
        const char* what;
        std::string line;
        Outcome comma;
        std::optional<Outcome> point;  // none: as under the comma
    };
    const std::string not_a_value = "' ist kein gültiger Gleitkommawert";
    const Row rows[] = {
        {"CR LF", "-12.345 \r\n", read({-12.345f}), {}},
        {"CR alone", "2.5 \r", read({2.5f}), {}},
        {"LF as the dropped character", "3.5\n\r\n", read({3.5f}), {}},
        {"LF in the value", "3.5 \n7\r\n", refused("'3,5 ␊" + not_a_value), refused("'3.5 ␊" + not_a_value)},
        {"negative zero", "-0.000 \r\n", read({-0.0f}), {}},
        {"digit as the dropped character", "1.25\r\n", read({1.2f}), {}},
        {"empty line", "\r\n", read({}), {}},
        {"blank line", " \r\n", read({}), {}},
        {"CR CR LF", "4.5 \r\r\n", read({4.5f}), {}},
        {"plus sign", "+3.5 \r\n", read({3.5f}), {}},
        {"leading blanks", "  2.5 \r\n", read({2.5f}), {}},
        {"exponent", "1e3 \r\n", read({1000.0f}), {}},
        {"point first", ".5 \r\n", read({0.5f}), {}},
        {"point last", "12. \r\n", read({12.0f}), {}},
        {"seven digits on each side", "1234567.1234567 \r\n", read({1234567.125f}), {}},
        {"nine digits", "123456789 \r\n", read({123456792.0f}), {}},
        {"decimal comma", "12,5 \r\n", read({12.5f}), {}},
        {"comma and point", "1,2.5 \r\n", refused("'1,2,5" + not_a_value), refused("'1,2.5" + not_a_value)},
        {"two points", "1.2.3 \r\n", refused("'1,2,3" + not_a_value), refused("'1.2.3" + not_a_value)},
        {"beyond a Single", "1e39 \r\n", refused("Überlauf bei Gleitkomma-Operation"), {}},
        {"1A after the value", std::string("5.5 \x1A") + "6 \r\n", ended({5.5f}), {}},
        {"1A after the CR", "5.5 \r\x1A\n6 \r\n", ended({5.5f}), {}},
        {"1A at the start", std::string("\x1A") + "6 \r\n", ended({}), {}},
    };
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    constexpr std::size_t piece = std::size_t{1} << 16;  // of a file's reading
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vordalix_awkward_" + std::to_string(::getpid()) + ".txt")).string();
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        for (const Row& row : rows) {
            const Outcome& outcome = separator == '.' && row.point ? *row.point : row.comma;
            std::vector<std::size_t> starts = {header.size(), 2000};
            for (std::size_t k = 0; k <= row.line.size() + 1; ++k)
                starts.push_back(piece - k);
            for (const std::size_t start : starts) {
                SCOPED_TRACE(std::string(row.what) + ", separator " + separator + ", at byte " + std::to_string(start));
                // Plain lines of 1, then empty lines of a lone CR up to the start.
                std::string file = header;
                std::vector<Single> expected;
                while (file.size() + 4 <= start) {
                    file += "1 \r\n";
                    expected.push_back(1.0f);
                }
                file.append(start - file.size(), '\r');
                file += row.line + "9 \r\n";
                expected.insert(expected.end(), outcome.values.begin(), outcome.values.end());
                if (outcome.error.empty() && !outcome.ends_file)
                    expected.push_back(9.0f);
                write_file_replacing(path, file);
                for (const bool from_file : {false, true}) {
                    SCOPED_TRACE(from_file ? "file" : "memory");
                    state->anzahl_werte = 0;
                    const std::string message = error_of([&] {
                        if (from_file)
                            datei_einlesen(*state, path);
                        else
                            read_measurement_bytes(*state, file);
                    });
                    EXPECT_EQ(message, outcome.error);
                    ASSERT_EQ(state->anzahl_werte, static_cast<Integer>(expected.size()));
                    for (std::size_t k = 0; k < expected.size(); ++k)
                        ASSERT_EQ(std::bit_cast<std::uint32_t>(state->messwerte[static_cast<Integer>(k) + 1]),
                                  std::bit_cast<std::uint32_t>(expected[k]))
                            << "value " << k + 1;
                }
            }
        }
    }
    std::filesystem::remove(path);
}

// A line longer than a line can be kept holds no value, whatever its first bytes: the
// reading stops there and names its beginning. One byte shorter, it is read.
TEST_F(MeasurementFile, AValueLineLongerThanALineCanBeIsRefused)
{
    const std::size_t longest = LineStream::max_line_bytes;
    struct Case {
        const char* what;
        std::string line;  // without its CR LF
        std::string error;
        Integer values;
    };
    const std::string zeros_shown = "'" + std::string(40, '0') + "…' ist kein gültiger Gleitkommawert";
    const Case cases[] = {
        {"zeros, one byte too long", std::string(longest, '0') + " ", zeros_shown, 1},
        {"a long number", "1" + std::string(longest, '0') + " ",
         "'1" + std::string(39, '0') + "…' ist kein gültiger Gleitkommawert", 1},
        {"zeros, as long as a line can be", std::string(longest - 1, '0') + " ", "", 3},
    };
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n1.5 \r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = header + c.line + "\r\n2.5 \r\n";
        for (const std::size_t piece : {std::size_t{4096}, std::size_t{1} << 16}) {
            LineStream lines = LineStream::of_bytes_in_pieces(file, piece);
            EXPECT_EQ(error_of([&] { read_measurement_file(*state, lines); }), c.error);
            EXPECT_EQ(state->anzahl_werte, c.values);
        }
    }
    EXPECT_EQ(state->messwerte[2], 0.0f);
    EXPECT_EQ(state->messwerte[3], 2.5f);
}

// Bytes in memory are read up to their last and never beyond: the data section ends
// right before a page the process may not read, after as many lines of each kind as make
// its last lines stand anywhere in the stretches the fast route reads at once.
TEST_F(MeasurementFile, ReadingNeverTouchesAByteAfterItsSource)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    const char* const lines[] = {"1 \r\n", "-3 \r\n", "7 \r", "0.5 \r\n", "-12.345 \r\n", "1234567.1234567 \r\n"};
    for (const char* line : lines) {
        for (Integer n = 1; n <= 100; ++n) {
            SCOPED_TRACE(std::to_string(n) + " lines " + line);
            std::string file = header;
            for (Integer k = 0; k < n; ++k)
                file += line;
            // The file's bytes end where a page that may not be read begins.
            const std::size_t readable = (file.size() + page - 1) / page * page;
            void* const mapped = ::mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                                        -1, 0);
            ASSERT_NE(mapped, MAP_FAILED);
            char* const guard = static_cast<char*>(mapped) + readable;
            ASSERT_EQ(::mprotect(guard, page, PROT_NONE), 0);
            std::memcpy(guard - file.size(), file.data(), file.size());
            EXPECT_EQ(
                error_of([&] { read_measurement_bytes(*state, std::string_view(guard - file.size(), file.size())); }),
                "");
            EXPECT_EQ(state->anzahl_werte, n);
            ::munmap(mapped, readable + page);
        }
    }
}

}  // namespace
}  // namespace vordalix
