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

// The first significant digits of a finite double's exact decimal, correctly
// rounded: enough to give ExactDecimalOf's exponent and RoundedAt's answer at most
// places without writing every digit. Where they cannot decide (the digits past the
// place read 5000…, the leading ones 1000…, or the place lies past them) the
// answer comes from all the digits, so it is always the exact one.
class LeadingDecimal {
public:
    explicit LeadingDecimal(double value);
    // ExactDecimalOf(value).exponent; value not 0.
    int exponent() const;
    // RoundedAt(ExactDecimalOf(value), place).
    std::string roundedAt(int place) const;

private:
    static constexpr int kDigits = 20;
    double value_;
    char digits_[kDigits];  // d1 d2 … d20 of d1.d2…d20 × 10^(exponent_ - 1)
    int exponent_ = 0;
};

}  // namespace korvan::cli
