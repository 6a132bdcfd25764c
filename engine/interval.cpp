// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/interval.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace korvan {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

Interval PointInterval(double value) {
    Interval interval;
    mpfr_set_d(interval.low.get(), value, MPFR_RNDD);
    mpfr_set_d(interval.high.get(), value, MPFR_RNDU);
    return Settled(interval);
}

Interval PairInterval(double value, double uncertainty) {
    Interval interval;
    const double magnitude = std::fabs(uncertainty);
    mpfr_set_d(interval.low.get(), value, MPFR_RNDD);
    mpfr_sub_d(interval.low.get(), interval.low.get(), magnitude, MPFR_RNDD);
    mpfr_set_d(interval.high.get(), value, MPFR_RNDU);
    mpfr_add_d(interval.high.get(), interval.high.get(), magnitude, MPFR_RNDU);
    return Settled(interval);
}

// A decimal text as digits × 10^exponent: "-1.502e-3" is −1502 × 10^−6. False for
// anything else, and for an exponent so far out that the digits would not fit.
bool readDecimalDigits(std::string_view text, mpz_t digits, long& exponent) {
    constexpr long kFarthestExponent = 100000;
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::string written;
    long places = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            written += c;
            if (point) ++places;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (written.empty() || written.size() > 4096) return false;
    long written10 = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (at == text.size()) return false;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            written10 = written10 * 10 + (text[at] - '0');
            if (written10 > kFarthestExponent) return false;
        }
        if (down) written10 = -written10;
    }
    if (at != text.size()) return false;
    mpz_set_str(digits, written.c_str(), 10);
    if (negative) mpz_neg(digits, digits);
    exponent = written10 - places;
    return true;
}

// value + sign·uncertainty of two decimal texts, worked out exactly in decimal and
// rounded once, in direction.
bool decimalSum(mpfr_ptr out, std::string_view value, std::string_view uncertainty, int sign,
                mpfr_rnd_t direction) {
    mpz_t a, b;
    mpz_init(a);
    mpz_init(b);
    long exponentA = 0;
    long exponentB = 0;
    const bool read = readDecimalDigits(value, a, exponentA) &&
                      readDecimalDigits(uncertainty, b, exponentB) &&
                      std::labs(exponentA - exponentB) <= 10000;
    if (read) {
        // Both at the smaller exponent, then one integer sum and one rounding.
        mpz_t scale;
        mpz_init(scale);
        const long common = std::min(exponentA, exponentB);
        mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(exponentA - common));
        mpz_mul(a, a, scale);
        mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(exponentB - common));
        mpz_mul(b, b, scale);
        mpz_abs(b, b);
        if (sign < 0)
            mpz_sub(a, a, b);
        else
            mpz_add(a, a, b);
        std::string text(mpz_sizeinbase(a, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, a);
        text.resize(text.find('\0'));
        text += "e" + std::to_string(common);
        mpz_clear(scale);
        mpfr_set_str(out, text.c_str(), 10, direction);
    }
    mpz_clear(a);
    mpz_clear(b);
    return read;
}

// The box is the texts as typed, read exactly in decimal ("0.9" ± "0.1" ends at 1
// itself, so asin of it has a range), and the double that entry rounded the value
// to, which the keys compute with. The doubles' own v ± u would reach past the
// typed ends by their rounding and leave a domain that the typed box only reaches.
// Texts that are not plain decimals give the doubles' box.
Interval EnteredInterval(std::string_view valueText, std::string_view uncertaintyText, double value,
                         double uncertainty) {
    const std::string_view valueOrZero = valueText.empty() ? "0" : valueText;
    const std::string_view uncertaintyOrZero = uncertaintyText.empty() ? "0" : uncertaintyText;
    Interval interval;
    if (!decimalSum(interval.low.get(), valueOrZero, uncertaintyOrZero, -1, MPFR_RNDD) ||
        !decimalSum(interval.high.get(), valueOrZero, uncertaintyOrZero, 1, MPFR_RNDU))
        return PairInterval(value, uncertainty);
    const Interval held = PointInterval(value);
    if (mpfr_less_p(held.low.get(), interval.low.get())) interval.low = held.low;
    if (mpfr_greater_p(held.high.get(), interval.high.get())) interval.high = held.high;
    return Settled(interval);
}

Interval PiInterval() {
    Interval interval;
    mpfr_const_pi(interval.low.get(), MPFR_RNDD);
    mpfr_const_pi(interval.high.get(), MPFR_RNDU);
    return interval;
}

Interval WholeLine() {
    Interval interval;
    mpfr_set_inf(interval.low.get(), -1);
    mpfr_set_inf(interval.high.get(), 1);
    return interval;
}

Interval BrokenInterval(std::string_view breaks) {
    Interval interval = WholeLine();
    interval.breaks = breaks;
    return interval;
}

Interval Settled(Interval interval) {
    if (mpfr_nan_p(interval.low.get())) mpfr_set_inf(interval.low.get(), -1);
    if (mpfr_nan_p(interval.high.get())) mpfr_set_inf(interval.high.get(), 1);
    return interval;
}

double LowAsDouble(const Interval& interval) {
    if (interval.broken()) return -kInfinity;
    return mpfr_get_d(interval.low.get(), MPFR_RNDD);
}

double HighAsDouble(const Interval& interval) {
    if (interval.broken()) return kInfinity;
    return mpfr_get_d(interval.high.get(), MPFR_RNDU);
}

}  // namespace korvan
