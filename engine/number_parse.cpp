// SPDX-License-Identifier: GPL-3.0-or-later
// ParseNumber: the syntax and the value of a typed number.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "engine/number_text.h"

namespace korvan {

namespace {

// n at or beyond these gives infinity or zero, whatever the digits are.
constexpr std::int64_t kInfiniteFrom = 5120;
constexpr std::int64_t kZeroFrom = -5120;

// A written exponent saturates here, far beyond both bounds above yet far from
// overflowing n = x − f for any text that fits in memory.
constexpr std::int64_t kExponentSaturation = 1'000'000'000'000'000;

// Up to 19 significant digits (below 2^64, so exact in extended) times or divided by
// an exact power of ten: one correctly rounded step. 10^27 = 2^27 · 5^27 is the
// largest power of ten whose odd part fits in the 64-bit significand.
constexpr int kExactPowerLimit = 27;
constexpr int kMaxFastDigits = 19;

// Digits beyond this many stand for a sticky nonzero digit: enough that the text
// handed to the converter decides the rounding of any ordinary number.
constexpr std::size_t kMaxConvertedDigits = 800;

// Every value below 10^−4952 lies under half the smallest subnormal (≈ 3.6e−4951) and
// rounds to zero; every value of 10^4933 or more lies beyond the largest extended.
constexpr std::int64_t kZeroBelowDecade = -4952;
constexpr std::int64_t kOverflowFromDecade = 4933;

// The decimal reading reports a subnormal result as out of range without a value; the digits
// are then converted 10^21 higher, where every subnormal is a normal number, and
// divided back by the exact 10^21. That rounds twice, which may cost the last unit
// of a subnormal.
constexpr int kSubnormalLift = 21;

// 10^k = 5^k · 2^k, formed exactly from the odd part.
constexpr std::array<Real, kExactPowerLimit + 1> kPowersOfTen = [] {
    std::array<Real, kExactPowerLimit + 1> powers{};
    std::uint64_t oddPart = 1;
    for (int k = 0; k <= kExactPowerLimit; ++k) {
        powers[static_cast<std::size_t>(k)] = extendedConstant(oddPart, k);
        oddPart *= 5;
    }
    return powers;
}();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The syntax's pieces: the mantissa's digits with the point's position, and the
// written exponent, saturated.
struct NumberSyntax {
    bool negative = false;
    std::string_view wholeDigits;
    std::string_view fractionDigits;
    std::int64_t exponent = 0;
};

std::optional<NumberSyntax> readSyntax(std::string_view text) {
    NumberSyntax syntax;
    std::size_t i = 0;
    const std::size_t size = text.size();
    // 1
    while (i < size && text[i] == ' ') ++i;
    // 2
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        syntax.negative = text[i] == '-';
        ++i;
    }
    // 5: blanks only, or a lone sign
    if (i == size) return std::nullopt;
    // 3
    std::size_t start = i;
    while (i < size && isDigit(text[i])) ++i;
    syntax.wholeDigits = text.substr(start, i - start);
    if (i < size && text[i] == '.') {
        start = ++i;
        while (i < size && isDigit(text[i])) ++i;
        syntax.fractionDigits = text.substr(start, i - start);
    }
    // 4
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == size || !isDigit(text[i])) return std::nullopt;
        std::int64_t exponent = 0;
        for (; i < size && isDigit(text[i]); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentSaturation);
        }
        syntax.exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != size) return std::nullopt;
    return syntax;
}

// The significant digits of the mantissa (no leading or trailing zeros) as one run,
// held without copying when they lie on one side of the point.
struct SignificantDigits {
    std::string joined;
    std::string_view digits;
    std::int64_t trailingZeros = 0;
};

