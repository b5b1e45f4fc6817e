// SPDX-License-Identifier: MIT
#pragma once
// "vordalix-cli reproduce RECORD.json [MESSDATEI]": evaluates a run's record again and
// tells for every output it names whether the new one has the same bytes.
#include <ostream>
#include <string>
#include <vector>

namespace vordalix {

// args are the words after "reproduce". The input is MESSDATEI when given, otherwise the
// file of the recorded name beside the record (its last part only, never a link); its
// SHA-256 must be the recorded one. The evaluation runs again with the recorded
// parameters, options, decimal separator and time, on a copy of the checked input in a
// new temporary folder, which is removed afterwards. Prints one line per recorded
// output to out. Returns 0 when every output is identical, 1 when one differs or is
// missing or the record or input is refused (with the message on err), 2 on a usage
// error.
int reproduce_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vordalix
