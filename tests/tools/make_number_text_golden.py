#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/number_text_golden.inc: digit images and parsed values computed
with exact rational arithmetic, independent of the C++ library's conversions.

Run from the repository root:  python3 tests/tools/make_number_text_golden.py
"""
from fractions import Fraction
import random
import struct

random.seed(20261217)


def exact(value):
    return Fraction(value)  # a float converts to its exact binary value


def round_half_even(q):
    floor = q.numerator // q.denominator
    rest = q - floor
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and floor % 2 == 1):
        floor += 1
    return floor


def digit_image(value):
    """0.d1..d18 x 10^E = |value| rounded to 18 significant digits, ties to even."""
    x = abs(exact(value))
    e = 0
    while x >= Fraction(10) ** e:
        e += 1
    while x < Fraction(10) ** (e - 1):
        e -= 1
    digits = round_half_even(x * Fraction(10) ** (18 - e))
    if digits == 10 ** 18:
        digits //= 10
        e += 1
    return str(digits), e


SMALLEST_NORMAL_EXPONENT = -16382 - 63   # 2^-16382 = 2^63 * 2^-16445
SUBNORMAL_UNIT = Fraction(1, 2 ** 16445)


def extended(x):
    """x rounded to the 80-bit extended format (64-bit significand, gradual
    underflow), as a C++ hexadecimal literal."""
    if x == 0:
        return "0.0L"
    if x < 0:
        return "-" + extended(-x)
    if x < Fraction(2) ** -16382:
        q = round_half_even(x / SUBNORMAL_UNIT)
        return "0x%xp-16445L" % q if q else "0.0L"
    e = x.numerator.bit_length() - x.denominator.bit_length() - 64
    while x / Fraction(2) ** e >= 2 ** 64:
        e += 1
    while x / Fraction(2) ** e < 2 ** 63:
        e -= 1
    q = round_half_even(x / Fraction(2) ** e)
    if q == 2 ** 64:
        q //= 2
        e += 1
    return "0x%xp%dL" % (q, e)


def rounded_digits(digits, e, n):
    """The image rounded to n places: the digit string without trailing zeros and E'."""
    if n < 18 and digits[n] >= "5":
        kept = int(digits[:n] or "0") + 1
        if n == 0 or len(str(kept)) > n:
            return "1", e + 1
        return str(kept).rstrip("0"), e
    return digits[:n].rstrip("0"), e


def exponent_form(s, e, mark):
    return s[0] + (mark + s[1:] if len(s) > 1 else "") + "E" + str(e - 1)


def fixed_text(value, places, mark=".", precision=15):
    zero = "0" + (mark + "0" * places if places > 0 else "")
    if value == 0:
        return zero
    digits, e = digit_image(value)
    if e + places < 0:
        return zero
    s, e2 = rounded_digits(digits, e, min(e + places, precision))
    sign = "-" if value < 0 else ""
    if e2 > precision:
        return sign + exponent_form(s, e2, mark)
    whole = "0" if e2 <= 0 else (s[:e2] + "0" * (e2 - len(s)))
    if places == 0:
        return sign + whole
    decimals = "0" * min(-e2, places) if e2 < 0 else ""
    decimals += s[max(e2, 0):]
    return sign + whole + mark + (decimals + "0" * places)[:places]


def general_text(value, precision, mark="."):
    precision = min(max(precision, 2), 18)
    if value == 0:
        return "0"
    digits, e = digit_image(value)
    s, e2 = rounded_digits(digits, e, precision)
    sign = "-" if value < 0 else ""
    if e2 > precision or e2 < -3:
        return sign + exponent_form(s, e2, mark)
    if e2 >= 1:
        text = s[:e2] + "0" * (e2 - len(s))
        return sign + text + (mark + s[e2:] if len(s) > e2 else "")
    return sign + "0" + mark + "0" * -e2 + s


def format_values():
    values = [0.5, 2.5, 0.05, 0.95, 9.5, 99.5, 0.00095, 1e-5, 5e-5, 4.9999e-5,
              999999999999999.4, 999999999999999.5, 99999999999999.95, 1e14, 1e15,
              123456789012345.6, 0.1, 0.7, 1.0, 10.0, 100.0]
    for _ in range(60):
        digits = random.randrange(1, 18)
        mantissa = random.randrange(10 ** (digits - 1), 10 ** digits)
        scale = random.randrange(-25, 20)
        values.append(float(Fraction(mantissa) * Fraction(10) ** scale))
    for _ in range(20):
        values.append(random.uniform(-1, 1) * 10.0 ** random.randrange(-20, 20))
    return [v for v in values if v != 0]


def double_literal(value):
    return float.hex(value)


