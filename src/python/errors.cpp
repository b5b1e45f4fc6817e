// SPDX-License-Identifier: MIT
// The module's exceptions: vordalix.Error carries the program's German message;
// vordalix.FileError, for the file system's errors, is both an Error and an OSError.
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <cerrno>
#include <new>

#include "platform/message_texts.h"
#include "python/bindings.h"
#include "state/app_error.h"

namespace py = pybind11;

namespace vordalix::python {

namespace {

// The exception types, created once when the module is imported (and kept for the life
// of the interpreter).
PyObject* error_type = nullptr;
PyObject* file_error_type = nullptr;

}  // namespace

void raise_error(const std::string& text)
{
    PyErr_SetString(error_type, text.c_str());
    throw py::error_already_set();
}

void raise_file_error(int number, const std::string& text, const std::string& path)
{
    // The program's numbered errors as the system's error numbers (0: none fits).
    int system_number = 0;
    switch (number) {
    case 2: system_number = ENOENT; break;
    case 3: system_number = EINVAL; break;
    case 4: system_number = EMFILE; break;
    case 5: system_number = EACCES; break;
    case 101: system_number = ENOSPC; break;
    default: break;
    }
    const py::object error = py::reinterpret_borrow<py::object>(file_error_type)(
        system_number == 0 ? py::object(py::none()) : py::object(py::int_(system_number)), text,
        path.empty() ? py::object(py::none()) : py::object(py::str(path)));
    PyErr_SetObject(file_error_type, error.ptr());
    throw py::error_already_set();
}

void bind_errors(py::module_& m)
{
    // Defined in Python, so that FileError can show the German message alone, as Error
    // does, while it keeps errno and filename as an OSError.
    py::dict scope;
    scope["__name__"] = "vordalix";
    py::exec(R"(
class Error(Exception):
    """An error of the evaluation; str(error) is the program's German message, the text
    vordalix-cli and the window show."""


class FileError(Error, OSError):
    """A file that cannot be read or written (missing, not permitted, disk full): both a
    vordalix.Error and an OSError. str(error) is the program's German message; errno is
    the system's error number where one fits, filename names the file."""

    def __str__(self):
        return self.strerror if self.strerror is not None else Exception.__str__(self)
)",
             scope);
    // Kept for the life of the interpreter.
    error_type = py::object(scope["Error"]).release().ptr();
    file_error_type = py::object(scope["FileError"]).release().ptr();
    m.attr("Error") = scope["Error"];
    m.attr("FileError") = scope["FileError"];

    // Whatever the core raises becomes one of them; the file system's errors carry their
    // number in IoError.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const IoError& e) {
            try {
                raise_file_error(e.number(), e.what(), {});
            } catch (py::error_already_set& raised) {
                raised.restore();
            }
        } catch (const AppError& e) {
            PyErr_SetString(error_type, e.what());
        } catch (const std::bad_alloc&) {
            PyErr_SetString(error_type, message_text::out_of_memory);
        }
    });
}

}  // namespace vordalix::python
