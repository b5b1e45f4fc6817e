// SPDX-License-Identifier: MIT
#pragma once
// The one rule for the names of everything written for a measurement (tables, figures,
// pictures, the metafile, the names the save dialogs propose): the measurement file's
// path without its extension, to which each output adds its own.
#include <string>

namespace vordalix {

// The measurement file's path without its extension (datei_stamm). A file name that ends
// in "." and three characters loses those four ("C:\daten\probe.txt" gives
// "C:\daten\probe", "a.x.y" gives "a"); any other file name loses the part from its last
// dot ("probe.text" gives "probe"), a name without one stays whole ("sub/abc"). Only the
// file name counts, never a folder's ("dir.x/probe" stays), and leading dots are no
// extension (".hidden" stays). Characters are UTF-8 characters, not bytes.
std::string make_file_stem(const std::string& file_name);

}  // namespace vordalix