SignificantDigits significantDigitsOf(const NumberSyntax& syntax) {
    SignificantDigits result;
    std::string_view whole = syntax.wholeDigits;
    std::string_view fraction = syntax.fractionDigits;
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) {
        fraction.remove_prefix(std::min(fraction.find_first_not_of('0'), fraction.size()));
    }
    const std::size_t fractionEnd = fraction.find_last_not_of('0');
    if (fractionEnd != std::string_view::npos) {
        result.trailingZeros = static_cast<std::int64_t>(fraction.size() - fractionEnd - 1);
        fraction = fraction.substr(0, fractionEnd + 1);
    } else {
        result.trailingZeros = static_cast<std::int64_t>(fraction.size());
        fraction = {};
        const std::size_t wholeEnd = whole.find_last_not_of('0');
        const std::size_t kept = wholeEnd == std::string_view::npos ? 0 : wholeEnd + 1;
        result.trailingZeros += static_cast<std::int64_t>(whole.size() - kept);
        whole = whole.substr(0, kept);
    }
    if (fraction.empty()) {
        result.digits = whole;
    } else if (whole.empty()) {
        result.digits = fraction;
    } else {
        result.joined.reserve(whole.size() + fraction.size());
        result.joined.append(whole).append(fraction);
        result.digits = result.joined;
    }
    return result;
}

// digits × 10^scale rounded to extended, or nothing when out of range.
std::optional<Real> converted(std::string_view digits, std::int64_t scale) {
    std::string text;
    const bool shortened = digits.size() > kMaxConvertedDigits;
    if (shortened) {
        // The dropped digits end in a nonzero digit; one nonzero digit in their place
        // keeps the text on the same side of every rounding boundary.
        scale += static_cast<std::int64_t>(digits.size() - kMaxConvertedDigits) - 1;
        digits = digits.substr(0, kMaxConvertedDigits);
    }
    text.reserve(digits.size() + 24);
    text.append(digits);
    if (shortened) text.push_back('1');
    text.push_back('e');
    char exponentText[24];
    const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, scale);
    text.append(exponentText, written.ptr);
    return extended::fromDecimalText(text);
}

Real magnitudeOf(std::string_view digits, std::int64_t scale) {
    const auto size = static_cast<std::int64_t>(digits.size());
    // 3: the whole decade of the value decides the cases the converter cannot
    if (size + scale <= kZeroBelowDecade) return 0;
    if (size - 1 + scale >= kOverflowFromDecade) raise(FaultKind::Overflow);
    if (size <= kMaxFastDigits && scale >= -kExactPowerLimit && scale <= kExactPowerLimit) {
        std::uint64_t whole = 0;
        for (char digit : digits) whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        const Real exact = static_cast<Real>(whole);
        return scale >= 0 ? exact * kPowersOfTen[static_cast<std::size_t>(scale)]
                          : exact / kPowersOfTen[static_cast<std::size_t>(-scale)];
    }
    if (const auto value = converted(digits, scale)) return *value;
    // Out of range: past the largest extended, or a subnormal.
    if (size + scale > 0) raise(FaultKind::Overflow);
    if (const auto lifted = converted(digits, scale + kSubnormalLift)) {
        return *lifted / kPowersOfTen[kSubnormalLift];
    }
    return 0;
}

}  // namespace

std::optional<Real> ParseNumber(std::string_view text) {
    const auto syntax = readSyntax(text);
    if (!syntax) return std::nullopt;
    // 1
    const auto fractionCount = static_cast<std::int64_t>(syntax->fractionDigits.size());
    const std::int64_t n = syntax->exponent - fractionCount;
    // 2, 3
    Real magnitude = 0;
    if (n >= kInfiniteFrom) {
        magnitude = std::numeric_limits<Real>::infinity();
    } else if (n > kZeroFrom) {
        const SignificantDigits significant = significantDigitsOf(*syntax);
        if (!significant.digits.empty()) {
            magnitude = magnitudeOf(significant.digits, n + significant.trailingZeros);
        }
    }
    // 4
    return syntax->negative ? -magnitude : magnitude;
}

}  // namespace korvan
