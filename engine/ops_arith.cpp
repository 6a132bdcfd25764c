// SPDX-License-Identifier: GPL-3.0-or-later
// Two-operand operations: Y op X into Y, then the drop carries the result into X.
// The uncertainty is |∂f/∂Y|·σY + |∂f/∂X|·σX. A step that rounds to a double is the
// one that can overflow, so where a working value is kept or a cell stored decides
// what a fault leaves behind.

#include <cmath>

#include "engine/calculator.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

// Plus and Minus store the value before the uncertainty sum is formed: an
// uncertainty sum beyond the double range leaves Y already replaced, σY, X and σX
// as they were, and the stack undropped.
void Calculator::Plus() {
    Y() = toDouble(add(Y(), X()));                                   // 1
    sigmaY() = toDouble(add(sigmaY(), sigmaX()));                    // 2
    Stack_Down();                                                    // 3
}

void Calculator::Minus() {
    Y() = toDouble(sub(Y(), X()));                                   // 1
    sigmaY() = toDouble(add(sigmaY(), sigmaX()));                    // 2
    Stack_Down();                                                    // 3
}

// σY is stored before the product reaches Y, so the uncertainty still reads the old Y;
// a fault in either step leaves the stack as it was.
void Calculator::Times() {
    const double product = toDouble(mul(Y(), X()));                  // 1
    sigmaY() = toDouble(add(mul(extended::fabs(Real{X()}), sigmaY()),
                            mul(extended::fabs(Real{Y()}), sigmaX())));   // 2
    Y() = product;                                                   // 3
    Stack_Down();                                                    // 4
}

// The numerator of the uncertainty is rounded to a double before the division by X²,
// so it can overflow although the final uncertainty would fit (1e200 ± 0 over
// 1e100 ± 1e200).
void Calculator::Divide() {
    if (X() == 0) {                                                  // 1: also −0
        frontEnd_.showPlainMessage(kDivideByZero);
        return;
    }
    const double quotient = toDouble(div(Y(), X()));                 // 2
    double uncertainty = toDouble(add(mul(extended::fabs(Real{Y()}), sigmaX()),
                                      mul(extended::fabs(Real{X()}), sigmaY())));  // 3
    uncertainty = toDouble(div(uncertainty, mul(X(), X())));         // 4
    Y() = quotient;                                                  // 5
    sigmaY() = uncertainty;
    Stack_Down();                                                    // 6
}

// The rounded doubles of Y^X and Y^(X−1) enter the uncertainty, so Y^(X−1) can
// overflow although Y^X fits (1e−300 to the −1). A zero Y always faults: through
// the power of a negative exponent, or through ln 0 in step 5.
void Calculator::yxBtn() {
    if (Y() < 0) {                                                   // 1: not −0
        frontEnd_.showPlainMessage(kNegativeBase);
        return;
    }
    const double power = toDouble(CalcPower(Y(), X()));              // 2
    const double powerBelow = toDouble(CalcPower(Y(), sub(X(), 1))); // 3
    const double baseTerm =
        toDouble(mul(mul(extended::fabs(Real{X()}), sigmaY()), powerBelow));  // 4
    const Real lnBase = naturalLog(Y());                             // 5
    const double uncertainty =
        toDouble(add(mul(extended::fabs(lnBase), mul(power, sigmaX())), baseTerm));
    Y() = power;                                                     // 6
    sigmaY() = uncertainty;
    Stack_Down();                                                    // 7
}

}  // namespace korvan
// clang-format on
