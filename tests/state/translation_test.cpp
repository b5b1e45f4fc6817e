// SPDX-License-Identifier: MIT
#include "state/translation.h"

#include <gtest/gtest.h>

#include "messages_language.h"
#include "state/message_texts.h"

namespace vordalix {
namespace {

struct SettingsCase {
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
};

// LANGUAGE's first entry decides, then the first set one of LC_ALL, LC_MESSAGES and LANG;
// only a name beginning with "de" is German.
TEST(Language, FollowsTheFirstMessagesSetting)
{
    const Language de = Language::german;
    const Language en = Language::english;
    const SettingsCase cases[] = {
        {nullptr, nullptr, nullptr, nullptr, en},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", de},
        {nullptr, nullptr, nullptr, "C", en},
        {nullptr, nullptr, nullptr, "POSIX", en},
        {nullptr, nullptr, nullptr, "C.UTF-8", en},
        {nullptr, "", "", "de_AT@euro", de},               // empty variables count as not set
        {nullptr, "C.UTF-8", nullptr, "de_DE.UTF-8", en},  // LC_ALL before LANG
        {nullptr, nullptr, "en_GB.UTF-8", "de_DE", en},    // LC_MESSAGES before LANG
        {nullptr, "de_CH.UTF-8", "en_US", nullptr, de},
        {"en", "de_DE.UTF-8", nullptr, "de_DE.UTF-8", en},  // LANGUAGE before all
        {"de", nullptr, nullptr, "C.UTF-8", de},
        {"en_GB:de", nullptr, nullptr, nullptr, en},  // its first entry only
        {"de_DE:en", nullptr, nullptr, "C", de},
        {"::de", nullptr, nullptr, "C", de},  // empty entries skipped
        {"", nullptr, nullptr, "de_DE.UTF-8", de},
        {":", nullptr, nullptr, "de_DE.UTF-8", de},
        {nullptr, nullptr, nullptr, "de", de},
        {nullptr, nullptr, nullptr, "dev", en},  // no language code "de"
        {nullptr, nullptr, nullptr, "d", en},
    };
    for (const SettingsCase& c : cases)
        EXPECT_EQ(language_from_settings(c.language, c.lc_all, c.lc_messages, c.lang), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lc_all ? c.lc_all : "-") << " "
            << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
}

// The build tree's catalogue is found, and a text reads in the language of the moment:
// German byte for byte, or English; a change of LANGUAGE takes effect at the next text.
TEST(Translation, GivesTheTextInTheLanguageOfTheMoment)
{
    ASSERT_FALSE(catalogue_path().empty());
    {
        test::ScopedLanguage german("de");
        EXPECT_STREQ(message_text::file_not_found(), "Datei nicht gefunden");
        EXPECT_EQ(message_text::not_a_real_value("9,7x"), "'9,7x' ist kein gültiger Gleitkommawert");
    }
    test::ScopedLanguage english("en");
    EXPECT_STREQ(message_text::file_not_found(), "File not found");
    EXPECT_EQ(message_text::not_a_real_value("9,7x"), "'9,7x' is not a valid floating-point value");
    EXPECT_EQ(message_text::file_not_created("out.csv"), "Cannot create file out.csv");
    // A text the catalogue does not hold stays as it is.
    EXPECT_STREQ(translated("Kein Text des Katalogs"), "Kein Text des Katalogs");
    EXPECT_STREQ(translated("Datei nicht gefunden", Language::german), "Datei nicht gefunden");
}

// The parts go to their numbered places in any order; "%%" is a percent sign, and a place
// without a part stays empty.
TEST(Translation, PutsThePartsInTheirPlaces)
{
    EXPECT_EQ(with_parts("%2$s vor %1$s", {"eins", "zwei"}), "zwei vor eins");
    EXPECT_EQ(with_parts("%1$s und %1$s: 50 %%", {"a"}), "a und a: 50 %");
    EXPECT_EQ(with_parts("[%3$s]", {"a"}), "[]");
    EXPECT_EQ(with_parts("100 % sicher %1$", {"a"}), "100 % sicher %1$");
}

}  // namespace
}  // namespace vordalix
