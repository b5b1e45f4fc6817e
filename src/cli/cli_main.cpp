// vordalix-cli: the evaluation of measurement files from the command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "state/locale_separator.h"
#include "state/number_text.h"
#include "state/temp_files.h"

int main(int argc, char* argv[])
{
    vordalix::remove_temp_files_on_signals();
    vordalix::set_decimal_separator(vordalix::decimal_separator_from_environment());
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vordalix::run_cli(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
