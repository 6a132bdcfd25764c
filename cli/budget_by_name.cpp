// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/budget_by_name.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/stable_sort_few.h"

namespace korvan::cli {

// The shares are merged in place, each name into its first use, so that a sheet's
// row makes no copy of its budget.
Budget GroupedByName(Budget budget) {
    std::vector<BudgetShare>& shares = budget.shares;
    std::vector<int> uses;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        BudgetShare& share = shares[i];
        const auto end = shares.begin() + static_cast<std::ptrdiff_t>(kept);
        const auto same = std::find_if(shares.begin(), end, [&](const BudgetShare& first) {
            return !share.label.name.empty() && first.label.name == share.label.name;
        });
        if (same == end) {
            if (i != kept) shares[kept] = std::move(share);
            ++kept;
            uses.push_back(1);
            continue;
        }
        same->share += share.share;
        same->input = std::min(same->input, share.input);
        same->label.column = 0;  // the uses stand at several columns
        ++uses[static_cast<std::size_t>(same - shares.begin())];
    }
    shares.resize(kept);
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (uses[i] > 1) shares[i].label.text += " (" + std::to_string(uses[i]) + " uses)";
    }
    StableSortFew(shares.begin(), shares.end(),
                  [](const BudgetShare& a, const BudgetShare& b) { return a.share > b.share; });
    return budget;
}

}  // namespace korvan::cli
