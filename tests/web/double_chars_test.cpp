// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly build writes doubles with its own to_chars (web/compat); here, on
// the native build, it is held to the standard library's on millions of values.

#include "web/compat/double_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using korvan::compat::doubleToChars;

constexpr int kExactDigits = 766;  // enough for every double's exact expansion

// One output format, as a pair of writers for it, the standard library's and the build's own, with
// a name that is used in failure messages.
struct Form {
    const char* name;
    std::string (*standard)(double);
    std::string (*own)(double);
};

// Takes any callable that writes between two pointers and returns a to_chars result; the 32
// characters past the exact digits leave room for the sign, the point and the exponent.
template <typename Write>
std::string textOf(Write write) {
    char text[kExactDigits + 32];
    const auto result = write(text, text + sizeof text);
    // A failed write is counted as a test failure here, so a too-small buffer or an error code
    // shows up even when the two texts happen to agree.
    EXPECT_EQ(result.ec, std::errc());
    return std::string(text, result.ptr);
}

// clang-format off
const Form kForms[] = {
    {"plain", [](double v) { return textOf([v](char* f, char* l) { return std::to_chars(f, l, v); }); },
     [](double v) { return textOf([v](char* f, char* l) { return doubleToChars(f, l, v); }); }},
    {"scientific",
     [](double v) {
         // Scientific with no precision asks for the shortest text that reads back to the same
         // double.
         return textOf([v](char* f, char* l) { return std::to_chars(f, l, v, std::chars_format::scientific); });
     },
     [](double v) {
         return textOf([v](char* f, char* l) { return doubleToChars(f, l, v, std::chars_format::scientific); });
     }},
    {"scientific 17",
     [](double v) {
         // With a precision, scientific writes that many digits after the point, so rounding of
         // digits that lie beyond the shortest form is compared too.
         return textOf([v](char* f, char* l) { return std::to_chars(f, l, v, std::chars_format::scientific, 17); });
     },
     [](double v) {
         return textOf([v](char* f, char* l) { return doubleToChars(f, l, v, std::chars_format::scientific, 17); });
     }},
};
// clang-format on

// Compares every form on every value; stops after a few differences.
void expectSameText(const std::vector<double>& values, bool withExact = false) {
    // The count is shared across all values and forms, and the tenth difference ends the whole
    // comparison, so one systematic fault doesn't flood the log.
    int failures = 0;
    for (const double value : values) {
        for (const Form& form : kForms) {
            const std::string expected = form.standard(value);
            const std::string actual = form.own(value);
            if (expected != actual) {
                // Hexfloat prints the value's exact bits, so a failing double can be reproduced
                // exactly.
                ADD_FAILURE() << form.name << " of " << std::hexfloat << value << ": standard "
                              << expected << ", own " << actual;
                if (++failures == 10) return;
            }
        }
        // The exact expansion runs to hundreds of digits, so it is compared only when the caller
        // asks.
        if (withExact) {
            const std::string expected = textOf([value](char* f, char* l) {
                return std::to_chars(f, l, value, std::chars_format::scientific, kExactDigits);
            });
            const std::string actual = textOf([value](char* f, char* l) {
                return doubleToChars(f, l, value, std::chars_format::scientific, kExactDigits);
            });
            if (expected != actual) {
                ADD_FAILURE() << "exact of " << std::hexfloat << value;
                if (++failures == 10) return;
            }
        }
    }
}

TEST(DoubleChars, EdgesOfTheFormat) {
    // Zeros of both signs, the infinities, NaN, the smallest subnormal, the smallest normal and
    // its subnormal neighbour, the largest double, two to the 53rd and its predecessor, and
    // decimals with no exact binary form.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                  9007199254740992.0,
                                  9007199254740991.0,
                                  1e23,
                                  5e-324,
                                  0.1,
                                  0.3,
                                  2.0 / 3.0};
    // Every power of two and its neighbours: the rounding interval is lopsided there.
    for (int e = -1074; e <= 1023; ++e) {
        // From two to the -1074th, the smallest subnormal, up to two to the 1023rd, the largest
        // power of two; each contributes itself, both neighbours and its negation.
        const double p = std::ldexp(1.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY), -p});
    }
    // Every power of ten and its neighbours: where fixed and scientific change places.
    for (int e = -323; e <= 308; ++e) {
        // strtod gives the double nearest each power of ten; "1e-3", for example, yields the
        // double closest to 0.001, and at -323 the result is subnormal.
        const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)});
    }
    expectSameText(values, true);
}

TEST(DoubleChars, ShortDecimalsAndWholeNumbers) {
    std::vector<double> values;
    // A fixed seed makes every run test the same values.
    std::mt19937_64 random(19);
    for (int i = 0; i < 200000; ++i) {
        // Up to eight digits with a decimal exponent from -30 to 29; digits 12345 with exponent -2
        // read as "12345e-2", which is 123.45.
        const auto digits = static_cast<long long>(random() % 100000000);
        const int exponent = static_cast<int>(random() % 60) - 30;
        values.push_back(std::stod(std::to_string(digits) + "e" + std::to_string(exponent)));
    }
    for (long long n = 0; n < 100000; ++n) values.push_back(static_cast<double>(n));
    for (int shift = 0; shift < 1000; ++shift)
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), shift));
    expectSameText(values);
}

TEST(DoubleChars, RandomBitPatterns) {
    std::vector<double> values;
    std::mt19937_64 random(2026);
    while (values.size() < 1000000) {
        // Any 64-bit pattern becomes a double, which reaches subnormals and every exponent; the
        // isfinite check keeps out NaNs and infinities.
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    expectSameText(values);
    // The exact expansion is long to compare: a smaller sample.
    values.resize(20000);
    int failures = 0;
    for (const double value : values) {
        const std::string expected = textOf([value](char* f, char* l) {
            return std::to_chars(f, l, value, std::chars_format::scientific, kExactDigits);
        });
        const std::string actual = textOf([value](char* f, char* l) {
            return doubleToChars(f, l, value, std::chars_format::scientific, kExactDigits);
        });
        // Every difference is counted, but only the first ten are reported, and unlike
        // expectSameText the loop runs to the end.
        if (expected != actual && ++failures <= 10)
            ADD_FAILURE() << "exact of " << std::hexfloat << value;
    }
}

TEST(DoubleChars, TooSmallABufferIsReported) {
    char text[4];
    // The text 0.125 needs five characters, so a four-character buffer must fail with
    // value_too_large and with ptr at the end, as std::to_chars reports it.
    const auto result = doubleToChars(text, text + sizeof text, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

}  // namespace
