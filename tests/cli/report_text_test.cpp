// SPDX-License-Identifier: GPL-3.0-or-later
// The report line: rounding from the exact double with ties away from zero, the
// power of ten set apart, and the texts of the special values.

#include "cli/report_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "cli/exact_decimal.h"

namespace korvan::cli {
namespace {

// Checks the exact decimal expansion of a double and the rounding built on it, then the report
// text that pairs a value with its uncertainty. ExactDecimalOf gives the significant digits and a
// decimal exponent, and RoundedAt rounds those digits at a power-of-ten place with ties away from
// zero. A faster RoundedAt on the double itself, together with DecimalExponentOf, is held to the
// every-digit version over many doubles. ReportText rounds the uncertainty to the asked count of
// significant digits and the value to the same last place. It then writes plain, factored, concise
// or LaTeX text according to a ReportForm, using the given decimal mark.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ExactDecimalTest, GivesEveryDigitOfTheDouble) {
    const ExactDecimal tenth = ExactDecimalOf(0.1);
    EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
    // The exponent counts the digits before the decimal point, so the value is 0.digits ×
    // 10^exponent; 0.1 therefore has exponent 0.
    EXPECT_EQ(tenth.exponent, 0);
    // The digits hold only the magnitude, so the sign is dropped, and 23 digits before the point
    // give exponent 23.
    const ExactDecimal big = ExactDecimalOf(-1e23);  // the double is 99999999999999991611392
    EXPECT_EQ(big.digits, "99999999999999991611392");
    EXPECT_EQ(big.exponent, 23);
    const ExactDecimal tiny = ExactDecimalOf(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.exponent, -323);
    // The smallest subnormal's exact expansion ends 1074 places after the point; 323 of those
    // places are leading zeros, which leaves 751 significant digits.
    EXPECT_EQ(tiny.digits.size(), 751u);
    EXPECT_EQ(tiny.digits.substr(0, 10), "4940656458");
    // The largest double lies just under 1.8 × 10^308, so it has 309 digits before the point.
    EXPECT_EQ(ExactDecimalOf(std::numeric_limits<double>::max()).exponent, 309);
    // Zero has no significant digits at all, and its exponent is not checked.
    EXPECT_TRUE(ExactDecimalOf(0.0).digits.empty());
}

// ExactDecimalOf writes only as many digits as the double can have; the 767-digit
// scientific form, which holds every double exactly, must agree for any double.
TEST(ExactDecimalTest, AgreesWithTheFullWidthFormOnRandomDoubles) {
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const std::uint64_t bits = random();
        // Reinterpreting 64 random bits as a double makes signs, subnormals and huge exponents all
        // occur.
        std::memcpy(&value, &bits, sizeof value);
        // Infinities, NaNs and zeros have no digits to compare, so they are skipped.
        if (!std::isfinite(value) || value == 0) continue;
        char text[800];
        // 766 places after the first digit give 767 significant digits, enough to end any double's
        // exact expansion, so the library's text is the exact value followed by zero padding.
        const auto written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                           std::chars_format::scientific, 766);
        const std::string scientific(text, written.ptr);
        const std::size_t e = scientific.find('e');
        // Joining the first digit to the digits after the point, then dropping the trailing zeros,
        // leaves the significant digits in the form ExactDecimalOf keeps.
        std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
        while (digits.back() == '0') digits.pop_back();
        const ExactDecimal exact = ExactDecimalOf(value);
        ASSERT_EQ(exact.digits, digits) << scientific;
        // Scientific form puts one digit before the point, so its exponent is one less than
        // ExactDecimal's; for example, 1.5e2 is 0.15 × 10^3.
        ASSERT_EQ(exact.exponent, std::stoi(scientific.substr(e + 1)) + 1) << scientific;
    }
}

TEST(ExactDecimalTest, RoundsAtAPlaceWithTiesAwayFromZero) {
    struct Case {
        double value;
        int place;
        const char* rounded;
    };
    // clang-format off
    const Case kCases[] = {
        {0.125, -2, "13"},    // an exact tie goes up, not to the even 12
        {0.375, -2, "38"},
        {2.5, 0, "3"},
        {0.35, -1, "3"},      // the double lies below 0.35
        {2.675, -2, "267"},   // below 2.675
        {0.15, -1, "1"},      // below 0.15
        {0.45, -1, "5"},      // the double lies above 0.45
        {9.96, -1, "100"},    // the carry makes a new digit
        {0.4, 0, "0"},
        {0.5, 0, "1"},
        {0.05, 0, "0"},       // far below the place
        {1234.0, 2, "12"},
        {1250.0, 2, "13"},
        {7.0, -3, "7000"},
        {0.0, -2, "0"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.place));
        // The result is the value as a count of units of 10^place. For example, 1250 at place 2 is
        // 12.5 hundreds, a tie, which goes to 13, and 7 at place -3 is 7000 thousandths.
        EXPECT_EQ(RoundedAt(ExactDecimalOf(c.value), c.place), c.rounded);
    }
}

