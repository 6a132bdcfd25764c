// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/checked.h"

#include <cmath>

#include "engine/messages.h"

namespace korvan {

std::string_view FaultMessage(FaultKind kind) {
    switch (kind) {
        case FaultKind::InvalidOperation: return kInvalidOperationMessage;
        case FaultKind::DivisionByZero: return kDivisionByZeroMessage;
        case FaultKind::Overflow: return kOverflowMessage;
    }
    // Reached only for a value outside the three enumerators.
    return kInvalidOperationMessage;
}

void raise(FaultKind kind) { throw CalcFault(kind); }

namespace {

// Classifies the result of a step whose operands were a and b.
Real classified(Real result, Real a, Real b) {
    // A NaN result faults. An infinite result faults only when both operands were finite, so ∞ + 1
    // returns ∞ untouched.
    if (extended::isnan(result)) raise(FaultKind::InvalidOperation);
    if (extended::isinf(result) && extended::isfinite(a) && extended::isfinite(b)) {
        raise(FaultKind::Overflow);
    }
    return result;
}

}  // namespace

Real add(Real a, Real b) { return classified(a + b, a, b); }
Real sub(Real a, Real b) { return classified(a - b, a, b); }
Real mul(Real a, Real b) { return classified(a * b, a, b); }

Real div(Real a, Real b) {
    // The check comes before dividing. 0/0 yields NaN and becomes invalid in classified, while ∞/0
    // stays ∞ and passes.
    if (b == 0 && a != 0 && extended::isfinite(a)) raise(FaultKind::DivisionByZero);
    return classified(a / b, a, b);
}

double toDouble(Real value) {
    const double rounded = static_cast<double>(value);
    // Overflow only when a finite extended value rounds to an infinite double; tiny values
    // silently become 0.
    if (std::isinf(rounded) && extended::isfinite(value)) raise(FaultKind::Overflow);
    return rounded;
}

Real squareRoot(Real x) {
    if (x < 0) raise(FaultKind::InvalidOperation);
    return extended::sqrt(x);
}

Real naturalLog(Real x) {
    if (x < 0 || extended::isnan(x)) raise(FaultKind::InvalidOperation);
    // −0 < 0 is false, so both zeros reach this division-by-zero check.
    if (x == 0) raise(FaultKind::DivisionByZero);
    return extended::log(x);
}

Real log10Real(Real x) {
    if (x < 0 || extended::isnan(x)) raise(FaultKind::InvalidOperation);
    if (x == 0) raise(FaultKind::DivisionByZero);
    // Evaluated once, on the first call.
    static const Real log10Of2 = extended::log10(Real{2});
    return log10Of2 * extended::log2(x);
}

Real exponential(Real x) {
    if (!extended::isfinite(x)) raise(FaultKind::InvalidOperation);  // ∞ minus its whole part
    const Real result = extended::exp(x);
    // x is finite here, so an infinite result can only be an overflow.
    if (extended::isinf(result)) raise(FaultKind::Overflow);
    return result;
}

Real lnTen() {
    static const Real value = extended::log(Real{10});
    return value;
}

}  // namespace korvan
