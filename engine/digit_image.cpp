// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/digit_image.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace korvan {

namespace {

// The refresh asks for the images of the same doubles again and again: every pair
// on the stack after a change of the display settings, the memory registers after
// every key. The conversion costs thousands of instructions, so the last images
// are kept under the bits of the magnitude, one per slot, a slot chosen by a
// multiplicative hash; a collision only costs the conversion again.
struct KeptImage {
    std::uint64_t bits = 0;  // 0 (the value zero) has no image: the slot is empty
    DigitImage image{};
};
constexpr int kKeptImageBits = 6;
thread_local std::array<KeptImage, std::size_t{1} << kKeptImageBits> keptImages;

DigitImage convert(double magnitude) {
    // to_chars with a precision rounds the exact binary value, ties to even, and
    // does not look at the C locale.
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    // text is "d.ddddddddddddddddde±x…"
    DigitImage image{};
    image.digits[0] = text[0];
    for (int i = 1; i < 18; ++i) image.digits[i] = text[i + 1];
    const char* exponentText = text + 20;
    if (*exponentText == '+') ++exponentText;
    int scientificExponent = 0;
    std::from_chars(exponentText, result.ptr, scientificExponent);
    image.exponent = scientificExponent + 1;
    return image;
}

}  // namespace

DigitImage digitImageOf(double value) {
    const double magnitude = std::fabs(value);
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    KeptImage& kept = keptImages[(bits * 0x9E3779B97F4A7C15) >> (64 - kKeptImageBits)];
    if (kept.bits != bits || bits == 0) kept = {bits, convert(magnitude)};
    return kept.image;
}

RoundedDigits roundImage(const DigitImage& image, int places) {
    RoundedDigits rounded{};
    rounded.digits = image.digits;
    rounded.exponent = image.exponent;
    int count = places < 0 ? 0 : (places > 18 ? 18 : places);
    // 2
    if (count < 18 && image.digits[count] >= '5') {
        int place = count - 1;
        while (place >= 0 && rounded.digits[place] == '9') --place;
        if (place < 0) {
            // the carry passed d1: every kept digit was 9, or nothing was kept
            rounded.digits[0] = '1';
            rounded.count = 1;
            rounded.exponent = image.exponent + 1;
            return rounded;
        }
        ++rounded.digits[place];
        count = place + 1;
    }
    // 1, 3
    while (count > 0 && rounded.digits[count - 1] == '0') --count;
    rounded.count = count;
    return rounded;
}

}  // namespace korvan