// The exponent from four digits and the rounding in whole numbers must be those of
// every digit, at each place around the first digit, for doubles of any bits, short
// binary fractions (whose exact ties lie at reach), and the doubles beside the powers
// of ten and the ties.
TEST(ExactDecimalTest, TheShortCutsRoundAsEveryDigit) {
    std::mt19937_64 random(20261218);
    std::vector<double> values = {
        0.125, 2.5, 0.35, 2.675, 9.96, 0.0996, 1e23, 5e-324, std::numeric_limits<double>::max(),
        1.0,   0.1, 1e-5};
    // seeds is fixed before the loop, so only the twelve chosen values get neighbours, not the
    // neighbours pushed after them.
    for (std::size_t i = 0, seeds = values.size(); i < seeds; ++i) {
        // The doubles just below and just above each seed sit where a power of ten or a tie falls
        // between two neighbouring doubles.
        values.push_back(std::nextafter(values[i], 0.0));
        values.push_back(std::nextafter(values[i], kInfinity));
    }
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // k / 2^n and k × 10^n: exact ties, and decimals just off a double.
        values.push_back(
            std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 20)));
        // ten runs from 10^-20 to 10^19 and is often inexact, and the double just under it tests
        // the exponent at its boundary.
        const double ten = std::pow(10.0, static_cast<int>(random() % 40) - 20);
        values.push_back(static_cast<double>(random() % 100000) * ten);
        values.push_back(std::nextafter(ten, 0.0));
    }
    for (const double value : values) {
        if (!std::isfinite(value) || value == 0) continue;
        const ExactDecimal exact = ExactDecimalOf(value);
        // DecimalExponentOf works from the double alone, and it must match the count taken over
        // every digit, even just below a power of ten.
        ASSERT_EQ(DecimalExponentOf(value), exact.exponent) << value;
        // kept is how many significant digits survive. At 1 the place is that of the first digit;
        // at 0 and below the whole value lies under one unit, so it rounds to 0 or 1; at 24 the
        // place lies past a double's 17 significant digits.
        for (int kept = -2; kept <= 24; ++kept) {
            const int place = exact.exponent - kept;
            ASSERT_EQ(RoundedAt(value, place), RoundedAt(exact, place)) << value << " at " << place;
        }
    }
}

