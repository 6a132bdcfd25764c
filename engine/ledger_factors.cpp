// SPDX-License-Identifier: GPL-3.0-or-later
// The factors by which a key carries its operands' shares of the uncertainty into
// its result: |∂f/∂Y| and |∂f/∂X| of its propagation rule (its hint in the operation
// table), at the operands the key found.

#include <cmath>

#include "engine/ledger_rules.h"

namespace korvan::ledger_rules {

// A one-operand key stores f'(X)·σX, so the factor it applied is the ratio of what
// it stored to what it found: the shares then follow the stored uncertainty to the
// last rounding, near a pole of tan as anywhere else. A key that kept X (√ of 0)
// applied 1.
Factors ScaledAsStored(const KeyOperands& found, double sigmaStored) {
    if (found.sigmaX == 0) return {};
    return {0, sigmaStored / found.sigmaX};
}

Factors KeptAtZero(const KeyOperands& found, double sigmaStored) {
    if (found.x == 0) return {0, 1, true};
    return ScaledAsStored(found, sigmaStored);
}

Factors NoOperands(const KeyOperands&, double) { return {}; }

Factors PlusFactors(const KeyOperands&, double) { return {1, 1}; }
Factors MinusFactors(const KeyOperands&, double) { return {1, 1}; }
Factors TimesFactors(const KeyOperands& k, double) { return {std::fabs(k.x), std::fabs(k.y)}; }
Factors DivideFactors(const KeyOperands& k, double) {
    const double square = k.x * k.x;
    return {std::fabs(k.x) / square, std::fabs(k.y) / square};
}
Factors PowerFactors(const KeyOperands& k, double) {
    return {std::fabs(k.x * std::pow(k.y, k.x - 1)), std::fabs(std::log(k.y) * std::pow(k.y, k.x))};
}

}  // namespace korvan::ledger_rules
