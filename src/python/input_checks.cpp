// SPDX-License-Identifier: MIT
#include "python/input_checks.h"

#include <string_view>

#include "import/measurement_file.h"
#include "parameters/parameter_form.h"
#include "python/file_errors.h"
#include "state/line_stream.h"
#include "state/number_text.h"
#include "state/quoted_input.h"

namespace py = pybind11;

namespace vordalix::python {

namespace {

// Raises ValueError with a text whose parts from a file may hold any bytes: they are shown
// as \xNN where they are no UTF-8.
[[noreturn]] void raise_value_error(const std::string& text)
{
    // Decoding by pointer and length keeps embedded NUL bytes, and a stray byte such as 0xE4 turns
    // into the four characters \xe4 instead of failing the decode.
    const py::object message = py::reinterpret_steal<py::object>(
        PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "backslashreplace"));
    if (!message)
        throw py::error_already_set();
    // The error has to be pending before the throw, because error_already_set picks up Python's
    // current exception when it is constructed.
    PyErr_SetObject(PyExc_ValueError, message.ptr());
    throw py::error_already_set();
}

// The header's channel count, when its text is one of 2, 3 or 4 (blanks around it allowed).
std::optional<int> channel_count_of(std::string_view text)
{
    // Only trailing blanks are cut here; leading ones go on to try_text_to_integer.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    Integer n = 0;
    // The range is tested only after a successful parse: "3 " gives 3, while "5" and "abc" both
    // give no count.
    if (!try_text_to_integer(text, n) || n < 2 || n > 4)
        return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

std::string file_path(const py::handle& path)
{
    // The converter hands back a new bytes reference, which reinterpret_steal takes over so that
    // it is released on return.
    PyObject* encoded = nullptr;
    if (PyUnicode_FSConverter(path.ptr(), &encoded) == 0)
        throw py::error_already_set();
    const py::bytes bytes = py::reinterpret_steal<py::bytes>(encoded);
    return std::string(bytes);
}

py::str shown_path(const std::string& path)
{
    PyObject* decoded = PyUnicode_DecodeFSDefaultAndSize(path.data(), static_cast<py::ssize_t>(path.size()));
    if (decoded == nullptr)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

int recording_channel_count(const std::string& path, std::optional<int> asked)
{
    // A bad argument is refused before the file is touched, so it is reported even when the path
    // does not exist.
    if (asked && (*asked < 2 || *asked > 4))
        throw py::value_error("channels must be 2, 3 or 4");
    std::optional<std::string> header;
    with_file_errors(path, [&] {
        // The lock is released inside the step, so unwinding takes it back before with_file_errors
        // catches an IoError and raises the Python exception. Nothing up to the closing brace may
        // touch Python objects.
        py::gil_scoped_release unlocked;
        LineStream lines = LineStream::open_file(path);
        header = header_line_text(lines, "CHANNELS =");
    });
    // The file is opened even when a count was asked for, so its errors and a contradicting header
    // still surface; only a file without the line falls back to asked or 2.
    if (!header)
        return asked.value_or(2);
    const std::optional<int> given = channel_count_of(*header);
    if (given && asked && *given != *asked)
        throw py::value_error("channels=" + std::to_string(*asked) + " differs from the file's header, which gives "
                              + std::to_string(*given) + " channels (CHANNELS = " + std::to_string(*given) + ")");
    if (!given && !asked)
        raise_value_error("the file's header line \"CHANNELS = " + quoted_input(*header)
                          + "\" gives no channel count of 2, 3 or 4; pass channels= to read it");
    // One of the two is set here, as the check above threw otherwise: an unusable header with
    // asked = 3 gives 3.
    return given ? *given : *asked;
}

void check_recording_channels(std::size_t recording_channels, const ParameterSet& parameters)
{
    const auto box = [&](Box b) { return parameters.boxes[static_cast<std::size_t>(b)]; };
    const Channels ticked{box(Box::CheckBox1), box(Box::CheckBox2), box(Box::CheckBox3), box(Box::CheckBox4)};
    // Without channels 1 and 2 the run refuses with the program's own message.
    if (!ticked.channel1 || !ticked.channel2)
        return;
    // Reached only with channels 1 and 2 ticked.
    const auto boxes = static_cast<std::size_t>(channel_block_count(ticked));
    if (recording_channels != boxes)
        throw py::value_error("the recording holds " + std::to_string(recording_channels)
                              + " channels, but the parameters' channel boxes (CheckBox1 .. CheckBox4) tick "
                              + std::to_string(boxes)
                              + ": its file would be split into other blocks; tick the boxes of its channels");
}

void check_samples_present(std::size_t samples_per_channel, const char* what)
{
    if (samples_per_channel == 0)
        throw py::value_error(std::string(what) + " hold no samples: at least one sample per channel is needed");
}

}  // namespace vordalix::python
