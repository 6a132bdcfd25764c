// SPDX-License-Identifier: GPL-3.0-or-later
// The factors by which a key carries its operands' shares of the uncertainty into
// its result: |∂f/∂Y| and |∂f/∂X| of its propagation rule (its hint in the operation
// table), at the operands the key found. They are worked out with their own exponent,
// so that a factor past the doubles' range (1/x² of 1e200) is still the factor.

#include <cmath>

#include "engine/ledger_rules.h"

namespace korvan::ledger_rules {

// A one-operand key stores f'(X)·σX, so the factor it applied is the ratio of what
// it stored to what it found: the shares then follow the stored uncertainty to the
// last rounding, near a pole of tan as anywhere else. A key that kept X (√ of 0)
// applied 1.
Factors ScaledAsStored(const KeyOperands& found, double sigmaStored) {
    if (found.sigmaX == 0) return {};
    return {ScaledDouble(), ScaledDouble(sigmaStored) / ScaledDouble(found.sigmaX)};
}

// At 0 the key stores nothing. With an uncertainty it says the result's would be
// infinite, and X stays what it was; without one, X is its root, and the root's
// range is the one to show (√ of x² over 0 ± 0.002 reaches 0.002, not 4e-6).
Factors KeptAtZero(const KeyOperands& found, double sigmaStored) {
    if (found.x == 0) return {ScaledDouble(), ScaledDouble(1), found.sigmaX != 0};
    return ScaledAsStored(found, sigmaStored);
}

Factors NoOperands(const KeyOperands&, double) { return {}; }

Factors PlusFactors(const KeyOperands&, double) { return {ScaledDouble(1), ScaledDouble(1)}; }
Factors MinusFactors(const KeyOperands&, double) { return {ScaledDouble(1), ScaledDouble(1)}; }
Factors TimesFactors(const KeyOperands& k, double) {
    return {ScaledDouble(std::fabs(k.x)), ScaledDouble(std::fabs(k.y))};
}
Factors DivideFactors(const KeyOperands& k, double) {
    const ScaledDouble x(k.x);
    const ScaledDouble square = x * x;
    return {ScaledDouble(std::fabs(k.x)) / square, ScaledDouble(std::fabs(k.y)) / square};
}

// y^(x−1) and y^x are the doubles the key itself took (it rounds both before it
// multiplies in its own wider format).
Factors PowerFactors(const KeyOperands& k, double) {
    const ScaledDouble powerBelow(std::fabs(std::pow(k.y, k.x - 1)));
    const ScaledDouble power(std::fabs(std::pow(k.y, k.x)));
    return {ScaledDouble(std::fabs(k.x)) * powerBelow,
            ScaledDouble(std::fabs(std::log(k.y))) * power};
}

Factors FollowingStoredSigma(const Factors& terms, const KeyOperands& found, double sigmaStored) {
    const ScaledDouble sum =
        terms.ofY * ScaledDouble(found.sigmaY) + terms.ofX * ScaledDouble(found.sigmaX);
    if (sigmaStored == 0 || sum.isZero()) return terms;
    // Within a key's own last roundings the terms are kept as they are, bit for bit.
    const ScaledDouble ratio = ScaledDouble(sigmaStored) / sum;
    if (!std::isfinite(ratio.toDouble()) || std::fabs(ratio.toDouble() - 1) <= 1e-9) return terms;
    return {terms.ofY * ratio, terms.ofX * ratio, terms.keptX};
}

}  // namespace korvan::ledger_rules
