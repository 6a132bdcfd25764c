#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The yardstick korvan_cli_bench measures korvan-cli against: a plain Python loop
that runs a korvan-cli benchmark script with the same operations in Python floats,
each with its value and its first-order uncertainty rule, and after every `show`
formats the ten stack lines, the Result and the gauge as the display shows them
(Fixed with D digits, General with P significant digits).

    bench/python_loop.py SCRIPT        writes the displays to stdout

No exact extended arithmetic, no faults beyond Python's own exceptions (which leave
the stack as it was), no ledger: the least a program doing the same must do.
"""
import math
import sys

LEVELS = 10
DEG = math.pi / 180


def trig(function, derivative):
    def apply(x, s, radians):
        k = 1.0 if radians else DEG
        return function(k * x), abs(derivative(k * x)) * k * s
    return apply


def inverse_trig(function, derivative):
    def apply(x, s, radians):
        k = 1.0 if radians else 1 / DEG
        return function(x) * k, k * s * abs(derivative(x))
    return apply


UNARY = {
    "1/x": lambda x, s, r: (1 / x, s / (x * x)),
    "chs": lambda x, s, r: (-x, s),
    "sq": lambda x, s, r: (x * x, 2 * abs(x) * s),
    "sqrt": lambda x, s, r: (math.sqrt(x), s / (2 * math.sqrt(x))),
    "cube": lambda x, s, r: (x ** 3, 3 * x * x * s),
    "cbrt": lambda x, s, r: (math.copysign(abs(x) ** (1 / 3), x), s / (3 * abs(x) ** (2 / 3))),
    "exp": lambda x, s, r: (math.exp(x), math.exp(x) * s),
    "ln": lambda x, s, r: (math.log(x), s / abs(x)),
    "10^x": lambda x, s, r: (math.pow(10, x), math.log(10) * math.pow(10, x) * s),
    "log": lambda x, s, r: (math.log10(x), s / (math.log(10) * abs(x))),
    "sin": trig(math.sin, math.cos),
    "cos": trig(math.cos, math.sin),
    "tan": trig(math.tan, lambda a: 1 / math.cos(a) ** 2),
    "asin": inverse_trig(math.asin, lambda x: 1 / math.sqrt(1 - x * x)),
    "acos": inverse_trig(math.acos, lambda x: 1 / math.sqrt(1 - x * x)),
    "atan": inverse_trig(math.atan, lambda x: 1 / (1 + x * x)),
    "sinh": lambda x, s, r: (math.sinh(x), abs(math.cosh(x)) * s),
    "cosh": lambda x, s, r: (math.cosh(x), abs(math.sinh(x)) * s),
    "tanh": lambda x, s, r: (math.tanh(x), s / math.cosh(x) ** 2),
    "asinh": lambda x, s, r: (math.asinh(x), s / math.sqrt(x * x + 1)),
    "acosh": lambda x, s, r: (math.acosh(x), s / math.sqrt(x * x - 1)),
    "atanh": lambda x, s, r: (math.atanh(x), s / abs(1 - x * x)),
}

BINARY = {
    "+": lambda y, sy, x, sx: (y + x, sy + sx),
    "-": lambda y, sy, x, sx: (y - x, sy + sx),
    "*": lambda y, sy, x, sx: (y * x, abs(x) * sy + abs(y) * sx),
    "/": lambda y, sy, x, sx: (y / x, (abs(y) * sx + abs(x) * sy) / (x * x)),
    "^": lambda y, sy, x, sx: (math.pow(y, x), abs(math.log(abs(y))) * abs(math.pow(y, x)) * sx
                                + abs(x) * abs(math.pow(y, x - 1)) * sy),
}


def fixed(number, digits, precision):
    """Fixed with D digits, in exponent form from 10^P on, as the display shows it."""
    if abs(number) < 10.0 ** precision:
        return f"{number:.{digits}f}"
    return f"{number:.{precision - 1}E}"


def run(lines, write):
    values = [0.0] * LEVELS
    errors = [0.0] * LEVELS
    memory = {}
    general = False
    digits = 4
    precision = 15
    radians = False
    for line in lines:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        word = words[0]
        try:
            if word == "show":
                if general:
                    text = [f"{v:.{precision}g} \u00b1 {e:.{precision}g}"
                            for v, e in zip(values, errors)]
                else:
                    # Fixed with D digits, in exponent form from 10^P on.
                    limit = 10.0 ** precision
                    text = [(f"{v:.{digits}f}" if -limit < v < limit else f"{v:.{precision - 1}E}")
                            + " \u00b1 "
                            + (f"{e:.{digits}f}" if -limit < e < limit else f"{e:.{precision - 1}E}")
                            for v, e in zip(values, errors)]
                x, s = values[-1], errors[-1]
                percent = 100 * s / abs(x) if x else 0.0
                bar = "#" * (int(percent / 5) if 0 <= percent < 100 else 20)
                out = ["\n".join(f"{i}  {t}" for i, t in enumerate(text))]
                out.append(f"Result  {text[-1]}\nGauge   [{bar:20}] {percent:.1f}%")
                for name, (v, e) in sorted(memory.items()):
                    out.append(f"{name}  {fixed(v, digits, precision)} \u00b1 "
                               f"{fixed(e, digits, precision)}" if not general
                               else f"{name}  {v:.{precision}g} \u00b1 {e:.{precision}g}")
                out.append("\n")
                write("\n".join(out))
            elif word == "enter":
                values = values[1:] + [float(words[1])]
                errors = errors[1:] + [float(words[2])]
            elif word in BINARY:
                v, e = BINARY[word](values[-2], errors[-2], values[-1], errors[-1])
                values = [0.0] + values[:-2] + [v]
                errors = [0.0] + errors[:-2] + [e]
            elif word in UNARY:
                values[-1], errors[-1] = UNARY[word](values[-1], errors[-1], radians)
            elif word == "pi":
                values = values[1:] + [math.pi]
                errors = errors[1:] + [0.0]
            elif word == "down":
                values = [0.0] + values[:-1]
                errors = [0.0] + errors[:-1]
            elif word == "swap":
                values[-1], values[-2] = values[-2], values[-1]
                errors[-1], errors[-2] = errors[-2], errors[-1]
            elif word == "sto":
                memory[words[1]] = (values[-1], errors[-1])
            elif word == "rcl":
                v, e = memory.get(words[1], (0.0, 0.0))
                values = values[1:] + [v]
                errors = errors[1:] + [e]
            elif word in ("general", "fixed"):
                general = word == "general"
            elif word == "precision":
                precision = int(words[1])
            elif word == "digits":
                digits = int(words[1])
            elif word in ("degrees", "radians"):
                radians = word == "radians"
        except (ValueError, ZeroDivisionError, OverflowError):
            pass


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python_loop.py SCRIPT")
    with open(sys.argv[1], encoding="utf-8") as script:
        run(script.read().splitlines(), sys.stdout.write)


if __name__ == "__main__":
    main()
