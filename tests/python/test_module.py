# SPDX-License-Identifier: MIT
# The Python module against the program: the samples' results byte for byte as
# vordalix-cli writes them, the arrays against the CSV table, sample arrays against
# their file, parameter files saved and loaded, threads, and every refusal.
import copy
import csv
import errno
import io
import math
import tracemalloc
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import vordalix
from conftest import SAMPLE_NAMES, SAMPLES, TEST_DATA, run_cli


def parameters_of(name):
    return vordalix.load_parameters(SAMPLES / f"{name}.val")


def channel_count(p):
    return 2 + p.CheckBox3 + p.CheckBox4


# --- the command line's files ------------------------------------------------------------


@pytest.mark.parametrize("name", SAMPLE_NAMES)
@pytest.mark.parametrize(
    "layout, normalised",
    [("mlg", False), ("mmm", False), ("mmo", False), ("csv", False), ("mlg", True), ("mmm", True), ("mmo", True)],
)
def test_write_gives_the_bytes_of_the_command_line(name, layout, normalised, cli_files, tmp_path):
    result = vordalix.evaluate(str(SAMPLES / f"{name}.txt"), parameters_of(name))
    out = tmp_path / f"out.{layout}"
    result.write(str(out), layout, normalised=normalised)
    assert out.read_bytes() == cli_files(name, normalised)[layout]


@pytest.mark.parametrize("name", SAMPLE_NAMES)
def test_arrays_hold_the_cells_of_the_csv_table(name, cli_files):
    result = vordalix.evaluate(SAMPLES / f"{name}.txt", parameters_of(name))
    rows = list(csv.reader(io.StringIO(cli_files(name, False)["csv"].decode())))[1:]
    k = len(result.classes_1)
    assert result.counts.shape == result.percent.shape == (k, k) and len(rows) == k * k
    for arr in (result.counts, result.percent, result.classes_1, result.classes_2):
        assert arr.dtype == np.float32
    # Row r of the table is class r // k of the first component, r % k of the second.
    for r, (c1, c2, count, percent) in enumerate(rows):
        i, j = divmod(r, k)
        assert (result.classes_1[i], result.classes_2[j]) == (np.float32(c1), np.float32(c2))
        assert result.counts[i, j] == np.float32(count)
        assert result.percent[i, j] == np.float32(percent)
    assert np.all(np.diff(result.classes_1) > 0) and np.all(np.diff(result.classes_2) > 0)


@pytest.mark.parametrize("name", SAMPLE_NAMES)
def test_counts_and_uncounted_pairs_add_up_to_the_evaluated_pairs(name):
    result = vordalix.evaluate(SAMPLES / f"{name}.txt", parameters_of(name))
    done = run_cli("--params", SAMPLES / f"{name}.val", SAMPLES / f"{name}.txt")
    # "<file>: N Punkte pro Kanal, M ausgewertet (P %)"
    words = done.stdout.split(": ", 1)[1].split()
    assert (result.points_per_channel, result.evaluated_points) == (int(words[0]), int(words[4]))
    assert result.uncounted >= 0
    assert int(result.counts.sum()) + result.uncounted == result.evaluated_points


# --- sample arrays against their file ---------------------------------------------------------


def same_result(a, b):
    for name in ("counts", "percent", "classes_1", "classes_2"):
        np.testing.assert_array_equal(getattr(a, name), getattr(b, name), err_msg=name)
    assert (a.evaluated_points, a.uncounted) == (b.evaluated_points, b.uncounted)


@pytest.mark.parametrize("name", SAMPLE_NAMES)
@pytest.mark.parametrize(
    "as_given",
    [
        pytest.param(lambda a: a, id="float32"),
        pytest.param(lambda a: a.astype(np.float64), id="float64"),
        pytest.param(lambda a: np.repeat(a, 2)[::2], id="strided"),
        pytest.param(lambda a: a.tolist(), id="list"),
    ],
)
def test_evaluate_forces_on_a_recordings_channels_is_evaluate_of_its_file(name, as_given):
    p = parameters_of(name)
    recording = vordalix.read_measurement(SAMPLES / f"{name}.txt", channels=channel_count(p))
    assert len(recording.channels) == channel_count(p)
    fx, fy = recording.channels[0], recording.channels[1]
    from_file = vordalix.evaluate(str(SAMPLES / f"{name}.txt"), p)
    from_arrays = vordalix.evaluate_forces(as_given(fx), as_given(fy), p, recording.sampling_interval, recording.start_time)
    same_result(from_arrays, from_file)
    assert from_arrays.points_per_channel == from_file.points_per_channel == len(fx)
    same_result(vordalix.evaluate(recording, p), from_file)


