// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact decimal value of a double, and rounding it at a decimal place with ties
// away from zero. Every finite double is a finite decimal fraction (at most 767
// significant digits), so the rounding decides on the true digits, never on a
// binary approximation of them.

#include <string>

namespace korvan::cli {

// |v| = 0.d1 d2 ... dn × 10^exponent, with d1 not 0 and dn not 0. Zero has no digits.
struct ExactDecimal {
    std::string digits;
    int exponent = 0;
};

// The exact decimal magnitude of a finite double: 0.1 ->
// {"1000000000000000055511151231257827021181583404541015625", 0}.
ExactDecimal ExactDecimalOf(double value);

// The magnitude rounded to a whole number of units of 10^place, ties away from
// zero, as decimal digits without leading zeros ("0" for zero): {"125", 0} (0.125)
// at place -2 -> "13"; at place 0 -> "0".
std::string RoundedAt(const ExactDecimal& number, int place);

// The same, rounded up (away from zero) instead: a bound rounded so stays a bound.
// {"121", 0} (0.121) at place -2 -> "13"; {"12", 0} (0.12) at place -2 -> "12".
std::string RoundedUpAt(const ExactDecimal& number, int place);

// ExactDecimalOf(value).exponent for a finite value not 0, from its first four
// digits, and from all of them only where those read 1000 (a value just below a power
// of ten may be rounded up to it).
int DecimalExponentOf(double value);

// RoundedAt(ExactDecimalOf(value), place), in whole numbers: the double m × 2^e times
// 10^-place is an exact 128-bit product, and the bits shifted out decide the
// rounding. Where the place or the result lies beyond those, from every digit.
std::string RoundedAt(double value, int place);

}  // namespace korvan::cli
