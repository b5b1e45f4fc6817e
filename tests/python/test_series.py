# SPDX-License-Identifier: MIT
# Results for numpy users and for series: evaluate_many against evaluate, pickling, the
# sum of results against the command line's series, the class edges against
# numpy.histogram2d, and the arrays a result keeps.
import math
import pickle
import shutil

import numpy as np
import pytest

import vordalix
from conftest import SAMPLE_NAMES, SAMPLES, run_cli


def parameters_of(name):
    return vordalix.load_parameters(SAMPLES / f"{name}.val")


def evaluated(name):
    return vordalix.evaluate(SAMPLES / f"{name}.txt", parameters_of(name))


def same_result(a, b):
    for name in ("counts", "percent", "classes_1", "classes_2", "edges_1", "edges_2"):
        np.testing.assert_array_equal(getattr(a, name), getattr(b, name), err_msg=name)
    assert (a.points_per_channel, a.evaluated_points, a.uncounted, a.recordings) == (
        b.points_per_channel, b.evaluated_points, b.uncounted, b.recordings)


@pytest.fixture
def recordings(tmp_path):
    """versuch1 three times under other names, and versuch1's values in reverse order."""
    names = []
    for name in ("a", "b", "c"):
        shutil.copy(SAMPLES / "versuch1.txt", tmp_path / f"{name}.txt")
        names.append(tmp_path / f"{name}.txt")
    text = (SAMPLES / "versuch1.txt").read_bytes()
    head, values = text.split(b"DATAVAL", 1)
    first, *lines = values.splitlines()
    lines = [line for line in lines if line.strip()]
    (tmp_path / "rueckwaerts.txt").write_bytes(head + b"DATAVAL" + first + b"\r\n"
                                               + b"".join(line + b"\r\n" for line in reversed(lines)))
    names.insert(1, tmp_path / "rueckwaerts.txt")
    return names


@pytest.mark.parametrize("workers", [None, 1, 3, 16])
def test_evaluate_many_gives_what_evaluate_gives_per_file_in_order(recordings, workers):
    p = parameters_of("versuch1")
    many = vordalix.evaluate_many(recordings, p, workers=workers)
    assert len(many) == len(recordings)
    for path, result in zip(recordings, many):
        assert result == vordalix.evaluate(path, p)
        same_result(result, vordalix.evaluate(path, p))
    assert many[0] != many[1], "the reversed recording differs, so the order is seen"
    assert vordalix.evaluate_many([], p) == []


def test_evaluate_many_raises_the_first_failure_in_input_order_naming_its_file(recordings, tmp_path):
    p = parameters_of("versuch1")
    missing = tmp_path / "fehlt.txt"
    (tmp_path / "kaputt.txt").write_text("kein Kopf\n")
    with pytest.raises(vordalix.FileError) as raised:
        vordalix.evaluate_many([recordings[0], missing, tmp_path / "kaputt.txt"], p, workers=2)
    assert raised.value.errno == 2
    assert raised.value.__notes__ == [f"vordalix.evaluate_many: {missing}"]
    for workers in (0, -1):
        with pytest.raises(ValueError, match="workers must be at least 1"):
            vordalix.evaluate_many(recordings, p, workers=workers)
    with pytest.raises(ValueError):
        vordalix.evaluate_many([recordings[0], "a\0b"], p)
    for one_path in (str(recordings[0]), recordings[0], bytes(recordings[0])):
        with pytest.raises(TypeError, match="not one path"):
            vordalix.evaluate_many(one_path, p)


@pytest.mark.parametrize("name", SAMPLE_NAMES)
def test_a_result_and_its_parameters_pickle_to_equal_ones(name, tmp_path):
    result = evaluated(name)
    back = pickle.loads(pickle.dumps(result))
    assert back == result and back is not result
    same_result(back, result)
    for layout, normalised in (("csv", False), ("mmm", True), ("mlg", False)):
        result.write(tmp_path / "a", layout, normalised=normalised)
        back.write(tmp_path / "b", layout, normalised=normalised)
        assert (tmp_path / "a").read_bytes() == (tmp_path / "b").read_bytes(), layout
    p = parameters_of(name)
    assert pickle.loads(pickle.dumps(p)) == p
    # The functions travel by name, as multiprocessing and Dask send them.
    for function in (vordalix.evaluate, vordalix.evaluate_forces, vordalix.evaluate_many, vordalix.load_parameters,
                     vordalix.read_measurement):
        assert pickle.loads(pickle.dumps(function)) is function
    twice = result + result
    assert pickle.loads(pickle.dumps(twice)) == twice


