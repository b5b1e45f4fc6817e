# SPDX-License-Identifier: MIT
# A series evaluated on a Dask cluster of worker processes on this machine (loopback only):
# parameters and results travel pickled, and the cluster's results are those evaluated
# here. Skipped only where python3-distributed is not installed (scripts/install-deps
# installs it).
import os
import shutil
import subprocess
import sys

import pytest

import vordalix
from conftest import SAMPLES
from test_manual_examples import examples, folder  # noqa: F401  (folder is a fixture)

distributed = pytest.importorskip("distributed", reason="needs python3-distributed")

# Generous but finite: a worker process starts in a few seconds on two cores.
TIMEOUT_S = 300


def test_client_map_over_a_local_cluster_gives_the_results_evaluated_here(tmp_path):
    p = vordalix.load_parameters(SAMPLES / "versuch1.val")
    paths = []
    for k in range(6):
        shutil.copy(SAMPLES / "versuch1.txt", tmp_path / f"m{k}.txt")
        paths.append(str(tmp_path / f"m{k}.txt"))
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None, local_directory=str(tmp_path / "dask"),
                                  death_timeout=TIMEOUT_S) as cluster, \
            distributed.Client(cluster, timeout=f"{TIMEOUT_S}s") as client:
        futures = client.map(vordalix.evaluate, paths, [p] * len(paths))
        distributed.wait(futures, timeout=TIMEOUT_S)
        results = client.gather(futures)
        # The workers are other processes: the results came pickled.
        worker_pids = set(client.run(os.getpid).values())
    assert os.getpid() not in worker_pids and len(worker_pids) == 2
    assert results == [vordalix.evaluate(path, p) for path in paths]
    assert sum(results) == sum(vordalix.evaluate_many(paths, p))


def test_the_manuals_dask_example_runs(folder):  # noqa: F811
    done = subprocess.run([sys.executable, "-c", examples("de")[3]], cwd=folder, capture_output=True, text=True,
                          timeout=TIMEOUT_S * 2, check=False)
    assert done.returncode == 0, done.stderr
    result = vordalix.evaluate(SAMPLES / "versuch1.txt", vordalix.load_parameters(SAMPLES / "versuch1.val"))
    assert done.stdout.splitlines()[-1] == f"3 Messungen auf dem Cluster, {3 * result.evaluated_points} Paare ausgewertet"
