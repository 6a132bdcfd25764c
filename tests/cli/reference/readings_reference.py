#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The expected doubles of readings_test.cpp's table, from exact rational arithmetic:
the mean, s/sqrt(n) (s with n - 1) and half the range of each list of readings,
rounded once to the nearest double. Prints each as the shortest decimal."""
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 80

CASES = [
    ["1.2", "1.3", "1.25"],
    ["0.1", "0.2", "0.3"],
    ["9.81", "9.79", "9.83", "9.80", "9.82"],
    ["-1e-3", "2e-3"],
    ["1.000000000000000001", "1.000000000000000003"],
    ["5", "5", "5"],
    ["2.54e3", "2541", "2539.5"],
    ["0.3", "0.1", "0.2", "0.4"],
]


def nearest(fraction):
    """The double nearest to a positive fraction (Python's float of a Fraction rounds
    correctly)."""
    return float(fraction)


def nearest_root(fraction):
    """The double nearest to the square root of a fraction, by a root good to 80 digits
    checked against the neighbours' midpoints exactly."""
    root = float(Decimal(fraction.numerator).__truediv__(Decimal(fraction.denominator)).sqrt())
    import math
    for candidate in (math.nextafter(root, 0), root, math.nextafter(root, math.inf)):
        below = (Fraction(math.nextafter(candidate, 0)) + Fraction(candidate)) / 2
        above = (Fraction(candidate) + Fraction(math.nextafter(candidate, math.inf))) / 2
        if below * below <= fraction <= above * above:
            return candidate
    raise AssertionError(fraction)


for readings in CASES:
    values = [Fraction(Decimal(r)) for r in readings]
    n = len(values)
    mean = sum(values) / n
    variance_of_mean = sum((v - mean) ** 2 for v in values) / (n - 1) / n
    half_range = (max(values) - min(values)) / 2
    print(" ".join(readings))
    print("  mean", repr(nearest(mean)), repr(nearest_root(variance_of_mean)))
    print("  spread", repr(nearest(mean)), repr(nearest(half_range)))
    print("  naive", repr(sum(float(r) for r in readings) / n))
