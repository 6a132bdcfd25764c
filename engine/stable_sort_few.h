// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stable sort for the few items of a budget (its shares, their remainders), which
// std::stable_sort would give a buffer from the heap at every row of a sheet.

#include <algorithm>
#include <iterator>

namespace korvan {

// As std::stable_sort(first, last, less): up to kFew items by insertion in place,
// more by std::stable_sort.
template <typename Iterator, typename Less>
void StableSortFew(Iterator first, Iterator last, Less less) {
    constexpr std::ptrdiff_t kFew = 16;
    if (std::distance(first, last) > kFew) {
        std::stable_sort(first, last, less);
        return;
    }
    for (Iterator next = first; next != last; ++next)
        std::rotate(std::upper_bound(first, next, *next, less), next, std::next(next));
}

}  // namespace korvan