TEST(ReportTextTest, QuotesXAsAReportDoes) {
    struct Case {
        const char* why;
        double value;
        double uncertainty;
        int digits;
        const char* text;
    };
    // These cases mark where the power of ten is set apart: from a rounded value of a million
    // upward, and for the e-7 values, but not for 0.001234. Because 999999.7 rounds to a million,
    // it is factored even though its typed value is below a million.
    const Case kCases[] = {
        {"the first example", 2.99967958, 0.04252716, 2, "3.000 \xC2\xB1 0.043"},
        {"the second example", 5.8934e-7, 5.2e-10, 2, "(5.8934 \xC2\xB1 0.0052)e-7"},
        {"a tie in the value goes away from zero", 2.5, 3, 1, "3 \xC2\xB1 3"},
        {"and so for a negative value", -2.5, 3, 1, "-3 \xC2\xB1 3"},
        {"a tie in the uncertainty", 1, 0.125, 2, "1.00 \xC2\xB1 0.13"},
        {"a tie in both", 0.625, 0.625, 2, "0.63 \xC2\xB1 0.63"},
        {"a double just below a tie", 1, 0.35, 1, "1.0 \xC2\xB1 0.3"},
        {"the uncertainty's carry keeps its digits", 1.23456, 0.0996, 2, "1.23 \xC2\xB1 0.10"},
        {"one digit", 3.14159, 0.0123, 1, "3.14 \xC2\xB1 0.01"},
        {"four digits", 3.14159265, 0.00123456, 4, "3.141593 \xC2\xB1 0.001235"},
        {"an uncertainty above one", 123456.7, 2345, 2, "123500 \xC2\xB1 2300"},
        {"a million is factored", 1234567, 12, 2, "(1.234567 \xC2\xB1 0.000012)e6"},
        {"just below a million is not", 999999.4, 0.5, 1, "999999.4 \xC2\xB1 0.5"},
        {"rounding up to a million is", 999999.7, 5, 1, "(1.000000 \xC2\xB1 0.000005)e6"},
        {"a thousandth is not factored", 0.001234, 0.000012, 2, "0.001234 \xC2\xB1 0.000012"},
        {"a value that rounds to zero", -0.0004, 0.04, 2, "0.000 \xC2\xB1 0.040"},
        {"a zero value", 0, 0.0425, 2, "0.000 \xC2\xB1 0.043"},
        {"a value far below its uncertainty", 1.5e6, 3e7, 1, "0 \xC2\xB1 30000000"},
        {"an exact value", 2.54, 0, 2, "2.54 \xC2\xB1 0"},
        {"an exact small value", -1.5e-7, 0, 2, "(-1.5 \xC2\xB1 0)e-7"},
        {"an exact zero", 0, 0, 2, "0 \xC2\xB1 0"},
        {"an infinite value", -kInfinity, 0.5, 2, "-inf \xC2\xB1 0.5"},
        {"an infinite uncertainty", 3, kInfinity, 2, "3 \xC2\xB1 inf"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        // digits counts the uncertainty's significant digits, and the value is rounded at the
        // uncertainty's last place. For example, 0.04252716 at 2 digits is 0.043, so 2.99967958
        // becomes 3.000. An uncertainty of zero leaves the value's own digits, and a value that
        // rounds to zero loses its minus sign.
        EXPECT_EQ(ReportText(c.value, c.uncertainty, c.digits, "."), c.text);
    }
}

TEST(ReportTextTest, QuotesInEachForm) {
    // The forms are independent flags, and each combined form is copied from one single-flag form
    // and then given a second flag.
    ReportForm concise;
    concise.concise = true;
    ReportForm latex;
    latex.latex = true;
    ReportForm up;
    up.up = true;
    ReportForm latexUp = latex;
    latexUp.up = true;
    ReportForm conciseUp = concise;
    conciseUp.up = true;
    ReportForm latexConcise = latex;
    latexConcise.concise = true;
    struct Case {
        const char* why;
        double value;
        double uncertainty;
        int digits;
        ReportForm form;
        const char* text;
    };
    // clang-format off
    const Case kCases[] = {
        {"concise", 2.99967958, 0.04252716, 2, concise, "3.000(43)"},
        {"concise with the power of ten", 5.8934e-7, 5.2e-10, 2, concise, "5.8934(52)e-7"},
        {"concise counts the units of the last digit shown", 123456.7, 2345, 2, concise,
         "123500(2300)"},
        {"concise of an exact value", 2.54, 0, 2, concise, "2.54(0)"},
        {"latex", 2.99967958, 0.04252716, 2, latex, "\\num{3.000 +- 0.043}"},
        {"latex with the power of ten", 5.8934e-7, 5.2e-10, 2, latex, "\\num{5.8934 +- 0.0052 e-7}"},
        {"latex and concise", 5.8934e-7, 5.2e-10, 2, latexConcise, "\\num{5.8934(52)e-7}"},
        {"latex of an exact value", -1.5e-7, 0, 2, latex, "\\num{-1.5 +- 0 e-7}"},
        {"up where nearest goes down", 1, 0.0421, 2, up, "1.000 \xC2\xB1 0.043"},
        {"up where nearest goes up too", 2.99967958, 0.04252716, 2, up, "3.000 \xC2\xB1 0.043"},
        {"up leaves a typed bound as it is", 1, 0.042, 2, up, "1.000 \xC2\xB1 0.042"},
        {"up carries into a new digit", 1.23456, 0.0991, 2, up, "1.23 \xC2\xB1 0.10"},
        {"up moves the value's place with it", 1.23456, 0.0991, 1, up, "1.2 \xC2\xB1 0.1"},
        {"up with one digit", 7.1, 0.21, 1, up, "7.1 \xC2\xB1 0.3"},
        {"up in latex", 1, 0.0421, 2, latexUp, "\\num{1.000 +- 0.043}"},
        {"up concise", 1, 0.0421, 2, conciseUp, "1.000(43)"},
        {"infinities as report writes them", 3, kInfinity, 2, latex, "3 \xC2\xB1 inf"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        // concise writes the uncertainty as a count of units of the value's last digit, so 0.043
        // at thousandths is (43). up rounds the uncertainty upward, so 0.0421 becomes 0.043 while
        // 0.042 stays. A carry, such as 0.0991 to 0.10, moves the value's place as well.
        EXPECT_EQ(ReportText(c.value, c.uncertainty, c.digits, ".", c.form), c.text);
    }
    // LaTeX reads a point whatever the display's mark; the other forms take the mark.
    EXPECT_EQ(ReportText(2.99967958, 0.04252716, 2, ",", latex), "\\num{3.000 +- 0.043}");
    EXPECT_EQ(ReportText(2.99967958, 0.04252716, 2, ",", concise), "3,000(43)");
}

TEST(ReportTextTest, ReadsTheFormWords) {
    ReportForm form;
    // Form words are read regardless of case, and each accepted word sets its flag; a word that
    // names no form returns false.
    EXPECT_TRUE(AddReportForm("LaTeX", form));
    EXPECT_TRUE(AddReportForm("up", form));
    EXPECT_FALSE(AddReportForm("digits", form));
    // The set flags are written back as lower-case words, and the default form gives an empty
    // text.
    EXPECT_EQ(ReportFormWords(form), "latex up");
    EXPECT_EQ(ReportFormWords(ReportForm{}), "");
}

TEST(ReportTextTest, WritesTheDecimalMark) {
    EXPECT_EQ(ReportText(2.99967958, 0.04252716, 2, ","), "3,000 \xC2\xB1 0,043");
    // A mark of several bytes replaces the point in both numbers, and the factored form keeps its
    // e-7 outside the parentheses.
    EXPECT_EQ(ReportText(5.8934e-7, 5.2e-10, 2, "\xC2\xB7"),
              "(5\xC2\xB7"
              "8934 \xC2\xB1 0\xC2\xB7"
              "0052)e-7");
}

}  // namespace
}  // namespace korvan::cli
