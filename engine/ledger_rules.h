// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each key contributes to the ledger beside its steps: the factors of its own
// propagation rule, by which its operands' shares of the uncertainty are carried
// into the result, and its exact image of its operands' ranges. The operation table
// names both for every key, so a new key cannot leave them out.

#include "engine/interval.h"
#include "engine/scaled_double.h"

namespace korvan {

// The operands as the key found them, before it ran.
struct KeyOperands {
    double y = 0;
    double sigmaY = 0;
    double x = 0;
    double sigmaX = 0;
    bool radians = false;
};

// The result's uncertainty is ofY·σY + ofX·σX, the terms of the key's rule. A key
// that left X as it was (√ of 0 ± σ, which says σ would be infinite) says so instead. A factor may
// lie past the doubles' range where the result does not (1/x of 1e200), so it carries its own
// exponent.
struct Factors {
    ScaledDouble ofY;
    ScaledDouble ofX;
    bool keptX = false;
};

using FactorRule = Factors (*)(const KeyOperands& found, double sigmaStored);
// One-operand keys read x only; π reads neither.
using ImageRule = Interval (*)(const Interval& y, const Interval& x, bool radians);

namespace ledger_rules {

Factors ScaledAsStored(const KeyOperands&, double);  // every one-operand key
Factors KeptAtZero(const KeyOperands&, double);      // √ and ∛, which keep X at 0
Factors NoOperands(const KeyOperands&, double);      // π
Factors PlusFactors(const KeyOperands&, double);
Factors MinusFactors(const KeyOperands&, double);
Factors TimesFactors(const KeyOperands&, double);
Factors DivideFactors(const KeyOperands&, double);
Factors PowerFactors(const KeyOperands&, double);

// A key of two operands that rounded its σ, or a step of it, below the normal doubles
// kept fewer digits of it than its terms hold (1e-160·1e-160, or the numerator of
// (6.4e-114±6.4e-116)/(4.4e-210±2.2e-210)): its factors are scaled to the σ it
// stored, so that its shares add up to that σ, as a one-operand key's do.
Factors FollowingStoredSigma(const Factors& terms, const KeyOperands& found, double sigmaStored);

Interval PlusImage(const Interval& y, const Interval& x, bool radians);
Interval MinusImage(const Interval& y, const Interval& x, bool radians);
Interval TimesImage(const Interval& y, const Interval& x, bool radians);
Interval DivideImage(const Interval& y, const Interval& x, bool radians);
Interval PowerImage(const Interval& y, const Interval& x, bool radians);
Interval InverseImage(const Interval& y, const Interval& x, bool radians);
Interval SignImage(const Interval& y, const Interval& x, bool radians);
Interval SquareImage(const Interval& y, const Interval& x, bool radians);
Interval RootImage(const Interval& y, const Interval& x, bool radians);
Interval CubeImage(const Interval& y, const Interval& x, bool radians);
Interval CubeRootImage(const Interval& y, const Interval& x, bool radians);
Interval PiImage(const Interval& y, const Interval& x, bool radians);
Interval ExpImage(const Interval& y, const Interval& x, bool radians);
Interval LnImage(const Interval& y, const Interval& x, bool radians);
Interval TenxImage(const Interval& y, const Interval& x, bool radians);
Interval Log10Image(const Interval& y, const Interval& x, bool radians);
Interval SinImage(const Interval& y, const Interval& x, bool radians);
Interval CosImage(const Interval& y, const Interval& x, bool radians);
Interval TanImage(const Interval& y, const Interval& x, bool radians);
Interval ASinImage(const Interval& y, const Interval& x, bool radians);
Interval ACosImage(const Interval& y, const Interval& x, bool radians);
Interval ATanImage(const Interval& y, const Interval& x, bool radians);
Interval SinhImage(const Interval& y, const Interval& x, bool radians);
Interval CoshImage(const Interval& y, const Interval& x, bool radians);
Interval TanhImage(const Interval& y, const Interval& x, bool radians);
Interval ASinhImage(const Interval& y, const Interval& x, bool radians);
Interval ACoshImage(const Interval& y, const Interval& x, bool radians);
Interval ATanhImage(const Interval& y, const Interval& x, bool radians);

}  // namespace ledger_rules

}  // namespace korvan
