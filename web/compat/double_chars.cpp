// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/compat/double_chars.h"

#include <gmp.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace korvan::compat {
namespace {

// A positive finite double as m × 2^e with m a whole number.
struct Binary {
    std::uint64_t m;
    int e;
    bool
        lowerGapHalved;  // m is a power of two above the subnormals: the next double down is nearer
};

Binary binaryOf(double magnitude) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074, false};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075, fraction == 0 && biased > 1};
}

// Decimal digits of whole numbers held in GMP, kept between calls.
class Digits {
public:
    Digits() {
        mpz_init(number_);
        mpz_init(power_);
    }
    ~Digits() {
        mpz_clear(number_);
        mpz_clear(power_);
    }
    Digits(const Digits&) = delete;
    Digits& operator=(const Digits&) = delete;

    // The digits of n × 2^k when k >= 0, of n × 5^-k when k < 0 (that is, n × 2^k
    // times 10^-k): n × 2^k = digits × 10^min(k, 0).
    const std::string& of(std::uint64_t n, int k, std::string& out) {
        mpz_import(number_, 1, 1, sizeof n, 0, 0, &n);
        if (k >= 0) {
            mpz_mul_2exp(number_, number_, static_cast<mp_bitcnt_t>(k));
        } else {
            mpz_ui_pow_ui(power_, 5, static_cast<unsigned long>(-k));
            mpz_mul(number_, number_, power_);
        }
        out.resize(mpz_sizeinbase(number_, 10) + 2);
        mpz_get_str(out.data(), 10, number_);
        out.resize(std::strlen(out.c_str()));
        return out;
    }

private:
    mpz_t number_;
    mpz_t power_;
};

Digits& digits() {
    thread_local Digits instance;
    return instance;
}

// A decimal: digits d1 d2 … dn (no trailing zeros, d1 nonzero) meaning d1.d2…dn × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

std::uint64_t prefixValue(const std::string& text, std::size_t n) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value * 10 + static_cast<unsigned>(text[i] - '0');
    return value;
}

bool zerosFrom(const std::string& text, std::size_t n) {
    return text.find_first_not_of('0', n) == std::string::npos;
}

void trimTrailingZeros(std::string& text) {
    const auto end = text.find_last_not_of('0');
    text.resize(end == std::string::npos ? 1 : end + 1);
}

// The shortest decimal that reads back (rounding to nearest, ties to even) as the
// double, and of those the nearest to it, a tie going to the even last digit. The
// rounding interval's ends are halfway to the neighbouring doubles; scaled by 4 they
// and the value are whole multiples of 2^(e-2), written out exactly in decimal.
Decimal shortestOf(double magnitude) {
    const Binary b = binaryOf(magnitude);
    const int k = b.e - 2;
    std::string low, value, high;
    digits().of(4 * b.m - (b.lowerGapHalved ? 1 : 2), k, low);
    digits().of(4 * b.m, k, value);
    digits().of(4 * b.m + 2, k, high);
    const int scale = k < 0 ? k : 0;  // each is its digits × 10^scale
    const bool endsIncluded = b.m % 2 == 0;
    low.insert(0, high.size() - low.size(), '0');
    value.insert(0, high.size() - value.size(), '0');

    for (std::size_t n = 1; n <= high.size(); ++n) {
        // the n-digit prefixes that lie in the interval run from lo to hi
        const std::uint64_t lo = prefixValue(low, n) + (zerosFrom(low, n) && endsIncluded ? 0 : 1);
        const std::uint64_t hi =
            prefixValue(high, n) - (zerosFrom(high, n) && !endsIncluded ? 1 : 0);
        if (lo > hi) continue;
        std::uint64_t nearest = prefixValue(value, n);
        if (n < value.size()) {
            const char next = value[n];
            const bool restZero = zerosFrom(value, n + 1);
            if (next > '5' || (next == '5' && (!restZero || nearest % 2 == 1))) ++nearest;
        }
        if (nearest < lo) nearest = lo;
        if (nearest > hi) nearest = hi;
        Decimal result;
        result.digits = std::to_string(nearest);
        // nearest × 10^(size - n + scale)
        result.exponent =
            static_cast<int>(result.digits.size()) - 1 + static_cast<int>(high.size() - n) + scale;
        trimTrailingZeros(result.digits);
        return result;
    }
    return {"0", 0};  // not reached: the value itself is in its interval
}

