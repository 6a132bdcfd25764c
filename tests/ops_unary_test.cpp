// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/recording_front_end.h"
#include "support/stack_checks.h"

namespace korvan::testing {
namespace {

using Operation = void (Calculator::*)();

// The events a successful operation leaves in the recording front end: the stack lines, then the
// gauge. It serves as the whole expected list and as the tail after a message.
const std::vector<std::string> kRefreshOnly = {"stack", "gauge"};
// It is compared whole against a recorded event, so any change to the message's wording fails the
// root-of-zero test.
const std::string kInfiniteUncertaintyEvent = "plain: ERROR: result with infinite uncertainty";

// Fills every level with distinct values before setting X and σX, so any shift of levels shows up
// as a mismatch; equal neighbours would hide it.
struct Prepared {
    CalculatorFixture fixture;
    Stack before;

    // fillDistinctLevels runs first so that the two stores into X and σX overwrite its value for X
    // rather than being overwritten.
    Prepared(double x, double sigmaX) {
        fillDistinctLevels(fixture.state);
        fixture.state.StackValue[kLevelX] = x;
        fixture.state.StackError[kLevelX] = sigmaX;
        // The snapshot is taken after X and σX are set, so it holds the inputs exactly as the
        // operation sees them.
        before = stackOf(fixture.state);
    }

    // Calls the member-function pointer on the fixture's calculator and returns whatever fault
    // kind the fixture caught, or nullopt when the operation ran to its end.
    std::optional<FaultKind> run(Operation operation) {
        return fixture.run([&](Calculator& calc) { (calc.*operation)(); });
    }
};

// Uncertainties that are not exact decimals come from tests/reference/ops_expected.py.
struct ResultCase {
    // Passed to SCOPED_TRACE, so a failing case is named in the output.
    const char* why;
    Operation operation;
    double x, sigmaX;
    // The X and σX expected after the operation; one ulps tolerance covers both.
    double value, uncertainty;
    std::uint64_t ulps;  // 0 = the exact double; else the library's log/exp last bits
};

// clang-format off
const ResultCase kResultCases[] = {
    {"reciprocal: σX ÷ X²", &Calculator::inv, 4, 0.2, 0.25, 0.0125, 0},
    {"reciprocal of a negative keeps a positive uncertainty", &Calculator::inv, -0.5, 0.1, -2,
     0.4, 0},
    {"reciprocal of +∞ is 0 ± 0", &Calculator::inv, kInfinity, 0, 0, 0, 0},
    {"reciprocal of a tiny normal still fits", &Calculator::inv, 0x1p-1022, 0, 0x1p1022, 0, 0},
    {"change of sign leaves σX alone", &Calculator::Csignal, 2, 0.1, -2, 0.1, 0},
    {"change of sign of 0 is −0", &Calculator::Csignal, 0, 0.5, -0.0, 0.5, 0},
    {"change of sign of −∞", &Calculator::Csignal, -kInfinity, 1, kInfinity, 1, 0},
    {"square: |X|·2·σX", &Calculator::x2, -3, 0.1, 9, 0.6000000000000001, 0},
    {"square underflows silently", &Calculator::x2, 1e-200, 0, 0, 0, 0},
    {"square root: σX ÷ (2·√X)", &Calculator::sqrt_B, 9, 0.6, 3, 0.09999999999999999, 0},
    {"square root of +∞ ± 0", &Calculator::sqrt_B, kInfinity, 0, kInfinity, 0, 0},
    {"cube: 3·X²·σX stays positive for a negative X", &Calculator::x3, -2, 0.1, -8,
     1.2000000000000002, 0},
    {"cube root: σX ÷ (3·w²)", &Calculator::sqrt3, 8, 1.2, 2, 0.09999999999999999, 0},
    {"cube root of 27 rounds to exactly 3", &Calculator::sqrt3, 27, 0, 3, 0, 0},
    {"cube root of 1000 rounds to exactly 10", &Calculator::sqrt3, 1000, 0, 10, 0, 0},
    {"e^1", &Calculator::exBtn, 1, 0.1, 2.718281828459045, 0.27182818284590454, 2},
    {"e^0 is exactly 1", &Calculator::exBtn, 0, 0.5, 1, 0.5, 0},
    {"e to a large negative power is 0 ± 0", &Calculator::exBtn, -1000, 5, 0, 0, 0},
    {"ln 10 ± 0.5 ÷ 10", &Calculator::LnBtn, 10, 0.5, 2.302585092994046, 0.05, 2},
    {"ln 1 is exactly 0", &Calculator::LnBtn, 1, 0.25, 0, 0.25, 0},
    {"ln +∞ ± 0", &Calculator::LnBtn, kInfinity, 0, kInfinity, 0, 0},
    {"10^2: (ln 10 · 100)·σX", &Calculator::Tenx, 2, 0.01, 100, 2.302585092994046, 2},
    {"10^−3 by squaring: 1 ÷ 1000", &Calculator::Tenx, -3, 0, 0.001, 0, 0},
    {"10^−400 rounds to 0 ± 0", &Calculator::Tenx, -400, 0, 0, 0, 0},
    {"10^−4932: 10^4932 still fits in extended", &Calculator::Tenx, -4932, 0, 0, 0, 0},
    {"10^0.5 through the exponential", &Calculator::Tenx, 0.5, 0, 3.1622776601683795, 0, 2},
    {"log₁₀ 1000 is exactly 3", &Calculator::Log10Btn, 1000, 1, 3, 0.00043429448190325184, 2},
    {"log₁₀ 0.01 is exactly −2", &Calculator::Log10Btn, 0.01, 0, -2, 0, 0},
};
// clang-format on

TEST(OneOperandOperations, ResultReplacesXAndRefreshes) {
    // Each case builds its own Prepared, so no state carries over from one case to the next.
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.why);
        Prepared p(c.x, c.sigmaX);
        EXPECT_EQ(p.run(c.operation), std::nullopt);
        const Stack actual = stackOf(p.fixture.state);
        // X and σX share the case's tolerance. For example, e^1 accepts either within 2 ulps,
        // while 0 demands bit-exact equality.
        EXPECT_TRUE(closeDouble("X", c.value, actual[kLevelX].value, c.ulps));
        EXPECT_TRUE(closeDouble("σX", c.uncertainty, actual[kLevelX].uncertainty, c.ulps));
        // Putting the old X back into a copy of the result makes every other level comparable to
        // the snapshot, so the check proves that only X changed.
        Stack deeper = actual;
        deeper[kLevelX] = p.before[kLevelX];
        EXPECT_TRUE(sameStack(p.before, deeper));
        // Exactly stack then gauge: a message before the refresh, or a missing gauge, fails.
        EXPECT_EQ(p.fixture.frontEnd.events, kRefreshOnly);
    }
}

