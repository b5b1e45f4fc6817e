# SPDX-License-Identifier: MIT
# Every Python example of the manual's chapter "Python" runs as written, the German chapter
# with German messages and the English one (en/python.md) under C.UTF-8 without LANGUAGE, in
# a folder that holds what the chapter says it holds: the sample and its parameter file, a
# folder "messungen" of measurement files, and kraefte.csv with the sample's forces in N (its
# channels times the gains of versuch1.val, as the program scales them). The German chapter's
# output is held word for word; the English one's by its numbers, the words being its own.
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

MANUAL = Path(os.environ["VORDALIX_MANUAL_DIR"])

# Language -> the chapter and the settings of the messages' language its readers run under.
CHAPTERS = {
    "de": (MANUAL / "python.md", {"LANGUAGE": "de", "LANG": "de_DE.UTF-8"}),
    "en": (MANUAL / "en" / "python.md", {"LANG": "C.UTF-8"}),
}


@pytest.fixture(params=sorted(CHAPTERS))
def language(request):
    if not CHAPTERS[request.param][0].exists():
        pytest.skip(f"no chapter {CHAPTERS[request.param][0]}")
    return request.param


def examples(language):
    chapter = CHAPTERS[language][0]
    return re.findall(r"```python\n(.*?)```", chapter.read_text(encoding="utf-8"), re.S)


def numbers_in(text):
    """The words of a text that are numbers, without a comma or full stop after them."""
    found = []
    for word in text.split():
        word = word.rstrip(",.;:")
        try:
            float(word)
        except ValueError:
            continue
        found.append(word)
    return found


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


def run_example(code, folder, language):
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    environment.update(CHAPTERS[language][1])
    done = subprocess.run([sys.executable, "-c", code], cwd=folder, capture_output=True, text=True,
                          env={**environment, "MPLBACKEND": "Agg"}, check=False)
    assert done.returncode == 0, done.stderr
    return done.stdout


def test_the_chapter_has_its_six_examples(language):
    assert len(examples(language)) == 6


def test_evaluate_and_draw(folder, language):
    out = run_example(examples(language)[0], folder, language)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    if language == "de":
        assert out.startswith(f"{result.evaluated_points} Meßpunkte ausgewertet, {result.uncounted} außerhalb")
    else:
        assert numbers_in(out.splitlines()[0]) == [str(result.evaluated_points), str(result.uncounted)], out
    assert (folder / "dichte.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_batch_over_a_folder(folder, language):
    out = run_example(examples(language)[1], folder, language)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    if language == "de":
        assert out.count(" ausgewertet") == 3
    else:
        assert [numbers_in(line) for line in out.splitlines()] == [[str(result.evaluated_points)]] * 3, out
    expected = folder / "erwartet.csv"
    result.write(expected, "csv")
    for name in ("a", "b", "c"):
        assert (folder / "messungen" / f"{name}.csv").read_bytes() == expected.read_bytes()


def test_a_series_is_the_sum_of_its_recordings(folder, language):
    out = run_example(examples(language)[2], folder, language)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    if language == "de":
        assert out.splitlines() == [f"3 Messungen, {3 * result.evaluated_points} Paare ausgewertet",
                                    "je Klasse ein Bereich: True"]
    else:
        lines = out.splitlines()
        assert numbers_in(lines[0]) == ["3", str(3 * result.evaluated_points)], out
        assert lines[1].endswith("True"), out
    (result + result + result).write(folder / "erwartet.csv", "csv")
    assert (folder / "serie.csv").read_bytes() == (folder / "erwartet.csv").read_bytes()


def test_forces_from_a_csv_file_give_the_cells_of_the_measurement_file(folder, language):
    out = run_example(examples(language)[4], folder, language)
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    i, j = np.unravel_index(np.argmax(result.counts), result.counts.shape)
    if language == "de":
        assert out.split() == ["häufigste", "Klasse:", str(result.classes_1[i]), "N", "/", str(result.classes_2[j]),
                               "N,", str(result.percent[i, j]), "%"]
    else:
        assert numbers_in(out) == [str(result.classes_1[i]), str(result.classes_2[j]), str(result.percent[i, j])], out


def test_the_separator_of_what_is_written_follows_the_environment_at_each_call(folder, language):
    run_example(examples(language)[5], folder, language)
    comma = (folder / "versuch1-de.mmm").read_bytes()
    assert b"," in comma
    assert (folder / "versuch1.mmm").read_bytes() == comma.replace(b",", b".")
