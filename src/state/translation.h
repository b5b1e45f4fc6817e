// SPDX-License-Identifier: MIT
#pragma once
// The English forms of the program's texts. The texts of the code are German; their English
// forms stand in the GNU gettext catalogue po/en.po, which the build compiles with msgfmt to
// share/locale/en/LC_MESSAGES/vordalix.mo. The program reads that file itself rather than
// through the C library's gettext(), which picks its catalogue by the locale and so gives
// the German texts under "C", where the program speaks English.
//
// The translators' tools find the texts by these functions' names (xgettext -ktranslated
// -kformatted -kgettext_noop): a text with variable parts is one pattern with numbered places ("%1$s"),
// so that a translation may put the parts in another order.
#include <initializer_list>
#include <string>
#include <string_view>

#include "state/language.h"

namespace vordalix {

// Marks a German text whose English form is looked up where it is shown (a text of a
// table built once): the translators' tools find it by this name.
constexpr const char* gettext_noop(const char* german) { return german; }

// The text in the messages' language: german itself, or its English form; german itself
// where the catalogue has none.
const char* translated(const char* german);
const char* translated(const char* german, Language language);

// The pattern in the messages' language with its places "%1$s" ... "%9$s" replaced by the
// parts ("%%" stands for "%").
std::string formatted(const char* german_pattern, std::initializer_list<std::string_view> parts);
std::string formatted(const char* german_pattern, Language language, std::initializer_list<std::string_view> parts);

// The pattern's places replaced by the parts, without translation.
std::string with_parts(std::string_view pattern, std::initializer_list<std::string_view> parts);

// The compiled catalogue the program found, empty when there is none (then every text
// stays German).
std::string catalogue_path();

}  // namespace vordalix