// The value rounded to `count` significant digits, ties to even; digits padded with
// zeros to count.
Decimal roundedOf(double magnitude, int count) {
    const Binary b = binaryOf(magnitude);
    std::string exact;
    digits().of(b.m, b.e, exact);
    Decimal result;
    result.exponent = static_cast<int>(exact.size()) - 1 + (b.e < 0 ? b.e : 0);
    const auto kept = static_cast<std::size_t>(count);
    if (exact.size() <= kept) {
        result.digits = exact;
        result.digits.append(kept - exact.size(), '0');
        return result;
    }
    result.digits = exact.substr(0, kept);
    const char next = exact[kept];
    const bool restZero = zerosFrom(exact, kept + 1);
    if (next > '5' || (next == '5' && (!restZero || (result.digits.back() - '0') % 2 == 1))) {
        std::size_t place = kept;
        while (place > 0 && result.digits[place - 1] == '9') result.digits[--place] = '0';
        if (place == 0) {
            result.digits.insert(0, 1, '1');
            result.digits.pop_back();
            ++result.exponent;
        } else {
            ++result.digits[place - 1];
        }
    }
    return result;
}

std::string scientificText(const Decimal& number) {
    std::string text(1, number.digits[0]);
    if (number.digits.size() > 1) {
        text += '.';
        text.append(number.digits, 1);
    }
    text += number.exponent < 0 ? "e-" : "e+";
    const int magnitude = number.exponent < 0 ? -number.exponent : number.exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string fixedText(const Decimal& number) {
    const auto count = static_cast<int>(number.digits.size());
    if (number.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-number.exponent - 1), '0') +
               number.digits;
    if (count <= number.exponent + 1)
        return number.digits +
               std::string(static_cast<std::size_t>(number.exponent + 1 - count), '0');
    return number.digits.substr(0, static_cast<std::size_t>(number.exponent + 1)) + '.' +
           number.digits.substr(static_cast<std::size_t>(number.exponent + 1));
}

std::to_chars_result put(char* first, char* last, bool negative, const std::string& text) {
    const std::size_t size = text.size() + (negative ? 1 : 0);
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    if (negative) *first++ = '-';
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The texts of zero, the infinities and NaNs as the standard library writes them;
// null for other values.
const char* specialText(double magnitude) {
    if (magnitude != magnitude) return "nan";
    if (magnitude == 0) return "0";
    if (magnitude - magnitude != 0) return "inf";
    return nullptr;
}

bool negativeOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits >> 63) != 0;
}

}  // namespace

std::to_chars_result doubleToChars(char* first, char* last, double value) {
    const bool negative = negativeOf(value);
    const double magnitude = negative ? -value : value;
    if (const char* text = specialText(magnitude)) return put(first, last, negative, text);
    const Decimal shortest = shortestOf(magnitude);
    const std::string scientific = scientificText(shortest);
    // At 2^53 and above every double is whole, and the fixed form that is nearest
    // among the equally long ones is the exact value.
    std::string fixed;
    if (magnitude >= 9007199254740992.0) {
        const Binary b = binaryOf(magnitude);
        digits().of(b.m, b.e, fixed);
    } else {
        fixed = fixedText(shortest);
    }
    return put(first, last, negative, fixed.size() <= scientific.size() ? fixed : scientific);
}

std::to_chars_result doubleToChars(char* first, char* last, double value,
                                   std::chars_format format) {
    if (format != std::chars_format::scientific) return {last, std::errc::invalid_argument};
    const bool negative = negativeOf(value);
    const double magnitude = negative ? -value : value;
    if (const char* text = specialText(magnitude))
        return put(first, last, negative, magnitude == 0 ? "0e+00" : text);
    return put(first, last, negative, scientificText(shortestOf(magnitude)));
}

std::to_chars_result doubleToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision) {
    if (format != std::chars_format::scientific || precision < 0)
        return {last, std::errc::invalid_argument};
    const bool negative = negativeOf(value);
    const double magnitude = negative ? -value : value;
    if (const char* text = specialText(magnitude)) {
        if (magnitude == 0) {
            Decimal zero{std::string(static_cast<std::size_t>(precision) + 1, '0'), 0};
            return put(first, last, negative, scientificText(zero));
        }
        return put(first, last, negative, text);
    }
    return put(first, last, negative, scientificText(roundedOf(magnitude, precision + 1)));
}

}  // namespace korvan::compat
