// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-stack expectations for the operation tests: a stack of distinct levels to
// start from, and comparisons of doubles by their bits, so that −0 and +0 differ and
// a fault that leaves any level changed is caught.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/calc_state.h"

namespace korvan::testing {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Level {
    double value;
    double uncertainty;
};
using Stack = std::array<Level, kStackLevels>;

inline Stack stackOf(const CalcState& state) {
    Stack stack{};
    for (int i = 0; i < kStackLevels; ++i) stack[i] = {state.StackValue[i], state.StackError[i]};
    return stack;
}

// Levels 0..7 hold pairs that no operation here produces, so a level moved to the
// wrong place shows.
inline void fillDistinctLevels(CalcState& state) {
    for (int i = 0; i < kStackLevels; ++i) {
        state.StackValue[i] = 1000.0 + i;
        state.StackError[i] = 0.5 + i;
    }
}

inline std::string hexOf(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Distance in units in the last place; 0 for identical bits, huge across signs.
inline std::uint64_t ulpsBetween(double a, double b) {
    if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)) return 0;
    if (std::isnan(a) || std::isnan(b) || std::signbit(a) != std::signbit(b))
        return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t ia = std::bit_cast<std::uint64_t>(std::fabs(a));
    const std::uint64_t ib = std::bit_cast<std::uint64_t>(std::fabs(b));
    return ia > ib ? ia - ib : ib - ia;
}

inline ::testing::AssertionResult closeDouble(const char* what, double expected, double actual,
                                              std::uint64_t ulps = 0) {
    if (ulpsBetween(expected, actual) <= ulps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << ": expected " << hexOf(expected) << " (" << expected << "), got "
           << hexOf(actual) << " (" << actual << ")";
}

inline ::testing::AssertionResult sameStack(const Stack& expected, const Stack& actual) {
    for (int i = 0; i < kStackLevels; ++i) {
        const std::string level = "level " + std::to_string(i);
        if (auto r = closeDouble((level + " value").c_str(), expected[i].value, actual[i].value);
            !r)
            return r;
        if (auto r = closeDouble((level + " uncertainty").c_str(), expected[i].uncertainty,
                                 actual[i].uncertainty);
            !r)
            return r;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace korvan::testing
