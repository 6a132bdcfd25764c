#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference values for the trigonometric and hyperbolic operation tests.

Each row is the first-order result f(X) ± |f'(X)|·σX evaluated with mpmath at 60
digits from the exact doubles the test places (X, σX and the degree factors as
doubles), then rounded once to the nearest double. The engine rounds to double after
several of its steps, so the tests allow a few ulps against these values.
Run: python3 tests/reference/circular_hyperbolic_reference.py
"""
from mpmath import mp, mpf, sin, cos, tan, asin, acos, atan, sinh, cosh, tanh, asinh, acosh, atanh, sqrt

mp.dps = 60
RADIANS_PER_DEGREE = mpf(0.017453292519943295)
DEGREES_PER_RADIAN = mpf(57.29577951308232)


def factors(degrees):
    return (RADIANS_PER_DEGREE, DEGREES_PER_RADIAN) if degrees else (mpf(1), mpf(1))


def circular(name, degrees, x, sigma):
    k, K = factors(degrees)
    x, sigma = mpf(x), mpf(sigma)
    t = k * x
    if name == "sin":
        return sin(t), abs(cos(t)) * k * sigma
    if name == "cos":
        return cos(t), abs(sin(t)) * k * sigma
    if name == "tan":
        return tan(t), k * sigma / cos(t) ** 2
    if name == "asin":
        return K * asin(x), K * sigma / sqrt(1 - x * x)
    if name == "acos":
        return K * acos(x), K * sigma / sqrt(1 - x * x)
    if name == "atan":
        return K * atan(x), K * sigma / (1 + x * x)
    raise ValueError(name)


def hyperbolic(name, x, sigma):
    x, sigma = mpf(x), mpf(sigma)
    if name == "sinh":
        return sinh(x), cosh(x) * sigma
    if name == "cosh":
        return cosh(x), abs(sinh(x)) * sigma
    if name == "tanh":
        return tanh(x), sigma / cosh(x) ** 2
    if name == "asinh":
        return asinh(x), sigma / sqrt(x * x + 1)
    if name == "acosh":
        return acosh(x), sigma / sqrt(x * x - 1)
    if name == "atanh":
        return atanh(x), sigma / (1 - x * x)
    raise ValueError(name)


CIRCULAR = [
    ("sin", True, 30, 1), ("cos", True, 60, 1), ("tan", True, 45, 1), ("tan", True, 90, 0),
    ("sin", False, 90, 0.5), ("cos", False, 1000, 0.5), ("tan", False, -1.25, 0.01),
    ("asin", True, 0.5, 0.01), ("acos", True, 0.5, 0.01), ("atan", True, 1, 0.1),
    ("asin", False, -0.25, 0.01), ("acos", False, -0.75, 0.01), ("atan", False, 3, 0.5),
]
HYPERBOLIC = [
    ("sinh", 1, 0.1), ("cosh", 1, 0.1), ("tanh", 1, 0.1), ("sinh", -3.5, 0.2), ("cosh", 700, 1e-300),
    ("asinh", 1, 0.1), ("asinh", -1, 0.1), ("asinh", 1e300, 0), ("asinh", 1e-10, 1),
    ("acosh", 2, 0.1), ("acosh", 1e11, 1), ("atanh", 0.5, 0.1), ("atanh", -1e-10, 1),
    ("atanh", 0.999999, 1e-6),
]



def atanh_slope_in_extended(x, sigma):
    """σX of artanh as the engine's steps form it: 1 − X·X cancels near |X| = 1, so
    the rounding of X·X to 64 bits decides the last digits, not the mathematics."""
    with mp.workprec(64):
        d = float(1 / (1 - mpf(x) * mpf(x)))
        return float(mpf(d) * mpf(sigma))


if __name__ == "__main__":
    for name, degrees, x, sigma in CIRCULAR:
        value, uncertainty = circular(name, degrees, x, sigma)
        print(f"{name} {'deg' if degrees else 'rad'} {x!r} ± {sigma!r}: "
              f"{float(value)!r} ± {float(uncertainty)!r}")
    for name, x, sigma in HYPERBOLIC:
        value, uncertainty = hyperbolic(name, x, sigma)
        print(f"{name} {x!r} ± {sigma!r}: {float(value)!r} ± {float(uncertainty)!r}")
    print(f"atanh slope in extended 0.999999 ± 1e-06: {atanh_slope_in_extended(0.999999, 1e-6)!r}")
