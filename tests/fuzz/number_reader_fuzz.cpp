// SPDX-License-Identifier: GPL-3.0-or-later
// The number reader against an independent reading of the same text: the syntax
// checked character by character here, the value by the C library's strtold, which
// rounds correctly to the extended format. Where the reader is allowed a few units
// in the last place (more than nineteen significant digits, or a scale beyond
// 10^±27), the two must agree within that; elsewhere exactly.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/checked.h"
#include "engine/number_text.h"
#include "fuzz_check.h"

namespace {

using korvan::Real;
using korvan::fuzz::require;

// A text split by the syntax of typed numbers; nothing when the syntax rejects it.
struct NumberParts {
    bool negative = false;
    std::string digits;  // every mantissa digit, without leading zeros
    std::int64_t afterPoint = 0;
    std::string exponent;  // the written exponent's digits, without leading zeros
    bool exponentNegative = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<NumberParts> split(std::string_view text) {
    NumberParts parts;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        parts.negative = text[at++] == '-';
    if (at == text.size()) return std::nullopt;  // blanks and a sign only
    const auto addDigit = [&](char c) {
        if (!(parts.digits.empty() && c == '0')) parts.digits += c;
    };
    while (at < text.size() && isDigit(text[at])) addDigit(text[at++]);
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            addDigit(text[at++]);
            ++parts.afterPoint;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            parts.exponentNegative = text[at++] == '-';
        if (at == text.size() || !isDigit(text[at])) return std::nullopt;
        while (at < text.size() && isDigit(text[at])) {
            if (!(parts.exponent.empty() && text[at] == '0')) parts.exponent += text[at];
            ++at;
        }
    }
    if (at != text.size()) return std::nullopt;
    return parts;
}

std::string show(std::string_view text, Real got, Real expected) {
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, " -> %.21Lg, expected %.21Lg", got, expected);
    return std::string(text) + numbers;
}

void check(std::string_view text) {
    std::optional<Real> read;
    bool overflow = false;
    try {
        read = korvan::ParseNumber(text);
    } catch (const korvan::CalcFault& fault) {
        require(fault.kind() == korvan::FaultKind::Overflow, "only overflow may be raised", text);
        overflow = true;
    }
    const std::optional<NumberParts> parts = split(text);
    require(parts.has_value() == (read.has_value() || overflow),
            "accepted exactly the texts of the syntax", text);
    if (!parts) return;

    // Beyond 2147483647 the number of an exponent is left open.
    if (parts->exponent.size() > 10 ||
        (parts->exponent.size() == 10 && parts->exponent > "2147483647"))
        return;
    const std::int64_t written = parts->exponent.empty() ? 0 : std::stoll(parts->exponent);
    const std::int64_t scale = (parts->exponentNegative ? -written : written) - parts->afterPoint;

    Real expected;
    if (scale >= 5120) {
        expected = std::numeric_limits<Real>::infinity();
    } else if (scale <= -5120 || parts->digits.empty()) {
        expected = 0;
    } else {
        const std::string plain = parts->digits + "e" + std::to_string(scale);
        errno = 0;
        expected = std::strtold(plain.c_str(), nullptr);
    }
    if (parts->negative) expected = -expected;

    const bool exact = parts->digits.size() <= 19 && scale >= -27 && scale <= 27;
    const Real tolerance =
        exact ? 0 : std::fabs(expected) * 0x1p-58L;  // 64 units in the last place
    if (overflow) {
        // Past the largest extended number, or within the tolerance of it.
        require(std::isinf(expected) ||
                    (!exact && std::fabs(expected) >= std::numeric_limits<Real>::max() - tolerance),
                "overflow only beyond the extended range", show(text, 0, expected));
        return;
    }
    const Real value = *read;
    require(std::signbit(value) == std::signbit(expected), "the sign", show(text, value, expected));
    if (std::isinf(expected) && !std::isinf(value)) {
        // strtold's infinity stands for anything past the range; the reader may round
        // down to the largest number only where it is allowed to be inexact.
        require(scale >= 5120 || (!exact && std::fabs(value) >=
                                                std::numeric_limits<Real>::max() * (1 - 0x1p-58L)),
                "the value", show(text, value, expected));
        return;
    }
    const Real smallest = std::numeric_limits<Real>::denorm_min();
    const Real allowed = exact ? 0 : std::fmax(tolerance, 64 * smallest);
    require(value == expected || std::fabs(value - expected) <= allowed, "the value",
            show(text, value, expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