def test_recording_holds_the_header_and_the_channel_blocks():
    recording = vordalix.read_measurement(SAMPLES / "versuch1.txt")
    assert recording.sampling_interval == 0.0004
    assert math.isclose(recording.start_time, 1.2, rel_tol=1e-12)
    assert recording.path == str(SAMPLES / "versuch1.txt")
    fx, fy = recording.channels
    assert fx.dtype == np.float32 and fx.shape == fy.shape
    # The file's values, first channel 1, then channel 2.
    text = (SAMPLES / "versuch1.txt").read_text().splitlines()
    values = [np.float32(line[:-1].replace(",", ".")) for line in text[text.index("DATAVAL") + 1 :] if len(line) > 1]
    np.testing.assert_array_equal(np.concatenate([fx, fy]), np.array(values[: 2 * len(fx)], dtype=np.float32))


def test_contiguous_float32_samples_are_not_copied():
    p = parameters_of("versuch1")
    p.Tmess = 0.01
    n = 1 << 20  # 4 MB of float32 per channel
    fx = np.linspace(-0.2, 0.2, n, dtype=np.float32)
    fy = np.linspace(0.2, -0.2, n, dtype=np.float32)

    def peak_of(call):
        tracemalloc.start()
        try:
            call()
            return tracemalloc.get_traced_memory()[1]
        finally:
            tracemalloc.stop()

    in_place = peak_of(lambda: vordalix.evaluate_forces(fx, fy, p, 0.0004))
    converted = peak_of(lambda: vordalix.evaluate_forces(fx.astype(np.float64), fy, p, 0.0004))
    assert in_place < n  # not a copy of a channel (4n bytes)
    assert converted >= 4 * n  # the measurement does see a converted copy


# --- parameter files ---------------------------------------------------------------------------

KEYWORDS = dict(
    kx=20, ky=-3, Tmess=0.5, dichte_min=-5.0, dichte_max=5.0, dichte_schrittweite=0.5, zaehnezahl=4,
    bohrungsdurchmesser=20.0, fraeserdurchmesser=10.0, schnittgeschwindigkeit=100.0, zahnvorschub=0.1,
    CheckBox1=True, CheckBox2=True, CheckBox3=True, CheckBox4=False, CheckBox11=False, CheckBox12=True,
)


@pytest.mark.parametrize("name", SAMPLE_NAMES + ["cli/parameter"])
def test_saved_parameters_are_the_programs_file(name, tmp_path):
    source = (TEST_DATA / f"{name}.val") if "/" in name else (SAMPLES / f"{name}.val")
    expected = tmp_path / "cli.val"
    done = run_cli("params", source, "--save", expected)
    assert done.returncode == 0, done.stderr
    saved = tmp_path / "module.val"
    vordalix.load_parameters(str(source)).save(str(saved))
    assert saved.read_bytes() == expected.read_bytes()
    # Loading the saved file gives the same parameters; built from keywords, they save alike.
    loaded = vordalix.load_parameters(str(saved))
    assert loaded == vordalix.load_parameters(str(source))
    rebuilt = tmp_path / "rebuilt.val"
    vordalix.Parameters(**{key: getattr(loaded, key) for key in KEYWORDS}).save(str(rebuilt))
    assert rebuilt.read_bytes() == expected.read_bytes()


def test_parameters_from_keywords_round_as_the_file_does(tmp_path):
    p = vordalix.Parameters(**KEYWORDS)
    # A Real holds 40 significant bits: 0.1 is stored as the program stores it.
    assert p.zahnvorschub == 0.10000000000002274 and p.kx == 20 and p.CheckBox12 is True
    p.save(str(tmp_path / "p.val"))
    loaded = vordalix.load_parameters(str(tmp_path / "p.val"))
    assert loaded == p and copy.copy(p) == p
    assert "zahnvorschub\r\n 1.00000000000023E-0001\r\n" in (tmp_path / "p.val").read_bytes().decode()
    unset = vordalix.Parameters()
    assert unset.Tmess is None and unset.CheckBox1 is True and unset.CheckBox11 is True
    p.Tmess = None
    assert p.Tmess is None and p != loaded


