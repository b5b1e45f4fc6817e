// SPDX-License-Identifier: MIT
#include "python/pickled_parameters.h"

#include <pybind11/stl.h>

#include <vector>

namespace py = pybind11;

namespace vordalix::python {

namespace {

// Turns parameters into nested tuples of plain Python values and back, for pickling.
// parameter_set_state puts this number in front of the tuple from parameters_state and the boxes,
// and parameter_set_from compares it before handing the inner tuple to parameters_from. The inner
// tuple carries no number of its own. Values are known by position alone, so writer and reader
// must change together, and a new layout of the set needs a new number here.
constexpr int pickle_version = 1;

}  // namespace

py::tuple parameters_state(const Parameters& p)
{
    // Each real passes through a Python float, whose 53-bit significand holds a 40-bit one without
    // loss.
    return py::make_tuple(p.kx, p.ky, p.Tmess.value(), p.dichte_min.value(), p.dichte_max.value(),
                          p.dichte_schrittweite.value(), p.zaehnezahl, p.bohrungsdurchmesser.value(),
                          p.fraeserdurchmesser.value(), p.schnittgeschwindigkeit.value(), p.zahnvorschub.value(),
                          py::make_tuple(p.dichte_min_ok, p.dichte_max_ok, p.dichte_schrittweite_ok, p.kx_ok, p.ky_ok,
                                         p.zaehnezahl_ok, p.bohrungsdurchmesser_ok, p.fraeserdurchmesser_ok,
                                         p.schnittgeschwindigkeit_ok, p.zahnvorschub_ok, p.Tmess_ok, p.parameter_ok));
}

Parameters parameters_from(const py::tuple& t)
{
    // Eleven values and the nested tuple of flags make twelve items; the check comes before any
    // indexing.
    if (t.size() != 12)
        throw py::value_error("not the state of a pickled vordalix.Result");
    const auto real = [&](std::size_t k) { return Real::from(static_cast<Extended>(t[k].cast<double>())); };
    Parameters p;
    p.kx = t[0].cast<Integer>();
    p.ky = t[1].cast<Integer>();
    p.Tmess = real(2);
    p.dichte_min = real(3);
    p.dichte_max = real(4);
    p.dichte_schrittweite = real(5);
    p.zaehnezahl = t[6].cast<Integer>();
    p.bohrungsdurchmesser = real(7);
    p.fraeserdurchmesser = real(8);
    p.schnittgeschwindigkeit = real(9);
    p.zahnvorschub = real(10);
    const auto flags = t[11].cast<std::vector<bool>>();
    // The loop below indexes fields by the number of flags, so a longer tuple would run past the
    // array.
    if (flags.size() != 12)
        throw py::value_error("not the state of a pickled vordalix.Result");
    // Must list the flags in the order parameters_state writes them, which is not the order of the
    // values: kx is value 0, but kx_ok is flag 3.
    bool* const fields[] = {&p.dichte_min_ok,
                            &p.dichte_max_ok,
                            &p.dichte_schrittweite_ok,
                            &p.kx_ok,
                            &p.ky_ok,
                            &p.zaehnezahl_ok,
                            &p.bohrungsdurchmesser_ok,
                            &p.fraeserdurchmesser_ok,
                            &p.schnittgeschwindigkeit_ok,
                            &p.zahnvorschub_ok,
                            &p.Tmess_ok,
                            &p.parameter_ok};
    for (std::size_t k = 0; k < flags.size(); ++k)
        *fields[k] = flags[k];
    return p;
}

py::tuple parameter_set_state(const ParameterSet& p)
{
    return py::make_tuple(pickle_version, parameters_state(p.values),
                          py::make_tuple(p.boxes[0], p.boxes[1], p.boxes[2], p.boxes[3], p.boxes[4], p.boxes[5]));
}

ParameterSet parameter_set_from(const py::tuple& state)
{
    // The size is tested first, so that state[0] exists when it is read.
    if (state.size() != 3 || state[0].cast<int>() != pickle_version)
        throw py::value_error("not the state of a pickled vordalix.Parameters of this version");
    ParameterSet p;
    p.values = parameters_from(state[1].cast<py::tuple>());
    const auto boxes = state[2].cast<std::vector<bool>>();
    // The count must match exactly, since the loop writes one element of p.boxes per entry read.
    if (boxes.size() != p.boxes.size())
        throw py::value_error("not the state of a pickled vordalix.Parameters");
    for (std::size_t k = 0; k < boxes.size(); ++k)
        p.boxes[k] = boxes[k];
    return p;
}

}  // namespace vordalix::python
