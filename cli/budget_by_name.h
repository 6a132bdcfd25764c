// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A budget with the shares of a name's inputs summed into one. Each appearance of a
// let name (or a sheet's column) is an input of its own, as the keys make it; their
// shares together are what the name contributes, and the grouped shares still add up
// to the uncertainty.

#include "engine/ledger.h"

namespace korvan::cli {

// The budget with one share per name, labelled "3±0.1 (2 uses)" when the name was
// used more than once, numbered as its first input; inputs without a name stay as
// they are. Largest first, as the budget had them.
Budget GroupedByName(Budget budget);

}  // namespace korvan::cli
