// SPDX-License-Identifier: GPL-3.0-or-later
// Hyperbolic operations. sinh and cosh are formed from eˣ ÷ 2, so small arguments lose
// what the difference form loses (sinh 1e−20 is 0) while the area functions keep
// their precision through CalcLnOnePlus. Reference values come from
// tests/reference/circular_hyperbolic_reference.py.

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "support/one_operand_cases.h"

namespace korvan::testing {
namespace {

struct ResultCase {
    const char* why;
    Operation operation;
    double x;
    double sigmaX;
    double newX;
    int ulpsX;  // 0: exact
    // sinh and cosh scale σX by the other function: sinh 1 ± 0.1 gives cosh 1 · 0.1 ≈ 0.15431. The
    // area functions divide by a root: asinh 1 ± 0.1 gives 0.1 ÷ √2 ≈ 0.070711, and atanh 0.5 ±
    // 0.1 gives 0.1 ÷ 0.75 ≈ 0.13333.
    double newSigmaX;
    // The tolerance for newSigmaX, in the same units as ulpsX; 0 demands the exact double.
    int ulpsSigma;
};

// clang-format off
const ResultCase kResultCases[] = {
    {"sinh 1", &Calculator::SinhBtn, 1, 0.1, 1.1752011936438014, 2, 0.1543080634815244, 3},
    {"cosh 1", &Calculator::CoshBtn, 1, 0.1, 1.5430806348152437, 2, 0.11752011936438016, 3},
    {"tanh 1", &Calculator::TanhBtn, 1, 0.1, 0.7615941559557649, 2, 0.04199743416140261, 4},
    {"sinh of a negative argument", &Calculator::SinhBtn, -3.5, 0.2,
     -16.542627287634996, 2, 3.3145649342114636, 3},
    {"cosh near the top of the double range", &Calculator::CoshBtn, 700, 1e-300,
     5.0711602736750225e303, 4, 5071.160273675023, 4},
    {"sinh 1e−20: eˣ rounds to 1 in extended, so the difference is 0", &Calculator::SinhBtn,
     1e-20, 0.1, 0, 0, 0.1, 0},
    {"tanh 700: 1 ÷ cosh² rounds to 0", &Calculator::TanhBtn, 700, 0.1, 1, 0, 0, 0},
    {"asinh 1", &Calculator::ASinhBtn, 1, 0.1, 0.881373587019543, 2, 0.07071067811865475, 2},
    {"asinh is odd", &Calculator::ASinhBtn, -1, 0.1, -0.881373587019543, 2, 0.07071067811865475, 2},
    {"asinh 1e300 takes the ln 2 + ln a branch", &Calculator::ASinhBtn, 1e300, 0,
     691.4686750787737, 2, 0, 0},
    {"asinh of a tiny argument keeps it: ln(1 + y) is not formed", &Calculator::ASinhBtn,
     1e-300, 1, 1e-300, 0, 1, 0},
    {"asinh 1e−10", &Calculator::ASinhBtn, 1e-10, 1, 1e-10, 1, 1, 0},
    {"asinh of −∞ is −∞ with a zero slope", &Calculator::ASinhBtn, -kInf, 1, -kInf, 0, 0, 0},
    {"acosh 2", &Calculator::ACoshBtn, 2, 0.1, 1.3169578969248168, 2, 0.05773502691896258, 2},
    {"acosh 1e11 takes the ln 2 + ln x branch", &Calculator::ACoshBtn, 1e11, 1,
     26.021583203494448, 2, 1e-11, 2},
    {"atanh 0.5", &Calculator::ATanhBtn, 0.5, 0.1, 0.5493061443340549, 2, 0.13333333333333333, 2},
    {"atanh of a tiny negative argument keeps its digits", &Calculator::ATanhBtn, -1e-10, 1,
     -1e-10, 1, 1, 0},
    {"atanh close to 1: 1 − X·X cancels, so σX is what the extended steps give",
     &Calculator::ATanhBtn, 0.999999, 1e-6, 7.254328619247669, 4, 0.5000002499857461, 0},
    {"asinh 0 is 0", &Calculator::ASinhBtn, 0, 0.5, 0, 0, 0.5, 0},
    {"atanh 0 is 0", &Calculator::ATanhBtn, 0, 0.5, 0, 0, 0.5, 0},
};
// clang-format on

TEST(HyperbolicOperations, GiveTheirPairAndRefreshOnceInEitherAngleMode) {
    for (const ResultCase& c : kResultCases) {
        // Every row runs in degree mode (0) and in radian mode (1) with the same expected pair, so
        // any dependence on RadianMode fails here.
        for (const int radianMode : {0, 1}) {
            SCOPED_TRACE(c.why);
            SCOPED_TRACE(radianMode ? "radians" : "degrees");
            // A fresh fixture for each mode, so events and stack contents from the first pass
            // cannot reach the second.
            CalculatorFixture f;
            placeX(f, c.x, c.sigmaX);
            f.state.RadianMode = radianMode;
            // The full state is copied after X is placed and the mode is set, for
            // expectOnlyXChanged to compare against.
            const CalcState before = f.state;
            // ASSERT_EQ returns from the test body, so a fault here skips all remaining rows and
            // modes.
            ASSERT_EQ(f.run([&](Calculator& calc) { (calc.*c.operation)(); }), std::nullopt);
            expectDouble("X", f.state.StackValue[kLevelX], c.newX, c.ulpsX);
            expectDouble("σX", f.state.StackError[kLevelX], c.newSigmaX, c.ulpsSigma);
            expectOnlyXChanged(before, f.state);
            // Exactly one stack refresh and one gauge refresh, in that order.
            EXPECT_EQ(f.frontEnd.events, (std::vector<std::string>{"stack", "gauge"}));
        }
    }
}

struct FaultCase {
    const char* why;
    Operation operation;
    double x;
    double sigmaX;
    FaultKind kind;
};

// clang-format off
const FaultCase kFaultCases[] = {
    {"sinh of +∞: eˣ of an infinity", &Calculator::SinhBtn, kInf, 1, FaultKind::InvalidOperation},
    {"cosh of −∞", &Calculator::CoshBtn, -kInf, 1, FaultKind::InvalidOperation},
    {"tanh of +∞ faults in cosh although tanh is 1", &Calculator::TanhBtn, kInf, 1,
     FaultKind::InvalidOperation},
    {"sinh 711 is beyond the double range", &Calculator::SinhBtn, 711, 0.1, FaultKind::Overflow},
    {"cosh −711 is beyond the double range", &Calculator::CoshBtn, -711, 0.1, FaultKind::Overflow},
    {"tanh 711: cosh in step 2 overflows", &Calculator::TanhBtn, 711, 0.1, FaultKind::Overflow},
    {"cosh −11390: 0.25 ÷ h leaves the extended range", &Calculator::CoshBtn, -11390, 0,
     FaultKind::Overflow},
    {"sinh −12000: eˣ is 0 and 0.25 is divided by it", &Calculator::SinhBtn, -12000, 0.1,
     FaultKind::DivisionByZero},
    {"tanh −12000: the same division in cosh", &Calculator::TanhBtn, -12000, 0.1,
     FaultKind::DivisionByZero},
    {"sinh 1 with a huge σX: u leaves the double range", &Calculator::SinhBtn, 1, 1.7e308,
     FaultKind::Overflow},
    {"acosh 1: the slope divides by √0", &Calculator::ACoshBtn, 1, 0, FaultKind::DivisionByZero},
    {"acosh −1", &Calculator::ACoshBtn, -1, 0.1, FaultKind::DivisionByZero},
    {"acosh −2 has no value rather than a silent 0", &Calculator::ACoshBtn, -2, 0.1,
     FaultKind::InvalidOperation},
    {"acosh −∞ has no value either", &Calculator::ACoshBtn, -kInf, 1,
     FaultKind::InvalidOperation},
    {"acosh 0.5: √ of a negative number in the slope", &Calculator::ACoshBtn, 0.5, 0.1,
     FaultKind::InvalidOperation},
    {"acosh just above 1 with a large σX", &Calculator::ACoshBtn, 1.0000001, 1e308,
     FaultKind::Overflow},
    {"atanh 1 is beyond the double range", &Calculator::ATanhBtn, 1, 0.1, FaultKind::Overflow},
    {"atanh −2", &Calculator::ATanhBtn, -2, 0.1, FaultKind::Overflow},
    {"atanh +∞", &Calculator::ATanhBtn, kInf, 1, FaultKind::Overflow},
    {"atanh near 1 with a large σX: d·σX", &Calculator::ATanhBtn, 0.9999999, 1e303,
     FaultKind::Overflow},
    {"asinh +∞ with an infinite σX: 0·∞", &Calculator::ASinhBtn, kInf, kInf,
     FaultKind::InvalidOperation},
};
// clang-format on

TEST(HyperbolicOperations, FaultLeavesTheStackUnchangedAndNoRefresh) {
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.why);
        CalculatorFixture f;
        placeX(f, c.x, c.sigmaX);
        // The snapshot is taken before the run, and every level must come back unchanged bit for
        // bit. So none of these operations may store into X before it faults.
        const CalcState before = f.state;
        EXPECT_EQ(f.run([&](Calculator& calc) { (calc.*c.operation)(); }), c.kind);
        // Walks all kStackLevels levels, checking value and uncertainty with zero tolerance.
        for (int level = 0; level < kStackLevels; ++level) {
            expectDouble("value", f.state.StackValue[level], before.StackValue[level], 0);
            expectDouble("uncertainty", f.state.StackError[level], before.StackError[level], 0);
        }
        EXPECT_TRUE(f.frontEnd.events.empty()) << "no refresh after a fault";
    }
}

