#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The plain Python loop korvan-cli --sheet is measured against: the same table, the
same rule (first-order propagation with the calculator's step for each key:
x/y: (|y| sx + |x| sy) / x^2 ... as the keys of m / (pi * sq(d/2) * h) do it), one
row at a time with the csv module, writing the sheet's columns by its rules in
floats: the result as the display shows it (Fixed, 4 places), the report (the
uncertainty to 2 significant digits, the value at the same place), the value and
the uncertainty, and each column's share of the uncertainty in whole percents that
add up to 100."""
import csv
import math
import sys

PLUS_MINUS = " \u00b1 "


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


def report(value, uncertainty, digits=2):
    """'3.000 ± 0.043': the uncertainty to DIGITS significant digits, the value at the
    same decimal place; its power of ten set apart below 1e-3 and from 1e6 on."""
    if uncertainty == 0:
        return f"{value!r}{PLUS_MINUS}0"
    rounded = f"{uncertainty:.{digits - 1}e}"  # "4.3e-02": a carry moves the exponent
    place = int(rounded[rounded.index("e") + 1:]) - (digits - 1)
    power = math.floor(math.log10(abs(value))) if value else 0
    if value and (power < -3 or power >= 6):
        decimals = power - place
        return (f"({value / 10.0 ** power:.{decimals}f}{PLUS_MINUS}"
                f"{uncertainty / 10.0 ** power:.{decimals}f})e{power}")
    decimals = max(0, -place)
    return f"{value:.{decimals}f}{PLUS_MINUS}{uncertainty:.{decimals}f}"


def whole_percents(shares):
    """Percents of the whole that add up to 100, the largest remainders rounded up."""
    whole = sum(shares)
    if not whole > 0:
        return [0] * len(shares)
    exact = [100 * share / whole for share in shares]
    percents = [math.floor(part) for part in exact]
    by_remainder = sorted(range(len(shares)), key=lambda i: percents[i] - exact[i])
    for i in by_remainder[:100 - sum(percents)]:
        percents[i] += 1
    return percents


def main():
    reader = csv.reader(open(sys.argv[1], newline="", encoding="utf-8"))
    writer = csv.writer(sys.stdout)
    header = next(reader)
    writer.writerow(header + ["result", "report", "value", "uncertainty",
                              "share(m)", "share(d)", "share(h)", "problem"])
    for row in reader:
        m, sm = number_word(row[0])
        d, sd = number_word(row[1])
        h, sh = float(row[2]), float(row[3])
        r, sr = divide(d, sd, 2.0, 0.0)
        q, sq = r * r, 2 * abs(r) * sr
        a, sa = times(math.pi, 0.0, q, sq)
        v, sv = times(a, sa, h, sh)
        rho, srho = divide(m, sm, v, sv)
        # Each input's part of srho, along the same steps.
        from_v = abs(m) / (v * v)
        shares = whole_percents([sm / abs(v), from_v * abs(h) * math.pi * 2 * abs(r) * sd / 2,
                                 from_v * abs(a) * sh])
        writer.writerow(row + [f"{rho:.4f}{PLUS_MINUS}{srho:.4f}", report(rho, srho),
                               repr(rho), repr(srho)] + shares + [""])


if __name__ == "__main__":
    main()
