// SPDX-License-Identifier: GPL-3.0-or-later
// The circular operations. The angle mode is read once, when an operation starts:
// in degree mode the argument of sin, cos and tan is scaled by k = RadiansPerDegree
// and the angle of asin, acos and atan by K = DegreesPerRadian; uncertainties are
// scaled with the same factor.

#include <cmath>

#include "engine/calculator.h"
#include "engine/circular.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

namespace {

double argumentFactor(const CalcState& state) {
    return state.RadianMode == 0 ? RadiansPerDegree : 1.0;
}

double resultFactor(const CalcState& state) {
    return state.RadianMode == 0 ? DegreesPerRadian : 1.0;
}

// √(1 − x²), the other leg of the unit triangle; invalid for |x| > 1, ±∞ included.
Real cathetus(Real x) { return squareRoot(sub(1, mul(x, x))); }

Real arcSine(Real x) { return arcTangent2(x, cathetus(x)); }
Real arcCosine(Real x) { return arcTangent2(cathetus(x), x); }
Real arcTangent(Real x) { return arcTangent2(x, 1); }  // ±π/2 for x = ±∞

}  // namespace

void Calculator::SinBtn() {
    const double k = argumentFactor(state);
    const Real angle = mul(k, X());
    const double s = toDouble(sine(angle));                        // 1
    const double w = toDouble(extended::fabs(cosine(angle)));           // 2
    const double u = toDouble(mul(mul(w, k), sigmaX()));           // 3
    X() = s;                                                       // 4
    sigmaX() = u;
    Stack_Show();                                                  // 5
}

void Calculator::CosBtn() {
    const double k = argumentFactor(state);
    const Real angle = mul(k, X());
    const double c = toDouble(cosine(angle));                      // 1
    const double w = toDouble(extended::fabs(sine(angle)));             // 2
    const double u = toDouble(mul(mul(w, k), sigmaX()));           // 3
    X() = c;                                                       // 4
    sigmaX() = u;
    Stack_Show();                                                  // 5
}

void Calculator::TanBtn() {
    const double k = argumentFactor(state);
    const Real angle = mul(k, X());
    const double t = toDouble(tangent(angle));                     // 1
    const double w = toDouble(cosine(angle));                      // 2
    const double i = toDouble(div(1, mul(w, w)));                  // 3
    const double u = toDouble(mul(mul(i, k), sigmaX()));           // 4
    X() = t;                                                       // 5
    sigmaX() = u;
    Stack_Show();                                                  // 6
}

// In degree mode steps 4 and 5 store one after the other, so an uncertainty too
// large for K leaves X already holding the new angle: that order is kept on purpose.
void Calculator::ASinBtn() {
    const double K = resultFactor(state);
    const double a = toDouble(arcSine(X()));                       // 1
    double d = toDouble(div(1, cathetus(X())));                    // 2
    d = toDouble(mul(d, sigmaX()));                                // 3
    X() = toDouble(mul(a, K));                                     // 4
    sigmaX() = toDouble(mul(d, K));                                // 5
    Stack_Show();                                                  // 6
}

void Calculator::ACosBtn() {
    const double K = resultFactor(state);
    const double a = toDouble(arcCosine(X()));                     // 1
    double d = toDouble(div(1, cathetus(X())));                    // 2
    d = toDouble(mul(d, sigmaX()));                                // 3
    X() = toDouble(mul(a, K));                                     // 4
    sigmaX() = toDouble(mul(d, K));                                // 5
    Stack_Show();                                                  // 6
}

void Calculator::ATanBtn() {
    const double K = resultFactor(state);
    const double a = toDouble(arcTangent(X()));                    // 1
    double d = toDouble(div(1, add(mul(X(), X()), 1)));            // 2
    d = toDouble(mul(d, sigmaX()));                                // 3
    X() = toDouble(mul(a, K));                                     // 4
    sigmaX() = toDouble(mul(d, K));                                // 5
    Stack_Show();                                                  // 6
}

}  // namespace korvan
// clang-format on
