// SPDX-License-Identifier: GPL-3.0-or-later
// The hyperbolic operations; they ignore the angle mode. sinh and cosh are formed
// from h = eˣ ÷ 2 as h ∓ 0.25 ÷ h, so their faults are those of the exponential and
// of that division: an infinite x is invalid, eˣ = 0 (x below about −11399.5) is a
// division by zero, and a tiny h whose reciprocal leaves the extended range is an
// overflow.

#include <cmath>

#include "engine/calculator.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

namespace {

// Beyond this magnitude tanh is ±1 in extended; the square of eˣ still fits below it.
constexpr Real kTanhSaturation = extendedConstant(0xB171C7AB26A294B5, -51);

// Beyond this magnitude √(a² ± 1) is a, and ln 2a is formed without the square.
constexpr Real kAreaFunctionLarge = 1e10;

// The result of artanh for |x| ≥ 1: beyond the double range, so storing it overflows.
constexpr Real kAreaTangentPole = extendedConstant(0xECB12AED7F5875E1, 16320);
#ifndef KORVAN_SOFT_EXTENDED
static_assert(kTanhSaturation == 5678.22249441322L);
static_assert(kAreaTangentPole == 1.1e4932L);
#endif

Real halfExponential(Real x) { return div(exponential(x), 2); }

Real hyperbolicSine(Real x) {
    const Real h = halfExponential(x);
    return sub(h, div(0.25, h));
}

Real hyperbolicCosine(Real x) {
    const Real h = halfExponential(x);
    return add(h, div(0.25, h));
}

Real hyperbolicTangent(Real x) {
    if (x > kTanhSaturation) return 1;    // +∞ included
    if (x < -kTanhSaturation) return -1;  // −∞ included
    const Real eToX = exponential(x);
    const Real q = mul(eToX, eToX);
    return div(sub(q, 1), add(q, 1));
}

Real withSignOf(Real magnitude, Real x) { return x < 0 ? -magnitude : magnitude; }

// ln 2a, for an a so large that the 1 under the square root no longer counts.
Real logOfTwice(Real a) { return add(naturalLog(2), naturalLog(a)); }

Real areaSine(Real x) {
    if (x == 0) return 0;
    const Real a = extended::fabs(x);
    if (a > kAreaFunctionLarge) return withSignOf(logOfTwice(a), x);  // ±∞ for x = ±∞
    const Real a2 = mul(a, a);
    return withSignOf(CalcLnOnePlus(add(a, div(a2, add(squareRoot(add(a2, 1)), 1)))), x);
}

// arcosh has no value below 1. Between −1 and 1 the slope's square root already
// faults, and at ±1 its division by zero; below −1 nothing would, and a plain 0
// would stand in X as if it were the answer, so it is an invalid operation here.
Real areaCosine(Real x) {
    if (x < -1) raise(FaultKind::InvalidOperation);  // −∞ included
    if (x <= 1) return 0;
    if (x > kAreaFunctionLarge) return logOfTwice(x);
    return naturalLog(add(x, squareRoot(mul(sub(x, 1), add(x, 1)))));
}

Real areaTangent(Real x) {
    if (x == 0) return 0;
    const Real a = extended::fabs(x);
    if (a >= 1) return withSignOf(kAreaTangentPole, x);  // ±∞ included
    return withSignOf(mul(0.5, CalcLnOnePlus(div(mul(2, a), sub(1, a)))), x);
}

}  // namespace

Real CalcLnOnePlus(Real y) {
    // 1 + y would lose the low bits of a small y; log1p keeps them.
    if (y >= 0 && y < 0.25) return extended::log1p(y);
    return naturalLog(add(1, y));
}

void Calculator::SinhBtn() {
    const double s = toDouble(hyperbolicSine(X()));                   // 1
    const double w = toDouble(extended::fabs(hyperbolicCosine(X())));      // 2
    const double u = toDouble(mul(w, sigmaX()));                      // 3
    X() = s;                                                          // 4
    sigmaX() = u;
    Stack_Show();                                                     // 5
}

void Calculator::CoshBtn() {
    const double c = toDouble(hyperbolicCosine(X()));                 // 1
    const double w = toDouble(extended::fabs(hyperbolicSine(X())));        // 2
    const double u = toDouble(mul(w, sigmaX()));                      // 3
    X() = c;                                                          // 4
    sigmaX() = u;
    Stack_Show();                                                     // 5
}

// Step 2 forms cosh even where tanh is already ±1, so a large or infinite X faults
// there although its tanh would fit.
void Calculator::TanhBtn() {
    const double t = toDouble(hyperbolicTangent(X()));                // 1
    const double w = toDouble(hyperbolicCosine(X()));                 // 2
    const double i = toDouble(div(1, mul(w, w)));                     // 3
    const double u = toDouble(mul(i, sigmaX()));                      // 4
    X() = t;                                                          // 5
    sigmaX() = u;
    Stack_Show();                                                     // 6
}

void Calculator::ASinhBtn() {
    const double a = toDouble(areaSine(X()));                         // 1
    const double d = toDouble(div(1, squareRoot(add(mul(X(), X()), 1))));  // 2
    const double u = toDouble(mul(d, sigmaX()));                      // 3
    X() = a;                                                          // 4
    sigmaX() = u;
    Stack_Show();                                                     // 5
}

void Calculator::ACoshBtn() {
    const double a = toDouble(areaCosine(X()));                       // 1
    const double d = toDouble(div(1, squareRoot(sub(mul(X(), X()), 1))));  // 2
    const double u = toDouble(mul(d, sigmaX()));                      // 3
    X() = a;                                                          // 4
    sigmaX() = u;
    Stack_Show();                                                     // 5
}

void Calculator::ATanhBtn() {
    const double a = toDouble(areaTangent(X()));                      // 1
    const double d = toDouble(div(1, sub(1, mul(X(), X()))));         // 2
    const double u = toDouble(mul(d, sigmaX()));                      // 3
    X() = a;                                                          // 4
    sigmaX() = u;
    Stack_Show();                                                     // 5
}

}  // namespace korvan
// clang-format on
