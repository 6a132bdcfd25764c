// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/recording_front_end.h"
#include "support/stack_checks.h"

namespace korvan::testing {
namespace {

using Operation = void (Calculator::*)();

// The exact event list a successful operation must leave: one stack refresh followed by one gauge
// refresh. It is compared with EXPECT_EQ, so a missing, extra or reordered event, or any message,
// fails the check.
const std::vector<std::string> kRefreshOnly = {"stack", "gauge"};

// Operands Y ± σY and X ± σX over a stack of distinct deeper levels.
struct Operands {
    // The field order follows the argument order of setYX, so a table entry {3, 0.1, 2, 0.2} means
    // Y = 3 ± 0.1 and X = 2 ± 0.2.
    double y, sigmaY, x, sigmaX;
};

// Each case builds its own fixture, so no stack contents or recorded events carry over from one
// table row into the next.
struct Prepared {
    CalculatorFixture fixture;
    // Taken after the operands are placed, so it holds Y and X as well as the deeper levels; every
    // expected stack in these tests is derived from it.
    Stack before;

    explicit Prepared(const Operands& o) {
        // Filled first so that the deeper levels differ. If they were equal, a drop that shifted
        // the wrong levels could copy equal values and still pass.
        fillDistinctLevels(fixture.state);
        // Runs after the fill, so the operands overwrite whatever the fill put at Y and X.
        fixture.setYX(o.y, o.sigmaY, o.x, o.sigmaX);
        before = stackOf(fixture.state);
    }
};

// The drop after the result went into Y: X is the result, every deeper level moves
// up one place, and level 0 stands in levels 0 and 1 alike.
Stack droppedWith(const Stack& before, double value, double uncertainty) {
    // Starts as a copy, so level 0, which the loop never writes, keeps its old value. That is how
    // the deepest value ends up in both level 0 and level 1.
    Stack after = before;
    // Reads only from before, so each level k + 1 up to kLevelY gets the old level k whatever the
    // loop direction. For example, level kLevelY receives the old level kLevelY − 1, and the old Y
    // is carried into no level.
    for (int k = kLevelY - 1; k >= 0; --k) after[k + 1] = before[k];
    after[kLevelX] = {value, uncertainty};
    return after;
}

// Uncertainties that are not exact decimals come from tests/reference/ops_expected.py.
struct ResultCase {
    const char* why;
    // A member function pointer called as (calc.*operation)(), so one table drives Plus, Minus,
    // Times, Divide and yxBtn with the same loop.
    Operation operation;
    Operands operands;
    double value;
    // Worked examples: Divide of 3 ± 0.1 by 2 ± 0.2 gives (3·0.2 + 2·0.1) ÷ 2² = 0.8 ÷ 4 = 0.2.
    // Times of −3 ± 0.5 and −2 ± 0.25 gives 2·0.5 + 3·0.25 = 1.75.
    double uncertainty;
    std::uint64_t ulps;  // 0 = the exact double; else the library's log/exp last bits
};

// clang-format off
const ResultCase kResultCases[] = {
    {"sum of 3 ± 0.1 and 2 ± 0.2; the uncertainty sum ties to even",
     &Calculator::Plus, {3, 0.1, 2, 0.2}, 5, 0.30000000000000004, 0},
    {"difference adds the uncertainties too",
     &Calculator::Minus, {3, 0.1, 2, 0.2}, 1, 0.30000000000000004, 0},
    {"difference through zero keeps a positive uncertainty",
     &Calculator::Minus, {2, 0.25, 5, 0.5}, -3, 0.75, 0},
    {"product: |X|·σY + |Y|·σX",
     &Calculator::Times, {3, 0.1, 2, 0.2}, 6, 0.8, 0},
    {"product of negatives: the terms take magnitudes",
     &Calculator::Times, {-3, 0.5, -2, 0.25}, 6, 1.75, 0},
    {"product underflows silently to zero",
     &Calculator::Times, {1e-200, 0, 1e-200, 0}, 0, 0, 0},
    {"quotient: (|Y|·σX + |X|·σY) ÷ X²",
     &Calculator::Divide, {3, 0.1, 2, 0.2}, 1.5, 0.2, 0},
    {"negative dividend", &Calculator::Divide, {-3, 0.1, 2, 0.2}, -1.5, 0.2, 0},
    {"negative divisor", &Calculator::Divide, {3, 0.1, -2, 0.2}, -1.5, 0.2, 0},
    {"whole power: the base term uses the rounded 2^2",
     &Calculator::yxBtn, {2, 0.1, 3, 0}, 8, 1.2000000000000002, 0},
    {"whole power with an uncertain exponent: ln 2 · 8 · 0.1",
     &Calculator::yxBtn, {2, 0, 3, 0.1}, 8, 0.5545177444479563, 2},
    {"base below one: |ln 0.5| · 0.25 · 0.1",
     &Calculator::yxBtn, {0.5, 0, 2, 0.1}, 0.25, 0.017328679513998635, 2},
    {"fractional exponent goes through the exponential and still gives 2",
     &Calculator::yxBtn, {4, 0.2, 0.5, 0.1}, 2, 0.32725887222397815, 2},
    {"1 to the 0 ± 0.5: ln 1 = 0 leaves no uncertainty",
     &Calculator::yxBtn, {1, 0, 0, 0.5}, 1, 0, 0},
    {"a tiny power through the exponential is 0 ± 0, not a fault",
     &Calculator::yxBtn, {2, 0, -20000.5, 0}, 0, 0, 0},
    {"an infinite value passes through the sum",
     &Calculator::Plus, {kInfinity, 0, 1, 0.1}, kInfinity, 0.1, 0},
};
// clang-format on

TEST(TwoOperandOperations, ResultReplacesYThenTheStackDrops) {
    // Each row runs in a fresh Prepared fixture, and SCOPED_TRACE tags every failure inside the
    // loop with the row's text.
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.why);
        Prepared p(c.operands);
        // run yields the fault kind raised during the call, or std::nullopt when there is none.
        // Every row of this table must finish without a fault.
        EXPECT_EQ(p.fixture.run([&](Calculator& calc) { (calc.*c.operation)(); }), std::nullopt);
        const Stack expected = droppedWith(p.before, c.value, c.uncertainty);
        const Stack actual = stackOf(p.fixture.state);
        // X and σX are the only values allowed to differ by c.ulps; every other level must match
        // bit for bit.
        EXPECT_TRUE(closeDouble("X", expected[kLevelX].value, actual[kLevelX].value, c.ulps));
        EXPECT_TRUE(
            closeDouble("σX", expected[kLevelX].uncertainty, actual[kLevelX].uncertainty, c.ulps));
        // Copies the actual stack and plants the expected X into it. sameStack then checks the
        // deeper levels exactly, and X, already checked with a tolerance, cannot fail a second
        // time.
        Stack deeper = actual;
        deeper[kLevelX] = expected[kLevelX];
        EXPECT_TRUE(sameStack(expected, deeper));
        // The fixture is new for each row, so this list holds only the refreshes of this one
        // operation.
        EXPECT_EQ(p.fixture.frontEnd.events, kRefreshOnly);
    }
}

