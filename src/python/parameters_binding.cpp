// SPDX-License-Identifier: MIT
// vordalix.Parameters and vordalix.load_parameters: a parameter file as the program
// loads and saves it, one attribute per key of the file.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "parameters/parameter_file_format.h"
#include "python/bindings.h"
#include "python/call_separator.h"
#include "python/pickled_parameters.h"
#include "python/file_errors.h"
#include "python/input_checks.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"

namespace py = pybind11;

namespace vordalix::python {

namespace {

// The attribute of a key: the key itself, a box's key less ".checked".
std::string attribute_name(const ParameterPair& pair)
{
    std::string name = pair.key;
    // Only the part before the first dot is kept: "CheckBox1.checked" has its dot at index 9,
    // which leaves "CheckBox1". A key without a dot stays whole.
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

// A key's item in the parameters: every key's item is a member of Parameters, the part
// of the state the pairs point into.
template <class T>
T& item(Parameters& p, T EvaluationState::*member)
{
    // The pairs point to members of EvaluationState, but a ParameterSet keeps only the Parameters
    // base, so the pointer is converted to one of the base. The cast compiles for every member of
    // the state; a pair naming a member outside Parameters would be undefined behaviour, with no
    // error to show it.
    return p.*static_cast<T Parameters::*>(member);
}
template <class T>
const T& item(const Parameters& p, T EvaluationState::*member)
{
    return p.*static_cast<T Parameters::*>(member);
}

// The enumerator's own value is the index, so boxes needs an entry for the highest Box used here.
std::size_t box_index(Box box) { return static_cast<std::size_t>(box); }

// Compares attribute names, not raw keys, so a box is found without its suffix. The result points
// at the table's own entry; nullptr means that no key has this name.
const ParameterPair* pair_named(const std::string& name)
{
    for (const ParameterPair& pair : parameter_pairs())
        if (attribute_name(pair) == name)
            return &pair;
    return nullptr;
}

// The file's value of a key: a bool for a box, an int or a float for a parameter, None
// for a parameter the file did not set.
py::object get_value(const ParameterSet& p, const ParameterPair& pair)
{
    switch (pair.kind) {
    case ParameterPair::Kind::box: return py::bool_(p.boxes[box_index(pair.box)]);
    case ParameterPair::Kind::integer:
        // The flag alone decides: after None was assigned the old number is still in the record,
        // yet the attribute reads None.
        if (!item(p.values, pair.ok))
            return py::none();
        return py::int_(item(p.values, pair.integer_value));
    case ParameterPair::Kind::real:
        if (!item(p.values, pair.ok))
            return py::none();
        // A 40-bit significand fits into the 53 bits of a double, so reading a value loses no
        // digits.
        return py::float_(static_cast<double>(item(p.values, pair.real_value).value()));
    }
    return py::none();
}

// Whether value is a number of the kind numbers.<abc> (Integral, Real) names, which numpy's
// scalars are too; True and False count as no number.
bool is_number(const py::handle& value, const char* abc)
{
    if (py::isinstance<py::bool_>(value))
        return false;
    return py::isinstance(value, py::module_::import("numbers").attr(abc));
}

// An integer key's value: any integer, however large, is held against the Integer range
// in Python's own arithmetic, so that every value outside it gets one message.
Integer integer_value(const std::string& name, const py::handle& value)
{
    if (!is_number(value, "Integral"))
        throw py::type_error(name + " must be an int or None");
    const auto index = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!index)
        throw py::error_already_set();
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
    if (v == -1 && overflow == 0 && PyErr_Occurred())
        throw py::error_already_set();
    if (overflow != 0 || v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max())
        throw py::value_error(name + " must lie between -2147483648 and 2147483647");
    return static_cast<Integer>(v);
}

// A real key's value rounded to a Real as the loader rounds the file's text; a number
// beyond a double (an int of 400 digits), not finite, or beyond the Real range gets one
// message.
Real real_value(const std::string& name, const py::handle& value)
{
    if (!is_number(value, "Real"))
        throw py::type_error(name + " must be a number or None");
    const std::string out_of_range = name + " must be a finite number (a Real holds magnitudes up to about 1.7014E38)";
    const double v = PyFloat_AsDouble(value.ptr());
    if (v == -1.0 && PyErr_Occurred()) {
        if (!PyErr_ExceptionMatches(PyExc_OverflowError))
            throw py::error_already_set();
        PyErr_Clear();
        throw py::value_error(out_of_range);
    }
    if (!std::isfinite(v))
        throw py::value_error(out_of_range);
    try {
        return Real::from(static_cast<Extended>(v));
    } catch (const AppError&) {
        throw py::value_error(out_of_range);  // rounds to 2^127 or more
    }
}

// Sets a key as the file would: a number is rounded to a Real as the loader rounds the
// file's text; None takes the parameter back (as if the file lacked its key). A refused
// value leaves the parameters as they were.
void set_value(ParameterSet& p, const ParameterPair& pair, const py::handle& value)
{
    const std::string name = attribute_name(pair);
    if (pair.kind == ParameterPair::Kind::box) {
        if (!py::isinstance<py::bool_>(value))
            throw py::type_error(name + " must be True or False");
        p.boxes[box_index(pair.box)] = value.cast<bool>();
        return;
    }
    if (value.is_none()) {
        item(p.values, pair.ok) = false;
    } else if (pair.kind == ParameterPair::Kind::integer) {
        item(p.values, pair.integer_value) = integer_value(name, value);
        item(p.values, pair.ok) = true;
    } else {
        item(p.values, pair.real_value) = real_value(name, value);
        item(p.values, pair.ok) = true;
    }
}

// Gives the text of a constructor call in the order of parameter_pairs(), with None for what is
// unset. The constructor accepts each of these values, so evaluating the text yields an equal set.
std::string repr(const ParameterSet& p)
{
    std::string text = "vordalix.Parameters(";
    bool first = true;
    for (const ParameterPair& pair : parameter_pairs()) {
        if (!first)
            text += ", ";
        first = false;
        text += attribute_name(pair) + "=" + py::repr(get_value(p, pair)).cast<std::string>();
    }
    return text + ")";
}

}  // namespace

ParameterSet load_parameter_set(const std::string& path)
{
    auto s = make_evaluation_state();
    MemoryParameterForm form;
    const char separator = separator_at_call();
    with_file_errors(path, [&] {
        py::gil_scoped_release unlocked;
        const HeldSeparator held(separator);
        standard_werte_einlesen(*s, form, path);
    });
    if (!form.messages.empty())
        // The loader's only message: the file does not exist ("Datei nicht gefunden").
        raise_file_error(2, form.messages.front().text, path);
    ParameterSet p;
    p.values = *s;
    for (const Box box :
         {Box::CheckBox1, Box::CheckBox2, Box::CheckBox3, Box::CheckBox4, Box::CheckBox11, Box::CheckBox12})
        p.boxes[box_index(box)] = form.checked(box);
    return p;
}

// The reverse of the box copying in load_parameter_set, for saving: the file's writer takes the
// boxes from a form and the numbers from a state.
MemoryParameterForm form_of(const ParameterSet& p)
{
    MemoryParameterForm form;
    for (const Box box :
         {Box::CheckBox1, Box::CheckBox2, Box::CheckBox3, Box::CheckBox4, Box::CheckBox11, Box::CheckBox12})
        form.set_checked(box, p.boxes[box_index(box)]);
    return form;
}

void bind_parameters(py::module_& m)
{
    py::class_<ParameterSet> cls(m, "Parameters", R"(The parameters of an evaluation, as a parameter file holds them.

One attribute per key of the file, under the file's own names:
  kx, ky                  gains of channel 1 and 2 (int)
  Tmess                   measuring duration in s ("Meßdauer")
  dichte_min, dichte_max  range of the density classes in N
  dichte_schrittweite     class width in N
  zaehnezahl              number of teeth (int)
  bohrungsdurchmesser     bore diameter in mm
  fraeserdurchmesser      cutter diameter in mm
  schnittgeschwindigkeit  cutting speed in m/min
  zahnvorschub            feed per tooth in mm
  CheckBox1 .. CheckBox4  channels 1 to 4 present in the measurement file (bool)
  CheckBox11, CheckBox12  up-milling ("Gegenlauf"), down-milling ("Gleichlauf") (bool)
A parameter the file did not set reads None. Numbers are rounded as the program rounds
the file's text (a 40-bit significand). Build from keywords, e.g.
Parameters(kx=1, ky=1, Tmess=0.5, ...); the boxes default to channels 1 and 2 and
up-milling, as in a freshly started program.)");
    cls.def(py::init([](const py::kwargs& keywords) {
                ParameterSet p;
                for (const auto& item : keywords) {
                    const std::string name = item.first.cast<std::string>();
                    const ParameterPair* pair = pair_named(name);
                    if (pair == nullptr)
                        throw py::type_error("Parameters() got an unexpected keyword argument '" + name + "'");
                    set_value(p, *pair, item.second);
                }
                return p;
            }),
            "Parameters from keywords named as the file's keys.");
    for (const ParameterPair& pair : parameter_pairs()) {
        const ParameterPair* const key = &pair;
        cls.def_property(
            attribute_name(pair).c_str(), [key](const ParameterSet& p) { return get_value(p, *key); },
            [key](ParameterSet& p, const py::object& value) { set_value(p, *key, value); });
    }
    cls.def(
        "save",
        [](const ParameterSet& p, const py::object& file) {
            const std::string path = file_path(file);
            auto s = make_evaluation_state();
            take_parameters(*s, p.values);
            const MemoryParameterForm form = form_of(p);
            with_file_errors(path, [&] { standard_werte_speichern(*s, form, path); });
        },
        py::arg("path"),
        "Writes the parameter file byte for byte as the program saves it; an existing file is "
        "replaced only once the new one is complete.");
    cls.def("__repr__", &repr);
    cls.def("__eq__", [](const ParameterSet& a, const ParameterSet& b) {
        for (const ParameterPair& pair : parameter_pairs())
            if (!get_value(a, pair).equal(get_value(b, pair)))
                return false;
        return true;
    });
    cls.def("__copy__", [](const ParameterSet& p) { return p; });
    cls.def(py::pickle([](const ParameterSet& p) { return parameter_set_state(p); },
                       [](const py::tuple& state) { return parameter_set_from(state); }));
    cls.def(
        "__deepcopy__", [](const ParameterSet& p, const py::dict&) { return p; }, py::arg("memo"));

    m.def(
        "load_parameters", [](const py::object& path) { return load_parameter_set(file_path(path)); }, py::arg("path"),
        "Loads a parameter file (\"default.val\" and the like) as the program does: same rounding, same "
        "messages. Raises vordalix.FileError when it is missing or unreadable, vordalix.Error when a value "
        "is no number.");
}

}  // namespace vordalix::python