struct LnOnePlusCase {
    const char* why;
    Real y;
    double expected;
    // At the switch, y = 0.25 expects ln 1.25 ≈ 0.2231436; far below it, y = 1e−30 must come back
    // as 1e−30 within one ulp.
    int ulps;
};

const LnOnePlusCase kLnOnePlusCases[] = {
    {"zero", 0, 0, 0},
    {"a y far below the extended epsilon survives", 1e-30L, 1e-30, 1},
    {"just below the switch to 1 + y", 0.2499999L, 0.22314347131420656, 2},
    {"at the switch", 0.25L, 0.22314355131420976, 2},
    {"large", 1e300L, 690.7755278982137, 2},
};

TEST(CalcLnOnePlus, IsPreciseForSmallArgumentsAndPlainAbove) {
    for (const LnOnePlusCase& c : kLnOnePlusCases) {
        SCOPED_TRACE(c.why);
        // CalcLnOnePlus returns extended, and the cast rounds it to a double before the ulp
        // comparison.
        expectDouble("ln(1 + y)", static_cast<double>(CalcLnOnePlus(c.y)), c.expected, c.ulps);
    }
}

// Returns the kind of a CalcFault thrown by CalcLnOnePlus, or nullopt if it returns; the result
// itself is discarded.
std::optional<FaultKind> lnOnePlusFault(Real y) {
    try {
        CalcLnOnePlus(y);
    } catch (const CalcFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

TEST(CalcLnOnePlus, FaultsLikeTheLogarithmBelowZero) {
    // y = −1 makes 1 + y zero, the logarithm's pole; −2 makes it negative; −0.5 gives ln 0.5 and
    // no fault.
    EXPECT_EQ(lnOnePlusFault(-1), FaultKind::DivisionByZero);
    EXPECT_EQ(lnOnePlusFault(-2), FaultKind::InvalidOperation);
    EXPECT_EQ(lnOnePlusFault(-0.5L), std::nullopt);
}

}  // namespace
}  // namespace korvan::testing
