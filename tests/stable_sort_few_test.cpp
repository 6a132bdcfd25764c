// SPDX-License-Identifier: GPL-3.0-or-later
// StableSortFew orders as std::stable_sort does, equal keys kept in their order, on
// either side of the count where it hands over.

#include "engine/stable_sort_few.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace korvan {
namespace {

TEST(StableSortFewTest, OrdersAsStableSortDoes) {
    std::mt19937 random(20261218);
    const auto larger = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.first > b.first;
    };
    for (const int size : {0, 1, 2, 3, 7, 16, 17, 40}) {
        for (int trial = 0; trial < 200; ++trial) {
            std::vector<std::pair<int, int>> items;  // a key with few values, its first place
            for (int i = 0; i < size; ++i) items.push_back({static_cast<int>(random() % 4), i});
            std::vector<std::pair<int, int>> expected = items;
            std::stable_sort(expected.begin(), expected.end(), larger);
            StableSortFew(items.begin(), items.end(), larger);
            ASSERT_EQ(items, expected) << size;
        }
    }
}

}  // namespace
}  // namespace korvan
