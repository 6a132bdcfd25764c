// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/budget_by_name.h"

#include <algorithm>
#include <string>

namespace korvan::cli {

Budget GroupedByName(const Budget& budget) {
    Budget grouped = budget;
    grouped.shares.clear();
    std::vector<int> uses;
    for (const BudgetShare& share : budget.shares) {
        const auto same = std::find_if(
            grouped.shares.begin(), grouped.shares.end(), [&](const BudgetShare& kept) {
                return !share.label.name.empty() && kept.label.name == share.label.name;
            });
        if (same == grouped.shares.end()) {
            grouped.shares.push_back(share);
            uses.push_back(1);
            continue;
        }
        same->share += share.share;
        same->input = std::min(same->input, share.input);
        same->label.column = 0;  // the uses stand at several columns
        ++uses[static_cast<std::size_t>(same - grouped.shares.begin())];
    }
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (uses[i] > 1) grouped.shares[i].label.text += " (" + std::to_string(uses[i]) + " uses)";
    }
    std::stable_sort(grouped.shares.begin(), grouped.shares.end(),
                     [](const BudgetShare& a, const BudgetShare& b) { return a.share > b.share; });
    return grouped;
}

}  // namespace korvan::cli