def test_a_damaged_pickle_is_refused():
    result = evaluated("versuch1")
    state = result.__getstate__()
    changed = list(state)
    changed[5] = changed[5][:-8]  # one cell fewer
    empty = vordalix.Result.__new__(vordalix.Result)
    with pytest.raises(ValueError, match="pickled vordalix.Result"):
        empty.__setstate__(tuple(changed))
    changed = list(state)
    changed[0] = 99
    with pytest.raises(ValueError, match="this version"):
        empty.__setstate__(tuple(changed))


def test_results_differ_in_counts_and_in_figures():
    a = evaluated("versuch1")
    assert a == evaluated("versuch1")
    assert a != evaluated("versuch5")
    assert a != a + a
    assert (a == 1) is False


# The sum of results is the command line's series: the same table byte for byte.
def test_the_sum_of_results_is_the_series_of_the_command_line(recordings, tmp_path):
    p = parameters_of("versuch1")
    results = [vordalix.evaluate(path, p) for path in recordings]
    total = sum(results)
    assert total == results[0] + results[1] + results[2] + results[3]
    assert 0 + results[0] == results[0] and results[0] + 0 == results[0]
    assert total.recordings == 4
    assert total.evaluated_points == sum(r.evaluated_points for r in results)
    assert total.uncounted == sum(r.uncounted for r in results)
    np.testing.assert_array_equal(total.counts, sum(r.counts.astype(np.int64) for r in results))
    done = run_cli("--params", SAMPLES / "versuch1.val", "--csv", "--mmm", "--normalised", "--series",
                   tmp_path / "serie", *recordings)
    assert done.returncode == 0, done.stderr
    total.write(tmp_path / "summe.csv", "csv")
    assert (tmp_path / "summe.csv").read_bytes() == (tmp_path / "serie.csv").read_bytes()
    total.write(tmp_path / "summe.mmm", "mmm", normalised=True)
    assert (tmp_path / "summe.mmm").read_bytes() == (tmp_path / "serie.mmm").read_bytes()
    # The percentages of all evaluated pairs, cut to two decimals.
    expected = np.float32([[math.trunc(float(c) * 100 / total.evaluated_points * 100) * 0.01 for c in row]
                           for row in total.counts])
    np.testing.assert_allclose(total.percent, expected, rtol=0, atol=1e-6)


def test_results_of_other_classes_or_other_types_do_not_add():
    a, b = evaluated("versuch1"), evaluated("versuch5")
    assert a.counts.shape != b.counts.shape
    with pytest.raises(ValueError, match="different classes"):
        a + b
    with pytest.raises(ValueError, match="different classes"):
        sum([a, b])
    for other in (1, 0.0, "x", None):
        with pytest.raises(TypeError):
            a + other
        with pytest.raises(TypeError):
            other + a


@pytest.mark.parametrize("name", SAMPLE_NAMES)
def test_edges_are_those_numpy_histogram2d_takes_for_the_classes(name):
    result = evaluated(name)
    k = len(result.classes_1)
    p = parameters_of(name)
    half = p.dichte_schrittweite / 2
    for edges, classes in ((result.edges_1, result.classes_1), (result.edges_2, result.classes_2)):
        assert edges.dtype == np.float64 and edges.shape == (k + 1,)
        np.testing.assert_allclose(edges[:-1], classes.astype(np.float64) - half, rtol=0, atol=1e-6)
        assert math.isclose(edges[-1], float(classes[-1]) + half, abs_tol=1e-6)
        # Every class value lies inside its own bin.
        assert np.all(edges[:-1] < classes) and np.all(classes < edges[1:])
    # A pair at the values of class i and class j lands in bin (i, j).
    i, j = np.meshgrid(np.arange(k), np.arange(k), indexing="ij")
    h, e1, e2 = np.histogram2d(result.classes_1[i.ravel()], result.classes_2[j.ravel()],
                               bins=[result.edges_1, result.edges_2])
    np.testing.assert_array_equal(h, np.ones((k, k)))
    np.testing.assert_array_equal(e1, result.edges_1)


def test_counts_and_percent_are_read_only_arrays_the_result_keeps():
    result = evaluated("versuch1")
    for name, dtype in (("counts", np.float32), ("percent", np.float32), ("edges_1", np.float64),
                        ("edges_2", np.float64)):
        arr = getattr(result, name)
        assert arr is getattr(result, name), name
        assert arr.dtype == dtype and not arr.flags.writeable
        with pytest.raises(ValueError, match="read-only"):
            arr[0] = 5
        with pytest.raises(ValueError, match="WRITEABLE"):
            arr.setflags(write=True)
    counts = result.counts
    del result
    assert counts.sum() > 0, "the array lives on without the result"
