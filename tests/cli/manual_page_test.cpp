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

std::string manual_page()
{
    std::ifstream file(VORDALIX_MANUAL_PAGE);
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
    const std::string page = manual_page();
    ASSERT_FALSE(page.empty()) << VORDALIX_MANUAL_PAGE;
    for (const CliOption& option : cli_options()) {
        const std::string entry = as_troff(option.name);
        // Each option has its own paragraph: a ".TP" followed by the option's line in
        // bold (".B"), or bold and italic for the value (".BI", ".BR").
        const bool has_paragraph = page.find(".TP\n.B " + entry) != std::string::npos
                                   || page.find(".TP\n.BI " + entry) != std::string::npos
                                   || page.find(".TP\n.BR " + entry) != std::string::npos;
        EXPECT_TRUE(has_paragraph) << entry;
    }
}

TEST(ManualPage, DocumentsTheParamsCommandAndTheExitStatuses)
{
    const std::string page = manual_page();
    for (const std::string& text :
         {std::string(".B vordalix-cli params"), as_troff("--save"), std::string(".SH EXIT-STATUS"),
          std::string(".B 0\n"), std::string(".B 1\n"), std::string(".B 2\n"), std::string(".SH BEISPIEL")})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace vordalix
