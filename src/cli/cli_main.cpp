// SPDX-License-Identifier: MIT
// vordalix-cli: the evaluation of measurement files from the command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/picture_hand_over.h"
#include "cli/standard_output.h"
#include "state/locale_separator.h"
#include "state/number_text.h"
#include "state/temp_files.h"

int main(int argc, char* argv[])
{
    vordalix::occupy_standard_descriptors();
    vordalix::remove_temp_files_on_signals();
    vordalix::ignore_file_size_signal();
    vordalix::set_decimal_separator(vordalix::decimal_separator_from_environment());
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> status = vordalix::hand_over_pictures(args, argv, std::cerr))
        return *status;
    vordalix::DescriptorBuffer output(STDOUT_FILENO);
    std::ostream out(&output);
    std::ostream& err = std::cerr;
    int status = vordalix::run_cli(args, out, err, ::isatty(STDERR_FILENO) == 1);
    // A result that did not reach standard output is a failure, as with the standard tools.
    out.flush();
    if (output.failure() != 0) {
        err << "vordalix-cli: " << vordalix::standard_output_failure_text(output.failure()) << "\n";
        if (status == 0)
            status = 1;
    }
    return status;
}
