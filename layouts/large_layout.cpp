// SPDX-License-Identifier: GPL-3.0-or-later
// The large-key grid and the shortcuts. A function's key takes Alt+Shift and a
// letter it can be remembered by; its inverse adds Control to the same letter. A
// register's store takes Alt+Shift and its number (A is 1), its recall adds
// Control. Browsers keep Control+Shift and plain Alt letters for themselves;
// Alt+Shift is what they leave to a page's access keys.

#include "layouts/large_layout.h"

#include <string_view>

#include "engine/operation_table.h"

namespace {

constexpr LargeKey kLargeKeys[] = {
    {"SinBtn", "Alt+Shift+S"},
    {"CosBtn", "Alt+Shift+C"},
    {"TanBtn", "Alt+Shift+T"},
    {"SinhBtn", "Alt+Shift+H"},
    {"CoshBtn", "Alt+Shift+O"},
    {"TanhBtn", "Alt+Shift+J"},

    {"ASinBtn", "Control+Alt+Shift+S"},
    {"ACosBtn", "Control+Alt+Shift+C"},
    {"ATanBtn", "Control+Alt+Shift+T"},
    {"ASinhBtn", "Control+Alt+Shift+H"},
    {"ACoshBtn", "Control+Alt+Shift+O"},
    {"ATanhBtn", "Control+Alt+Shift+J"},

    {"x2", "Alt+Shift+Q"},
    {"sqrt_B", "Alt+Shift+R"},
    {"x3", "Alt+Shift+U"},
    {"sqrt3", "Alt+Shift+K"},
    {"yxBtn", "Alt+Shift+Y"},
    {"inv", "Alt+Shift+I"},

    {"exBtn", "Alt+Shift+E"},
    {"LnBtn", "Alt+Shift+L"},
    {"Tenx", "Alt+Shift+Z"},
    {"Log10Btn", "Alt+Shift+G"},
    {"Pi_Btn", "Alt+Shift+P"},
    {"Csignal", "Alt+Shift+N"},

    {"Swap_Btn", "Alt+Shift+W"},
    {"Down_Btn", "Alt+Shift+D"},
    {"Plus", "Alt+Shift+A"},
    {"Minus", "Alt+Shift+M"},
    {"Times", "Alt+Shift+X"},
    {"Divide", "Alt+Shift+V"},
};

constexpr LargeKey kRegisterShortcuts[] = {
    {"A_sto", "Alt+Shift+1"},         {"B_sto", "Alt+Shift+2"},
    {"C_sto", "Alt+Shift+3"},         {"D_sto", "Alt+Shift+4"},
    {"E_sto", "Alt+Shift+5"},         {"A_rcl", "Control+Alt+Shift+1"},
    {"B_rcl", "Control+Alt+Shift+2"}, {"C_rcl", "Control+Alt+Shift+3"},
    {"D_rcl", "Control+Alt+Shift+4"}, {"E_rcl", "Control+Alt+Shift+5"},
};

constexpr int countNamed(std::string_view name) {
    int count = 0;
    for (const LargeKey& key : kLargeKeys)
        if (key.name == name) ++count;
    return count;
}

// The grid holds every keypad key once, with Down and Swap, and fills its rows.
consteval bool gridHoldsTheKeypad() {
    if (std::size(kLargeKeys) % kLargeKeyColumns != 0) return false;
    if (countNamed("Down_Btn") != 1 || countNamed("Swap_Btn") != 1) return false;
    int operations = 0;
    for (const korvan::OperationEntry& operation : korvan::kOperationTable) {
        if (countNamed(operation.name) != 1) return false;
        ++operations;
    }
    return operations + 2 == static_cast<int>(std::size(kLargeKeys));
}
static_assert(gridHoldsTheKeypad(), "the large grid and the keypad hold different keys");

// No two controls answer the same shortcut.
consteval bool shortcutsDiffer() {
    std::string_view all[std::size(kLargeKeys) + std::size(kRegisterShortcuts)];
    int n = 0;
    for (const LargeKey& key : kLargeKeys) all[n++] = key.shortcut;
    for (const LargeKey& key : kRegisterShortcuts) all[n++] = key.shortcut;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (all[i] == all[j]) return false;
    return true;
}
static_assert(shortcutsDiffer(), "two controls share a shortcut");

}  // namespace

std::span<const LargeKey> largeKeys() { return kLargeKeys; }
std::span<const LargeKey> registerShortcuts() { return kRegisterShortcuts; }