# --- threads ----------------------------------------------------------------------------------


def test_threads_give_the_results_of_one_thread():
    p = parameters_of("versuch1")
    files = [str(SAMPLES / "versuch1.txt")] * 8
    alone = vordalix.evaluate(files[0], p)
    with ThreadPoolExecutor(max_workers=4) as pool:
        for result in pool.map(lambda f: vordalix.evaluate(f, p), files):
            same_result(result, alone)


# --- refusals ---------------------------------------------------------------------------------


def standard():
    return vordalix.Parameters(**KEYWORDS)


def few_samples(n=100):
    return np.zeros(n, dtype=np.float32)


ERROR_ROWS = [
    # (id, call, exception types, text in the message)
    ("missing measurement file", lambda d: vordalix.evaluate(str(d / "fehlt.txt"), standard()),
     (vordalix.FileError, vordalix.Error, OSError), "Datei nicht gefunden"),
    ("missing parameter file", lambda d: vordalix.load_parameters(str(d / "fehlt.val")),
     (vordalix.FileError, OSError), 'fehlt.val" konnte nicht geladen werden!'),
    ("folder as measurement file", lambda d: vordalix.evaluate(str(d), standard()),
     (vordalix.Error,), ""),
    ("value that is no number", lambda d: vordalix.load_parameters(str(TEST_DATA / "cli/messdauer_keine_zahl.val")),
     (vordalix.Error,), "'abc' ist kein gültiger Gleitkommawert"),
    ("parameters missing", lambda d: vordalix.evaluate(str(SAMPLES / "versuch1.txt"), vordalix.Parameters(kx=1)),
     (vordalix.Error,), "Nicht genügend Parameter"),
    ("channel 2 not ticked", lambda d: vordalix.evaluate(str(SAMPLES / "versuch1.txt"),
                                                         vordalix.Parameters(**{**KEYWORDS, "CheckBox2": False})),
     (vordalix.Error,), "Nicht genügend Parameter"),
    ("duration beyond the file", lambda d: vordalix.evaluate(str(TEST_DATA / "cli/zu_kurz_fuer_die_messdauer.txt"),
                                                             vordalix.load_parameters(str(TEST_DATA / "cli/parameter.val"))),
     (vordalix.Error,), "Meßdauer wurde zu groß gewählt!"),
    ("duration beyond the samples", lambda d: vordalix.evaluate_forces(few_samples(), few_samples(), standard(), 0.001),
     (vordalix.Error,), "Meßdauer wurde zu groß gewählt!"),
    ("reversed range", lambda d: vordalix.evaluate_forces(
        few_samples(), few_samples(), vordalix.Parameters(**{**KEYWORDS, "dichte_min": 5.0, "dichte_max": -5.0}), 0.01),
     (vordalix.Error,), "Die untere Grenze des Dichtebereichs liegt über der oberen"),
    ("unequal lengths", lambda d: vordalix.evaluate_forces(few_samples(100), few_samples(99), standard(), 0.01),
     (ValueError,), "same length (100 and 99 samples)"),
    ("fy longer than fx", lambda d: vordalix.evaluate_forces(few_samples(99), few_samples(100), standard(), 0.01),
     (ValueError,), "same length (99 and 100 samples)"),
    ("one sample beyond the most per channel",
     lambda d: vordalix.evaluate_forces(few_samples(2**24 + 1), few_samples(2**24 + 1), standard(), 0.01),
     (ValueError,), "at most 16777216 samples per channel"),
    ("NaN", lambda d: vordalix.evaluate_forces(np.array([0, np.nan]), np.zeros(2), standard(), 0.01),
     (ValueError,), "fx[1] is not a finite number"),
    ("infinite", lambda d: vordalix.evaluate_forces(np.zeros(2), np.array([-np.inf, 0]), standard(), 0.01),
     (ValueError,), "fy[0] is not a finite number"),
    ("beyond float32", lambda d: vordalix.evaluate_forces(np.zeros(2), np.array([0, 1e39]), standard(), 0.01),
     (ValueError,), "fy[1] is not a finite number"),
    ("two-dimensional", lambda d: vordalix.evaluate_forces(np.zeros((2, 2)), np.zeros((2, 2)), standard(), 0.01),
     (ValueError,), "one-dimensional"),
    ("interval 0", lambda d: vordalix.evaluate_forces(few_samples(), few_samples(), standard(), 0.0),
     (ValueError,), "sampling_interval must be a finite number greater than 0"),
    ("negative interval", lambda d: vordalix.evaluate_forces(few_samples(), few_samples(), standard(), -0.01),
     (ValueError,), "sampling_interval must be a finite number greater than 0"),
    ("NaN interval", lambda d: vordalix.evaluate_forces(few_samples(), few_samples(), standard(), math.nan),
     (ValueError,), "sampling_interval must be a finite number greater than 0"),
    ("infinite start", lambda d: vordalix.evaluate_forces(few_samples(), few_samples(), standard(), 0.01, math.inf),
     (ValueError,), "start_time must be a finite number"),
    ("unknown layout", lambda d: vordalix.evaluate_forces(few_samples(), few_samples(), standard(), 0.01)
     .write(str(d / "x.txt"), "txt"), (ValueError,), 'layout must be "mlg", "mmm", "mmo" or "csv"'),
    ("write into a missing folder", lambda d: vordalix.evaluate_forces(few_samples(), few_samples(), standard(), 0.01)
     .write(str(d / "fehlt" / "x.csv"), "csv"), (vordalix.FileError, OSError), "Ungültiger Dateiname"),
    ("save below a file", lambda d: (d / "datei").write_text("") or standard().save(str(d / "datei" / "p.val")),
     (vordalix.FileError, OSError), ""),
    ("unknown keyword", lambda d: vordalix.Parameters(kz=1), (TypeError,), "kz"),
    ("text as a number", lambda d: vordalix.Parameters(Tmess="1"), (TypeError,), "Tmess"),
    ("gain beyond Integer", lambda d: vordalix.Parameters(kx=2**31), (ValueError,), "kx"),
    ("gain below Integer", lambda d: vordalix.Parameters(ky=-2**31 - 1), (ValueError,),
     "ky must lie between -2147483648 and 2147483647"),
    ("True as a gain", lambda d: vordalix.Parameters(kx=True), (TypeError,), "kx must be an int or None"),
    ("False as a number", lambda d: vordalix.Parameters(Tmess=False), (TypeError,), "Tmess must be a number or None"),
    ("five channels", lambda d: vordalix.read_measurement(str(SAMPLES / "versuch1.txt"), channels=5),
     (ValueError,), "channels must be 2, 3 or 4"),
]