def image_values():
    values = [3.141592653589793, 0.1, 0.00012, 1000.0, 0.125, 0.35, 0.15, 99.995,
              9.9999, 0.1081445880159915, 0.2154854826628195, 1e15, 1e16, 1e23,
              123456789012345678.0, 999999999999999.9, 1.7976931348623157e308,
              2.2250738585072014e-308, 5e-324, 1e-300, 1 / 3, 2 / 3,
              0.30000000000000004, 9.999999999999999e22, 5e-5, 1.5e-7]
    # Ties at 18 digits: odd * 2^-k has exactly k decimals; with odd * 5^k of 19
    # digits the 19th digit is a 5 and the rest is zero.
    for k in range(2, 28):
        low = -(-10 ** 18 // 5 ** k)
        high = min(10 ** 19 // 5 ** k, 2 ** 53)
        for _ in range(3):
            if low >= high:
                break
            odd = random.randrange(low, high) | 1
            if odd * 5 ** k < 10 ** 19 and odd < 2 ** 53:
                values.append(odd / 2 ** k)
    # Integers above 2^63 whose 19th and 20th digits decide the rounding.
    for shift in (60, 61, 62, 63, 64, 65, 70):
        values.append(float(2 ** shift))
    for _ in range(40):
        mantissa = random.randrange(2 ** 52, 2 ** 53)
        exponent = random.randrange(-1074, 971)
        values.append(mantissa * 2.0 ** exponent if exponent >= -1022 else
                      float(Fraction(mantissa) * Fraction(2) ** exponent))
    return [v for v in values if v != 0]


def parse_texts():
    texts = ["5", "3.14159", "0.1", "2.5", "-12.5e-3", "1e400", "1e-400", "1e4932",
             "1e27", "1e-27", "9999999999999999999", "18446744073709551615",
             "18446744073709551617", "0.1081445880159915", "123456789.123456789",
             "1.18973149535723176502e4932", "3.3621031431120935063e-4932",
             "0." + "0" * 199 + "1e200", "1" + "0" * 30, "7e-28", "7e28",
             "12345678901234567890123456789", "1e-4931"]
    for _ in range(60):
        count = random.randrange(1, 20)
        digits = str(random.randrange(10 ** (count - 1), 10 ** count))
        point = random.randrange(0, count + 1)
        exponent = random.randrange(-27, 28) + (count - point)
        mantissa = digits[:point] + "." + digits[point:]
        texts.append("%se%d" % (mantissa, exponent))
    for _ in range(20):
        count = random.randrange(1, 20)
        digits = str(random.randrange(10 ** (count - 1), 10 ** count))
        texts.append("%se%d" % (digits, random.randrange(-4951, -4932) - count))
    for _ in range(20):
        count = random.randrange(20, 40)
        digits = str(random.randrange(10 ** (count - 1), 10 ** count))
        texts.append("%se%d" % (digits, random.randrange(-400, 400)))
    return texts


def value_of(text):
    mantissa, _, exponent = text.replace("E", "e").partition("e")
    whole, _, fraction = mantissa.partition(".")
    m = int((whole + fraction) or "0")
    n = int(exponent or "0") - len(fraction)
    return Fraction(m) * Fraction(10) ** n


def main():
    lines = ["// SPDX-License-Identifier: GPL-3.0-or-later",
             "// Generated by tests/tools/make_number_text_golden.py from exact rational",
             "// arithmetic; do not edit.", "",
             "struct GoldenImage { double value; const char* digits; int exponent; };",
             "const GoldenImage kGoldenImages[] = {"]
    for value in image_values():
        digits, e = digit_image(value)
        lines.append('    {%s, "%s", %d},  // %r' % (double_literal(value), digits, e, value))
    lines += ["};", "",
              "// Texts made by the formatting rules over exact digit images.",
              "struct GoldenText { double value; int setting; bool general; const char* text; };",
              "const GoldenText kGoldenTexts[] = {"]
    for value in format_values():
        for sign in (1, -1):
            v = sign * value
            for places in (0, 1, 2, 4, 7, 15, 18):
                lines.append('    {%s, %d, false, "%s"},' % (double_literal(v), places,
                                                            fixed_text(v, places)))
            for precision in (2, 3, 4, 9, 15):
                lines.append('    {%s, %d, true, "%s"},' % (double_literal(v), precision,
                                                           general_text(v, precision)))
    lines += ["};", "",
              "struct GoldenParse { const char* text; long double value; };",
              "const GoldenParse kGoldenParses[] = {"]
    for text in parse_texts():
        lines.append('    {"%s", %s},' % (text, extended(value_of(text))))
    lines += ["};", ""]
    with open("tests/number_text_golden.inc", "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
