# SPDX-License-Identifier: MIT
# Every Python example of the manual's chapter "Python" runs as written, in a folder that
# holds what the chapter says it holds: the sample and its parameter file, a folder
# "messungen" of measurement files, and kraefte.csv with the sample's forces in N (its
# channels times the gains of versuch1.val, as the program scales them).
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

import vordalix
from conftest import SAMPLES

CHAPTER = Path(os.environ["VORDALIX_MANUAL_DIR"]) / "python.md"


def examples():
    return re.findall(r"```python\n(.*?)```", CHAPTER.read_text(encoding="utf-8"), re.S)


@pytest.fixture
def folder(tmp_path):
    for name in ("versuch1.txt", "versuch1.val"):
        shutil.copy(SAMPLES / name, tmp_path)
    (tmp_path / "messungen").mkdir()
    for name in ("a.txt", "b.txt", "c.txt"):
        shutil.copy(SAMPLES / "versuch1.txt", tmp_path / "messungen" / name)
    recording = vordalix.read_measurement(SAMPLES / "versuch1.txt")
    parameters = vordalix.load_parameters(SAMPLES / "versuch1.val")
    fx, fy = (channel.astype(np.float64) * gain for channel, gain in zip(recording.channels, (parameters.kx, parameters.ky)))
    times = recording.start_time + recording.sampling_interval * np.arange(len(fx))
    with open(tmp_path / "kraefte.csv", "w") as table:
        table.write("zeit_s,fx_N,fy_N\n")
        for row in zip(times, fx, fy):
            table.write("%.17g,%.17g,%.17g\n" % row)
    return tmp_path


def run_example(code, folder):
    done = subprocess.run([sys.executable, "-c", code], cwd=folder, capture_output=True, text=True,
                          env={**os.environ, "MPLBACKEND": "Agg"}, check=False)
    assert done.returncode == 0, done.stderr
    return done.stdout


def test_the_chapter_has_its_six_examples():
    assert len(examples()) == 6


def test_evaluate_and_draw(folder):
    out = run_example(examples()[0], folder)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    assert out.startswith(f"{result.evaluated_points} Meßpunkte ausgewertet, {result.uncounted} außerhalb")
    assert (folder / "dichte.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_batch_over_a_folder(folder):
    out = run_example(examples()[1], folder)
    assert out.count(" ausgewertet") == 3
    expected = folder / "erwartet.csv"
    vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val")).write(expected, "csv")
    for name in ("a", "b", "c"):
        assert (folder / "messungen" / f"{name}.csv").read_bytes() == expected.read_bytes()


def test_a_series_is_the_sum_of_its_recordings(folder):
    out = run_example(examples()[2], folder)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    assert out.splitlines() == [f"3 Messungen, {3 * result.evaluated_points} Paare ausgewertet",
                                "je Klasse ein Bereich: True"]
    (result + result + result).write(folder / "erwartet.csv", "csv")
    assert (folder / "serie.csv").read_bytes() == (folder / "erwartet.csv").read_bytes()


def test_forces_from_a_csv_file_give_the_cells_of_the_measurement_file(folder):
    out = run_example(examples()[4], folder)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    i, j = np.unravel_index(np.argmax(result.counts), result.counts.shape)
    assert out.split() == ["häufigste", "Klasse:", str(result.classes_1[i]), "N", "/", str(result.classes_2[j]), "N,",
                           str(result.percent[i, j]), "%"]


def test_the_separator_of_what_is_written_follows_the_environment_at_each_call(folder):
    run_example(examples()[5], folder)
    comma = (folder / "versuch1-de.mmm").read_bytes()
    assert b"," in comma
    assert (folder / "versuch1.mmm").read_bytes() == comma.replace(b",", b".")