@pytest.mark.filterwarnings("ignore:overflow encountered in cast:RuntimeWarning")
@pytest.mark.parametrize("call, types, text", [row[1:] for row in ERROR_ROWS], ids=[row[0] for row in ERROR_ROWS])
def test_refusals(call, types, text, tmp_path):
    with pytest.raises(types[0]) as raised:
        call(tmp_path)
    for t in types:
        assert isinstance(raised.value, t)
    assert text in str(raised.value)


# The edges of what is taken, each beside its refusal above: the lowest and highest
# Integer for a gain, and exactly the most samples per channel.
def test_the_edges_of_the_ranges_are_taken():
    for gain in (-2**31, 2**31 - 1):
        assert vordalix.Parameters(kx=gain, ky=gain).kx == gain
        assert vordalix.Parameters(kx=gain, ky=gain).ky == gain
    most = np.zeros(2**24, dtype=np.float32)
    result = vordalix.evaluate_forces(most, most, standard(), 0.01)
    assert (result.points_per_channel, result.evaluated_points) == (2**24, 50)


def test_file_errors_name_the_file_and_the_system_error(tmp_path):
    missing = str(tmp_path / "fehlt.txt")
    with pytest.raises(vordalix.FileError) as raised:
        vordalix.evaluate(missing, standard())
    assert (raised.value.errno, raised.value.filename, str(raised.value)) == (errno.ENOENT, missing, "Datei nicht gefunden")
