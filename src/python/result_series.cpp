// SPDX-License-Identifier: MIT
// Results for numpy users and for series of recordings: read-only arrays kept with the
// result, the class edges as numpy.histogram2d gives them, equality, the sum of results
// of the same classes, pickling (so that multiprocessing and a Dask cluster carry
// results), and evaluate_many, the files of a list on several threads.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "python/call_separator.h"

#include "python/input_checks.h"
#include "python/pickled_parameters.h"
#include "python/result.h"
#include "run/summed_counts.h"
#include "state/processors.h"

namespace py = pybind11;

namespace vordalix::python {

namespace {

using FloatArray = py::array_t<float, py::array::c_style>;
using DoubleArray = py::array_t<double, py::array::c_style>;

// The version of a pickled result's state, so that a later layout can still read it.
constexpr int pickle_version = 1;

// The array as a read-only view of a read-only array that nothing else refers to: numpy
// lets no one make the view writeable again (setflags(write=True) is refused), which it
// would allow on an array that owns its data.
py::object read_only(py::array a)
{
    a.attr("setflags")(py::arg("write") = false);
    py::object view = a.attr("view")();
    view.attr("setflags")(py::arg("write") = false);
    return view;
}

// A matrix as a (k, k) array of its k classes: [a, b] is class a of the first component
// and class b of the second, both rising, i.e. cell (a + 2, n − b) of the matrix.
py::object cells(const Result& r, const DensityMatrix& m)
{
    const Integer n = r.extent.size;
    const Integer k = r.extent.classes;
    FloatArray a({k, k});
    auto out = a.mutable_unchecked<2>();
    for (Integer i = 0; i < k; ++i)
        for (Integer j = 0; j < k; ++j)
            out(i, j) = m(i + 2, n - j);
    return read_only(a);
}

// The k + 1 edges of an axis whose class values rise: a class with the value v takes a
// component p when v − h < p ≤ v + h, h half the class width as the counting forms it;
// edge i is v_i − h and the last v_(k−1) + h, each rounded to float64.
py::object edges(const Result& r, bool first)
{
    const EvaluationState& s = *r.state;
    const Integer n = r.extent.size;
    const Integer k = r.extent.classes;
    const Extended h = Real::from(s.dichte_schrittweite.value() * 0.5L).value();
    const auto value = [&](Integer i) -> Extended {
        return first ? s.dichte_matrix(i + 2, 1) : s.dichte_matrix(1, n - i);
    };
    DoubleArray a(k == 0 ? 0 : k + 1);
    double* out = a.mutable_data();
    for (Integer i = 0; i < k; ++i)
        out[i] = static_cast<double>(value(i) - h);
    if (k > 0)
        out[k] = static_cast<double>(value(k - 1) + h);
    return read_only(a);
}

// The array kept with the result, made at the first access.
template <class Make>
py::object kept(py::object& slot, Make make)
{
    if (!slot)
        slot = make();
    return slot;
}

SummedCounts counts_of_result(const Result& r)
{
    SummedCounts sum = counts_of(*r.state);
    sum.points_per_channel = r.points_per_channel;
    sum.evaluated_pairs = r.evaluated_points;
    sum.recordings = r.recordings;
    return sum;
}

// The result that holds the sum, with the parameters (and so the classes) given.
Result result_of(const Parameters& parameters, const SummedCounts& sum)
{
    if (!fits_a_state(sum))
        throw py::value_error("the sum holds more than 16777216 pairs in a cell or more than 2147483647 pairs or "
                              "samples, which a result cannot hold exactly");
    Result r;
    r.state = make_evaluation_state();
    put_counts(*r.state, parameters, sum);
    r.points_per_channel = static_cast<Integer>(sum.points_per_channel);
    r.evaluated_points = static_cast<Integer>(sum.evaluated_pairs);
    r.extent = matrix_extent(r.state->matrix_groesse);
    r.recordings = static_cast<Integer>(sum.recordings);
    return r;
}

Result sum_of(const Result& a, const Result& b)
{
    SummedCounts sum = counts_of_result(a);
    const SummedCounts other = counts_of_result(b);
    if (!same_classes(sum, other))
        throw py::value_error("results of different classes cannot be added (" + std::to_string(a.extent.classes)
                              + " and " + std::to_string(b.extent.classes) + " classes, or other class values)");
    add_counts(sum, other);
    return result_of(*a.state, sum);
}

template <class T>
py::bytes bytes_of(const std::vector<T>& values)
{
    return py::bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

template <class T>
std::vector<T> values_of(const py::bytes& bytes)
{
    const std::string text = bytes;
    if (text.size() % sizeof(T) != 0)
        throw py::value_error("not the state of a pickled vordalix.Result");
    std::vector<T> values(text.size() / sizeof(T));
    std::memcpy(values.data(), text.data(), text.size());
    return values;
}

py::tuple pickled(const Result& r)
{
    const SummedCounts sum = counts_of_result(r);
    return py::make_tuple(pickle_version, parameters_state(*r.state), sum.matrix_groesse, bytes_of(sum.classes_1),
                          bytes_of(sum.classes_2), bytes_of(sum.cells), sum.points_per_channel, sum.evaluated_pairs,
                          sum.uncounted_pairs, sum.recordings);
}

Result unpickled(const py::tuple& t)
{
    if (t.size() != 10 || t[0].cast<int>() != pickle_version)
        throw py::value_error("not the state of a pickled vordalix.Result of this version");
    SummedCounts sum;
    sum.matrix_groesse = t[2].cast<Integer>();
    sum.classes_1 = values_of<Single>(t[3].cast<py::bytes>());
    sum.classes_2 = values_of<Single>(t[4].cast<py::bytes>());
    sum.cells = values_of<std::int64_t>(t[5].cast<py::bytes>());
    sum.points_per_channel = t[6].cast<std::int64_t>();
    sum.evaluated_pairs = t[7].cast<std::int64_t>();
    sum.uncounted_pairs = t[8].cast<std::int64_t>();
    sum.recordings = t[9].cast<std::int64_t>();
    const auto k = static_cast<std::size_t>(matrix_extent(sum.matrix_groesse).classes);
    if (sum.classes_1.size() != k || sum.classes_2.size() != k || sum.cells.size() != k * k)
        throw py::value_error("not the state of a pickled vordalix.Result");
    const Parameters parameters = parameters_from(t[1].cast<py::tuple>());
    try {
        return result_of(parameters, sum);
    } catch (const std::invalid_argument&) {
        throw py::value_error("not the state of a pickled vordalix.Result: its counts do not fit its parameters");
    }
}

// The files on up to workers threads without the interpreter's lock, each on a state of
// its own; the results in input order once all are done, the first failure in input
// order raised with a note naming its file.
py::list evaluate_many(const py::object& paths, const ParameterSet& parameters, std::optional<int> workers)
{
    // One path is no list of paths: a str would be taken character by character.
    if (py::isinstance<py::str>(paths) || py::isinstance<py::bytes>(paths) || py::hasattr(paths, "__fspath__"))
        throw py::type_error("paths must be a list (or another iterable) of paths, not one path");
    std::vector<std::string> files;
    for (const py::handle path : py::iter(paths))
        files.push_back(file_path(path));
    if (workers && *workers < 1)
        throw py::value_error("workers must be at least 1, not " + std::to_string(*workers));
    const std::size_t threads = std::min<std::size_t>(
        workers ? static_cast<std::size_t>(*workers) : available_processors(), files.size());
    const char separator = separator_at_call();
    std::vector<UnlockedRun> runs(files.size());
    std::vector<std::exception_ptr> failures(files.size());
    {
        py::gil_scoped_release unlocked;
        std::atomic<std::size_t> next{0};
        std::vector<std::jthread> pool;
        for (std::size_t w = 0; w < threads; ++w)
            pool.emplace_back([&] {
                for (std::size_t k = next++; k < files.size(); k = next++) {
                    try {
                        RunInputs inputs;
                        inputs.file_name = files[k];
                        runs[k] = run_unlocked(parameters, inputs, separator);
                    } catch (...) {
                        failures[k] = std::current_exception();
                    }
                }
            });
    }
    py::list results;
    for (std::size_t k = 0; k < files.size(); ++k) {
        try {
            if (failures[k])
                std::rethrow_exception(failures[k]);
            results.append(finish_run(std::move(runs[k]), files[k]));
        } catch (py::error_already_set& e) {
            e.value().attr("add_note")(py::str("vordalix.evaluate_many: ") + shown_path(files[k]));
            throw;
        }
    }
    return results;
}

}  // namespace

void bind_result_series(py::module_& m, py::class_<Result>& cls)
{
    cls.def_property_readonly(
           "counts", [](Result& r) { return kept(r.counts, [&] { return cells(r, r.state->dichte_matrix); }); })
        .def_property_readonly(
            "percent",
            [](Result& r) { return kept(r.percent, [&] { return cells(r, r.state->dichte_matrix_normiert); }); })
        .def_property_readonly("edges_1", [](Result& r) { return kept(r.edges_1, [&] { return edges(r, true); }); })
        .def_property_readonly("edges_2", [](Result& r) { return kept(r.edges_2, [&] { return edges(r, false); }); })
        .def_readonly("recordings", &Result::recordings)
        .def("__eq__",
             [](const Result& a, const py::object& b) -> py::object {
                 if (!py::isinstance<Result>(b))
                     return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                 return py::bool_(counts_of_result(a) == counts_of_result(b.cast<const Result&>()));
             })
        .def("__add__",
             [](const Result& a, const py::object& b) -> py::object {
                 if (py::isinstance<Result>(b))
                     return py::cast(sum_of(a, b.cast<const Result&>()));
                 // sum() starts from 0.
                 if (py::isinstance<py::int_>(b) && b.cast<long long>() == 0)
                     return py::cast(a);
                 return py::reinterpret_borrow<py::object>(Py_NotImplemented);
             })
        .def("__radd__",
             [](const Result& a, const py::object& b) -> py::object {
                 if (py::isinstance<py::int_>(b) && b.cast<long long>() == 0)
                     return py::cast(a);
                 return py::reinterpret_borrow<py::object>(Py_NotImplemented);
             })
        .def(py::pickle([](const Result& r) { return pickled(r); }, [](const py::tuple& t) { return unpickled(t); }));

    m.def("evaluate_many", &evaluate_many, py::arg("paths"), py::arg("parameters"), py::arg("workers") = py::none(),
          "Evaluates every measurement file of paths with the parameters, as evaluate does, on up to workers threads "
          "(None: as many as the process may use) without the interpreter's lock. Returns the results in the order "
          "of paths. When files fail, the error of the first of them in that order is raised once every file is "
          "done, with a note naming the file.");
}

}  // namespace vordalix::python
