// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared checks for the operations that replace X and σX: results within a few ulps
// of an independent reference, and faults that leave exactly the allowed stores.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "support/recording_front_end.h"
#include "support/stack_checks.h"

namespace korvan::testing {

using Operation = void (Calculator::*)();

inline constexpr double kInf = kInfinity;

// Exact when ulps is 0 (also telling +0 from −0 apart); otherwise within ulps.
inline void expectDouble(const char* what, double actual, double expected, int ulps) {
    ASSERT_FALSE(std::isnan(actual)) << what;
    if (ulps == 0) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
            << what << ": " << actual << " instead of " << expected;
    } else {
        EXPECT_LE(ulpsBetween(actual, expected), static_cast<std::uint64_t>(ulps))
            << what << ": " << actual << " instead of " << expected;
    }
}

// Fills every level with a distinct pair so that a stray store shows, then X.
inline void placeX(CalculatorFixture& f, double x, double sigmaX) {
    for (int level = 0; level < kStackLevels; ++level) {
        f.state.StackValue[level] = 100.0 + level;
        f.state.StackError[level] = 0.5 + level;
    }
    f.state.StackValue[kLevelX] = x;
    f.state.StackError[kLevelX] = sigmaX;
}

// The stack after a one-operand operation: only X and σX may have changed, and no
// level holds a NaN or a negative uncertainty.
inline void expectOnlyXChanged(const CalcState& before, const CalcState& after) {
    for (int level = 0; level < kLevelX; ++level) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(after.StackValue[level]),
                  std::bit_cast<std::uint64_t>(before.StackValue[level]))
            << "level " << level;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(after.StackError[level]),
                  std::bit_cast<std::uint64_t>(before.StackError[level]))
            << "level " << level;
    }
    EXPECT_FALSE(std::isnan(after.StackValue[kLevelX]));
    EXPECT_FALSE(std::isnan(after.StackError[kLevelX]));
    EXPECT_FALSE(std::signbit(after.StackError[kLevelX])) << "negative uncertainty";
}

}  // namespace korvan::testing
