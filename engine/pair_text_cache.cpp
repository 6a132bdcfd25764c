// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pair_text_cache.h"

#include <bit>

namespace korvan {

const StackLines& PairTextCache::lines(const std::array<double, kStackLevels>& values,
                                       const std::array<double, kStackLevels>& errors,
                                       const NumberFormat& format) {
    useSettings(format);
    ++clock_;
    for (int i = 0; i < kStackLevels; ++i) {
        // Bits, not values: 0 and −0 are different keys.
        const Key key{std::bit_cast<std::uint64_t>(values[i]),
                      std::bit_cast<std::uint64_t>(errors[i])};
        if (linesKnown_ && lineKeys_[i] == key) continue;  // the line shows it already
        lines_[i] = text(key, values[i], errors[i]);
        lineKeys_[i] = key;
    }
    linesKnown_ = true;
    return lines_;
}

void PairTextCache::useSettings(const NumberFormat& format) {
    if (format == format_) return;
    format_ = format;
    lastUse_.fill(0);
    linesKnown_ = false;
}

const std::string& PairTextCache::text(const Key& key, double value, double uncertainty) {
    for (int slot = 0; slot < kCapacity; ++slot) {
        if (keys_[slot] == key && lastUse_[slot] != 0) {
            lastUse_[slot] = clock_;
            return texts_[slot];
        }
    }
    // The slot used longest ago; the texts of this refresh are never the oldest, as it
    // asks for at most ten of the twenty.
    int oldest = 0;
    for (int slot = 1; slot < kCapacity; ++slot)
        if (lastUse_[slot] < lastUse_[oldest]) oldest = slot;
    keys_[oldest] = key;
    lastUse_[oldest] = clock_;
    FormatPairInto(texts_[oldest], value, uncertainty, format_);
    return texts_[oldest];
}

}  // namespace korvan
