#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a seeded random korvan-cli script of N lines to standard output:

    tests/web/random_script.py N SEED

Entries of every size and sign, every operation, the settings, the registers, and
a dump now and then so that the exact stored values are compared too.
"""

import random
import sys

OPERATIONS = ("+ - * / ^ 1/x chs sq sqrt cube cbrt pi exp ln 10^x log sin cos tan asin acos "
              "atan sinh cosh tanh asinh acosh atanh down swap").split()


def number(rng):
    kind = rng.random()
    if kind < 0.1:
        return rng.choice(["0", "-0", "1", "-1", "90", "180", "1e308", "1e-320", "abc", ""])
    mantissa = rng.uniform(-10, 10)
    exponent = rng.choice([0, 0, 0, rng.randint(-30, 30), rng.randint(-330, 310)])
    return f"{mantissa:.{rng.randint(1, 17)}g}e{exponent}"


def line(rng):
    kind = rng.random()
    if kind < 0.35:
        return f"enter {number(rng)} {abs(rng.uniform(0, 1)) * 10 ** rng.randint(-20, 3):.6g}"
    if kind < 0.80:
        return rng.choice(OPERATIONS)
    if kind < 0.85:
        return rng.choice(["fixed", "general", "degrees", "radians"])
    if kind < 0.90:
        return f"{rng.choice(['digits', 'precision'])} {rng.randint(1, 18)}"
    if kind < 0.96:
        return f"{rng.choice(['sto', 'rcl'])} {rng.choice('ABCDE')}"
    return rng.choice(["show", "dump"])


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    for _ in range(count):
        print(line(rng))
    print("dump")


if __name__ == "__main__":
    main()
