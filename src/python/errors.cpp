// SPDX-License-Identifier: MIT
// The module's exceptions: vordalix.Error carries the program's message;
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
    raise_system_file_error(errno_of_io_error_number(number), text, path);
}

void raise_system_file_error(int system_errno, const std::string& text, const std::string& path)
{
    // FileError picks the subclass of the errno, as OSError does for itself.
    const py::object error = py::reinterpret_borrow<py::object>(file_error_type)
                                 .attr("_for_errno")(
                                     system_errno == 0 ? py::object(py::none()) : py::object(py::int_(system_errno)),
                                     text, path.empty() ? py::object(py::none()) : py::object(py::str(path)));
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    throw py::error_already_set();
}

void bind_errors(py::module_& m)
{
    // Defined in Python, so that FileError can show the program's message alone, as Error
    // does, while it keeps errno and filename as an OSError.
    py::dict scope;
    scope["__name__"] = "vordalix";
    py::exec(R"(
class Error(Exception):
    """An error of the evaluation; str(error) is the program's message, the text
    vordalix-cli and the window show, in the messages' language at the call: German when
    LANGUAGE (else LC_ALL, LC_MESSAGES, LANG) begins with "de", else English."""


class FileError(Error, OSError):
    """A file that cannot be read or written (missing, not permitted, disk full): both a
    vordalix.Error and an OSError. str(error) is the program's message; errno is
    the system's error number where one fits, filename names the file."""

    def __str__(self):
        return self.strerror if self.strerror is not None else Exception.__str__(self)

    @classmethod
    def _for_errno(cls, number, text, path):
        """The FileError for the system's error number: for the numbers OSError has
        subclasses of (ENOENT: FileNotFoundError, EACCES: PermissionError, ...) one that is
        that subclass too, as Python's open raises it."""
        return _file_error_classes.get(number, cls)(number, text, path)


def _file_error_class(builtin):
    cls = type(builtin.__name__, (FileError, builtin), {"__module__": "vordalix", "__str__": FileError.__str__})
    cls.__doc__ = "A vordalix.FileError that is a " + builtin.__name__ + " too."
    return cls


import errno as _errno

_file_error_classes = {}
for _builtin, _numbers in (
    (FileNotFoundError, (_errno.ENOENT,)),
    (PermissionError, (_errno.EACCES, _errno.EPERM)),
    (IsADirectoryError, (_errno.EISDIR,)),
    (NotADirectoryError, (_errno.ENOTDIR,)),
    (FileExistsError, (_errno.EEXIST,)),
):
    _class = _file_error_class(_builtin)
    for _number in _numbers:
        _file_error_classes[_number] = _class
)",
             scope);
    // Kept for the life of the interpreter.
    error_type = py::object(scope["Error"]).release().ptr();
    file_error_type = py::object(scope["FileError"]).release().ptr();
    m.attr("Error") = scope["Error"];
    m.attr("FileError") = scope["FileError"];

    // Whatever the core raises becomes one of them; the file system's errors carry the
    // system's number in IoError.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const IoError& e) {
            try {
                raise_system_file_error(e.system_errno(), e.what(), {});
            } catch (py::error_already_set& raised) {
                raised.restore();
            }
        } catch (const AppError& e) {
            PyErr_SetString(error_type, e.what());
        } catch (const std::bad_alloc&) {
            PyErr_SetString(error_type, message_text::out_of_memory());
        }
    });
}

}  // namespace vordalix::python
