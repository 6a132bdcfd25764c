// SPDX-License-Identifier: GPL-3.0-or-later
// The keypad's classic layout, shared by the desktop window and the web page: plain
// data, so that the page's engine can hand it to the page's script.

#include "layouts/keypad_layout.h"

#include "engine/operation_table.h"

namespace {

// Kept constexpr so that the consteval check below can read it while compiling; keypadKeys hands
// out the entries in this order.
constexpr KeypadKey kKeypad[] = {
    {"Plus", nullptr, 132, 19, 25, 25, 13, "plus"},
    {"Minus", nullptr, 132, 43, 25, 25, 14, "minus"},
    {"Times", nullptr, 132, 68, 25, 25, 15, "times"},
    {"Divide", nullptr, 132, 93, 25, 25, 16, "divide"},
    {"inv", "1/x", 96, 4, 25, 20, 17, "reciprocal"},
    {"Csignal", "±", 132, 119, 25, 25, 18, "change sign"},
    {"x2", nullptr, 97, 26, 25, 20, 19, "square"},
    {"sqrt_B", nullptr, 97, 48, 25, 20, 20, "square root"},
    {"x3", nullptr, 96, 71, 25, 20, 24, "cube"},
    {"sqrt3", nullptr, 98, 95, 25, 20, 25, "cube root"},
    {"Pi_Btn", nullptr, 16, 156, 25, 20, 26, "pi"},
    {"exBtn", nullptr, 98, 118, 25, 20, 27, "e to the x"},
    {"LnBtn", nullptr, 99, 142, 25, 20, 28, "natural logarithm"},
    {"Tenx", nullptr, 17, 178, 25, 20, 29, "ten to the x"},
    {"Log10Btn", nullptr, 49, 178, 35, 20, 30, "common logarithm"},
    {"yxBtn", nullptr, 53, 155, 25, 20, 31, "y to the x"},
    {"SinBtn", nullptr, 6, 5, 39, 20, 34, "sine"},
    {"CosBtn", nullptr, 6, 29, 39, 20, 35, "cosine"},
    {"TanBtn", nullptr, 6, 52, 38, 20, 36, "tangent"},
    {"ASinBtn", nullptr, 46, 4, 41, 20, 37, "arcsine"},
    {"ACosBtn", nullptr, 46, 29, 40, 20, 38, "arccosine"},
    {"ATanBtn", nullptr, 46, 54, 40, 20, 39, "arctangent"},
    {"SinhBtn", nullptr, 6, 84, 37, 20, 40, "hyperbolic sine"},
    {"ASinhBtn", nullptr, 46, 85, 39, 20, 41, "inverse hyperbolic sine"},
    {"CoshBtn", nullptr, 6, 107, 39, 20, 42, "hyperbolic cosine"},
    {"ACoshBtn", nullptr, 46, 106, 45, 20, 43, "inverse hyperbolic cosine"},
    {"TanhBtn", nullptr, 6, 131, 38, 20, 44, "hyperbolic tangent"},
    {"ATanhBtn", nullptr, 46, 131, 42, 20, 45, "inverse hyperbolic tangent"},
};

// Each key runs an operation of the table, and each operation has its key.
consteval bool keysMatchTheOperations() {
    // Every key's name must be found by OperationNamed, so a key naming no operation stops the
    // build.
    for (const KeypadKey& key : kKeypad)
        if (!korvan::OperationNamed(key.name)) return false;
    for (const korvan::OperationEntry& operation : korvan::kOperationTable) {
        // Counts a key per operation instead of stopping at the first match, so that a second key
        // for the same operation is caught as well as a missing one.
        int keys = 0;
        for (const KeypadKey& key : kKeypad)
            if (operation.name == key.name) ++keys;
        // Zero keys would leave an operation with no key, and two would run it from two keys.
        if (keys != 1) return false;
    }
    return true;
}
// The check runs while compiling, so a mismatch between the keypad and the operation table fails
// the build rather than showing up at run time.
static_assert(keysMatchTheOperations(),
              "the keypad and the operation table name different operations");

}  // namespace

// The span views the static array of 28 keys, so it stays valid for the whole run and nothing is
// copied.
std::span<const KeypadKey> keypadKeys() { return kKeypad; }