// The derivative of √ and ∛ is infinite at 0: X stays, the message speaks only of a
// real uncertainty, and the refresh runs after it.
struct ZeroRootCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* why;
    Operation operation;
    double x, sigmaX;
    // Whether the infinite-uncertainty message must come before the refresh. It is false for a σX
    // of 0, since 0 ± 0 has nothing to report.
    bool message;
};

// Both +0 and −0 appear, with zero and nonzero σX. The whole stack, X included, must come back as
// it was.
const ZeroRootCase kZeroRootCases[] = {
    {"√ of 0 ± 0: nothing to say", &Calculator::sqrt_B, 0, 0, false},
    {"√ of 0 ± 0.5", &Calculator::sqrt_B, 0, 0.5, true},
    {"√ of −0 ± 0.5 keeps −0", &Calculator::sqrt_B, -0.0, 0.5, true},
    {"√ of 0 ± ∞", &Calculator::sqrt_B, 0, kInfinity, true},
    {"∛ of 0 ± 0", &Calculator::sqrt3, 0, 0, false},
    {"∛ of 0 ± 0.5", &Calculator::sqrt3, 0, 0.5, true},
    {"∛ of −0 ± 0", &Calculator::sqrt3, -0.0, 0, false},
};

TEST(OneOperandOperations, RootOfZeroKeepsXThenRefreshes) {
    for (const ZeroRootCase& c : kZeroRootCases) {
        SCOPED_TRACE(c.why);
        Prepared p(c.x, c.sigmaX);
        EXPECT_EQ(p.run(c.operation), std::nullopt);
        // Unlike the result cases, X itself is expected untouched here, not replaced.
        EXPECT_TRUE(sameStack(p.before, stackOf(p.fixture.state)));
        std::vector<std::string> expected;
        // The message, when expected, must precede the refresh events. Appending the refresh
        // afterwards fixes that order in the expected list.
        if (c.message) expected.push_back(kInfiniteUncertaintyEvent);
        expected.insert(expected.end(), kRefreshOnly.begin(), kRefreshOnly.end());
        EXPECT_EQ(p.fixture.frontEnd.events, expected);
    }
}

