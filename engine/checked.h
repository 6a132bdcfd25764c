// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked extended arithmetic: every engine operation is written out of these steps.
//
// A step faults only where it creates the trouble: a NaN from non-NaN operands is an
// invalid operation; an infinity from finite operands is an overflow, or a division
// by zero where the step divides a finite nonzero number by an exact zero or takes
// the logarithm of zero. Infinite operands pass through untouched. Underflow and
// inexact results never fault. A faulting step returns nothing, so the caller's
// destination keeps its old value; no floating-point status flags are involved, so
// there is nothing to clear after a fault and the next operation starts clean.

#include <stdexcept>
#include <string_view>

#include "engine/real.h"

namespace korvan {

enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

// "Invalid floating point operation", "Floating point division by zero",
// "Floating point overflow".
std::string_view FaultMessage(FaultKind kind);

// The arithmetic fault. It leaves the operation at the step where it arose and is
// reported by the front end; no handler catches it.
class CalcFault : public std::exception {
public:
    explicit CalcFault(FaultKind kind) : kind_(kind) {}
    FaultKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override { return FaultMessage(kind_).data(); }

private:
    FaultKind kind_;
};

[[noreturn]] void raise(FaultKind kind);

// The four operations, in extended. div(x, 0) is a division by zero for a finite
// nonzero x and invalid for x = 0; ∞ − ∞, 0·∞ and ∞ ÷ ∞ are invalid.
Real add(Real a, Real b);
Real sub(Real a, Real b);
Real mul(Real a, Real b);
Real div(Real a, Real b);

// Storing: the one place where a finite value can overflow the double range.
// toDouble(1e400L) raises overflow; toDouble(1e-400L) is 0; infinities pass.
double toDouble(Real value);

// √x; invalid for x < 0 (−∞ included), √(−0) = −0, √∞ = ∞.
Real squareRoot(Real x);

// ln x; invalid for x < 0 (−∞ included), division by zero for x = ±0, ln ∞ = ∞.
Real naturalLog(Real x);

// log₁₀ x formed as log₁₀2 · log₂x, with the faults of naturalLog.
Real log10Real(Real x);

// e^x: invalid for an infinite x of either sign (the whole-part split of x·log₂e
// cannot be formed), overflow above about 11356.52, 0 below about −11399.5.
Real exponential(Real x);

// ln 10 in extended, evaluated once from the exact ten.
Real lnTen();

}  // namespace korvan
