// SPDX-License-Identifier: MIT
// The user's manual (docs/manual, German, and its English twin docs/manual/en) held
// against the program, so that it cannot drift: the options vordalix-cli's help lists, the
// window's menus, pages and controls, the pictures and links it references, and its table
// of messages against the message catalogues of the layers (the English table against the
// English catalogue, po/en.po).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "message_catalogue.h"
#include "qt_app.h"
#include "scripted_platform.h"
#include "window/main_window.h"
// Every catalogue in one translation unit: a name given twice in the one namespace of the
// texts does not compile.
#include "cli/message_texts.h"
#include "evaluation/message_texts.h"
#include "import/message_texts.h"
#include "parameters/message_texts.h"
#include "platform/message_texts.h"
#include "run/message_texts.h"
#include "state/message_texts.h"
#include "window/message_texts.h"

namespace vordalix::test {
namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

namespace fs = std::filesystem;

const fs::path& german_manual()
{
    static const fs::path folder(VORDALIX_MANUAL_DIR);
    return folder;
}

const fs::path& english_manual()
{
    static const fs::path folder = fs::path(VORDALIX_MANUAL_DIR) / "en";
    return folder;
}

// The chapters of one manual's folder (its index among them), sorted.
std::vector<fs::path> manual_files(const fs::path& folder = german_manual())
{
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".md")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string whole_manual(const fs::path& folder = german_manual())
{
    std::string text;
    for (const fs::path& file : manual_files(folder))
        text += read_text(file) + "\n";
    return text;
}

// Sets the messages' language for the lifetime of the object and restores the settings after.
class MessagesLanguage {
public:
    explicit MessagesLanguage(const char* language)
    {
        for (const char* name : names)
            if (const char* value = std::getenv(name))
                saved_[name] = value;
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANGUAGE", language, 1);
    }
    ~MessagesLanguage()
    {
        for (const char* name : names) {
            if (saved_.count(name) == 1)
                ::setenv(name, saved_[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    MessagesLanguage(const MessagesLanguage&) = delete;
    MessagesLanguage& operator=(const MessagesLanguage&) = delete;

private:
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES"};
    std::map<std::string, std::string> saved_;
};

// Whether word stands in text on its own: not as part of a longer option or name.
bool mentions(const std::string& text, const std::string& word)
{
    const auto part_of_name = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool free_before = at == 0 || !part_of_name(text[at - 1]) || word.front() == '-';
        const std::size_t after = at + word.size();
        const bool free_after = after == text.size() || !part_of_name(text[after]);
        if (free_before && free_after)
            return true;
    }
    return false;
}

std::string help_text(const char* language = "de")
{
    return command_output(std::string("LANGUAGE=") + language + " '" VORDALIX_CLI "' --help");
}

// A caption as the user reads it: without the "&" that marks the access key.
std::string shown(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text.trimmed().toStdString();
}

TEST(ManualCommandLine, MentionsEveryOptionTheHelpLists)
{
    const std::string help = help_text();
    const std::string manual = whole_manual();
    ASSERT_NE(help.find("Optionen:"), std::string::npos) << help;
    std::set<std::string> options;
    // Every "--" followed by a lower-case letter and then letters and dashes.
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        std::size_t end = at + 2;
        if (end >= help.size() || !is_lower(help[end]))
            continue;
        while (end < help.size() && (is_lower(help[end]) || help[end] == '-'))
            ++end;
        options.insert(help.substr(at, end - at));
    }
    EXPECT_GE(options.size(), 10u) << help;
    for (const std::string& name : options)
        EXPECT_TRUE(mentions(manual, "`" + name) || mentions(manual, " " + name)) << name;
    EXPECT_NE(manual.find("vordalix-cli params"), std::string::npos);
}

// The help's sentence "Exit-Status: 0 ..., 1 ..., 2 ..." names every status; the chapter on
// the command line has a table row for each.
TEST(ManualCommandLine, ListsEveryExitStatusTheHelpNames)
{
    const std::string help = help_text();
    const std::size_t from = help.find("Exit-Status:");
    ASSERT_NE(from, std::string::npos) << help;
    const std::string sentence = help.substr(from, help.find('.', from) - from);
    const std::string chapter = read_text(fs::path(VORDALIX_MANUAL_DIR) / "command-line.md");
    // A status is a number after ": ", ", " or a line end, followed by a blank.
    int count = 0;
    for (std::size_t k = 0; k < sentence.size(); ++k) {
        const bool after_separator =
            (k >= 2 && (sentence.compare(k - 2, 2, ": ") == 0 || sentence.compare(k - 2, 2, ", ") == 0))
            || (k >= 1 && sentence[k - 1] == '\n');
        if (!after_separator || !is_digit(sentence[k]))
            continue;
        std::size_t end = k;
        while (end < sentence.size() && is_digit(sentence[end]))
            ++end;
        if (end >= sentence.size() || sentence[end] != ' ')
            continue;
        const std::string number = sentence.substr(k, end - k);
        ++count;
        EXPECT_NE(chapter.find("| `" + number + "` |"), std::string::npos) << number;
    }
    EXPECT_EQ(count, 3) << sentence;
}

// Every menu and menu item, every page of the tab strip and every caption of the window
// and its two dialogs (groups, labels, check boxes, buttons) is named in the manual, as the
// user reads it: the German manual names the German captions, the English one the English.
// Units and "OK" are too short to be looked for.
std::vector<std::string> window_captions()
{
    ScriptedPlatform platform;
    TForm1 form(platform);
    std::vector<std::string> captions;
    for (QAction* menu_action : form.menuBar()->actions()) {
        captions.push_back(shown(menu_action->text()));
        if (menu_action->menu() == nullptr)
            return {};
        for (QAction* item : menu_action->menu()->actions())
            if (!item->isSeparator())
                captions.push_back(shown(item->text()));
    }
    const auto* tabs = form.findChild<QTabBar*>(QStringLiteral("TabSet1"));
    if (tabs == nullptr)
        return {};
    for (int k = 0; k < tabs->count(); ++k)
        captions.push_back(shown(tabs->tabText(k)));
    for (const QLabel* label : form.findChildren<QLabel*>())
        captions.push_back(shown(label->text()));
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        captions.push_back(shown(button->text()));
    for (const QGroupBox* group : form.findChildren<QGroupBox*>())
        captions.push_back(shown(group->title()));
    for (const QDialog* dialog : form.findChildren<QDialog*>())
        captions.push_back(shown(dialog->windowTitle()));
    return captions;
}

TEST(ManualWindow, NamesEveryMenuItemPageAndControl)
{
    qt_app();
    const struct {
        const char* language;
        fs::path manual;
        const char* known;  // a caption of the window in that language
    } cases[] = {
        {"de", german_manual(), "Parameter einlesen"},
        {"en", english_manual(), "Load parameters"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> captions;
        {
            const MessagesLanguage language(c.language);
            captions = window_captions();
        }
        const std::string manual = whole_manual(c.manual);
        EXPECT_GE(captions.size(), 20u) << c.language;
        EXPECT_NE(std::find(captions.begin(), captions.end(), c.known), captions.end()) << c.language;
        for (const std::string& caption : captions) {
            if (caption.size() >= 3) {
                EXPECT_NE(manual.find(caption), std::string::npos) << c.language << ": " << caption;
            }
        }
    }
}

// The targets of the Markdown links and pictures of one file that lie in the tree.
std::vector<std::string> local_targets(const std::string& text)
{
    std::vector<std::string> targets;
    // "](target)" with a target of no blanks and no ")".
    for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
        const std::size_t begin = at + 2;
        std::size_t end = begin;
        while (end < text.size() && text[end] != ')' && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == begin || end >= text.size() || text[end] != ')')
            continue;
        std::string target = text.substr(begin, end - begin);
        if (target.starts_with("http:") || target.starts_with("https:") || target.starts_with("mailto:")
            || target.starts_with("#"))
            continue;
        targets.push_back(target.substr(0, target.find('#')));
    }
    return targets;
}

// Whether a link reaches an English chapter that is missing while its German twin is there:
// the chapter is not translated yet, which the test of the twins reports once, instead of
// every link to it.
bool untranslated_chapter(const fs::path& target)
{
    const fs::path chapter = target.lexically_normal();
    return chapter.parent_path() == english_manual().lexically_normal() && !fs::exists(chapter)
           && fs::exists(german_manual() / chapter.filename());
}

TEST(ManualFiles, EveryPictureAndLinkExists)
{
    std::vector<fs::path> files = manual_files();
    for (const fs::path& file : manual_files(english_manual()))
        files.push_back(file);
    files.push_back(VORDALIX_README);
    int pictures = 0;
    for (const fs::path& file : files) {
        const std::string text = read_text(file);
        for (const std::string& target : local_targets(text)) {
            pictures += target.ends_with(".png") || target.ends_with(".svg");
            if (untranslated_chapter(file.parent_path() / target))
                continue;
            EXPECT_TRUE(fs::exists(file.parent_path() / target)) << file.filename() << ": " << target;
        }
    }
    EXPECT_GE(pictures, 5);
}

TEST(ManualFiles, TheIndexLinksEveryChapterAndTheReadmeOpensWithTheManual)
{
    for (const fs::path& folder : {german_manual(), english_manual()}) {
        const std::vector<std::string> linked = local_targets(read_text(folder / "README.md"));
        EXPECT_GE(linked.size(), 3u) << folder;
        for (const fs::path& file : manual_files(folder)) {
            if (file.filename() != "README.md") {
                EXPECT_NE(std::find(linked.begin(), linked.end(), file.filename().string()), linked.end())
                    << folder << ": " << file.filename();
            }
        }
    }
    // Each manual's index leads to the other.
    const std::vector<std::string> german_links = local_targets(read_text(german_manual() / "README.md"));
    EXPECT_NE(std::find(german_links.begin(), german_links.end(), "en/README.md"), german_links.end());
    const std::vector<std::string> english_links = local_targets(read_text(english_manual() / "README.md"));
    EXPECT_NE(std::find(english_links.begin(), english_links.end(), "../README.md"), english_links.end());

    // The first screen of the README: what the program is for, a picture, the manual.
    std::istringstream readme(read_text(VORDALIX_README));
    std::string first_screen;
    std::string line;
    for (int k = 0; k < 30 && std::getline(readme, line); ++k)
        first_screen += line + "\n";
    EXPECT_NE(first_screen.find("](docs/manual/README.md)"), std::string::npos) << first_screen;
    EXPECT_NE(first_screen.find("](docs/manual/en/README.md)"), std::string::npos) << first_screen;
    EXPECT_NE(first_screen.find("!["), std::string::npos) << first_screen;
}

// The English manual has a chapter for every German one, under the same file name, and no
// other: a reader switching languages finds the same chapter at the same place.
TEST(ManualChapters, EveryGermanChapterHasAnEnglishTwin)
{
    std::set<std::string> german;
    for (const fs::path& file : manual_files(german_manual()))
        german.insert(file.filename().string());
    std::set<std::string> english;
    for (const fs::path& file : manual_files(english_manual()))
        english.insert(file.filename().string());
    EXPECT_GE(german.size(), 10u);
    for (const std::string& name : german)
        EXPECT_EQ(english.count(name), 1u) << "no English chapter en/" << name;
    for (const std::string& name : english)
        EXPECT_EQ(german.count(name), 1u) << "no German chapter " << name;
}

// The texts of the first column of the message table: the spans in backticks, with the
// variable parts written as ‹...›. A cell may hold several spans (the lines of one box).
std::vector<std::string> table_texts(const fs::path& folder = german_manual())
{
    std::vector<std::string> texts;
    std::istringstream chapter(read_text(folder / "messages.md"));
    std::string line;
    while (std::getline(chapter, line)) {
        if (!line.starts_with("| `"))
            continue;
        const std::string cell = line.substr(1, line.find(" |", 1) - 1);
        for (std::size_t open = cell.find('`'); open != std::string::npos;) {
            const std::size_t close = cell.find('`', open + 1);
            if (close == std::string::npos)
                break;
            texts.push_back(cell.substr(open + 1, close - open - 1));
            open = cell.find('`', close + 1);
        }
    }
    return texts;
}

// A table text's constant parts: the pieces between its ‹...› marks.
std::vector<std::string> constant_parts_of(const std::string& text)
{
    std::vector<std::string> parts;
    const std::string open = "‹";
    const std::string close = "›";
    std::size_t begin = 0;
    while (true) {
        const std::size_t mark = text.find(open, begin);
        for (const std::string& part :
             counted_parts(text.substr(begin, mark == std::string::npos ? mark : mark - begin)))
            parts.push_back(part);
        if (mark == std::string::npos)
            break;
        const std::size_t end = text.find(close, mark);
        if (end == std::string::npos)
            break;
        begin = end + close.size();
    }
    return parts;
}

// Whether a text of the table is a message of the catalogues: part of one constant piece,
// or constant pieces one after the other with blanks between them, as a message joined from
// several literals and constants reads ("nil" + " kann nicht zu  " + "TClipboard" + ...).
bool made_of_pieces(const std::string& text, const std::set<std::string>& pieces)
{
    if (std::any_of(pieces.begin(), pieces.end(),
                    [&](const std::string& p) { return p.find(text) != std::string::npos; }))
        return true;
    // reached[k]: the first k characters are whole pieces and blanks.
    std::vector<bool> reached(text.size() + 1, false);
    reached[0] = true;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (!reached[k])
            continue;
        if (text[k] == ' ')
            reached[k + 1] = true;
        for (const std::string& p : pieces)
            if (text.compare(k, p.size(), p) == 0)
                reached[k + p.size()] = true;
    }
    return reached[text.size()];
}

class ManualMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pieces_ = new std::set<std::string>(message_pieces(read_catalogues(VORDALIX_SOURCE_DIR)));
        table_ = new std::vector<std::string>(table_texts());
    }
    static void TearDownTestSuite()
    {
        delete pieces_;
        delete table_;
    }
    static std::set<std::string>* pieces_;
    static std::vector<std::string>* table_;
};

