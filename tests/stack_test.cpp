// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/recording_front_end.h"

namespace korvan {
namespace {

using testing::CalculatorFixture;
using testing::RecordingFrontEnd;

// Tests of the calculator's ten-level stack through a recording front end: entry from the two text
// fields, dropping, swapping, refreshing and the faults entry can raise. Each test starts from the
// fixture's calculator, already initialised with 4 digits, whose init events are cleared. Level 9
// is X and level 8 is Y. Most checks compare the stored levels and the recorded texts and event
// order.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Adds a filled starting stack to the shared fixture, so that any level an operation moves or
// overwrites shows.
class StackTest : public ::testing::Test, public CalculatorFixture {
protected:
    // Distinct pairs in every level: level i holds i+1 ± (i+1)/10.
    void fillDistinct() {
        for (int i = 0; i < kStackLevels; ++i) {
            state.StackValue[i] = i + 1;
            state.StackError[i] = (i + 1) / 10.0;
        }
    }
};

// Uses its own recorder and calculator, because the fixture clears the init events this test
// checks.
TEST_F(StackTest, StartsWithTenZeroLinesAndAnUndefinedGauge) {
    RecordingFrontEnd fresh;
    Calculator calculator(fresh);
    calculator.Stack_Init(4);
    for (const std::string& line : fresh.lines) EXPECT_EQ(line, "0.0000 ± 0.0000");
    // The result text is the X line, which is the last of the ten lines.
    EXPECT_EQ(fresh.result, fresh.lines[9]);
    EXPECT_EQ(fresh.bar, 0);
    EXPECT_EQ(fresh.percent, "ndef");
    EXPECT_EQ(fresh.events, (std::vector<std::string>{"stack", "gauge"}));
    EXPECT_EQ(calculator.state.Precision, 15);
    EXPECT_EQ(calculator.state.Digits, 4);
    EXPECT_EQ(calculator.state.GeneralFormat, 0);
    EXPECT_EQ(calculator.state.RadianMode, 0);
}

TEST_F(StackTest, EntryLiftsAndStoresTheMagnitudeOfTheUncertainty) {
    ASSERT_EQ(enter("7", "1"), std::nullopt);
    ASSERT_EQ(enter("12.5", "-0.3"), std::nullopt);
    EXPECT_EQ(state.StackValue[9], 12.5);
    EXPECT_EQ(state.StackError[9], 0.3);
    EXPECT_EQ(state.StackValue[8], 7);
    EXPECT_EQ(frontEnd.result, "12.5000 ± 0.3000");
    // The gauge is the relative uncertainty of X: 0.3 / 12.5 = 0.024, shown as 2.4%.
    EXPECT_EQ(frontEnd.percent, "2.4%");
}

TEST_F(StackTest, EmptyFieldsEnterZeroAndANegativeZeroUncertaintyStaysAsTyped) {
    ASSERT_EQ(enter("5", "1"), std::nullopt);
    ASSERT_EQ(enter("", ""), std::nullopt);
    EXPECT_EQ(state.StackValue[9], 0);
    EXPECT_EQ(state.StackError[9], 0);
    EXPECT_EQ(state.StackValue[8], 5);
    // A typed "-0" keeps its sign bit, although other negative uncertainties are stored as their
    // magnitude.
    ASSERT_EQ(enter("1", "-0"), std::nullopt);
    EXPECT_TRUE(std::signbit(state.StackError[9]));
}

struct RejectedEntry {
    const char* why;
    const char* value;
    const char* uncertainty;
    std::vector<std::string> events;
};

TEST_F(StackTest, RejectedFieldsShowOneMessageEachAndMoveNothing) {
    // clang-format off
    const RejectedEntry cases[] = {
        {"letters in the value field", "abc", "0.1", {"error: Non-numeric entry"}},
        {"a blank-only uncertainty is not empty", "1", " ", {"error: Non-numeric entry"}},
        {"both fields, value first", "1,5", "x",
         {"error: Non-numeric entry", "error: Non-numeric entry"}},
    };
    // clang-format on
    fillDistinct();
    // The whole state is copied once, so every case below is compared with the same filled stack.
    const CalcState before = state;
    for (const RejectedEntry& c : cases) {
        SCOPED_TRACE(c.why);
        frontEnd.events.clear();
        EXPECT_EQ(enter(c.value, c.uncertainty), std::nullopt);
        EXPECT_EQ(frontEnd.events, c.events);
        EXPECT_EQ(state.StackValue, before.StackValue);
        EXPECT_EQ(state.StackError, before.StackError);
    }
}

TEST_F(StackTest, AValueBeyondTheDoubleRangeFaultsBeforeTheUncertaintyIsRead) {
    fillDistinct();
    const CalcState before = state;
    // An out-of-range value raises Overflow with no message and before the uncertainty text is
    // parsed.
    EXPECT_EQ(enter("1e400", "rejected"), FaultKind::Overflow);
    EXPECT_TRUE(frontEnd.events.empty());
    EXPECT_EQ(state.StackValue, before.StackValue);
    EXPECT_EQ(state.StackError, before.StackError);

    // Here the value is rejected with a message first, and only then does the uncertainty
    // overflow.
    EXPECT_EQ(enter("rejected", "-1e400"), FaultKind::Overflow);
    EXPECT_EQ(frontEnd.events, (std::vector<std::string>{"error: Non-numeric entry"}));
    EXPECT_EQ(state.StackValue, before.StackValue);
}

TEST_F(StackTest, ElevenEntriesLoseTheFirstAndTheFieldsAreNeverCleared) {
    for (int i = 1; i <= 11; ++i) ASSERT_EQ(enter(std::to_string(i), "0"), std::nullopt);
    EXPECT_EQ(state.StackValue[0], 2);
    EXPECT_EQ(state.StackValue[9], 11);
    EXPECT_EQ(frontEnd.value, "11");
    // The fields still hold "11" and "0", so entering again pushes a second 11 instead of entering
    // zero.
    ASSERT_EQ(run([](Calculator& c) { c.Stack_In(); }), std::nullopt);
    EXPECT_EQ(state.StackValue[9], 11);
    EXPECT_EQ(state.StackValue[8], 11);
}

// Before the drop, level i holds i+1 ± (i+1)/10, so after it X is 9 ± 0.9 and levels 0 and 1 both
// hold 1 ± 0.1.
TEST_F(StackTest, DownDropsXAndRepeatsTheDeepestLevel) {
    fillDistinct();
    calculator.Stack_Down();
    EXPECT_EQ(state.StackValue[9], 9);
    EXPECT_EQ(state.StackError[9], 0.9);
    EXPECT_EQ(state.StackValue[1], 1);
    EXPECT_EQ(state.StackValue[0], 1);
    EXPECT_EQ(state.StackError[1], 0.1);
    EXPECT_EQ(frontEnd.events, (std::vector<std::string>{"stack", "gauge"}));

    // Ten drops in all leave every level holding the original deepest pair.
    for (int i = 0; i < 9; ++i) calculator.Stack_Down();
    for (int i = 0; i < kStackLevels; ++i) {
        EXPECT_EQ(state.StackValue[i], 1);
        EXPECT_EQ(state.StackError[i], 0.1);
    }
}

// Before the swap, X is 10 ± 1.0 and Y is 9 ± 0.9.
TEST_F(StackTest, SwapExchangesXAndYWithTheirUncertaintiesAndTwiceRestores) {
    fillDistinct();
    const CalcState before = state;
    calculator.Stack_Swap();
    EXPECT_EQ(state.StackValue[9], 9);
    EXPECT_EQ(state.StackError[9], 0.9);
    EXPECT_EQ(state.StackValue[8], 10);
    EXPECT_EQ(state.StackError[8], 1.0);
    EXPECT_EQ(frontEnd.result, "9.0000 ± 0.9000");
    calculator.Stack_Swap();
    EXPECT_EQ(state.StackValue, before.StackValue);
    EXPECT_EQ(state.StackError, before.StackError);
}

TEST_F(StackTest, RefreshFollowsTheFormatChoice) {
    ASSERT_EQ(enter("3.14159", "0.001"), std::nullopt);
    // Choosing general format with Precision 4 gives four significant digits: 3.14159 becomes
    // 3.142, and the zero levels lose their trailing zeros.
    frontEnd.fixed = false;
    state.Precision = 4;
    calculator.Stack_Show();
    EXPECT_EQ(state.GeneralFormat, 1);
    EXPECT_EQ(frontEnd.result, "3.142 ± 0.001");
    EXPECT_EQ(frontEnd.lines[0], "0 ± 0");
}

TEST_F(StackTest, AnInfiniteXWithInfiniteUncertaintyFaultsAfterTheLinesAreOut) {
    ASSERT_EQ(enter("1", "1"), std::nullopt);
    frontEnd.events.clear();
    // Unlike 1e400, this pair is stored as infinities and the stack is shown, but the fault is
    // raised before the gauge is refreshed.
    EXPECT_EQ(enter("1e6000", "-1e6000"), FaultKind::InvalidOperation);
    EXPECT_EQ(state.StackValue[9], kInfinity);
    EXPECT_EQ(state.StackError[9], kInfinity);
    EXPECT_EQ(frontEnd.events, (std::vector<std::string>{"stack"}));
    EXPECT_EQ(frontEnd.result, "INF ± INF");
    EXPECT_EQ(frontEnd.percent, "100%");  // the previous refresh's gauge stays
}

}  // namespace
}  // namespace korvan
