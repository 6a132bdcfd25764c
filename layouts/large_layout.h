// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The large-key layout, for a finger or the keyboard alone: the keypad's keys with
// Down and Swap in one grid, in the order a person reads them, and each key's and
// each register's keyboard shortcut. The page draws it; the desktop window keeps
// the classic layout (layouts/keypad_layout.h).

#include <span>

struct LargeKey {
    const char* name;      // a keypad key's operation name, "Down_Btn", "Swap_Btn",
                           // or a register's "A_sto" … "E_rcl"
    const char* shortcut;  // as aria-keyshortcuts writes it: "Alt+Shift+S"
};

// The grid's columns; its keys fill it row by row.
inline constexpr int kLargeKeyColumns = 6;

// The grid's keys in reading order.
std::span<const LargeKey> largeKeys();
// Store and recall of each register, which the memory window holds.
std::span<const LargeKey> registerShortcuts();