std::set<std::string>* ManualMessages::pieces_ = nullptr;
std::vector<std::string>* ManualMessages::table_ = nullptr;

// Every layer that shows texts has its catalogue, and each yields its messages, so that an
// empty or shrunken set cannot let the table pass unchecked.
TEST_F(ManualMessages, EveryCatalogueYieldsItsMessages)
{
    const std::map<std::string, std::string> catalogues = read_catalogues(VORDALIX_SOURCE_DIR);
    const struct {
        const char* layer;
        const char* known;
    } cases[] = {
        {"state", "Datei nicht gefunden"},                            // a constant
        {"state", "Kann Datei"},                                      // a function's text
        {"platform", "Unbekannter Fehler"},                           //
        {"import", "Die Meßdatei enthält keine Zeile \"XSCALE =\""},  // escaped quotes
        {"evaluation", "Es gibt höchstens 16777216 Kraftpaare"},      //
        {"run", "Meßdauer wurde zu groß gewählt!"},                   //
        {"parameters", "Nicht genügend Parameter"},                   //
        {"window", "von der Vordalix-Entwicklung"},                   // the second line of a text
        {"window", "TClipboard"},                                     // a function's argument
        {"cli", "vordalix-cli-pictures.so"},                          // a constant that a text names
        {"cli", "Die Standardausgabe ist geschlossen; die Ausgabe ist verloren"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(catalogues.count(c.layer), 1u) << c.layer;
        const std::set<std::string> own = message_pieces({{c.layer, catalogues.at(c.layer)}});
        const bool found = std::any_of(own.begin(), own.end(),
                                       [&](const std::string& p) { return p.find(c.known) != std::string::npos; });
        EXPECT_TRUE(found) << c.layer << ": " << c.known;
    }
    EXPECT_GE(pieces_->size(), 90u);
}

// A message text written straight where it is shown escapes the catalogues and so the
// manual: the sources hold none.
TEST(MessageCatalogue, NoSourceShowsATextOfItsOwn)
{
    const std::vector<std::string> found = texts_outside_catalogues(read_other_sources(VORDALIX_SOURCE_DIR));
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST_F(ManualMessages, TheTableListsEveryMessageOfTheSources)
{
    std::string table;
    for (const std::string& text : *table_)
        table += text + "\n";
    ASSERT_GE(table_->size(), 30u);
    for (const std::string& piece : *pieces_)
        EXPECT_NE(table.find(piece), std::string::npos) << "missing in messages.md: " << piece;
}

TEST_F(ManualMessages, EveryTextOfTheTableIsAMessageOfTheSources)
{
    for (const std::string& text : *table_) {
        const std::vector<std::string> parts = constant_parts_of(text);
        EXPECT_FALSE(parts.empty()) << text;
        for (const std::string& part : parts)
            EXPECT_TRUE(made_of_pieces(part, *pieces_)) << "not a message of the program: " << part;
    }
}

// The English texts of a catalogue in the gettext format: its msgstr strings, continued
// over the lines of quoted strings that follow. They are given back as C++ literals, whose
// escapes are the same, so that one reader takes the pieces of both kinds of catalogue.
std::string english_literals(const std::string& po)
{
    std::string literals;
    std::istringstream lines(po);
    bool in_msgstr = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("msgstr ")) {
            in_msgstr = true;
            literals += "x = " + line.substr(7);
        } else if (in_msgstr && line.starts_with("\"")) {
            literals += " " + line;
        } else if (in_msgstr) {
            in_msgstr = false;
            literals += ";\n";
        }
    }
    if (in_msgstr)
        literals += ";\n";
    return literals;
}

