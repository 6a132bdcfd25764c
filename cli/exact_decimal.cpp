// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

int DecimalExponentOf(double value) {
    char text[32];  // "d.ddde-ddd"
    const auto written =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 3);
    if (std::string_view(text, 5) == "1.000") return ExactDecimalOf(value).exponent;
    int powerOfTen = 0;
    const char* exponent = text + 6;
    if (*exponent == '+') ++exponent;  // from_chars takes a minus sign only
    std::from_chars(exponent, written.ptr, powerOfTen);
    return powerOfTen + 1;  // d.ddd × 10^x = 0.dddd × 10^(x+1)
}

std::string RoundedAt(double value, int place) {
#ifdef __SIZEOF_INT128__
    using Wide = unsigned __int128;
    // 10^0 … 10^19, the largest power of ten in 64 bits.
    static constexpr auto kPowersOfTen = [] {
        std::array<std::uint64_t, 20> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    constexpr int kMostPlaces = static_cast<int>(kPowersOfTen.size()) - 1;
    if (value != 0 && std::isfinite(value) && place <= 0 && place >= -kMostPlaces) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        const int biased = static_cast<int>((bits >> 52) & 0x7FF);
        std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
        int twos = -1074;  // a subnormal's
        if (biased != 0) {
            mantissa |= std::uint64_t{1} << 52;
            twos = biased - 1075;
        }
        // mantissa × 10^-place < 2^53 × 2^64: at most 117 bits.
        const Wide scaled =
            static_cast<Wide>(mantissa) * kPowersOfTen[static_cast<std::size_t>(-place)];
        Wide whole = 0;
        bool inRange = true;
        if (twos >= 0) {
            inRange = twos <= 10;
            if (inRange) whole = scaled << twos;
        } else if (twos > -118) {
            const int shift = -twos;
            whole = scaled >> shift;
            const Wide rest = scaled & ((Wide{1} << shift) - 1);
            if (rest >= Wide{1} << (shift - 1)) ++whole;  // ties away from zero
        }                                                 // else below half a unit: 0
        if (inRange && whole <= std::numeric_limits<std::uint64_t>::max()) {
            char text[24];
            const auto written =
                std::to_chars(text, text + sizeof text, static_cast<std::uint64_t>(whole));
            return std::string(text, written.ptr);
        }
    }
#endif
    return RoundedAt(ExactDecimalOf(value), place);
}

}  // namespace korvan::cli
