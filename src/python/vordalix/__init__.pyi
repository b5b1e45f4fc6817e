# SPDX-License-Identifier: MIT
# Type stubs of the module vordalix, so that editors complete its names.
import os
from typing import Any, Dict, Iterable, Literal, Optional, Union

import numpy as np
import numpy.typing as npt

_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_Samples = npt.ArrayLike

__version__: str

class Error(Exception):
    """An error of the evaluation; str(error) is the program's message in the messages' language."""

class FileError(Error, OSError):
    """A file that cannot be read or written; also an OSError, filename names the file."""

class Parameters:
    """The parameters of an evaluation, one attribute per key of the parameter file."""

    kx: Optional[int]
    ky: Optional[int]
    Tmess: Optional[float]
    dichte_min: Optional[float]
    dichte_max: Optional[float]
    dichte_schrittweite: Optional[float]
    zaehnezahl: Optional[int]
    bohrungsdurchmesser: Optional[float]
    fraeserdurchmesser: Optional[float]
    schnittgeschwindigkeit: Optional[float]
    zahnvorschub: Optional[float]
    CheckBox1: bool
    CheckBox2: bool
    CheckBox3: bool
    CheckBox4: bool
    CheckBox11: bool
    CheckBox12: bool
    def __init__(
        self,
        *,
        kx: Optional[int] = ...,
        ky: Optional[int] = ...,
        Tmess: Optional[float] = ...,
        dichte_min: Optional[float] = ...,
        dichte_max: Optional[float] = ...,
        dichte_schrittweite: Optional[float] = ...,
        zaehnezahl: Optional[int] = ...,
        bohrungsdurchmesser: Optional[float] = ...,
        fraeserdurchmesser: Optional[float] = ...,
        schnittgeschwindigkeit: Optional[float] = ...,
        zahnvorschub: Optional[float] = ...,
        CheckBox1: bool = ...,
        CheckBox2: bool = ...,
        CheckBox3: bool = ...,
        CheckBox4: bool = ...,
        CheckBox11: bool = ...,
        CheckBox12: bool = ...,
    ) -> None: ...
    def save(self, path: _Path) -> None:
        """Writes the parameter file byte for byte as the program saves it."""

class Recording:
    """A measurement file as the program reads it."""

    @property
    def channels(self) -> list[npt.NDArray[np.float32]]: ...
    @property
    def sampling_interval(self) -> float: ...
    @property
    def start_time(self) -> float: ...
    @property
    def path(self) -> str: ...

class Result:
    """The density matrix of an evaluation; [i, j] is class i of the first component, class j of the second.

    counts, percent, edges_1 and edges_2 are read-only arrays kept with the result (the same
    array on every access). Results pickle, compare with == (same classes, counts and figures)
    and add (a + b, sum(results)) when their classes are the same, else ValueError.
    """

    @property
    def counts(self) -> npt.NDArray[np.float32]: ...
    @property
    def percent(self) -> npt.NDArray[np.float32]: ...
    @property
    def edges_1(self) -> npt.NDArray[np.float64]:
        """The k + 1 class edges of the first component, as numpy.histogram2d gives them."""
    @property
    def edges_2(self) -> npt.NDArray[np.float64]:
        """The k + 1 class edges of the second component."""
    @property
    def recordings(self) -> int:
        """The recordings summed into the result (1 for one evaluation)."""
    @property
    def classes_1(self) -> npt.NDArray[np.float32]: ...
    @property
    def classes_2(self) -> npt.NDArray[np.float32]: ...
    @property
    def points_per_channel(self) -> int: ...
    @property
    def evaluated_points(self) -> int: ...
    @property
    def uncounted(self) -> int: ...
    def write(
        self, path: _Path, layout: Literal["mlg", "mmm", "mmo", "csv"], normalised: bool = False, record: bool = False
    ) -> None:
        """Writes the matrix in a layout of vordalix-cli, byte for byte; the text layouts with the
        decimal separator of the environment (LC_ALL, LC_NUMERIC, LANG) at the call; with
        record=True also <stem>.vordalix.json."""
    def record(self) -> Dict[str, Any]:
        """The record of the evaluation, as vordalix-cli --record writes it."""
    def __eq__(self, other: object) -> bool: ...
    def __add__(self, other: Union["Result", Literal[0]]) -> "Result": ...
    def __radd__(self, other: Literal[0]) -> "Result": ...
    def __getstate__(self) -> tuple[object, ...]: ...
    def __setstate__(self, state: tuple[object, ...]) -> None: ...

def load_parameters(path: _Path) -> Parameters:
    """Loads a parameter file as the program does."""

def read_measurement(path: _Path, channels: Optional[int] = None) -> Recording:
    """Reads a measurement file as the program reads it, in the channel blocks its header names."""

def evaluate(path_or_recording: Union[_Path, Recording], parameters: Parameters) -> Result:
    """Evaluates a measurement file, or a recording's first two channels (its channels as the boxes tick)."""

def evaluate_forces(
    fx: _Samples,
    fy: _Samples,
    parameters: Parameters,
    sampling_interval: float,
    start_time: float = 0.0,
) -> Result:
    """Evaluates two sample arrays standing for a file's first two channels, scaled by kx and ky to N."""

def evaluate_many(paths: Iterable[_Path], parameters: Parameters, workers: Optional[int] = None) -> list[Result]:
    """Evaluates the files on up to workers threads (None: the processors the process may use).

    The results come in the order of paths. When files fail, the error of the first of them in
    that order is raised once every file is done, with a note naming the file.
    """
