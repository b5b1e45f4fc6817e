# SPDX-License-Identifier: MIT
"""Vordalix from Python: the program's own exact evaluation of milling-force recordings.

A measurement file ("Meßdatei") or two sample arrays are rotated into the frame that turns
with the cutter and counted into the density matrix ("Dichtematrix"), exactly as the
window and vordalix-cli do, and the result comes back as numpy arrays.

    import vordalix
    p = vordalix.load_parameters("versuch1.val")
    result = vordalix.evaluate("versuch1.txt", p)
    result.counts, result.percent, result.classes_1, result.classes_2

A list of files evaluates on several threads with vordalix.evaluate_many; results pickle,
compare with == and add up (sum(results)) when their classes are the same.

Errors raise vordalix.Error with the program's message, German when the messages' language
is German, else English; a file that cannot be read or written raises vordalix.FileError,
which is also an OSError.
"""
import functools as _functools

from . import _vordalix
from ._vordalix import Error, FileError, Parameters, Recording, Result


def _by_name(function):
    """The extension's function as a function of this package, so that pickle (and with it
    multiprocessing and Dask) carries it by its name vordalix.<name>: a function of the
    extension itself cannot be pickled."""

    @_functools.wraps(function)
    def call(*args, **kwargs):
        return function(*args, **kwargs)

    call.__module__ = __name__
    call.__qualname__ = function.__name__
    return call


evaluate = _by_name(_vordalix.evaluate)
evaluate_forces = _by_name(_vordalix.evaluate_forces)
evaluate_many = _by_name(_vordalix.evaluate_many)
load_parameters = _by_name(_vordalix.load_parameters)
read_measurement = _by_name(_vordalix.read_measurement)
from ._vordalix import __version__

__all__ = [
    "__version__",
    "Error",
    "FileError",
    "Parameters",
    "Recording",
    "Result",
    "evaluate",
    "evaluate_forces",
    "evaluate_many",
    "load_parameters",
    "read_measurement",
]
