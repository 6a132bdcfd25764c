// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What failed, in words, after a fault's message at a terminal or in a text output:
// "Fault: Invalid floating point operation. (ln of X ≤ 0)". The window shows the
// message alone; korvan-cli can say more, because it knows which key was pressed.

#include <string>
#include <string_view>

#include "engine/checked.h"
#include "engine/operation_table.h"

namespace korvan::cli {

// The cause of a fault of kind in operation, or, with no operation, in an entry or
// a refresh: "ln of X ≤ 0", "Y ^ X: beyond the double range",
// "entry: a number beyond the double range".
std::string FaultCause(const OperationEntry* operation, FaultKind kind);

// The kind of a fault from the error box's text ("Floating point overflow."); false
// for any other text.
bool FaultKindOfBox(std::string_view boxText, FaultKind& kind);

}  // namespace korvan::cli
