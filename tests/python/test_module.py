# SPDX-License-Identifier: MIT
# The Python module against the program: the samples' results byte for byte as
# vordalix-cli writes them, the arrays against the CSV table, sample arrays against
# their file, parameter files saved and loaded, threads, and every refusal.
import copy
import csv
import errno
import io
import math
import os
import subprocess
import sys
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


@pytest.mark.parametrize("name", SAMPLE_NAMES)
def test_a_recording_is_split_as_its_header_says_and_evaluates_as_its_file(name):
    # versuch5.txt says "CHANNELS = 3": read without channels=, it is three blocks, and
    # its first two are the channels the run on the file evaluates.
    p = parameters_of(name)
    recording = vordalix.read_measurement(SAMPLES / f"{name}.txt")
    assert len(recording.channels) == channel_count(p)
    same_result(vordalix.evaluate(recording, p), vordalix.evaluate(SAMPLES / f"{name}.txt", p))


def recording_file(folder, header_lines, values=12):
    """A measurement file of values 1 .. values under the given header lines."""
    lines = ["XSCALE = 0.001", "XOFFSET = 0", *header_lines, "DATAVAL", *(f"{v} " for v in range(1, values + 1))]
    path = folder / "aufnahme.txt"
    path.write_bytes("".join(line + "\r\n" for line in lines).encode())
    return path