// Every fault here leaves the whole stack as it was and never refreshes: the one
// direct store into σX comes before the copy into X, and a faulting step stores
// nothing.
struct FaultCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* why;
    Operation operation;
    double x, sigmaX;
    // The fault kind the fixture must report. A fault of any other kind, or no fault at all, fails
    // the case.
    FaultKind kind;
};

// clang-format off
const FaultCase kFaultCases[] = {
    {"1 ÷ 0", &Calculator::inv, 0, 0.1, FaultKind::DivisionByZero},
    {"1 ÷ −0", &Calculator::inv, -0.0, 0, FaultKind::DivisionByZero},
    {"1 ÷ a subnormal beyond the double range", &Calculator::inv, 1e-309, 0,
     FaultKind::Overflow},
    {"σX ÷ X² beyond the double range", &Calculator::inv, 1e-200, 1, FaultKind::Overflow},
    {"1/x of ∞ ± ∞: ∞ ÷ ∞", &Calculator::inv, kInfinity, kInfinity,
     FaultKind::InvalidOperation},
    {"square beyond the double range", &Calculator::x2, 1e155, 0, FaultKind::Overflow},
    {"square's uncertainty beyond the double range", &Calculator::x2, 1e154, 1e155,
     FaultKind::Overflow},
    {"square of ∞ ± 0: ∞·0 in the uncertainty", &Calculator::x2, kInfinity, 0,
     FaultKind::InvalidOperation},
    {"√ of a negative", &Calculator::sqrt_B, -4, 0.1, FaultKind::InvalidOperation},
    {"√ of −∞", &Calculator::sqrt_B, -kInfinity, 0, FaultKind::InvalidOperation},
    {"√ of a tiny X with a large σX", &Calculator::sqrt_B, 1e-300, 1e300, FaultKind::Overflow},
    {"√ of ∞ ± ∞: ∞ ÷ ∞", &Calculator::sqrt_B, kInfinity, kInfinity,
     FaultKind::InvalidOperation},
    {"cube beyond the double range", &Calculator::x3, 1e103, 0, FaultKind::Overflow},
    {"cube's uncertainty beyond the double range", &Calculator::x3, 1e100, 1e109,
     FaultKind::Overflow},
    {"cube of ∞ ± 0", &Calculator::x3, kInfinity, 0, FaultKind::InvalidOperation},
    {"∛ of a negative: no real cube root here", &Calculator::sqrt3, -8, 0,
     FaultKind::InvalidOperation},
    {"∛ of +∞: the exponential of an infinite power", &Calculator::sqrt3, kInfinity, 0,
     FaultKind::InvalidOperation},
    {"∛'s uncertainty beyond the double range", &Calculator::sqrt3, 1e-300, 1e300,
     FaultKind::Overflow},
    {"e^710 beyond the double range", &Calculator::exBtn, 710, 0, FaultKind::Overflow},
    {"e^X·σX beyond the double range", &Calculator::exBtn, 700, 1e10, FaultKind::Overflow},
    {"e^+∞", &Calculator::exBtn, kInfinity, 0, FaultKind::InvalidOperation},
    {"e^−∞ is an invalid operation, not 0", &Calculator::exBtn, -kInfinity, 0,
     FaultKind::InvalidOperation},
    {"ln 0", &Calculator::LnBtn, 0, 0.1, FaultKind::DivisionByZero},
    {"ln −0", &Calculator::LnBtn, -0.0, 0, FaultKind::DivisionByZero},
    {"ln of a negative", &Calculator::LnBtn, -1, 0, FaultKind::InvalidOperation},
    {"σX ÷ X beyond the double range", &Calculator::LnBtn, 1e-300, 1e300, FaultKind::Overflow},
    {"ln ∞ ± ∞: ∞ ÷ ∞", &Calculator::LnBtn, kInfinity, kInfinity,
     FaultKind::InvalidOperation},
    {"10^309 beyond the double range", &Calculator::Tenx, 309, 0, FaultKind::Overflow},
    {"10^308.5 through the exponential", &Calculator::Tenx, 308.5, 0, FaultKind::Overflow},
    {"10^−4933: 10^4933 is formed first", &Calculator::Tenx, -4933, 0, FaultKind::Overflow},
    {"10^X·σX beyond the double range", &Calculator::Tenx, 300, 1e10, FaultKind::Overflow},
    {"10^+∞", &Calculator::Tenx, kInfinity, 0, FaultKind::InvalidOperation},
    {"10^−∞", &Calculator::Tenx, -kInfinity, 0, FaultKind::InvalidOperation},
    {"log₁₀ 0", &Calculator::Log10Btn, 0, 1, FaultKind::DivisionByZero},
    {"log₁₀ of a negative", &Calculator::Log10Btn, -10, 0, FaultKind::InvalidOperation},
    {"σX ÷ (ln 10 · X) beyond the double range", &Calculator::Log10Btn, 1e-300, 1e300,
     FaultKind::Overflow},
    {"log₁₀ ∞ ± ∞: ∞ ÷ ∞", &Calculator::Log10Btn, kInfinity, kInfinity,
     FaultKind::InvalidOperation},
};
// clang-format on

