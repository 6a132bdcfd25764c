// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shares of an uncertainty written as decimals that a student can add up by hand:
//
//   0.0706 = 0.0473 + 0.0177 + 0.0056
//
// Three rules, in this order of weight:
//   - each written share is its value to within one unit of its own second significant
//     digit (80,624 may be written 81000 or 80600, never 100000);
//   - equal shares are written equally (three thirds of 1.00 are 0.333 each);
//   - the written shares add up to the written whole, which is the uncertainty to at
//     least three significant digits.
// All shares are written on one grid of decimal places: the whole's third significant
// digit, or finer where a small share needs it (up to six significant digits of the
// whole). Where the rules cannot all hold, the sum line says which gave way:
//
//   0.999 = 0.333 + 0.333 + 0.333 (equal shares written equally: the ± is 1.00)
//   1.00 = 1.00 (+ 1 smaller share)

#include <string>
#include <vector>

#include "engine/number_text.h"

namespace korvan {

struct WrittenShares {
    std::vector<std::string> shares;  // one per share, in the order given
    std::string sum;                  // "0.0706 = 0.0473 + 0.0177 + 0.0056", and its note
    int places = 0;                   // decimals of the grid (0 for a grid of tens or more)
};

// The shares, largest first, of whole (> 0 and finite); shares near 0 or above whole
// are taken as they come. {0.0473, 0.0177, 0.0056} of 0.0706 gives "0.0473", "0.0177",
// "0.0056" and the sum above.
WrittenShares WriteShares(const std::vector<double>& shares, double whole,
                          const DecimalMark& mark = DecimalMark());

// Whole units near parts (each given in units) that add up to total where they can:
// each part's floor, then one more unit to the largest remainders; the parts of a group
// of equal parts (given as runs of indices) get theirs all at once or not at all, so
// the sum falls short of total only where a group could not be split.
// {33.3, 33.3, 33.3} to 100 in one group gives {33, 33, 33}; in singletons {34, 33, 33}.
std::vector<long long> ApportionUnits(const std::vector<double>& partsInUnits, long long total,
                                      const std::vector<std::vector<std::size_t>>& groups);

// The same with each part a group of its own, without building the groups.
std::vector<long long> ApportionUnitsOneEach(const std::vector<double>& partsInUnits,
                                             long long total);

}  // namespace korvan