@pytest.mark.parametrize(
    "header, asked, expected",
    [
        (["CHANNELS = 3"], None, 3),
        (["TITLE = Versuch", "CHANNELS = 4"], None, 4),
        (["CHANNELS = 3", "CHANNELS = 2"], None, 3),  # the first line counts, as for XSCALE
        (["CHANNELS = 3"], 3, 3),
        ([], None, 2),  # no header line: channels 1 and 2, as a freshly started program ticks
        ([], 3, 3),
        (["CHANNELS = 7"], 4, 4),  # a header count that cannot be is overruled by the caller
        (["CHANNELS = 3"], 2, "channels=2 differs from the file's header, which gives 3 channels"),
        (["CHANNELS = 7"], None, 'header line "CHANNELS = 7" gives no channel count of 2, 3 or 4'),
        (["CHANNELS = drei"], None, 'header line "CHANNELS = drei" gives no channel count'),
    ],
)
def test_channel_count_of_a_recording(header, asked, expected, tmp_path):
    path = recording_file(tmp_path, header)
    if isinstance(expected, str):
        with pytest.raises(ValueError, match=expected):
            vordalix.read_measurement(path, channels=asked)
        return
    recording = vordalix.read_measurement(path, channels=asked)
    # The twelve values split into equal blocks, channel after channel.
    blocks = np.arange(1, 13, dtype=np.float32)[: 12 // expected * expected].reshape(expected, -1)
    np.testing.assert_array_equal(np.array(recording.channels), blocks)


@pytest.mark.parametrize("make_path", [os.fsencode, str], ids=["bytes", "str"])
def test_a_recording_keeps_a_name_that_is_no_utf8(make_path, tmp_path):
    name = os.path.join(os.fsencode(tmp_path), b"messung_\xe4.txt")
    with open(name, "wb") as f:
        f.write(recording_file(tmp_path, []).read_bytes())
    recording = vordalix.read_measurement(make_path(os.fsdecode(name)))
    assert recording.path == os.fsdecode(name)
    assert vordalix.read_measurement(recording.path).channels[0][0] == 1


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


INTEGER_KEYS = [key for key, value in KEYWORDS.items() if type(value) is int]
REAL_KEYS = [key for key, value in KEYWORDS.items() if type(value) is float]


@pytest.mark.parametrize("key", INTEGER_KEYS)
@pytest.mark.parametrize(
    "value", [2**31, -(2**31) - 1, 10**30, -(10**30), 10**400], ids=["2**31", "-2**31-1", "10**30", "-10**30", "10**400"]
)
def test_an_integer_beyond_its_key_is_refused_by_name(key, value):
    with pytest.raises(ValueError, match=f"^{key} must lie between -2147483648 and 2147483647$"):
        vordalix.Parameters(**{key: value})
    p = standard()
    with pytest.raises(ValueError, match=key):
        setattr(p, key, value)
    assert getattr(p, key) == KEYWORDS[key]  # the refused value changed nothing


@pytest.mark.parametrize("key", REAL_KEYS)
@pytest.mark.parametrize(
    "value", [10**400, -(10**400), 1e300, -(2.0**127), math.inf, math.nan],
    ids=["10**400", "-10**400", "1e300", "-2**127", "inf", "nan"],
)
def test_a_real_beyond_the_real_range_is_refused_by_name(key, value):
    with pytest.raises(ValueError, match=f"^{key} must be a finite number"):
        vordalix.Parameters(**{key: value})
    p = standard()
    with pytest.raises(ValueError, match=key):
        setattr(p, key, value)
    assert getattr(p, key) == getattr(standard(), key)


def test_numbers_of_every_kind_set_a_key_at_the_limits_of_its_range():
    largest_real = (2.0**40 - 1) * 2.0**87  # the largest Real: 40 significant bits below 2^127
    p = vordalix.Parameters(kx=np.int64(2**31 - 1), ky=-(2**31), zaehnezahl=np.uint8(4), Tmess=np.float32(0.5),
                            dichte_max=largest_real, dichte_min=-largest_real, zahnvorschub=1)
    assert (p.kx, p.ky, p.zaehnezahl, p.Tmess, p.zahnvorschub) == (2**31 - 1, -(2**31), 4, 0.5, 1.0)
    assert (p.dichte_max, p.dichte_min) == (largest_real, -largest_real)
    assert type(p.kx) is int and type(p.Tmess) is float


# --- paths ------------------------------------------------------------------------------------


def written_result():
    return vordalix.evaluate_forces(few_samples(), few_samples(), standard(), 0.01)


PATH_CALLS = [
    ("read_measurement", lambda path: vordalix.read_measurement(path)),
    ("evaluate", lambda path: vordalix.evaluate(path, parameters_of("versuch1"))),
    ("load_parameters", lambda path: vordalix.load_parameters(path)),
    ("save", lambda path: standard().save(path)),
    ("write", lambda path: written_result().write(path, "csv")),
]


@pytest.mark.parametrize("make_path", [str, os.fsencode], ids=["str", "bytes"])
@pytest.mark.parametrize("call", [row[1] for row in PATH_CALLS], ids=[row[0] for row in PATH_CALLS])
def test_a_path_with_a_nul_byte_is_refused_as_open_refuses_it(call, make_path, tmp_path):
    # The name up to the NUL byte is a file that would be read or replaced.
    for name in ("versuch1.txt", "versuch1.val"):
        (tmp_path / name).write_bytes((SAMPLES / name).read_bytes())
    before = {f.name: f.read_bytes() for f in tmp_path.iterdir()}
    for name in ("versuch1.txt", "versuch1.val"):
        with pytest.raises(ValueError, match="embedded null byte"):
            call(make_path(str(tmp_path / name) + "\0.csv"))
    assert {f.name: f.read_bytes() for f in tmp_path.iterdir()} == before


# --- the locale ---------------------------------------------------------------------------------


@pytest.mark.parametrize("name", SAMPLE_NAMES)
def test_samples_read_under_a_point_locale_to_the_same_matrices(name, cli_files, tmp_path):
    # A fresh interpreter under C.UTF-8 reads the sample and its parameter file (which holds
    # commas) and writes the CSV table: byte for byte the table of vordalix-cli under German
    # settings, so the same matrices.
    code = (
        "import sys, vordalix\n"
        "p = vordalix.load_parameters(sys.argv[1])\n"
        "r = vordalix.evaluate(sys.argv[2], p)\n"
        "assert vordalix.read_measurement(sys.argv[2], 2 + p.CheckBox3 + p.CheckBox4).channels[0].size > 0\n"
        "r.write(sys.argv[3], 'csv')\n"
    )
    out = tmp_path / "out.csv"
    env = {**os.environ, "LANG": "C.UTF-8", "LC_ALL": "", "LC_NUMERIC": ""}
    done = subprocess.run([sys.executable, "-c", code, str(SAMPLES / f"{name}.val"), str(SAMPLES / f"{name}.txt"),
                           str(out)], env=env, capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    assert out.read_bytes() == cli_files(name, False)["csv"]


def test_written_layouts_take_the_separator_of_the_environment_at_the_call(cli_files, tmp_path, monkeypatch):
    monkeypatch.setenv("LC_ALL", "")
    monkeypatch.delenv("LC_NUMERIC", raising=False)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", parameters_of("versuch1"))
    german = cli_files("versuch1", False)["mmm"]
    assert b"," in german
    for lang, expected in [("C.UTF-8", german.replace(b",", b".")), ("de_DE.UTF-8", german),
                           ("en_US.UTF-8", german.replace(b",", b".")), ("fr_FR.UTF-8", german)]:
        monkeypatch.setenv("LANG", lang)
        out = tmp_path / f"{lang}.mmm"
        result.write(out, "mmm")
        assert out.read_bytes() == expected, lang
    # LC_NUMERIC before LANG, LC_ALL before both, as vordalix-cli takes them.
    monkeypatch.setenv("LC_NUMERIC", "C.UTF-8")
    result.write(tmp_path / "numeric.mmm", "mmm")
    assert (tmp_path / "numeric.mmm").read_bytes() == german.replace(b",", b".")
    monkeypatch.setenv("LC_ALL", "de_DE.UTF-8")
    result.write(tmp_path / "all.mmm", "mmm")
    assert (tmp_path / "all.mmm").read_bytes() == german



@pytest.mark.parametrize("lang, shown", [("de_DE.UTF-8", "'1,2,3'"), ("C.UTF-8", "'1.2,3'")])
def test_a_value_with_both_separators_is_refused_under_every_locale(lang, shown, tmp_path, monkeypatch):
    # The messages' language stays German, so that only the separator of the quoted text
    # follows the locale.
    monkeypatch.setenv("LANGUAGE", "de")
    monkeypatch.setenv("LC_ALL", "")
    monkeypatch.delenv("LC_NUMERIC", raising=False)
    monkeypatch.setenv("LANG", lang)
    bad = tmp_path / "bad.val"
    bad.write_bytes(b"Tmess\r\n1.2,3\r\n")
    with pytest.raises(vordalix.Error) as raised:
        vordalix.load_parameters(bad)
    assert str(raised.value) == f"{shown} ist kein gültiger Gleitkommawert"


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
    ("no samples", lambda d: vordalix.evaluate_forces(few_samples(0), few_samples(0), standard(), 0.01),
     (ValueError,), "fx and fy hold no samples"),
    ("recording of no samples", lambda d: vordalix.evaluate(
        vordalix.read_measurement(TEST_DATA / "evaluation/ohne_werte.txt"),
        vordalix.Parameters(**{**KEYWORDS, "CheckBox3": False})),
     (ValueError,), "the recording's channels hold no samples"),
    ("three channels, two ticked", lambda d: vordalix.evaluate(
        vordalix.read_measurement(SAMPLES / "versuch5.txt"), parameters_of("versuch1")),
     (ValueError,), "the recording holds 3 channels, but the parameters' channel boxes (CheckBox1 .. CheckBox4) tick 2"),
    ("two channels, four ticked", lambda d: vordalix.evaluate(
        vordalix.read_measurement(SAMPLES / "versuch1.txt"),
        vordalix.Parameters(**{**KEYWORDS, "CheckBox3": True, "CheckBox4": True})),
     (ValueError,), "the recording holds 2 channels, but the parameters' channel boxes (CheckBox1 .. CheckBox4) tick 4"),
]


@pytest.mark.filterwarnings("ignore:overflow encountered in cast:RuntimeWarning")
@pytest.mark.parametrize("call, types, text", [row[1:] for row in ERROR_ROWS], ids=[row[0] for row in ERROR_ROWS])
def test_refusals(call, types, text, tmp_path):
    with pytest.raises(types[0]) as raised:
        call(tmp_path)
    for t in types:
        assert isinstance(raised.value, t)
    assert text in str(raised.value)


def test_a_file_with_fewer_values_than_channels_is_refused_with_the_cause_the_command_line_gives(tmp_path):
    (tmp_path / "ein_wert.txt").write_bytes(b"XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n0.5 \r\n")
    parameters = TEST_DATA / "cli/parameter.val"
    with pytest.raises(vordalix.Error) as raised:
        vordalix.evaluate(str(tmp_path / "ein_wert.txt"), vordalix.load_parameters(str(parameters)))
    text = ("Gleitkommadivision durch Null: die Meßdatei enthält zu wenige Meßwerte: 1 bei 2 Kanälen, "
            "mindestens 2 sind nötig")
    assert str(raised.value) == text
    done = run_cli("--params", parameters, "ein_wert.txt", cwd=tmp_path)
    assert done.stderr == f"ein_wert.txt: {text}\n"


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


# The module speaks the messages' language of the moment: LANGUAGE and the locale
# variables are read at each call, not once at import.
@pytest.mark.parametrize("environment, text", [
    ({"LANGUAGE": "en"}, "File not found"),
    ({"LANGUAGE": "", "LANG": "C.UTF-8"}, "File not found"),
    ({"LANGUAGE": "", "LANG": "de_DE.UTF-8"}, "Datei nicht gefunden"),
    ({"LANGUAGE": "de", "LANG": "C.UTF-8"}, "Datei nicht gefunden"),
], ids=["LANGUAGE=en", "C.UTF-8", "de_DE.UTF-8", "LANGUAGE=de"])
def test_errors_are_in_the_messages_language_at_the_call(environment, text, tmp_path, monkeypatch):
    for key, value in environment.items():
        monkeypatch.setenv(key, value)
    with pytest.raises(vordalix.FileError) as raised:
        vordalix.read_measurement(str(tmp_path / "fehlt.txt"))
    assert str(raised.value) == text


def test_a_refusal_of_the_run_reads_in_english(monkeypatch):
    monkeypatch.setenv("LANGUAGE", "en")
    with pytest.raises(vordalix.Error) as raised:
        vordalix.evaluate(vordalix.read_measurement(SAMPLES / "versuch1.txt"),
                          vordalix.Parameters(**{**KEYWORDS, "CheckBox3": False, "dichte_schrittweite": -0.1}))
    assert str(raised.value) == "The class width is less than 0; there is no class to evaluate"
