#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The same evaluation as numpy_reference.py written as fast as numpy allows, the peer that
# cli_process_bench sets beside vordalix-cli: the data section parsed in one call
# (np.fromstring on the bytes, both decimal separators taken), the first 2 N values of
# two channel blocks rotated in double (up-milling, the angle of sample k formed afresh
# as winkel_bereich * k / N + start_winkel), every pair classed by the rule of the
# density matrix (class value v takes p when v - h < p <= v + h, 200 x 200 classes of
# 1 N from -99.5 N to 99.5 N) and counted with one bincount, and the three text
# layouts written beside the file (value triples, the matrix with its class values, the
# bare matrix; "." as the decimal point, CR LF lines).
# Usage: python3 bench/numpy_peer.py RECORDING.txt TMESS
import math
import sys

import numpy as np


def header_value(head, key):
    for line in head.split(b"\r"):
        line = line.lstrip(b"\n")
        if line.startswith(key):
            return float(line[len(key) + 1:].replace(b",", b"."))
    raise ValueError(key.decode() + " fehlt")


def main(path, tmess):
    with open(path, "rb") as f:
        data = f.read()
    start_of_values = data.index(b"DATAVAL\r") + len(b"DATAVAL\r")
    head = data[:start_of_values]
    interval = header_value(head, b"XSCALE =")
    start = header_value(head, b"XOFFSET =")
    values = np.fromstring(data[start_of_values:].replace(b",", b"."), dtype=np.float64, sep=" ")
    per_channel = len(values) // 2
    n = int(tmess / interval)
    fx = values[:n].astype(np.float32).astype(np.float64)
    fy = values[per_channel:per_channel + n].astype(np.float32).astype(np.float64)

    # Cutting data of the parameter file: v = 100 m/min, fz = 0.1 mm, 4 teeth, bore 20 mm,
    # cutter 10 mm; the cutter centre turns round the bore axis.
    v, f, z, db, df = 100 / 60, 0.1e-3, 4, 20e-3, 10e-3
    revolutions = v / (df * math.pi)
    feed_speed = f * revolutions * z
    omega = feed_speed / ((db - df) * math.pi) * 2 * math.pi
    phi = (omega * tmess) * np.arange(n) / n + omega * start
    s, c = np.sin(phi), np.cos(phi)
    first = (fx * s - fy * c).astype(np.float32)
    second = (fx * c + fy * s).astype(np.float32)

    classes, low, width = 200, -99.5, 1.0
    h = width / 2
    c1 = np.ceil((first - (low + h)) / width).astype(np.int64)
    c2 = np.ceil((second - (low + h)) / width).astype(np.int64)
    inside = (c1 >= 0) & (c1 < classes) & (c2 >= 0) & (c2 < classes)
    counts = np.bincount(c1[inside] * classes + c2[inside], minlength=classes * classes).reshape(classes, classes)

    stem = path[:-4] if path.endswith(".txt") else path
    centres = [repr(low + k * width) for k in range(classes)]
    count_text = [str(k) for k in range(int(counts.max()) + 1)]
    cells = counts.tolist()
    # Rows from the highest class of the second component down, as the program writes them.
    rows = [[count_text[cells[i][j]] for i in range(classes)] for j in reversed(range(classes))]
    with open(stem + ".mlg", "w", newline="") as out:
        out.write("".join(centres[i] + " " + centres[classes - 1 - r] + " " + row[i] + "\r\n"
                          for r, row in enumerate(rows) for i in range(classes)))
    with open(stem + ".mmm", "w", newline="") as out:
        out.write("0 " + " ".join(centres) + "\r\n")
        out.write("".join(centres[classes - 1 - r] + " " + " ".join(row) + "\r\n" for r, row in enumerate(rows)))
    with open(stem + ".mmo", "w", newline="") as out:
        out.write("".join(" ".join(row) + "\r\n" for row in rows))


if __name__ == "__main__":
    main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 32.0)
