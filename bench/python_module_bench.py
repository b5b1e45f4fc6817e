#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The Python module's speed, measured outside any test:
#  - vordalix.evaluate of the usual largest recording (65536 values in two channels,
#    32768 pairs, 200 x 200 classes, the set of bench/evaluation_bench), beside the
#    in-process run BM_WholeRun of evaluation_bench when its path is given;
#  - evaluate_forces on the same samples (read in place, float32);
#  - a thread pool of one and of two workers over many files, and their ratio.
# Usage: PYTHONPATH=<build>/python python3 bench/python_module_bench.py [<build>/bench/evaluation_bench]
import json
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy as np

import vordalix


def large_recording(folder, count=65536):
    """Normally distributed forces (sigma 25 N) with three decimals, 1024 samples per second."""
    forces = np.random.default_rng(1).normal(0.0, 25.0, count)
    lines = ["XSCALE = 0.0009765625", "XOFFSET = 1.5", "DATAVAL"] + ["%.3f " % f for f in forces]
    path = Path(folder) / "gross.txt"
    path.write_text("\r\n".join(lines) + "\r\n")
    return path


PARAMETERS = vordalix.Parameters(
    kx=1, ky=1, Tmess=32.0, dichte_min=-99.5, dichte_max=99.5, dichte_schrittweite=1.0, zaehnezahl=4,
    bohrungsdurchmesser=20.0, fraeserdurchmesser=10.0, schnittgeschwindigkeit=100.0, zahnvorschub=0.1)


def best_of(call, repeats=15):
    """The least wall time and the least CPU time of a call, in ms."""
    walls, cpus = [], []
    for _ in range(repeats):
        wall, cpu = time.perf_counter(), time.process_time()
        call()
        walls.append(time.perf_counter() - wall)
        cpus.append(time.process_time() - cpu)
    return min(walls) * 1e3, min(cpus) * 1e3


def in_process_run(bench):
    done = subprocess.run([bench, "--benchmark_filter=BM_WholeRun$", "--benchmark_repetitions=5",
                           "--benchmark_format=json"], capture_output=True, text=True, check=True)
    runs = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(b["real_time"] for b in runs), min(b["cpu_time"] for b in runs)  # ms


def main():
    with tempfile.TemporaryDirectory() as folder:
        path = large_recording(folder)
        result = vordalix.evaluate(str(path), PARAMETERS)
        assert result.evaluated_points == 32768 and result.counts.shape == (200, 200)
        module = best_of(lambda: vordalix.evaluate(str(path), PARAMETERS))
        print(f"vordalix.evaluate, 65536 values, 200 x 200: {module[0]:.2f} ms wall, {module[1]:.2f} ms CPU")
        if len(sys.argv) > 1:
            run = in_process_run(sys.argv[1])
            print(f"in-process run (BM_WholeRun):              {run[0]:.2f} ms wall, {run[1]:.2f} ms CPU")
            print(f"ratio module / in-process:                 {module[0] / run[0]:.3f} wall, {module[1] / run[1]:.3f} CPU")
        recording = vordalix.read_measurement(str(path))
        fx, fy = recording.channels
        forces_ms = best_of(lambda: vordalix.evaluate_forces(fx, fy, PARAMETERS, recording.sampling_interval,
                                                             recording.start_time))
        print(f"vordalix.evaluate_forces, float32 in place:  {forces_ms[0]:.2f} ms wall, {forces_ms[1]:.2f} ms CPU")

        files = [str(path)] * 32
        # The least wall time of three rounds each; CPU time over wall time shows how many
        # threads really ran at once (at most 1 if the interpreter's lock were held).
        walls = {}
        for workers in (1, 2):
            with ThreadPoolExecutor(max_workers=workers) as pool:
                list(pool.map(lambda f: vordalix.evaluate(f, PARAMETERS), files[:4]))  # warm up
                rounds = []
                for _ in range(3):
                    wall, cpu = time.perf_counter(), time.process_time()
                    list(pool.map(lambda f: vordalix.evaluate(f, PARAMETERS), files))
                    rounds.append((time.perf_counter() - wall, time.process_time() - cpu))
                walls[workers], cpu = min(rounds)
            print(f"{len(files)} files, {workers} thread(s): {walls[workers] * 1e3:.0f} ms wall, "
                  f"CPU / wall {cpu / walls[workers]:.2f}")
        print(f"speed-up of two threads over one: {walls[1] / walls[2]:.2f} (cores: {os.cpu_count()}, "
              f"load average {os.getloadavg()[0]:.1f})")


if __name__ == "__main__":
    main()
