// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A budget as every front end shows it, made once here: a line per input with its
// share and percent, the sum as a student hands it in, the range and how first order
// compares with it.
//
//   #2 1.502±0.005     0.0473   67%
//   #4 2.010±0.005     0.0177   25%
//   #1 25.31±0.02      0.0056    8%
//   0.0706 = 0.0473 + 0.0177 + 0.0056
//   range 7.0365 … 7.1778
//   the range lies within ± to 1%
//
// Shares are written on one grid so that they add up to the written whole, each near
// its own value and equal ones equally (written_shares.h); percents add up to 100. A
// range is written rounded outward, so it still holds the true one; the last line is
// the verdict of budget_verdict.h.

#include <string>
#include <vector>

#include "engine/ledger.h"
#include "engine/number_text.h"

namespace korvan {

struct BudgetLine {
    std::string input;    // "#3 1.502±0.005", "m = 25.31±0.02", "#2 1.5±0.1 (column 7)"
    std::string share;    // "0.0473"
    std::string percent;  // "67%"
    double fraction = 0;  // of the whole uncertainty, 0 to 1: the bar's length
};

struct BudgetText {
    std::string missing;  // set, and nothing else, when there is no budget
    std::vector<BudgetLine> lines;
    std::string sum;      // "0.0706 = 0.0473 + 0.0177 + 0.0056"; empty without shares
    std::string range;    // "range 7.0365 … 7.1778", or why there is none
    std::string verdict;  // "the range lies within ± to 1%"
};

// The input's label as a budget line names it.
std::string BudgetInputText(const BudgetShare& share);

BudgetText FormatBudget(const Budget& budget, const DecimalMark& mark = DecimalMark());

// Each share's percent of the whole, whole numbers that add up to 100 (largest
// remainders): {0.0473, 0.0177, 0.0056} of 0.0706 gives {67, 25, 8}.
std::vector<int> WholePercents(const std::vector<double>& shares);

}  // namespace korvan
