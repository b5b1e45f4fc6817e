// SPDX-License-Identifier: MIT
// The manual page of vordalix-cli documents every option of the option table, the params
// command and the exit statuses the help text names, so that a new option cannot be
// added without its documentation.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_options.h"

namespace vordalix {
namespace {

// The German page, or its English counterpart beside it (NAME.en.1.in).
std::string manual_page(bool english = false)
{
    std::string path = VORDALIX_MANUAL_PAGE;
    if (english)
        path.replace(path.rfind(".1.in"), 5, ".en.1.in");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// In troff source a minus sign is written "\-".
std::string as_troff(const std::string& word)
{
    std::string out;
    for (const char c : word)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(ManualPage, DocumentsEveryOptionOfTheHelp)
{
    for (const bool english : {false, true}) {
        const std::string page = manual_page(english);
        ASSERT_FALSE(page.empty()) << VORDALIX_MANUAL_PAGE << (english ? " (English)" : "");
        for (const CliOption& option : cli_options()) {
            const std::string entry = as_troff(option.name);
            // Each option has its own paragraph: a ".TP" followed by the option's line in
            // bold (".B"), or bold and italic for the value (".BI", ".BR").
            const bool has_paragraph = page.find(".TP\n.B " + entry) != std::string::npos
                                       || page.find(".TP\n.BI " + entry) != std::string::npos
                                       || page.find(".TP\n.BR " + entry) != std::string::npos;
            EXPECT_TRUE(has_paragraph) << entry << (english ? " (English)" : "");
        }
    }
}

TEST(ManualPage, DocumentsTheParamsCommandAndTheExitStatuses)
{
    const std::string page = manual_page();
    for (const std::string& text :
         {std::string(".B vordalix-cli params"), as_troff("--save"), std::string(".SH EXIT-STATUS"),
          std::string(".B 0\n"), std::string(".B 1\n"), std::string(".B 2\n"), std::string(".SH BEISPIEL")})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    const std::string english = manual_page(true);
    for (const std::string& text :
         {std::string(".B vordalix-cli params"), as_troff("--save"), std::string(".SH EXIT STATUS"),
          std::string(".B 0\n"), std::string(".B 1\n"), std::string(".B 2\n"), std::string(".SH EXAMPLE"),
          std::string(".SH ENVIRONMENT\n.TP\n.BR LANGUAGE")})
        EXPECT_NE(english.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace vordalix
