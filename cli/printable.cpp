// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printable.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "cli/utf8.h"

namespace korvan::cli {

namespace {

struct CodePointRange {
    std::uint32_t first;
    std::uint32_t last;
};

// The ranges of printable code points; upper_bound below needs them in ascending order of first.
constexpr CodePointRange kPrintable[] = {
#include "cli/printable_table.inc"
};

// The lead byte keeps 7 - size bits: for "é" (C3 A9), 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
// U+00E9. This needs one well-formed character, which IsPrintableCharacter checks first.
std::uint32_t codePointOf(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead;
    std::uint32_t code = lead & (0x7F >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    return code;
}

}  // namespace

bool IsPrintableCharacter(std::string_view text) {
    if (!IsOneCharacter(text)) return false;
    const std::uint32_t code = codePointOf(text);
    // upper_bound finds the first range starting above code; only the range before it can hold
    // code, and there is none when code lies below the table.
    const auto after =
        std::upper_bound(std::begin(kPrintable), std::end(kPrintable), code,
                         [](std::uint32_t c, const CodePointRange& r) { return c < r.first; });
    return after != std::begin(kPrintable) && code <= std::prev(after)->last;
}

}  // namespace korvan::cli
