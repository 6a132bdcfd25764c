// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// X's budget as korvan-cli writes it for people: a line per input, largest share
// first, with a bar, then the sum, the range and the verdict.
//
//   #2 1.502±0.005    0.0473  67%  █████████████▍
//   #4 2.010±0.005    0.0177  25%  █████
//   #1 25.31±0.02     0.0056   8%  █▋
//   0.0706 = 0.0473 + 0.0177 + 0.0056
//   range 7.0365 … 7.1778
//   the range lies within ± to 1%

#include <string>

#include "engine/budget_text.h"

namespace korvan::cli {

// Cells of the longest bar: the whole uncertainty.
inline constexpr int kBudgetBarCells = 20;

// A bar of fraction × cells block characters, in eighths of a cell: 0.67 → "█████████████▍".
std::string BudgetBar(double fraction, int cells = kBudgetBarCells);

// The lines, each ending with a line feed.
std::string BudgetLines(const BudgetText& text);

}  // namespace korvan::cli