TEST(TwoOperandOperations, ProductIsShownAfterTheDrop) {
    // Uses enter rather than setYX, so the text, bar and percent the front end shows after Times
    // are checked after an ordinary input sequence.
    CalculatorFixture f;
    ASSERT_EQ(f.enter("3", "0.1"), std::nullopt);
    ASSERT_EQ(f.enter("2", "0.2"), std::nullopt);
    // Discards the events recorded by the two enter calls, so the final comparison sees only what
    // Times produced.
    f.frontEnd.events.clear();
    EXPECT_EQ(f.run([](Calculator& c) { c.Times(); }), std::nullopt);
    EXPECT_EQ(f.frontEnd.result, "6.0000 ± 0.8000");
    // The relative uncertainty is 0.8 ÷ 6 ≈ 0.133, which appears as 13 on the bar and as "13%" in
    // the text.
    EXPECT_EQ(f.frontEnd.bar, 13);
    EXPECT_EQ(f.frontEnd.percent, "13%");
    EXPECT_EQ(f.frontEnd.events, kRefreshOnly);
}

// ∞ ± ∞ is stored and dropped into X; the lines go out, and then the gauge, which has
// no relative uncertainty of ∞ over ∞, raises its own fault.
TEST(TwoOperandOperations, InfiniteProductWithInfiniteUncertaintyReachesTheGauge) {
    // Y = ∞ ± 0 and X = 1 ± 0.1 give the value ∞·1 = ∞ and the uncertainty 1·0 + ∞·0.1 = ∞.
    Prepared p({kInfinity, 0, 1, 0.1});
    EXPECT_EQ(p.fixture.run([](Calculator& c) { c.Times(); }), FaultKind::InvalidOperation);
    EXPECT_TRUE(sameStack(droppedWith(p.before, kInfinity, kInfinity), stackOf(p.fixture.state)));
    // Only the stack refresh is recorded and no gauge entry follows, unlike the two-event list of
    // kRefreshOnly.
    EXPECT_EQ(p.fixture.frontEnd.events, std::vector<std::string>{"stack"});
}

