// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/calc_state.h"

#include <cstring>

namespace korvan {

namespace {

// memcmp compares raw bytes of the whole array, so 0 and −0 differ while NaNs with identical bits
// count as equal.
template <typename Array>
bool sameBits(const Array& a, const Array& b) {
    return std::memcmp(a.data(), b.data(), sizeof(typename Array::value_type) * a.size()) == 0;
}

}  // namespace

bool SameState(const CalcState& a, const CalcState& b) {
    // The integer fields and MemUsed are compared by value; the double arrays go through sameBits.
    return sameBits(a.StackValue, b.StackValue) && sameBits(a.StackError, b.StackError) &&
           sameBits(a.MemValue, b.MemValue) && sameBits(a.MemError, b.MemError) &&
           a.MemUsed == b.MemUsed && a.Precision == b.Precision && a.Digits == b.Digits &&
           a.GeneralFormat == b.GeneralFormat && a.RadianMode == b.RadianMode;
}

}  // namespace korvan
