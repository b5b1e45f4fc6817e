# SPDX-License-Identifier: MIT
# The record of a run: what vordalix-cli --record writes holds its schema and the hashes of
# the files written; Result.record() and write(record=True) give the same record.
import hashlib
import json
import os
import shutil
from pathlib import Path

import jsonschema
import pytest

import vordalix
from conftest import SAMPLES, run_cli

SCHEMA = json.loads((Path(os.environ["VORDALIX_MANUAL_DIR"]).parent / "record.schema.json").read_text())


def sha256(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


@pytest.fixture
def sample(tmp_path):
    shutil.copy(SAMPLES / "versuch1.txt", tmp_path)
    return tmp_path


def test_the_command_lines_record_holds_its_schema_and_the_files_hashes(sample):
    done = run_cli("--params", SAMPLES / "versuch1.val", "--mlg", "--csv", "--record", "versuch1.txt", cwd=sample)
    assert done.returncode == 0, done.stderr
    record = json.loads((sample / "versuch1.vordalix.json").read_text(encoding="utf-8"))
    jsonschema.validate(record, SCHEMA)
    assert record["version"] == vordalix.__version__
    assert record["input"] == {
        "name": "versuch1.txt",
        "bytes": "file",
        "size": (sample / "versuch1.txt").stat().st_size,
        "sha256": sha256(sample / "versuch1.txt"),
    }
    assert [(o["kind"], o["name"], o["sha256"]) for o in record["outputs"]] == [
        ("mlg", "versuch1.mlg", sha256(sample / "versuch1.mlg")),
        ("csv", "versuch1.csv", sha256(sample / "versuch1.csv")),
    ]
    # A record that lacks a field or has a malformed hash fails the schema.
    broken = dict(record, input=dict(record["input"], sha256="ABC"))
    with pytest.raises(jsonschema.ValidationError):
        jsonschema.validate(broken, SCHEMA)


def test_result_record_is_the_record_the_command_line_writes(sample):
    parameters = vordalix.load_parameters(SAMPLES / "versuch1.val")
    result = vordalix.evaluate(sample / "versuch1.txt", parameters)
    result.write(sample / "py.mlg", "mlg")
    result.write(sample / "py.csv", "csv", record=True)
    written = json.loads((sample / "py.vordalix.json").read_text(encoding="utf-8"))
    assert written == result.record()
    jsonschema.validate(written, SCHEMA)
    assert written["program"] == "vordalix-python"
    assert [(o["kind"], o["sha256"]) for o in written["outputs"]] == [
        ("mlg", sha256(sample / "py.mlg")),
        ("csv", sha256(sample / "py.csv")),
    ]

    done = run_cli("--params", SAMPLES / "versuch1.val", "--mlg", "--record", "versuch1.txt", cwd=sample)
    assert done.returncode == 0, done.stderr
    cli = json.loads((sample / "versuch1.vordalix.json").read_text(encoding="utf-8"))
    for key in ("version", "channels", "parameters", "language", "decimal_separator", "counts"):
        assert written[key] == cli[key], key
    assert written["input"]["sha256"] == cli["input"]["sha256"]
    # The same bytes as the command line's output.
    assert written["outputs"][0]["sha256"] == cli["outputs"][0]["sha256"]


def test_a_record_of_arrays_hashes_their_samples():
    import numpy as np

    parameters = vordalix.load_parameters(SAMPLES / "versuch1.val")
    recording = vordalix.read_measurement(SAMPLES / "versuch1.txt")
    fx, fy = recording.channels[0], recording.channels[1]
    result = vordalix.evaluate_forces(fx, fy, parameters, recording.sampling_interval, recording.start_time)
    record = result.record()
    jsonschema.validate(record, SCHEMA)
    assert record["input"]["bytes"] == "float32 fx fy"
    both = np.ascontiguousarray(fx, dtype=np.float32).tobytes() + np.ascontiguousarray(fy, dtype=np.float32).tobytes()
    assert record["input"]["sha256"] == hashlib.sha256(both).hexdigest()
    assert record["input"]["size"] == len(both)
    assert record["outputs"] == []