// A fault leaves the stack as the stores before it left it and never refreshes.
struct FaultCase {
    const char* why;
    Operation operation;
    Operands operands;
    // The fault kind that run must report for this row.
    FaultKind kind;
    std::optional<double> storedY;  // Plus and Minus store Y before the uncertainty sum
};

// clang-format off
const FaultCase kFaultCases[] = {
    {"sum beyond the double range", &Calculator::Plus, {1e308, 0, 1e308, 0},
     FaultKind::Overflow, std::nullopt},
    {"uncertainty sum beyond the double range: Y is already the new value",
     &Calculator::Plus, {1, 1e308, 1, 1e308}, FaultKind::Overflow, 2.0},
    {"the same for the difference", &Calculator::Minus, {1, 1e308, 1, 1e308},
     FaultKind::Overflow, 0.0},
    {"∞ − ∞", &Calculator::Minus, {kInfinity, 0, kInfinity, 0}, FaultKind::InvalidOperation,
     std::nullopt},
    {"∞ + −∞", &Calculator::Plus, {kInfinity, 0, -kInfinity, 0}, FaultKind::InvalidOperation,
     std::nullopt},
    {"product beyond the double range", &Calculator::Times, {1e200, 0, 1e200, 0},
     FaultKind::Overflow, std::nullopt},
    {"product's uncertainty beyond the double range stores nothing into σY",
     &Calculator::Times, {1e10, 1e300, 1e10, 0}, FaultKind::Overflow, std::nullopt},
    {"0 · ∞ in the value", &Calculator::Times, {0, 0, kInfinity, 0},
     FaultKind::InvalidOperation, std::nullopt},
    {"∞ · 0 in the uncertainty", &Calculator::Times, {kInfinity, 0, 1, 0},
     FaultKind::InvalidOperation, std::nullopt},
    {"quotient beyond the double range", &Calculator::Divide, {1e300, 0, 1e-300, 0},
     FaultKind::Overflow, std::nullopt},
    {"the uncertainty's numerator is rounded to a double before ÷ X²",
     &Calculator::Divide, {1e200, 0, 1e100, 1e200}, FaultKind::Overflow, std::nullopt},
    {"∞ ÷ ∞", &Calculator::Divide, {kInfinity, 0, kInfinity, 0}, FaultKind::InvalidOperation,
     std::nullopt},
    {"a finite value over ∞: ∞ ÷ ∞ in the uncertainty", &Calculator::Divide,
     {3, 0.5, kInfinity, 0}, FaultKind::InvalidOperation, std::nullopt},
    {"0^0: X − 1 is negative, the reciprocal of 0", &Calculator::yxBtn, {0, 0, 0, 0},
     FaultKind::DivisionByZero, std::nullopt},
    {"0^2 reaches ln 0 in the uncertainty", &Calculator::yxBtn, {0, 0, 2, 0},
     FaultKind::DivisionByZero, std::nullopt},
    {"0^0.5 is 0, but 0^−0.5 takes ln 0", &Calculator::yxBtn, {0, 0.1, 0.5, 0.1},
     FaultKind::DivisionByZero, std::nullopt},
    {"0^−1 in the power itself", &Calculator::yxBtn, {0, 0, -1, 0},
     FaultKind::DivisionByZero, std::nullopt},
    {"−0 passes the guard and still faults", &Calculator::yxBtn, {-0.0, 0, 2, 0},
     FaultKind::DivisionByZero, std::nullopt},
    {"0^+∞ is 0, then ∞ · 0 in the base term", &Calculator::yxBtn, {0, 0.1, kInfinity, 0},
     FaultKind::InvalidOperation, std::nullopt},
    {"0^−∞", &Calculator::yxBtn, {0, 0, -kInfinity, 0}, FaultKind::InvalidOperation,
     std::nullopt},
    {"2^+∞: an infinite exponent is not whole", &Calculator::yxBtn, {2, 0, kInfinity, 0},
     FaultKind::InvalidOperation, std::nullopt},
    {"1^−∞", &Calculator::yxBtn, {1, 0, -kInfinity, 0}, FaultKind::InvalidOperation,
     std::nullopt},
    {"Y^(X−1) = 1e600 overflows although Y^X = 1e300 fits", &Calculator::yxBtn,
     {1e-300, 0, -1, 0}, FaultKind::Overflow, std::nullopt},
    {"2^20000 is formed before its reciprocal", &Calculator::yxBtn, {2, 0, -20000, 0},
     FaultKind::Overflow, std::nullopt},
    {"a power beyond the double range", &Calculator::yxBtn, {10, 0, 309, 0},
     FaultKind::Overflow, std::nullopt},
};
// clang-format on

