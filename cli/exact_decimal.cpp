// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace korvan::cli {

ExactDecimal ExactDecimalOf(double value) {
    ExactDecimal number;
    if (value == 0 || !std::isfinite(value)) return number;
    // Every double is a decimal fraction of at most 767 significant digits, so its
    // scientific form with that many is exact: "d.ddd…e±x". Most need far fewer:
    // m × 2^e (m odd) has -e digits after the point and at most (e + 53) log10 2 + 1
    // before it, and writing no more than that is most of the cost saved.
    constexpr int kMostDigits = 767;
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int twos = binaryExponent - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++twos;
    }
    const int after = twos < 0 ? -twos : 0;
    const int before = twos + 53 > 0 ? (twos + 53) * 30103 / 100000 + 2 : 0;
    const int digits = std::min(kMostDigits, after + before);
    char text[kMostDigits + 16];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                       std::chars_format::scientific, digits - 1);
    const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t e = scientific.find('e');
    number.digits.assign(1, scientific[0]);
    number.digits.append(text + 2, e - 2);
    int powerOfTen = 0;
    const std::string_view exponent = scientific.substr(e + 1);
    std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0),
                    exponent.data() + exponent.size(), powerOfTen);
    number.exponent = powerOfTen + 1;  // d.ddd × 10^x = 0.dddd × 10^(x+1)
    while (number.digits.back() == '0') number.digits.pop_back();
    return number;
}

namespace {

// digits + 1 in the last place: "199" -> "200", "99" -> "100".
void addOneUnit(std::string& digits) {
    auto i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
        digits.insert(digits.begin(), '1');
    } else {
        ++digits[i - 1];
    }
}

}  // namespace

std::string RoundedUpAt(const ExactDecimal& number, int place) {
    const long long kept = static_cast<long long>(number.exponent) - place;
    const auto size = static_cast<long long>(number.digits.size());
    if (number.digits.empty()) return "0";
    if (kept <= 0) return "1";  // any nonzero amount below the place rounds up to one unit
    if (kept >= size)
        return number.digits + std::string(static_cast<std::size_t>(kept - size), '0');
    // The digits end with a nonzero one, so something nonzero is always dropped here.
    std::string rounded = number.digits.substr(0, static_cast<std::size_t>(kept));
    addOneUnit(rounded);
    return rounded;
}

std::string RoundedAt(const ExactDecimal& number, int place) {
    const long long kept =
        static_cast<long long>(number.exponent) - place;  // digits above the place
    const auto size = static_cast<long long>(number.digits.size());
    if (number.digits.empty() || kept < 0) return "0";
    if (kept == 0) return number.digits[0] >= '5' ? "1" : "0";
    if (kept >= size)
        return number.digits + std::string(static_cast<std::size_t>(kept - size), '0');

    std::string rounded = number.digits.substr(0, static_cast<std::size_t>(kept));
    // The first dropped digit decides; a 5 rounds up whatever follows it, which is
    // "ties away from zero" for an exact tie and plain rounding up above it.
    if (number.digits[static_cast<std::size_t>(kept)] >= '5') {
        auto i = rounded.size();
        while (i > 0 && rounded[i - 1] == '9') rounded[--i] = '0';
        if (i == 0) {
            rounded.insert(rounded.begin(), '1');
        } else {
            ++rounded[i - 1];
        }
    }
    return rounded;
}

LeadingDecimal::LeadingDecimal(double value) : value_(value) {
    if (value == 0 || !std::isfinite(value)) return;
    char text[kDigits + 16];  // "d.ddd…e-ddd"
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                       std::chars_format::scientific, kDigits - 1);
    digits_[0] = text[0];
    std::copy(text + 2, text + 1 + kDigits, digits_ + 1);
    const char* exponent = text + 2 + (kDigits - 1) + 1;
    if (*exponent == '+') ++exponent;
    std::from_chars(exponent, written.ptr, exponent_);
    ++exponent_;  // d.ddd × 10^x = 0.dddd × 10^(x+1)
}

int LeadingDecimal::exponent() const {
    // 1000… may be a value just below a power of ten rounded up to it.
    if (digits_[0] == '1' &&
        std::all_of(digits_ + 1, digits_ + kDigits, [](char digit) { return digit == '0'; }))
        return ExactDecimalOf(value_).exponent;
    return exponent_;
}

std::string LeadingDecimal::roundedAt(int place) const {
    if (value_ == 0 || !std::isfinite(value_)) return "0";
    const long long kept = static_cast<long long>(exponent_) - place;
    if (kept < 0) return "0";  // below half a unit, and no carry reaches it
    // The shown digits lie within half a unit of their last place of the exact ones,
    // so the dropped ones decide unless they read exactly 5000….
    const bool undecided =
        kept >= kDigits ||
        (digits_[kept] == '5' && std::all_of(digits_ + kept + 1, digits_ + kDigits,
                                             [](char digit) { return digit == '0'; }));
    if (undecided) return RoundedAt(ExactDecimalOf(value_), place);
    if (kept == 0) return digits_[0] >= '5' ? "1" : "0";
    std::string rounded(digits_, static_cast<std::size_t>(kept));
    if (digits_[kept] >= '5') {
        auto i = rounded.size();
        while (i > 0 && rounded[i - 1] == '9') rounded[--i] = '0';
        if (i == 0) {
            rounded.insert(rounded.begin(), '1');
        } else {
            ++rounded[i - 1];
        }
    }
    return rounded;
}

}  // namespace korvan::cli
