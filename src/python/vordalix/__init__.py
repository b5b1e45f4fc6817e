# SPDX-License-Identifier: MIT
"""Vordalix from Python: the program's own exact evaluation of milling-force recordings.

A measurement file ("Meßdatei") or two sample arrays are rotated into the frame that turns
with the cutter and counted into the density matrix ("Dichtematrix"), exactly as the
window and vordalix-cli do, and the result comes back as numpy arrays.

    import vordalix
    p = vordalix.load_parameters("versuch1.val")
    result = vordalix.evaluate("versuch1.txt", p)
    result.counts, result.percent, result.classes_1, result.classes_2

Errors raise vordalix.Error with the program's German message; a file that cannot be read
or written raises vordalix.FileError, which is also an OSError.
"""
from ._vordalix import (
    Error,
    FileError,
    Parameters,
    Recording,
    Result,
    evaluate,
    evaluate_forces,
    load_parameters,
    read_measurement,
)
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
    "load_parameters",
    "read_measurement",
]