TEST(TwoOperandOperations, FaultLeavesOnlyEarlierStoresAndNoRefresh) {
    // Each row gets a fresh Prepared fixture, so a fault in one row cannot leave state behind for
    // the next.
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.why);
        Prepared p(c.operands);
        EXPECT_EQ(p.fixture.run([&](Calculator& calc) { (calc.*c.operation)(); }), c.kind);
        // Starts from the snapshot because a fault must not drop the stack; only the single early
        // store that a row names is layered on top.
        Stack expected = p.before;
        // Only the value at Y is replaced and σY keeps its old value. So for Plus with 1 ± 1e308
        // and 1 ± 1e308, the expected Y is 2 ± 1e308.
        if (c.storedY) expected[kLevelY].value = *c.storedY;
        EXPECT_TRUE(sameStack(expected, stackOf(p.fixture.state)));
        // A fault must record no event at all, neither a refresh nor a message.
        EXPECT_TRUE(p.fixture.frontEnd.events.empty());
    }
}

struct GuardCase {
    const char* why;
    Operation operation;
    Operands operands;
    // The single event expected, the text the guard hands to the front end instead of computing. A
    // −0.0 divisor reaches the same divide guard as +0.
    const char* message;
};

// clang-format off
const GuardCase kGuardCases[] = {
    {"division by zero", &Calculator::Divide, {3, 0.1, 0, 0.2}, "plain: divide by zero"},
    {"division by negative zero", &Calculator::Divide, {3, 0.1, -0.0, 0},
     "plain: divide by zero"},
    {"negative base", &Calculator::yxBtn, {-2, 0.1, 3, 0},
     "plain: ERROR: Negative base not allowed"},
    {"negative infinite base", &Calculator::yxBtn, {-kInfinity, 0, 2, 0},
     "plain: ERROR: Negative base not allowed"},
};
// clang-format on