TEST(OneOperandOperations, FaultChangesNothingAndDoesNotRefresh) {
    // A fresh Prepared per case keeps one case's partial stores from leaking into the next.
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.why);
        Prepared p(c.x, c.sigmaX);
        EXPECT_EQ(p.run(c.operation), c.kind);
        // Every level, X and σX included, must match the snapshot taken before the call.
        EXPECT_TRUE(sameStack(p.before, stackOf(p.fixture.state)));
        // No events at all: neither a refresh nor a message may follow a fault.
        EXPECT_TRUE(p.fixture.frontEnd.events.empty());
    }
}

// This one operation takes no operand, so it lifts the stack instead of replacing X.
TEST(OneOperandOperations, PiLiftsTheStackAndPushesTheDoubleNearestPi) {
    // A nonzero X and σX make it visible where the old X ends up after the lift.
    Prepared p(2, 0.1);
    EXPECT_EQ(p.run(&Calculator::Pi_Btn), std::nullopt);
    const Stack after = stackOf(p.fixture.state);
    // Compares the raw bits against a fixed pattern, so a value even one ulp away fails, which
    // closeDouble with a tolerance would not catch.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(after[kLevelX].value), 0x400921FB54442D18u);
    EXPECT_TRUE(closeDouble("σX", 0, after[kLevelX].uncertainty));
    // The expected stack is the snapshot shifted one index down: index k−1 takes old index k, old
    // index 0 is dropped, and X is then taken from the result, since X was checked separately
    // above.
    Stack expected = p.before;
    // For example, the index just below kLevelX receives the old X of 2 ± 0.1.
    for (int k = 1; k < kStackLevels; ++k) expected[k - 1] = p.before[k];
    expected[kLevelX] = after[kLevelX];
    EXPECT_TRUE(sameStack(expected, after));
    EXPECT_EQ(p.fixture.frontEnd.events, kRefreshOnly);
}

// Starting from −0 checks that two sign changes also restore the sign of zero: −0 becomes 0, then
// −0 again.
TEST(OneOperandOperations, ChangeOfSignTwiceRestoresX) {
    Prepared p(-0.0, 0.25);
    // The returned fault is not checked; only the final stack is compared.
    p.run(&Calculator::Csignal);
    p.run(&Calculator::Csignal);
    // The whole stack, σX of 0.25 included, must match the snapshot after the two presses.
    EXPECT_TRUE(sameStack(p.before, stackOf(p.fixture.state)));
}

}  // namespace
}  // namespace korvan::testing
