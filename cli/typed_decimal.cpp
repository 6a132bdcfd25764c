// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/typed_decimal.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "cli/exact_decimal.h"
#include "cli/number_words.h"
#include "cli/utf8.h"
#include "engine/checked.h"
#include "engine/number_text.h"

namespace korvan::cli {

namespace {

constexpr std::size_t kEchoCharacters = 40;
// Beyond this power of ten a reading is no measurement (a double reaches 1e308 and
// 5e-324); refusing it keeps the exact integers at a few thousand digits, however
// many readings a line holds.
constexpr long kFarthestExponent = 1000;

// The whole numbers of GMP and MPFR, freed on every path.
struct Integer {
    Integer() { mpz_init(z); }
    ~Integer() { mpz_clear(z); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_t z;
};

struct Float {
    explicit Float(mpfr_prec_t bits) { mpfr_init2(f, bits); }
    ~Float() { mpfr_clear(f); }
    Float(const Float&) = delete;
    Float& operator=(const Float&) = delete;
    mpfr_t f;
};

// A typed number as digits × 10^exponent: "-12.5e-3" is -125 × 10^-4.
struct Typed {
    std::string digits;  // an optional '-', then the digits (leading zeros kept)
    long exponent = 0;
};

// False for a text that is not a number as LooksLikeNumber takes it, or lies beyond
// kFarthestExponent.
bool readTyped(std::string_view text, Typed& typed) {
    if (!LooksLikeNumber(text)) return false;
    typed.digits.clear();
    typed.exponent = 0;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') typed.digits += '-';
        ++i;
    }
    long places = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        typed.digits += text[i];
        if (afterPoint) ++places;
    }
    long written = 0;
    if (i < text.size()) {
        std::string_view exponent = text.substr(i + 1);
        if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
        const auto [end, error] =
            std::from_chars(exponent.data(), exponent.data() + exponent.size(), written);
        if (error != std::errc() || std::labs(written) > kFarthestExponent) return false;
    }
    typed.exponent = written - places;
    return typed.exponent >= -2 * kFarthestExponent && typed.exponent <= kFarthestExponent;
}

void setInteger(Integer& integer, const Typed& typed) {
    // mpz_set_str takes a leading '-' and decimal digits; leading zeros are fine.
    mpz_set_str(integer.z, typed.digits.c_str(), 10);
}

// integer × 10^places, places ≥ 0.
void scaleUp(Integer& integer, long places) {
    if (places <= 0) return;
    Integer power;
    mpz_ui_pow_ui(power.z, 10, static_cast<unsigned long>(places));
    mpz_mul(integer.z, integer.z, power.z);
}

mpfr_prec_t bitsOf(const mpz_t z) {
    return static_cast<mpfr_prec_t>(std::max<std::size_t>(mpz_sizeinbase(z, 2), 2));
}

// numerator / denominator rounded once to the nearest double.
double nearestQuotient(const mpz_t numerator, const mpz_t denominator) {
    Float exact(bitsOf(numerator));
    mpfr_set_z(exact.f, numerator, MPFR_RNDN);  // exact at that precision
    Float quotient(std::numeric_limits<double>::digits);
    mpfr_div_z(quotient.f, exact.f, denominator, MPFR_RNDN);
    return mpfr_get_d(quotient.f, MPFR_RNDN);
}

// √(numerator / denominator) rounded once to the nearest double, numerator ≥ 0. The
// integer root r of the quotient scaled by 4^m has more bits than a double keeps, so
// whether the root is exactly r or lies strictly between r and r + 1 is all the
// rounding needs to know: r, or r + 1/2 standing for "a little above r".
double nearestRootOfQuotient(const mpz_t numerator, const mpz_t denominator) {
    if (mpz_sgn(numerator) == 0) return 0;
    constexpr long kRootBits = 80;
    const long shortfall = 2 * kRootBits + static_cast<long>(mpz_sizeinbase(denominator, 2)) -
                           static_cast<long>(mpz_sizeinbase(numerator, 2));
    const unsigned long m = shortfall > 0 ? static_cast<unsigned long>(shortfall / 2 + 1) : 0;
    Integer scaled;
    mpz_mul_2exp(scaled.z, numerator, 2 * m);
    Integer quotient;
    Integer remainder;
    mpz_tdiv_qr(quotient.z, remainder.z, scaled.z, denominator);
    Integer root;
    Integer rootRemainder;
    mpz_sqrtrem(root.z, rootRemainder.z, quotient.z);
    const bool exact = mpz_sgn(remainder.z) == 0 && mpz_sgn(rootRemainder.z) == 0;
    mpz_mul_2exp(root.z, root.z, 1);
    if (!exact) mpz_add_ui(root.z, root.z, 1);
    Float value(bitsOf(root.z));
    mpfr_set_z_2exp(value.f, root.z, -static_cast<mpfr_exp_t>(m) - 1, MPFR_RNDN);  // exact
    return mpfr_get_d(value.f, MPFR_RNDN);
}

std::string quoted(std::string_view word) {
    std::string shown(1, '"');
    shown += EchoText(word, kEchoCharacters);
    shown += '"';
    return shown;
}

}  // namespace

std::string_view ReadingsRuleWord(ReadingsRule rule) {
    return rule == ReadingsRule::Mean ? "mean" : "spread";
}

