#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a table of N trials of a cylinder's density (m, d, h) as CSV, with a fixed
seed: mass with its uncertainty, the diameter in the concise form, the height as a
plain number with its uncertainty in u(h)."""
import random
import sys


def main():
    rows = int(sys.argv[1])
    rng = random.Random(20261217)
    out = sys.stdout
    out.write("m,d,h,u(h)\n")
    for _ in range(rows):
        m = rng.uniform(20, 30)
        d = rng.uniform(1.4, 1.6)
        h = rng.uniform(1.9, 2.1)
        out.write(f"{m:.2f}\u00b10.02,{d:.3f}(5),{h:.3f},0.005\n")


if __name__ == "__main__":
    main()