TEST(MessageCatalogue, TakesTheEnglishTextsOfAGettextCatalogue)
{
    const std::string po = "msgid \"Datei %1$s fehlt\"\n"
                           "msgstr \"File %1$s is \"\n"
                           "\"\\\"missing\\\"\"\n"
                           "\n"
                           "msgid \"Nur deutsch\"\n"
                           "msgstr \"Second line\\nof text\"";
    EXPECT_EQ(message_pieces({{"en", english_literals(po)}}),
              (std::set<std::string>{"File", "is \"missing\"", "Second line", "of text"}));
}

// Every text of the English table of messages is made of the English catalogue's texts,
// as the German table is made of the German ones.
TEST(ManualEnglishMessages, EveryTextOfTheTableIsAnEnglishMessage)
{
    if (!fs::exists(english_manual() / "messages.md"))
        GTEST_SKIP() << "no English chapter of messages yet";
    const std::set<std::string> pieces = message_pieces(
        {{"en", english_literals(read_text(fs::path(VORDALIX_PO_DIR) / "en.po"))}});
    ASSERT_GE(pieces.size(), 90u);
    const std::vector<std::string> table = table_texts(english_manual());
    ASSERT_GE(table.size(), 30u);
    for (const std::string& text : table) {
        const std::vector<std::string> parts = constant_parts_of(text);
        EXPECT_FALSE(parts.empty()) << text;
        for (const std::string& part : parts)
            EXPECT_TRUE(made_of_pieces(part, pieces)) << "not an English message of the program: " << part;
    }
}

