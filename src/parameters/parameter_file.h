// SPDX-License-Identifier: MIT
#pragma once
// The parameter file "default.val": the six boxes and eleven parameters of the first
// page, saved on request when the program ends and loaded by "&Parameter einlesen".
#include <string>
#include <string_view>

#include "parameters/parameter_file_format.h"
#include "parameters/parameter_form.h"
#include "parameters/parameter_load_facts.h"
#include "state/evaluation_state.h"

namespace vordalix {

// The one fixed place of the file: default.val in $XDG_CONFIG_HOME/vordalix/, or in
// ~/.config/vordalix/ when that variable is unset or empty.
std::string parameter_file_path();

// Writes the file (creating its folder when needed). The new file replaces the old
// one only once it is complete: a failure raises the numbered input/output error and
// leaves the old file as it was. A file it replaces is kept as path + ".bak" first
// (unless the new file is the same); a failed save puts the earlier backup back.
void standard_werte_speichern(const EvaluationState& s, const ParameterForm& form, const std::string& path);

// Loads the file into the boxes, fields, parameters and flags, then reruns the
// readiness check and sets matrix_groesse. A missing file shows the information
// "Die Datei "default.val" konnte nicht geladen werden!" (naming the file given when it
// is not the program's own) and changes nothing; a pipe or device is refused unread.
// Errors raise AppError: a value line that is no number, or a read that fails, refuses
// the file at that line and changes nothing (what its earlier lines applied is put back,
// the final two steps are skipped); a matrix size that cannot be computed fails after
// everything else is applied. With facts, what the file held is noted there for a
// message that names the cause of a failure.
void standard_werte_einlesen(EvaluationState& s, ParameterForm& form, const std::string& path,
                             ParameterLoadFacts* facts = nullptr);

// The same load from bytes already in memory.
void read_parameter_bytes(EvaluationState& s, ParameterForm& form, std::string_view bytes);

// The information shown when the file at path does not exist.
std::string file_missing_text(const std::string& path);

}  // namespace vordalix
