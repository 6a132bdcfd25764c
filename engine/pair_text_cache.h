// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the pairs the refresh formatted lately, so that a pair that only moved
// (a lift, a drop, a swap) or did not change at all is not formatted again. A text is
// kept under the exact bits of its value and uncertainty; all texts are made under one
// set of display settings with one decimal mark, and a change of either forgets them.

#include <array>
#include <cstdint>
#include <string>

#include "engine/calc_state.h"
#include "engine/front_end.h"
#include "engine/number_text.h"

namespace korvan {

class PairTextCache {
public:
    // Twice the stack, so that the ten lines shown and the ten shown before them fit.
    static constexpr int kCapacity = 20;

    // The ten stack lines under these settings: line i is FormatPair(values[i],
    // errors[i]). The lines stay valid until the next call.
    const StackLines& lines(const std::array<double, kStackLevels>& values,
                            const std::array<double, kStackLevels>& errors,
                            const NumberFormat& format);

private:
    struct Key {
        std::uint64_t value = 0;
        std::uint64_t uncertainty = 0;
        bool operator==(const Key&) const = default;
    };

    void useSettings(const NumberFormat& format);
    const std::string& text(const Key& key, double value, double uncertainty);

    NumberFormat format_;
    std::array<Key, kCapacity> keys_{};
    std::array<std::uint64_t, kCapacity> lastUse_{};  // 0: the slot holds no text
    std::array<std::string, kCapacity> texts_;
    std::uint64_t clock_ = 0;

    StackLines lines_;
    std::array<Key, kStackLevels> lineKeys_{};
    bool linesKnown_ = false;  // lines_ hold the texts of lineKeys_
};

}  // namespace korvan