std::string ReadingsLabel(ReadingsRule rule, std::size_t readings) {
    return std::string(ReadingsRuleWord(rule)) + " of " + std::to_string(readings) + " readings";
}

std::string EntryTextOf(double number) {
    const auto readsBack = [number](std::string_view text) {
        try {
            const std::optional<Real> read = ParseNumber(text);
            if (!read) return false;
            const double stored = toDouble(*read);
            return std::memcmp(&stored, &number, sizeof number) == 0;
        } catch (const CalcFault&) {
            return false;
        }
    };
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, number);
    std::string shortest(text, written.ptr);
    if (readsBack(shortest)) return shortest;
    // The entry rounds twice, to the extended format and then to a double; a
    // shortest text right at a halfway point can fall the other way, the exact one
    // cannot.
    const ExactDecimal exact = ExactDecimalOf(number);
    std::string digits = std::signbit(number) ? "-0." : "0.";
    digits += exact.digits;
    digits += 'e';
    digits += std::to_string(exact.exponent);
    return digits;
}

bool CombineReadings(ReadingsRule rule, const std::vector<std::string_view>& readings,
                     std::string& value, std::string& uncertainty, std::string& problem) {
    const std::string word(ReadingsRuleWord(rule));
    if (readings.size() < 2) {
        problem = word + ": needs at least 2 readings";
        return false;
    }
    std::vector<Typed> typed(readings.size());
    long smallest = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (!readTyped(readings[i], typed[i])) {
            problem = word + ": " + quoted(readings[i]) +
                      (LooksLikeNumber(readings[i]) ? " lies beyond the range of a reading"
                                                    : " is not a number");
            return false;
        }
        smallest = std::min(smallest, typed[i].exponent);
    }
    // Every reading as a whole number of units of 10^smallest.
    Integer sum;
    Integer sumOfSquares;
    Integer lowest;
    Integer highest;
    Integer reading;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        setInteger(reading, typed[i]);
        scaleUp(reading, typed[i].exponent - smallest);
        mpz_add(sum.z, sum.z, reading.z);
        mpz_addmul(sumOfSquares.z, reading.z, reading.z);
        if (i == 0 || mpz_cmp(reading.z, lowest.z) < 0) mpz_set(lowest.z, reading.z);
        if (i == 0 || mpz_cmp(reading.z, highest.z) > 0) mpz_set(highest.z, reading.z);
    }
    const unsigned long n = readings.size();
    Integer unit;  // 10^-smallest, or 1 when every reading is whole
    mpz_set_ui(unit.z, 1);
    scaleUp(unit, -smallest);
    if (smallest > 0) {  // whole readings: the units are 10^smallest, so scale up
        scaleUp(sum, smallest);
        scaleUp(lowest, smallest);
        scaleUp(highest, smallest);
        scaleUp(sumOfSquares, 2 * smallest);
    }

    Integer denominator;
    mpz_mul_ui(denominator.z, unit.z, n);
    const double mean = nearestQuotient(sum.z, denominator.z);
    double spread = 0;
    if (rule == ReadingsRule::Mean) {
        // s²/n = (n Σx² − (Σx)²) / (n² (n − 1)), in units squared.
        Integer deviations;
        mpz_mul_ui(deviations.z, sumOfSquares.z, n);
        mpz_submul(deviations.z, sum.z, sum.z);
        Integer scale;
        mpz_mul(scale.z, unit.z, unit.z);
        mpz_mul_ui(scale.z, scale.z, n);  // n² apart: unsigned long is 32 bits on some targets
        mpz_mul_ui(scale.z, scale.z, n);
        mpz_mul_ui(scale.z, scale.z, n - 1);
        spread = nearestRootOfQuotient(deviations.z, scale.z);
    } else {
        Integer range;
        mpz_sub(range.z, highest.z, lowest.z);
        mpz_mul_ui(denominator.z, unit.z, 2);
        spread = nearestQuotient(range.z, denominator.z);
    }
    if (!std::isfinite(mean) || !std::isfinite(spread)) {
        problem = word + ": the result lies beyond the double range";
        return false;
    }
    value = EntryTextOf(mean);
    uncertainty = EntryTextOf(spread);
    return true;
}

std::string PercentUncertainty(std::string_view value, std::string_view percent) {
    Typed v;
    Typed p;
    if (!readTyped(value, v) || !readTyped(percent, p)) return {};
    Integer product;
    Integer factor;
    setInteger(product, v);
    setInteger(factor, p);
    mpz_mul(product.z, product.z, factor.z);
    mpz_abs(product.z, product.z);
    long exponent = v.exponent + p.exponent - 2;
    std::string digits(mpz_sizeinbase(product.z, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, product.z);
    digits.resize(std::strlen(digits.c_str()));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits == "0") return "0";
    // Plain decimals where they stay short; the exponent form beyond.
    if (exponent >= 0 && exponent <= 6) return digits + std::string(exponent, '0');
    if (exponent < 0 && exponent >= -30) {
        const auto places = static_cast<std::size_t>(-exponent);
        if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
        digits.insert(digits.end() - static_cast<std::ptrdiff_t>(places), '.');
        return digits;
    }
    return digits + "e" + std::to_string(exponent);
}

}  // namespace korvan::cli
