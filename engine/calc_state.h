// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one record of engine state per process. Level 9 is X, level 8 is Y, level 0
// the deepest; registers 0..4 are A..E. Members in the documented order.

#include <array>
#include <cstdint>

namespace korvan {

inline constexpr int kStackLevels = 10;
inline constexpr int kLevelX = 9;
inline constexpr int kLevelY = 8;
inline constexpr int kRegisters = 5;

struct CalcState {
    std::array<double, kStackLevels> StackValue{};
    std::array<double, kStackLevels> StackError{};
    std::array<double, kRegisters> MemValue{};
    std::array<double, kRegisters> MemError{};
    std::int32_t Precision = 15;
    std::int32_t Digits = 4;
    std::int32_t GeneralFormat = 0;  // 1 = General, 0 = Fixed; rewritten by every refresh
    std::int32_t RadianMode = 0;     // 0 = degrees, anything else = radians
    std::array<std::int32_t, kRegisters> MemUsed{};
};

// Whether two states are the same bit for bit, so that 0 and -0, which may show
// differently, differ.
bool SameState(const CalcState& a, const CalcState& b);

}  // namespace korvan
