// SPDX-License-Identifier: GPL-3.0-or-later
// The memory registers A..E (indices 0..4). Storing and recalling copy doubles and
// cannot fault; whether a register counts as stored depends on MemUsed alone, so a
// stored 0 ± 0 is recalled like any other pair.

#include "engine/calculator.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

namespace {

// The memory window passes only 0..4; anything else is ignored rather than allowed
// to write outside the bank.
bool isRegister(int index) { return index >= 0 && index < kRegisters; }

}  // namespace

void Calculator::Memory_Store(int index) {
    if (!isRegister(index)) return;
    state.MemValue[index] = X();                                      // 1
    state.MemError[index] = sigmaX();
    state.MemUsed[index] = 1;                                         // 2
    Memory_Show();                                                    // 3
}

// A register never stored recalls nothing: no lift, no refresh, no message.
void Calculator::Memory_Recall(int index) {
    if (!isRegister(index) || state.MemUsed[index] != 1) return;      // 1
    Stack_Lift();                                                     // 2
    X() = state.MemValue[index];                                      // 3
    sigmaX() = state.MemError[index];
    Stack_Show();                                                     // 4
}

// The format is the one the last stack refresh chose (GeneralFormat), which is why
// the main window runs this after its own refresh when a display setting changes.
void Calculator::Memory_Show() {
    const NumberFormat format = numberFormat();
    for (int i = 0; i < kRegisters; ++i) {                            // 1
        if (state.MemUsed[i] == 0) continue;                          // 2
        frontEnd_.showMemory(i, FormatPair(state.MemValue[i], state.MemError[i], format));
    }
}

}  // namespace korvan
// clang-format on
