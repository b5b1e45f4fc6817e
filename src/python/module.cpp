// SPDX-License-Identifier: MIT
// The extension module vordalix._vordalix; the package vordalix re-exports its names.
#include <pybind11/pybind11.h>

#include "python/bindings.h"
#include "state/program_identity.h"

PYBIND11_MODULE(_vordalix, m)
{
    m.doc() = "The exact evaluation of Vordalix (force samples rotated into the cutter's frame and counted "
              "into the density matrix, \"Dichte\") for numpy.";
    m.attr("__version__") = vordalix::program_version();
    vordalix::python::bind_errors(m);
    vordalix::python::bind_parameters(m);
    vordalix::python::bind_evaluation(m);
}
