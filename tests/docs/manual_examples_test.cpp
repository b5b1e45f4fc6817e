// SPDX-License-Identifier: MIT
// The manual's command-line examples run as written: every vordalix-cli call in a shell
// block that is followed by a comment line showing its output is run on copies of the
// sample recordings, and its first line of output must be that comment. The German
// chapters run with German messages, the English ones (en/) under C.UTF-8 with no
// LANGUAGE, as a reader with an English system runs them. And every link to a place in a
// chapter ("file.md#anchor", "../file.md#anchor") names one of its headings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"

namespace vordalix::test {
namespace {

namespace fs = std::filesystem;

struct Example {
    std::string chapter;      // its file name, with "en/" for an English chapter
    std::string environment;  // the shell words that set the messages' language
    std::string command;
    std::string shown;  // the output the manual shows, without its "# "
};

std::vector<std::string> lines_of(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::string trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The folders of the manual's chapters: the German one and the English one beside it, each
// with the settings its readers run the examples under. A VAR=value the example's line
// itself begins with still applies, since it comes after these.
struct ManualLanguage {
    fs::path folder;
    std::string prefix;       // put before a chapter's file name
    std::string environment;  // shell words run before the example
};

std::vector<ManualLanguage> manual_languages()
{
    return {
        {fs::path(VORDALIX_MANUAL_DIR), "", "export LANGUAGE=de && "},
        {fs::path(VORDALIX_MANUAL_DIR) / "en", "en/", "unset LANGUAGE LC_MESSAGES && export LANG=C.UTF-8 && "},
    };
}

std::vector<fs::path> chapters_in(const fs::path& folder)
{
    std::vector<fs::path> chapters;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".md")
                chapters.push_back(entry.path());
    std::sort(chapters.begin(), chapters.end());
    return chapters;
}

// The calls of vordalix-cli in the "```sh" blocks of one chapter whose next line is a
// comment with the output.
std::vector<Example> examples_of(const fs::path& chapter, const ManualLanguage& language)
{
    std::vector<Example> examples;
    const std::vector<std::string> lines = lines_of(chapter);
    bool in_shell_block = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string line = trimmed(lines[k]);
        if (line.starts_with("```")) {
            in_shell_block = !in_shell_block && line == "```sh";
            continue;
        }
        if (!in_shell_block || line.starts_with("#") || line.find("vordalix-cli ") == std::string::npos)
            continue;
        if (k + 1 >= lines.size())
            continue;
        const std::string next = trimmed(lines[k + 1]);
        if (!next.starts_with("# ") || next == "# …")
            continue;
        examples.push_back({language.prefix + chapter.filename().string(), language.environment, line, next.substr(2)});
    }
    return examples;
}

// The command with the installed program's name replaced by the built one.
std::string with_built_program(const std::string& command)
{
    const std::string name = "vordalix-cli ";
    std::string result = command;
    const std::size_t at = result.find(name);
    result.replace(at, name.size(), "'" VORDALIX_CLI "' ");
    return result;
}

// The first line the command writes, run as the manual shows it: the locale is the one the
// command names, whatever LC_ALL or LC_NUMERIC the user running the tests has set.
std::string first_line_of_output(const fs::path& folder, const Example& example)
{
    const std::string out = command_output("cd '" + folder.string() + "' && unset LC_ALL LC_NUMERIC && "
                                           + example.environment + with_built_program(example.command) + " 2>&1");
    return out.substr(0, out.find('\n'));
}

class ManualExamples : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "manual-examples-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        for (const auto& entry : fs::directory_iterator(fs::path(VORDALIX_TEST_DATA) / "samples"))
            fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

TEST_F(ManualExamples, EveryCallWithShownOutputGivesThatOutput)
{
    for (const ManualLanguage& language : manual_languages()) {
        std::vector<Example> examples;
        for (const fs::path& chapter : chapters_in(language.folder))
            for (Example& example : examples_of(chapter, language))
                examples.push_back(std::move(example));
        // The walk-through and the quick start at least, in each language.
        EXPECT_GE(examples.size(), 2u) << language.folder;
        for (const Example& example : examples)
            EXPECT_EQ(first_line_of_output(folder_, example), example.shown)
                << example.chapter << ": " << example.command;
    }
}

// An English chapter shows the examples of its German twin: as many calls with their output,
// the same calls but for a LANG=de_DE.UTF-8 the German reader's figure needs.
TEST(ManualExamplesInEnglish, EveryChapterHasTheExamplesOfItsGermanTwin)
{
    const std::vector<ManualLanguage> languages = manual_languages();
    // Each chapter may name its readers' language and locale on a call; the calls are the
    // same without them.
    const auto without_german_locale = [](std::string command) {
        for (const std::string prefix : {"LANGUAGE=de ", "LANG=de_DE.UTF-8 ", "LANG=C.UTF-8 "})
            for (std::size_t at = command.find(prefix); at != std::string::npos; at = command.find(prefix))
                command.erase(at, prefix.size());
        return command;
    };
    int compared = 0;
    for (const fs::path& chapter : chapters_in(languages[1].folder)) {
        const fs::path twin = languages[0].folder / chapter.filename();
        if (!fs::exists(twin))
            continue;
        const std::vector<Example> english = examples_of(chapter, languages[1]);
        const std::vector<Example> german = examples_of(twin, languages[0]);
        ASSERT_EQ(english.size(), german.size()) << chapter.filename();
        for (std::size_t k = 0; k < english.size(); ++k) {
            EXPECT_EQ(without_german_locale(english[k].command), without_german_locale(german[k].command))
                << chapter.filename();
            ++compared;
        }
    }
    EXPECT_GE(compared, 2);
}

// The settings an English chapter's examples run under give English messages, a German
// chapter's German ones, whatever the user running the tests has set; and a line's own
// VAR=value still decides.
TEST_F(ManualExamples, EachLanguageRunsUnderItsReadersSettings)
{
    const std::vector<ManualLanguage> languages = manual_languages();
    const struct {
        std::size_t language;
        const char* command;
        const char* shown;
    } cases[] = {
        {0, "vordalix-cli --bogus", "vordalix-cli: Unbekannte Option \"--bogus\""},
        {1, "vordalix-cli --bogus", "vordalix-cli: Unknown option \"--bogus\""},
        {1, "LANGUAGE=de vordalix-cli --bogus", "vordalix-cli: Unbekannte Option \"--bogus\""},
        {1, "LC_MESSAGES=de_DE.UTF-8 vordalix-cli --bogus", "vordalix-cli: Unbekannte Option \"--bogus\""},
    };
    for (const auto& c : cases) {
        const Example example{"", languages[c.language].environment, c.command, c.shown};
        EXPECT_EQ(first_line_of_output(folder_, example), c.shown) << c.language << ": " << c.command;
    }
}

// A heading's anchor as Markdown viewers form it: lower case, blanks as "-", punctuation
// dropped (also the typographic quotes and dashes), letters with umlauts kept.
std::string anchor_of(const std::string& heading)
{
    std::string anchor;
    for (std::size_t k = 0; k < heading.size(); ++k) {
        const auto c = static_cast<unsigned char>(heading[k]);
        if (c == 0xE2 && k + 2 < heading.size()) {  // „ “ – … and other general punctuation
            k += 2;
        } else if (c == 0xC3 && k + 1 < heading.size()) {  // Ä Ö Ü ä ö ü ß
            const auto next = static_cast<unsigned char>(heading[k + 1]);
            anchor += static_cast<char>(c);
            anchor += static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20 : next);
            ++k;
        } else if (c == ' ') {
            anchor += '-';
        } else if (std::isalnum(c) || c == '-' || c == '_') {
            anchor += static_cast<char>(std::tolower(c));
        }
    }
    return anchor;
}

