#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The evaluation as a researcher would write it with numpy, the yardstick for the CPU time
# of vordalix-cli in cli_process_bench: read a measurement file (two channels), rotate
# every sample into the cutter's frame (up-milling), count the pairs into 200 x 200
# classes of 1 N from -100 N to 100 N, and write the three text layouts beside the file.
# Usage: python3 bench/numpy_reference.py RECORDING.txt
import math
import sys

import numpy as np


def header_value(lines, key):
    for line in lines:
        if line.startswith(key):
            return float(line[len(key):])
    raise ValueError(key + " fehlt")


def main(path):
    with open(path) as f:
        head = [next(f) for _ in range(3)]
    interval = header_value(head, "XSCALE =")
    start = header_value(head, "XOFFSET =")
    values = np.loadtxt(path, skiprows=3)
    n = len(values) // 2
    fx, fy = values[:n], values[n:2 * n]

    # Cutting data of the parameter file: v = 100 m/min, fz = 0.1 mm, 4 teeth, bore 20 mm,
    # cutter 10 mm; the cutter centre turns round the bore axis.
    v, f, z, db, df = 100 / 60, 0.1e-3, 4, 20e-3, 10e-3
    revolutions = v / (df * math.pi)
    feed_speed = f * revolutions * z
    omega = feed_speed / ((db - df) * math.pi) * 2 * math.pi
    phi = omega * (start + np.arange(n) * interval)
    s, c = np.sin(phi), np.cos(phi)
    first = fx * s - fy * c
    second = fx * c + fy * s

    edges = np.arange(-100.0, 100.5, 1.0)
    counts, _, _ = np.histogram2d(second, first, bins=[edges, edges])
    centres = (edges[:-1] + edges[1:]) / 2

    stem = path[:-4] if path.endswith(".txt") else path
    # Value triples, the matrix with its class values, and the matrix alone.
    xs, ys = np.meshgrid(centres, centres[::-1])
    triples = np.column_stack([xs.ravel(), ys.ravel(), counts[::-1].ravel()])
    np.savetxt(stem + ".mlg", triples, fmt="%g", newline="\r\n")
    legend = np.zeros((201, 201))
    legend[0, 1:] = centres
    legend[1:, 0] = centres[::-1]
    legend[1:, 1:] = counts[::-1]
    np.savetxt(stem + ".mmm", legend, fmt="%g", newline="\r\n")
    np.savetxt(stem + ".mmo", counts[::-1], fmt="%g", newline="\r\n")


if __name__ == "__main__":
    main(sys.argv[1])
