// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal text of a double rounded as asked, held to a table and, where the library
// has its printf (not on the page's mini-gmp build), to MPFR's own "%.*RDf".
#include "engine/directed_text.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace korvan {
namespace {

// A value, the number of digits after the point, a rounding mode, and the fixed and scientific
// texts expected; an empty fixed text means only the scientific form is checked.
struct Case {
    double value;
    int places;
    Rounding rounding;
    const char* fixed;
    const char* scientific;
};

TEST(DirectedTextTest, WritesExactDigitsRoundedAsAsked) {
    // Nearest breaks ties to even here (0.125 to 0.12, 2.5 to 2), unlike the report text. Up and
    // Down go toward plus and minus infinity, so -0.0004 at three places is -0.000 up and -0.001
    // down, and a negative zero keeps its sign.
    const Case cases[] = {
        {0.1, 20, Rounding::Nearest, "0.10000000000000000555", "1.00000000000000005551e-01"},
        {0.125, 2, Rounding::Nearest, "0.12", "1.25e-01"},  // a tie goes to even
        {0.375, 2, Rounding::Nearest, "0.38", "3.75e-01"},
        {2.5, 0, Rounding::Nearest, "2", "2e+00"},
        {-0.0004, 3, Rounding::Up, "-0.000", "-4.000e-04"},
        {-0.0004, 3, Rounding::Down, "-0.001", "-4.001e-04"},
        {0.0004, 3, Rounding::Up, "0.001", "4.001e-04"},
        {-0.2, 3, Rounding::Down, "-0.201", "-2.001e-01"},
        {9.9999, 2, Rounding::Up, "10.00", "1.00e+01"},
        {0.0, 6, Rounding::Down, "0.000000", "0.000000e+00"},
        {-0.0, 2, Rounding::Up, "-0.00", "-0.00e+00"},
        {123456789012345.0, 0, Rounding::Nearest, "123456789012345", "1e+14"},
        {1e300, 6, Rounding::Up, "", "1.000001e+300"},
        {1e300, 6, Rounding::Down, "", "1.000000e+300"},
        {-5e-324, 6, Rounding::Down, "", "-4.940657e-324"},
    };
    for (const Case& c : cases) {
        if (*c.fixed) {
            EXPECT_EQ(FixedText(c.value, c.places, c.rounding), c.fixed) << c.value;
        }
        EXPECT_EQ(ScientificText(c.value, c.places, c.rounding), c.scientific) << c.value;
    }
}

#ifndef MPFR_USE_MINI_GMP
// MPFR at 53 bits holds the double exactly, so its directed rounding gives the reference text; the
// buffer fits up to 20 places in either form for the values tested.
std::string printed(const char* format, int places, double value) {
    mpfr_t exact;
    mpfr_init2(exact, 53);
    mpfr_set_d(exact, value, MPFR_RNDN);
    char text[128];
    mpfr_snprintf(text, sizeof text, format, places, exact);
    mpfr_clear(exact);
    return text;
}

// Doubles of every size, many on or next to a decimal grid, in every mode.
TEST(DirectedTextTest, MatchesMpfrsPrintfOnRandomDoubles) {
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> placesOf(0, 20);
    std::uniform_int_distribution<int> scaleOf(-30, 14);
    std::uniform_int_distribution<long long> digits(-999999, 999999);
    const char* fixedFormats[] = {"%.*RNf", "%.*RDf", "%.*RUf"};
    const char* scientificFormats[] = {"%.*RNe", "%.*RDe", "%.*RUe"};
    const Rounding modes[] = {Rounding::Nearest, Rounding::Down, Rounding::Up};
    for (int i = 0; i < 20000; ++i) {
        // A signed count of up to six digits times a power of ten from 10^-30 to 10^14 puts many
        // values on or near a decimal grid, where ties and directed roundings are decided.
        double value = static_cast<double>(digits(random)) * std::pow(10.0, scaleOf(random));
        // Every third value moves to its neighbouring double, just above or below the grid
        // depending on whether i is odd.
        if (i % 3 == 1) value = std::nextafter(value, i % 2 ? 1e300 : -1e300);
        if (i % 7 == 0)
            value = std::ldexp(static_cast<double>(digits(random)), scaleOf(random) * 30);
        const int places = placesOf(random);
        // The mode follows i, so the three roundings take turns.
        const int mode = i % 3;
        // Fixed text is compared only below 10^15, while scientific text is compared for every
        // value.
        if (std::fabs(value) < 1e15) {
            ASSERT_EQ(FixedText(value, places, modes[mode]),
                      printed(fixedFormats[mode], places, value))
                << value << " " << places << " " << mode;
        }
        ASSERT_EQ(ScientificText(value, places, modes[mode]),
                  printed(scientificFormats[mode], places, value))
            << value << " " << places << " " << mode;
    }
}
#endif

}  // namespace
}  // namespace korvan
