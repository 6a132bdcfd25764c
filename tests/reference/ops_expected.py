#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Expected uncertainties of the operation tests whose results are not exact decimals.

Each value is formed from the exact doubles of the operands, rounded to the 64-bit
extended significand after each extended step and to a double where the operation
stores, as the calculator does. Logarithms and exponentials come from mpmath at 200
bits; their rows are compared within a couple of ulps in the tests.
"""
from fractions import Fraction as F

import mpmath

mpmath.mp.prec = 200


def ext(x):
    """Nearest value with a 64-bit significand, ties to even (no range limits needed here)."""
    x = F(x)
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while F(2) ** e > x:
        e -= 1
    while F(2) ** (e + 1) <= x:
        e += 1
    scale = F(2) ** (63 - e)
    scaled = x * scale
    whole, rest = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * rest
    if twice > scaled.denominator or (twice == scaled.denominator and whole % 2):
        whole += 1
    return sign * F(whole) / scale


def dbl(x):
    return float(F(x))


def real(x):
    """An mpmath number as an exact fraction rounded to extended."""
    m, e = mpmath.mpf(x).man_exp
    return ext(F(int(m)) * F(2) ** int(e))


d = F  # the exact value of a double operand

rows = {
    # σY + σX (Plus, Minus) for 0.1 and 0.2
    "0.1 + 0.2": dbl(ext(d(0.1) + d(0.2))),
    # Times 3 ± 0.1 by 2 ± 0.2: |X|·σY + |Y|·σX
    "2·0.1 + 3·0.2": dbl(ext(ext(2 * d(0.1)) + ext(3 * d(0.2)))),
    # Divide 3 ± 0.1 by 2 ± 0.2: (|Y|·σX + |X|·σY) rounded, then ÷ X²
    "(3·0.2 + 2·0.1) / 4": dbl(ext(d(dbl(ext(ext(3 * d(0.2)) + ext(2 * d(0.1))))) / 4)),
    # yxBtn 2 ± 0.1 to the 3 ± 0: |X|·σY·Y^(X−1)
    "3·0.1·4": dbl(ext(ext(3 * d(0.1)) * 4)),
    # x2 on −3 ± 0.1: |X|·2·σX
    "3·2·0.1": dbl(ext(6 * d(0.1))),
    # sqrt_B on 9 ± 0.6: σX ÷ (2·3)
    "0.6 / 6": dbl(ext(d(0.6) / 6)),
    # x3 on −2 ± 0.1: 3·X·X·σX
    "12·0.1": dbl(ext(12 * d(0.1))),
    # sqrt3 on 8 ± 1.2: σX ÷ (3·2·2)
    "1.2 / 12": dbl(ext(d(1.2) / 12)),
    # LnBtn on 10 ± 0.5: σX ÷ X
    "0.5 / 10": dbl(ext(d(0.5) / 10)),
    # yxBtn 2 ± 0 to the 3 ± 0.1: |ln 2|·(8·0.1)
    "ln 2 · 8 · 0.1": dbl(ext(real(mpmath.log(2)) * ext(8 * d(0.1)))),
    # yxBtn 0.5 ± 0 to the 2 ± 0.1: |ln 0.5|·(0.25·0.1)
    "ln 2 · 0.25 · 0.1": dbl(ext(real(mpmath.log(2)) * ext(F(1, 4) * d(0.1)))),
    # yxBtn 4 ± 0.2 to the 0.5 ± 0.1: |ln 4|·(2·0.1) + 0.5·0.2·0.5
    "ln 4 · 2 · 0.1 + 0.5·0.2·0.5": dbl(ext(ext(real(mpmath.log(4)) * ext(2 * d(0.1)))
                                          + d(dbl(ext(ext(F(1, 2) * d(0.2)) * F(1, 2)))))),
    # exBtn on 1 ± 0.1
    "e": dbl(real(mpmath.e)),
    "e · 0.1": dbl(ext(d(dbl(real(mpmath.e))) * d(0.1))),
    # LnBtn on 10
    "ln 10": dbl(real(mpmath.log(10))),
    # Tenx on 2 ± 0.01: (ln 10 · 100)·0.01
    "ln 10 · 100 · 0.01": dbl(ext(ext(real(mpmath.log(10)) * 100) * d(0.01))),
    # Log10Btn on 1000 ± 1: 1 ÷ (ln 10 · 1000)
    "1 / (ln 10 · 1000)": dbl(ext(1 / ext(real(mpmath.log(10)) * 1000))),
}

for why, value in rows.items():
    print(f"{why:32} {value!r:24} {value.hex()}")