TEST(TwoOperandOperations, GuardShowsItsMessageAndChangesNothing) {
    for (const GuardCase& c : kGuardCases) {
        SCOPED_TRACE(c.why);
        Prepared p(c.operands);
        // A guard is not a fault: run reports nothing, yet the stack stays exactly as it was and
        // the message is the only event.
        EXPECT_EQ(p.fixture.run([&](Calculator& calc) { (calc.*c.operation)(); }), std::nullopt);
        EXPECT_TRUE(sameStack(p.before, stackOf(p.fixture.state)));
        EXPECT_EQ(p.fixture.frontEnd.events, std::vector<std::string>{c.message});
    }
}

TEST(TwoOperandOperations, NextOperationRunsNormallyAfterAFault) {
    // Times of 1e308 by 1e308 overflows. The rest of the test checks that the next operation is
    // unaffected by that fault.
    Prepared p({1e308, 0, 1e308, 0});
    ASSERT_EQ(p.fixture.run([](Calculator& c) { c.Times(); }), FaultKind::Overflow);
    // Rewrites Y and X directly. The faulted Times stored nothing, so these operands replace the
    // two 1e308 values.
    p.fixture.setYX(3, 0.1, 2, 0.2);
    EXPECT_EQ(p.fixture.run([](Calculator& c) { c.Times(); }), std::nullopt);
    // The same 6 ± 0.8 that a fresh fixture gives for 3 ± 0.1 times 2 ± 0.2, read straight from
    // the state arrays.
    EXPECT_TRUE(closeDouble("X", 6, p.fixture.state.StackValue[kLevelX]));
    EXPECT_TRUE(closeDouble("σX", 0.8, p.fixture.state.StackError[kLevelX]));
}

// The power function itself, in extended. Rows through the exponential compare the
// result rounded to a double; whole powers compare exactly in extended.
struct PowerCase {
    const char* why;
    Real base;
    Real exponent;
    // The expected fault kind, or nullopt when CalcPower must return normally. For faulting rows
    // the expected field is not read.
    std::optional<FaultKind> fault;
    Real expected;
    // Chooses the comparison: true compares after rounding to a double, false demands equality in
    // extended.
    bool throughExponential;
};

// Infinity in Real, used for the base and exponent fields of kPowerCases.
constexpr Real kRealInfinity = std::numeric_limits<Real>::infinity();

// clang-format off
const PowerCase kPowerCases[] = {
    {"0^0 is 1", 0, 0, std::nullopt, 1, false},
    {"any base to the 0, even infinite", kRealInfinity, 0, std::nullopt, 1, false},
    {"0 to a positive power", 0, 0.5L, std::nullopt, 0, false},
    {"0 to +∞ is 0 before the whole-number check", 0, kRealInfinity, std::nullopt, 0, false},
    {"whole power by squaring is exact", 10, 3, std::nullopt, 1000, false},
    {"whole power of a negative base keeps its sign", -2, 3, std::nullopt, -8, false},
    {"negative whole exponent: reciprocal of the power", 2, -2, std::nullopt, 0.25L, false},
    {"largest whole exponent still goes by squaring", 1, 2147483647.0L, std::nullopt, 1, false},
    {"2^16383 is the largest power of two in extended", 2, 16383,
     std::nullopt, 0x1p16383L, false},
    {"an infinite base to a whole power", kRealInfinity, 2, std::nullopt, kRealInfinity, false},
    {"an infinite base to a negative whole power", kRealInfinity, -2, std::nullopt, 0, false},
    {"fractional exponent through the exponential", 4, 0.5L, std::nullopt, 2, true},
    {"a whole exponent beyond 32 bits goes through the exponential", 1, 1e30L,
     std::nullopt, 1, true},
    {"2^16384 overflows extended", 2, 16384, FaultKind::Overflow, 0, false},
    {"2^−20000 overflows while 2^20000 is formed", 2, -20000, FaultKind::Overflow, 0, false},
    {"0 to a negative whole power", 0, -1, FaultKind::DivisionByZero, 0, false},
    {"0 to a negative fractional power: ln 0", 0, -0.5L, FaultKind::DivisionByZero, 0, false},
    {"negative base, fractional exponent: ln of a negative", -2, 0.5L,
     FaultKind::InvalidOperation, 0, false},
    {"an infinite exponent is not whole", 2, kRealInfinity, FaultKind::InvalidOperation, 0,
     false},
    {"an infinite base with a fractional exponent", kRealInfinity, 0.5L,
     FaultKind::InvalidOperation, 0, false},
    {"exponential beyond the extended range", 10, 5000.5L, FaultKind::Overflow, 0, false},
};
// clang-format on

