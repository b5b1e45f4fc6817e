# SPDX-License-Identifier: MIT
# What every test of the module shares: the sample recordings, vordalix-cli, and the
# command line's own files of a sample for the byte comparisons.
import os
import shutil
import subprocess
from pathlib import Path

import pytest

SAMPLES = Path(os.environ["VORDALIX_SAMPLES"])
TEST_DATA = Path(os.environ["VORDALIX_TEST_DATA"])
CLI = os.environ["VORDALIX_CLI"]
SAMPLE_NAMES = ["versuch1", "versuch5"]


def run_cli(*args, cwd=None):
    return subprocess.run([CLI, *map(str, args)], cwd=cwd, capture_output=True, text=True, check=False)


@pytest.fixture(scope="session")
def cli_files(tmp_path_factory):
    """The files vordalix-cli writes for a sample: (name, normalised) -> {layout: bytes}."""
    written = {}

    def files_of(name, normalised):
        key = (name, normalised)
        if key not in written:
            folder = tmp_path_factory.mktemp(f"cli_{name}_{int(normalised)}")
            shutil.copy(SAMPLES / f"{name}.txt", folder)
            options = ["--mlg", "--mmm", "--mmo", "--csv"] + (["--normalised"] if normalised else [])
            done = run_cli("--params", SAMPLES / f"{name}.val", *options, f"{name}.txt", cwd=folder)
            assert done.returncode == 0, done.stderr
            written[key] = {layout: (folder / f"{name}.{layout}").read_bytes() for layout in ("mlg", "mmm", "mmo", "csv")}
        return written[key]

    return files_of
