// SPDX-License-Identifier: MIT
// The extension module vordalix._vordalix; the package vordalix re-exports its names.
#include <pybind11/pybind11.h>

#include "python/bindings.h"
#include "state/locale_separator.h"
#include "state/number_text.h"
#include "state/program_identity.h"

PYBIND11_MODULE(_vordalix, m)
{
    m.doc() = "The exact evaluation of Vordalix (force samples rotated into the cutter's frame and counted "
              "into the density matrix, \"Dichte\") for numpy.";
    // Numbers in files are read and written with the decimal separator of the user's
    // language, as vordalix-cli does.
    vordalix::set_decimal_separator(vordalix::decimal_separator_from_environment());
    m.attr("__version__") = vordalix::program_version();
    vordalix::python::bind_errors(m);
    vordalix::python::bind_parameters(m);
    vordalix::python::bind_evaluation(m);
}
