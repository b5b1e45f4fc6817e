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
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times) * 1e3


def in_process_run(bench):
    done = subprocess.run([bench, "--benchmark_filter=BM_WholeRun$", "--benchmark_repetitions=5",
                           "--benchmark_format=json"], capture_output=True, text=True, check=True)
    runs = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(b["real_time"] for b in runs)  # ms


def main():
    with tempfile.TemporaryDirectory() as folder:
        path = large_recording(folder)
        result = vordalix.evaluate(str(path), PARAMETERS)
        assert result.evaluated_points == 32768 and result.counts.shape == (200, 200)
        module_ms = best_of(lambda: vordalix.evaluate(str(path), PARAMETERS))
        print(f"vordalix.evaluate, 65536 values, 200 x 200: {module_ms:.2f} ms")
        if len(sys.argv) > 1:
            run_ms = in_process_run(sys.argv[1])
            print(f"in-process run (BM_WholeRun):              {run_ms:.2f} ms")
            print(f"ratio:                                     {module_ms / run_ms:.3f}")
        recording = vordalix.read_measurement(str(path))
        fx, fy = recording.channels
        forces_ms = best_of(lambda: vordalix.evaluate_forces(fx, fy, PARAMETERS, recording.sampling_interval,
                                                             recording.start_time))
        print(f"vordalix.evaluate_forces, float32 in place:  {forces_ms:.2f} ms")

        files = [str(path)] * 32
        walls = {}
        for workers in (1, 2):
            with ThreadPoolExecutor(max_workers=workers) as pool:
                list(pool.map(lambda f: vordalix.evaluate(f, PARAMETERS), files[:4]))  # warm up
                start = time.perf_counter()
                list(pool.map(lambda f: vordalix.evaluate(f, PARAMETERS), files))
                walls[workers] = time.perf_counter() - start
            print(f"{len(files)} files, {workers} thread(s): {walls[workers] * 1e3:.0f} ms")
        print(f"speed-up of two threads over one: {walls[1] / walls[2]:.2f} (cores: {os.cpu_count()})")


if __name__ == "__main__":
    main()