TEST(CalcPowerTest, FollowsTheFirstRuleThatApplies) {
    for (const PowerCase& c : kPowerCases) {
        SCOPED_TRACE(c.why);
        // Stays nullopt unless CalcPower throws a CalcFault; in that case it holds that fault's
        // kind.
        std::optional<FaultKind> fault;
        Real result = 0;
        try {
            result = CalcPower(c.base, c.exponent);
        } catch (const CalcFault& f) {
            fault = f.kind();
        }
        EXPECT_EQ(fault, c.fault);
        // Rows that expect a fault stop after the kind check. A row that faults unexpectedly fails
        // the check above and then compares the zero result.
        if (c.fault) continue;
        if (c.throughExponential) {
            EXPECT_EQ(toDouble(result), static_cast<double>(c.expected));
        } else {
            EXPECT_EQ(result, c.expected);
        }
    }
}

struct WholePowerCase {
    const char* why;
    Real base;
    // A 32-bit exponent, so rows can reach both ends of its range, including the minimum, whose
    // magnitude has no int32 value.
    std::int32_t n;
    std::optional<FaultKind> fault;
    // The exact extended result. The odd bits of n multiply into the running square, so 3^13, with
    // 13 = 1101 in binary, is 3 · 3⁴ · 3⁸ = 3 · 81 · 6561 = 1594323.
    Real expected;
};

// clang-format off
const WholePowerCase kWholePowerCases[] = {
    {"n = 0 gives 1 for base 0", 0, 0, std::nullopt, 1},
    {"the most negative n: |n| does not wrap", 1, std::numeric_limits<std::int32_t>::min(),
     std::nullopt, 1},
    {"the most negative n is even", -1, std::numeric_limits<std::int32_t>::min(),
     std::nullopt, 1},
    {"the largest n is odd", -1, std::numeric_limits<std::int32_t>::max(), std::nullopt, -1},
    {"no square is formed after the highest bit", 0x1p9000L, 1, std::nullopt, 0x1p9000L},
    {"reciprocal of a large single factor", 0x1p9000L, -1, std::nullopt, 0x1p-9000L},
    {"the square of 2^9000 is beyond extended", 0x1p9000L, 2, FaultKind::Overflow, 0},
    {"the reciprocal's tiny result does not save a huge power", 0x1p9000L, -2,
     FaultKind::Overflow, 0},
    {"a tiny power underflows silently", 0x1p-8000L, 3, std::nullopt, 0},
    {"odd bits multiply in: 3^13", 3, 13, std::nullopt, 1594323},
    {"10^4933 exceeds the extended range", 10, -4933, FaultKind::Overflow, 0},
    {"zero base with negative n", 0, -3, FaultKind::DivisionByZero, 0},
};
// clang-format on

TEST(CalcPowerTest, WholePowerByRepeatedSquaring) {
    for (const WholePowerCase& c : kWholePowerCases) {
        SCOPED_TRACE(c.why);
        std::optional<FaultKind> fault;
        Real result = 0;
        try {
            result = CalcWholePower(c.base, c.n);
        } catch (const CalcFault& f) {
            fault = f.kind();
        }
        EXPECT_EQ(fault, c.fault);
        // The result is compared exactly, and only when no fault was expected.
        if (!c.fault) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

}  // namespace
}  // namespace korvan::testing
