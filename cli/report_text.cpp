// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report_text.h"

#include <charconv>
#include <cmath>

#include "cli/exact_decimal.h"

namespace korvan::cli {

namespace {

constexpr std::string_view kPlusMinus = " \xC2\xB1 ";  // " ± "

// Decimal digits of a whole number N (no leading zeros) as N × 10^-decimals.
std::string withDecimals(std::string digits, int decimals, std::string_view mark) {
    if (decimals <= 0) return digits;
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, mark);
    return digits;
}

bool factoredOut(int powerOfTen) { return powerOfTen < -3 || powerOfTen >= 6; }

std::string factored(std::string_view value, std::string_view uncertainty, int powerOfTen) {
    std::string text = "(";
    text += value;
    text += kPlusMinus;
    text += uncertainty;
    text += ")e";
    text += std::to_string(powerOfTen);
    return text;
}

// The shortest decimal that reads back to the same double: its digits and the power
// of ten of the first of them.
struct ShortestDecimal {
    std::string digits;  // "58934"; "0" for zero
    int powerOfTen = 0;  // -7
};

ShortestDecimal shortestOf(double value) {
    char text[40];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    ShortestDecimal shortest;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') shortest.digits += *p;
    if (p != end) {
        const char* exponent = p + 1;
        if (*exponent == '+') ++exponent;  // from_chars takes a minus sign only
        std::from_chars(exponent, end, shortest.powerOfTen);
    }
    return shortest;
}

std::string signOf(double value, std::string_view digits) {
    return std::signbit(value) && digits.find_first_not_of("0.") != std::string_view::npos ? "-"
                                                                                           : "";
}

// A value written alone with its shortest digits, the power of ten of its first
// digit set apart by the caller.
std::string shortestText(const ShortestDecimal& shortest, int powerOfTen, std::string_view mark) {
    // The digits as a whole number times 10^(powerOfTen - (size - 1)) relative to
    // 10^powerOfTen, that is with size - 1 - powerOfTen decimals.
    const int decimals = static_cast<int>(shortest.digits.size()) - 1 - powerOfTen;
    std::string digits = shortest.digits;
    if (decimals < 0) digits.append(static_cast<std::size_t>(-decimals), '0');
    return withDecimals(digits, decimals, mark);
}

std::string plainNumber(double number, std::string_view mark) {
    if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
    const ShortestDecimal shortest = shortestOf(number);
    const std::string digits = shortestText(shortest, shortest.powerOfTen, mark);
    return signOf(number, digits) + digits;
}

std::string exactValue(double value, std::string_view mark) {
    const ShortestDecimal shortest = shortestOf(value);
    if (value != 0 && factoredOut(shortest.powerOfTen)) {
        const std::string mantissa = signOf(value, "1") + shortestText(shortest, 0, mark);
        return factored(mantissa, "0", shortest.powerOfTen);
    }
    std::string text = plainNumber(value, mark);
    text += kPlusMinus;
    text += '0';
    return text;
}

}  // namespace

std::string ReportText(double value, double uncertainty, int significantDigits,
                       std::string_view mark) {
    if (!std::isfinite(value) || !std::isfinite(uncertainty))
        return plainNumber(value, mark) + std::string(kPlusMinus) + plainNumber(uncertainty, mark);
    if (uncertainty == 0) return exactValue(value, mark);

    // The uncertainty's first digit stands at 10^(exponent - 1); the last kept one at
    // 10^place. A carry into a new first digit (0.0996 -> 0.100) keeps one digit less.
    const ExactDecimal exactUncertainty = ExactDecimalOf(uncertainty);
    int place = exactUncertainty.exponent - significantDigits;
    std::string roundedUncertainty = RoundedAt(exactUncertainty, place);
    if (static_cast<int>(roundedUncertainty.size()) > significantDigits) {
        roundedUncertainty.pop_back();
        ++place;
    }
    const std::string roundedValue = RoundedAt(ExactDecimalOf(value), place);
    const std::string sign = roundedValue != "0" && std::signbit(value) ? "-" : "";

    if (roundedValue != "0") {
        const int powerOfTen = static_cast<int>(roundedValue.size()) - 1 + place;
        if (factoredOut(powerOfTen)) {
            const int decimals = powerOfTen - place;
            return factored(sign + withDecimals(roundedValue, decimals, mark),
                            withDecimals(roundedUncertainty, decimals, mark), powerOfTen);
        }
    }
    const int decimals = -place;
    std::string valueDigits = roundedValue;
    std::string uncertaintyDigits = roundedUncertainty;
    if (place > 0) {
        if (valueDigits != "0") valueDigits.append(static_cast<std::size_t>(place), '0');
        uncertaintyDigits.append(static_cast<std::size_t>(place), '0');
    }
    return sign + withDecimals(valueDigits, decimals, mark) + std::string(kPlusMinus) +
           withDecimals(uncertaintyDigits, decimals, mark);
}

}  // namespace korvan::cli