// The literals of a small catalogue: joined across lines and comments as the compiler joins
// them, escapes decoded, comments, character literals and digit separators skipped; and the
// parts of them that count.
TEST(MessageCatalogue, ReadsTheLiteralsOfASmallCatalogue)
{
    const std::string header =
        "// \"Nur ein Kommentar\"\n"
        "  #include \"state/message_texts.h\"\n"
        "inline constexpr const char* kaputt = \"Die Datei ist \" // joined\n"
        "    \"\\\"kaputt\\\"\";\n"
        "/* \"auch kein Text\" */ constexpr long big = 1'000'000; char quote = '\"';\n"
        "inline std::string named(const std::string& f) { return \"Kann \" + f + \" nicht\\nlesen\"; }\n"
        "inline std::string pattern(const std::string& f) { return formatted(\"Datei %1$s zu %2$s groß\", {f}); }\n";
    EXPECT_EQ(string_literals(header), (std::vector<std::string>{"Die Datei ist \"kaputt\"", "Kann ", " nicht\nlesen",
                                                                 "Datei %1$s zu %2$s groß"}));
    // A pattern's pieces are the texts between its numbered places.
    EXPECT_EQ(message_pieces({{"a", header}}),
              (std::set<std::string>{"Die Datei ist \"kaputt\"", "Kann", "nicht", "lesen", "Datei", "groß"}));
}

// The sites of a message in a source: a literal of three letters or more there is found,
// one elsewhere, in a comment or without letters is not.
TEST(MessageCatalogue, FindsATextWrittenWhereItIsShown)
{
    const std::map<std::string, std::string> sources = {
        {"a/x.cpp", "void f() { throw AppError(\"Die Datei fehlt\"); }\n"
                    "void g() { m.message(MessageKind::error, message_text::kaputt); }\n"
                    "void h() { show(\"Kein Ort einer Meldung\"); }\n"
                    "void k() { throw AppError(name + \": \" + e.what()); }\n"
                    "// throw AppError(\"Nur ein Kommentar\");\n"},
        {"cli/y.cpp", "void k() {\n    error = \"Falscher Aufruf\";\n}\n"},
    };
    EXPECT_EQ(texts_outside_catalogues(sources),
              (std::vector<std::string>{"a/x.cpp:1: void f() { throw AppError(\"Die Datei fehlt\"); }",
                                        "cli/y.cpp:2:     error = \"Falscher Aufruf\";"}));
}

}  // namespace
}  // namespace vordalix::test