TEST(ManualAnchors, AHeadingGivesTheAnchorViewersForm)
{
    EXPECT_EQ(anchor_of("Drehung der Kräfte"), "drehung-der-kräfte");
    EXPECT_EQ(anchor_of("Die Seite „Datei öffnen“"), "die-seite-datei-öffnen");
    EXPECT_EQ(anchor_of("`*.mlg` – Wertepaare"), "mlg--wertepaare");
    EXPECT_EQ(anchor_of("Über Maße"), "über-maße");
}

TEST(ManualAnchors, EveryLinkToAPlaceNamesAHeadingOfItsChapter)
{
    // Chapter path, as a link from a chapter's own folder reaches it -> its anchors.
    std::map<fs::path, std::set<std::string>> anchors;
    const fs::path english_folder = (fs::path(VORDALIX_MANUAL_DIR) / "en").lexically_normal();
    std::vector<fs::path> chapters;
    for (const ManualLanguage& language : manual_languages())
        for (const fs::path& chapter : chapters_in(language.folder))
            chapters.push_back(chapter.lexically_normal());
    for (const fs::path& chapter : chapters) {
        bool in_code = false;
        for (const std::string& line : lines_of(chapter)) {
            if (trimmed(line).starts_with("```"))
                in_code = !in_code;
            else if (!in_code && line.starts_with("#"))
                anchors[chapter].insert(anchor_of(trimmed(line.substr(line.find_first_not_of('#')))));
        }
    }
    int links = 0;
    for (const fs::path& chapter : chapters) {
        std::ifstream file(chapter, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string all = text.str();
        // "](target#anchor)" with a chapter as target, reached from the chapter's own folder
        // (an English chapter's "file.md" is the English one, "../file.md" the German), or none.
        for (std::size_t at = all.find("]("); at != std::string::npos; at = all.find("](", at + 2)) {
            const std::size_t end = all.find(')', at);
            const std::string link = all.substr(at + 2, end - at - 2);
            const std::size_t hash = link.find('#');
            if (hash == std::string::npos || link.find(':') != std::string::npos)
                continue;
            const fs::path target = hash == 0 ? chapter
                                              : (chapter.parent_path() / link.substr(0, hash)).lexically_normal();
            const bool in_manual = std::any_of(chapters.begin(), chapters.end(), [&](const fs::path& c) {
                return c.parent_path() == target.parent_path();
            });
            if (!in_manual)
                continue;  // a file outside the manual, such as the project's README
            if (!fs::exists(target) && target.parent_path() == english_folder
                && fs::exists(english_folder.parent_path() / target.filename()))
                continue;  // an English chapter not translated yet: the test of the twins reports it
            ++links;
            EXPECT_EQ(anchors[target].count(link.substr(hash + 1)), 1u) << chapter << ": " << link;
        }
    }
    EXPECT_GE(links, 10);
}

}  // namespace
}  // namespace vordalix::test
