#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The plain Python loop korvan-cli --sheet is measured against: the same table, the
same rule (first-order propagation with the calculator's step for each key:
x/y: (|y| sx + |x| sy) / x^2 ... as the keys of m / (pi * sq(d/2) * h) do it), one
row at a time with the csv module, writing the value and the uncertainty."""
import csv
import math
import sys


def number_word(text):
    """'25.31±0.02' -> (25.31, 0.02); '1.502(5)' -> (1.502, 0.005); '2.010' -> (2.01, 0)."""
    if "\u00b1" in text:
        value, uncertainty = text.split("\u00b1")
        return float(value), float(uncertainty)
    if "(" in text:
        mantissa, units = text[:-1].split("(")
        places = len(mantissa) - mantissa.index(".") - 1 if "." in mantissa else 0
        return float(mantissa), int(units) * 10.0 ** -places
    return float(text), 0.0


def times(y, sy, x, sx):
    return y * x, abs(x) * sy + abs(y) * sx


def divide(y, sy, x, sx):
    return y / x, (abs(y) * sx + abs(x) * sy) / (x * x)


def main():
    reader = csv.reader(open(sys.argv[1], newline="", encoding="utf-8"))
    writer = csv.writer(sys.stdout)
    header = next(reader)
    writer.writerow(header + ["value", "uncertainty"])
    for row in reader:
        m, sm = number_word(row[0])
        d, sd = number_word(row[1])
        h, sh = float(row[2]), float(row[3])
        r, sr = divide(d, sd, 2.0, 0.0)
        q, sq = r * r, 2 * abs(r) * sr
        a, sa = times(math.pi, 0.0, q, sq)
        v, sv = times(a, sa, h, sh)
        rho, srho = divide(m, sm, v, sv)
        writer.writerow(row + [repr(rho), repr(srho)])


if __name__ == "__main__":
    main()
