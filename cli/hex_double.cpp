// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/hex_double.h"

#include <bit>
#include <cstdint>

namespace korvan::cli {

namespace {

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

// Always writes a sign, as %a exponents have one: 1 gives "+1" and -4 gives "-4".
void appendDecimal(std::string& out, int number) {
    out += number < 0 ? '-' : '+';
    const std::string digits = std::to_string(number < 0 ? -number : number);
    out += digits;
}

}  // namespace

std::string HexDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biasedExponent = static_cast<int>((bits >> kFractionBits) & 0x7FF);
    std::uint64_t fraction = bits & kFractionMask;

    std::string text = negative ? "-" : "";
    // An all-ones exponent is an infinity or a NaN; the sign prefix stays, giving "-inf".
    if (biasedExponent == 0x7FF) return text + (fraction == 0 ? "inf" : "nan");
    if (biasedExponent == 0 && fraction == 0) return text + "0x0p+0";

    // A subnormal keeps the leading digit 0 and the exponent of the smallest normal.
    const bool subnormal = biasedExponent == 0;
    text += subnormal ? "0x0" : "0x1";
    if (fraction != 0) {
        text += '.';
        int nibbles = kFractionBits / 4;
        // Trailing zero nibbles are dropped. For 3 the fraction is 0x8000000000000, 13 nibbles
        // shrink to 1 and the text is "0x1.8p+1". The loop ends because the fraction is not zero
        // here.
        while ((fraction & 0xF) == 0) {
            fraction >>= 4;
            --nibbles;
        }
        for (int shift = 4 * (nibbles - 1); shift >= 0; shift -= 4)
            text += "0123456789abcdef"[(fraction >> shift) & 0xF];
    }
    text += 'p';
    // Subnormals use the smallest normal's exponent, -1022.
    appendDecimal(text, subnormal ? 1 - kExponentBias : biasedExponent - kExponentBias);
    return text;
}

}  // namespace korvan::cli
