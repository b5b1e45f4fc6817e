// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader learns of the window's editable lists and of its tab strip. Qt
// names an editable list by the text it holds ("8", "20") and the tab strip by its current
// tab, and it reports the current tab as focused although the strip never takes the
// focus, even while the tab is disabled. Here a list with an accessible name (its label's
// text) is named by it and tells its text as its value; a strip with an accessible name
// is named by it; without one both keep Qt's names. A tab reports the focus only while
// the strip has it.

#include "state/translation.h"

namespace vordalix {

// The name a screen reader gives the main window's tab strip.
inline constexpr const char* tab_strip_name = gettext_noop("Seiten");

// Installs the interfaces above for every list and tab strip whose interface is made from
// now on; once is enough, a second call does nothing.
void install_accessible_controls();

}  // namespace vordalix
