// SPDX-License-Identifier: GPL-3.0-or-later
// One-operand operations on X, and the π key. The uncertainty is |f′(X)|·σX. New
// values stay working values until the closing copies; where σX is stored directly
// it comes before the copy into X, so any fault leaves the stack as it was.

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/calculator.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

namespace {

// The double nearest π, 3.141592653589793.
constexpr double kPi = std::bit_cast<double>(std::uint64_t{0x400921FB54442D18});
static_assert(kPi == 3.141592653589793);

// The extended value nearest 1/3, significand AAAAAAAAAAAAAAAB: the cube root's
// exponent, a hair above a third (0.33333333333333333334).
constexpr Real kOneThird = extendedConstant(0xAAAAAAAAAAAAAAAB, -65);
#ifndef KORVAN_SOFT_EXTENDED
static_assert(kOneThird == 0xA.AAAAAAAAAAAAAABp-5L);
static_assert(kOneThird == Real{1} / 3);
#endif

constexpr Real kTen = 10;

}  // namespace

void Calculator::inv() {
    const double reciprocal = toDouble(div(1, X()));                 // 1: 1 ÷ 0 faults
    const double uncertainty = toDouble(div(sigmaX(), mul(X(), X())));  // 2
    X() = reciprocal;                                                // 3
    sigmaX() = uncertainty;
    Stack_Show();                                                    // 4
}

void Calculator::Csignal() {
    X() = -X();                                                      // 1: 0 becomes −0
    Stack_Show();                                                    // 2
}

void Calculator::x2() {
    const double square = toDouble(mul(X(), X()));                   // 1
    sigmaX() = toDouble(mul(mul(extended::fabs(Real{X()}), 2), sigmaX()));  // 2
    X() = square;                                                    // 3
    Stack_Show();                                                    // 4
}

// The derivative is infinite at 0: X and σX stay, with a message only when there is
// an uncertainty to speak of; the refresh runs either way.
void Calculator::sqrt_B() {
    if (X() == 0) {                                                  // 1: also −0
        if (sigmaX() != 0) frontEnd_.showPlainMessage(kInfiniteUncertainty);
    } else {
        const double root = toDouble(squareRoot(X()));               // 2: X < 0 faults
        const double uncertainty = toDouble(div(sigmaX(), mul(2, root)));  // 3
        X() = root;                                                  // 4
        sigmaX() = uncertainty;
    }
    Stack_Show();                                                    // 5
}

void Calculator::x3() {
    const double cube = toDouble(mul(mul(X(), X()), X()));           // 1
    // (3·X)·X is never negative, so the uncertainty keeps its sign.
    sigmaX() = toDouble(mul(mul(mul(3, X()), X()), sigmaX()));       // 2
    X() = cube;                                                      // 3
    Stack_Show();                                                    // 4
}

// The cube root is e^(ln X / 3) through CalcPower, so a negative X has none here
// (invalid operation) and 27 gives exactly 3 only after rounding to a double.
void Calculator::sqrt3() {
    if (X() == 0) {                                                  // 1: as in sqrt_B
        if (sigmaX() != 0) frontEnd_.showPlainMessage(kInfiniteUncertainty);
    } else {
        const double root = toDouble(CalcPower(X(), kOneThird));     // 2
        const double uncertainty = toDouble(div(sigmaX(), mul(mul(3, root), root)));  // 3
        X() = root;                                                  // 4
        sigmaX() = uncertainty;
    }
    Stack_Show();                                                    // 5
}

void Calculator::Pi_Btn() {
    Stack_Lift();                                                    // 1
    X() = kPi;                                                       // 2
    sigmaX() = 0;
    Stack_Show();                                                    // 3
}

void Calculator::exBtn() {
    const double power = toDouble(exponential(X()));                 // 1: ±∞ faults
    sigmaX() = toDouble(mul(power, sigmaX()));                       // 2
    X() = power;                                                     // 3
    Stack_Show();                                                    // 4
}

void Calculator::LnBtn() {
    const double logarithm = toDouble(naturalLog(X()));              // 1
    sigmaX() = toDouble(div(sigmaX(), X()));                         // 2
    X() = logarithm;                                                 // 3
    Stack_Show();                                                    // 4
}

// A whole X goes through CalcWholePower: 10^|X| is formed before its reciprocal, so
// X = −4933 overflows although 10^−4933 would merely round to 0.
void Calculator::Tenx() {
    const double power = toDouble(CalcPower(kTen, X()));             // 1
    const double uncertainty = toDouble(mul(mul(lnTen(), power), sigmaX()));  // 2
    X() = power;                                                     // 3
    sigmaX() = uncertainty;
    Stack_Show();                                                    // 4
}

void Calculator::Log10Btn() {
    const double logarithm = toDouble(log10Real(X()));               // 1
    sigmaX() = toDouble(div(sigmaX(), mul(lnTen(), X())));           // 2
    X() = logarithm;                                                 // 3
    Stack_Show();                                                    // 4
}

}  // namespace korvan
// clang-format on
