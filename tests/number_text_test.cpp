// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

#include "engine/digit_image.h"

namespace korvan {
namespace {

#include "number_text_golden.inc"

// These are named limits of double used across the cases: the largest finite value, the smallest
// positive subnormal and positive infinity.
constexpr double kPi = std::numbers::pi;
constexpr double kLargest = DBL_MAX;
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The fixture is empty; it exists only so that the TEST_F cases below share the NumberText suite.
class NumberText : public ::testing::Test {};

// Fixed settings keep P at 15 and vary only the places. The braces fill precision, digits and the
// General flag in that order, as the clamping cases show.
NumberFormat fixed(int digits) { return NumberFormat{15, digits, false}; }
// General varies the precision, and its Digits of 4 is never read, which the General test checks
// by repeating each case with 0 and 18.
NumberFormat general(int precision) { return NumberFormat{precision, 4, true}; }

struct FormatCase {
    const char* why;
    double value;
    int setting;  // Digits for Fixed, Precision for General
    const char* text;
};

// Fixed rounds once, directly on the 18-digit image, at the fewer of P significant digits and the
// asked places. 0.35 is stored as 0.349…, so one place gives 0.3, although a first rounding to 15
// digits would read 0.350 and then give 0.4. Places past P significant digits are filled with
// zeros, as π at fifteen places shows. From 10^15 up, whether reached directly or by a carry, the
// text takes the exponent form with at most fifteen significant digits and no trailing zeros.
const FormatCase kFixedCases[] = {
    {"π, one place", kPi, 1, "3.1"},
    {"π, four places", kPi, 4, "3.1416"},
    {"π, fifteen places", kPi, 15, "3.141592653589790"},
    {"places beyond P significant digits are zeros", kPi, 18, "3.141592653589790000"},
    {"1/3", 1.0 / 3, 4, "0.3333"},
    {"2/3 rounds up, one place", 2.0 / 3, 1, "0.7"},
    {"2/3 rounds up, four places", 2.0 / 3, 4, "0.6667"},
    {"0.5", 0.5, 1, "0.5"},
    {"a tie rounds away from zero", 0.25, 1, "0.3"},
    {"a negative tie rounds away from zero", -0.25, 1, "-0.3"},
    {"ties round away on the 18-digit image", 0.125, 2, "0.13"},
    {"the double lies below 0.35 and its image reads 0.349…", 0.35, 1, "0.3"},
    {"the double lies below 0.15 and its image reads 0.149…", 0.15, 1, "0.1"},
    {"the carry adds a whole digit", 9.9999, 1, "10.0"},
    {"the double lies above 99.995", 99.995, 2, "100.00"},
    {"places are padded with zeros", -2.5, 4, "-2.5000"},
    {"eighteen places", 123456.789, 18, "123456.789000000000000000"},
    {"fifteen whole digits", 999999999999999.0, 4, "999999999999999.0000"},
    {"rounds up into the exponent form", 999999999999999.9, 4, "1E15"},
    {"10^15 takes the exponent form", 1e15, 4, "1E15"},
    {"10^16 with eighteen places", 1e16, 18, "1E16"},
    {"the exponent form keeps fifteen digits", 123456789012345678.0, 4, "1.23456789012346E17"},
    {"a negative exponent form", -1e100, 4, "-1E100"},
    {"the largest double", kLargest, 4, "1.79769313486232E308"},
    {"10^-4 at four places", 1e-4, 4, "0.0001"},
    {"10^-5 rounds to nothing at four places", 1e-5, 4, "0.0000"},
    {"10^-5 at six places", 1e-5, 6, "0.000010"},
    {"leading zeros after the mark", 1.5e-7, 10, "0.0000001500"},
    {"far below the places", 1e-300, 18, "0.000000000000000000"},
    {"zero", 0.0, 4, "0.0000"},
    {"negative zero shows no sign", -0.0, 4, "0.0000"},
    {"a negative value rounded to nothing keeps its sign", -0.00004, 4, "-0.0000"},
    {"E + D = 0 rounds to no places at all", -0.00001, 4, "-0.0000"},
    {"below 10^-(D+1) gives the unsigned zero text", -0.000001, 4, "0.0000"},
    {"the double lies above -0.00005", -0.00005, 4, "-0.0001"},
    {"no places, no mark", 2.5, 0, "3"},
    {"no places, zero text", 0.0, 0, "0"},
    {"no places, rounding up to a whole one", 0.7, 0, "1"},
    {"infinity", kInfinity, 4, "INF"},
    {"negative infinity has no sign", -kInfinity, 4, "INF"},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 4, "NAN"},
};

// A negative value that rounds to zero keeps its minus while its magnitude reaches 10^-(D+1). At
// four places -0.00001 gives -0.0000, but -0.000001 gives the unsigned 0.0000, as does -0.0.
// Infinity of either sign prints INF and NaN prints NAN.
TEST_F(NumberText, FixedFormatFollowsTheImageRounding) {
    for (const auto& c : kFixedCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatNumber(c.value, fixed(c.setting)), c.text);
    }
}

// Out-of-range settings are clamped rather than refused: P into 2..18 and places into 0..18.
TEST_F(NumberText, FixedFormatClampsItsSettings) {
    EXPECT_EQ(FormatNumber(kPi, {1, 4, false}), "3.1000") << "P below 2 is raised to 2";
    EXPECT_EQ(FormatNumber(kPi, {2, 4, false}), "3.1000");
    // P clamps to 18. π's image rounded to 18 significant digits is 3.14159265358979312, and the
    // final 0 is padding to reach 18 places.
    EXPECT_EQ(FormatNumber(kPi, {40, 18, false}), "3.141592653589793120") << "P above 18";
    // Places below 0 act as 0, so the text is the rounded whole number with no decimal mark.
    EXPECT_EQ(FormatNumber(kPi, {15, -3, false}), "3") << "places below 0";
    // Places clamp to 18 while P stays 15, so everything past the fifteenth significant digit is
    // zeros.
    EXPECT_EQ(FormatNumber(kPi, {15, 99, false}), "3.141592653589790000") << "places above 18";
}

// General rounds the image to P significant digits, with P raised from 1 to 2, and drops trailing
// zeros and a bare point. The plain form is kept while the rounded number has at most P whole
// digits and is at least 10^-4. 1200 is written out at P = 4 but becomes 1.2E3 at P = 2, and
// 99.995 carries to 100, which is 1E2 at P = 2 but 100 at P = 3. 10^-5 and smaller take the
// exponent form.
const FormatCase kGeneralCases[] = {
    {"a precision of 1 counts as 2", kPi, 1, "3.1"},
    {"π, two digits", kPi, 2, "3.1"},
    {"π, four digits", kPi, 4, "3.142"},
    {"π, fifteen digits", kPi, 15, "3.14159265358979"},
    {"1/3", 1.0 / 3, 4, "0.3333"},
    {"2/3", 2.0 / 3, 4, "0.6667"},
    {"-1/3", -1.0 / 3, 15, "-0.333333333333333"},
    {"no trailing zeros", 0.5, 4, "0.5"},
    {"a precision of 1 keeps two digits", 0.25, 1, "0.25"},
    {"a tie rounds away from zero", 0.125, 2, "0.13"},
    {"2.5", 2.5, 1, "2.5"},
    {"rounds to a whole number", 1234.5, 4, "1235"},
    {"more whole digits than P", 12345.0, 4, "1.235E4"},
    {"1200 with two digits", 1200.0, 2, "1.2E3"},
    {"1200 with four digits", 1200.0, 4, "1200"},
    {"the carry reaches P + 1 whole digits", 99.995, 2, "1E2"},
    {"the carry leaves three whole digits", 99.995, 3, "100"},
    {"9.9999 rounds to 10", 9.9999, 4, "10"},
    {"fifteen nines", 999999999999999.0, 15, "999999999999999"},
    {"fifteen nines at ten digits", 999999999999999.0, 10, "1E15"},
    {"10^15", 1e15, 15, "1E15"},
    {"10^16", 1e16, 15, "1E16"},
    {"eighteen digits at fifteen", 123456789012345678.0, 15, "1.23456789012346E17"},
    {"eighteen digits at four", 123456789012345678.0, 4, "1.235E17"},
    {"10^-4 is written out", 1e-4, 4, "0.0001"},
    {"E′ = −3 is written out", 0.0001234, 4, "0.0001234"},
    {"10^-5 takes the exponent form", 1e-5, 4, "1E-5"},
    {"a negative exponent form", -0.00001, 4, "-1E-5"},
    {"10^-6", 1e-6, 15, "1E-6"},
    {"1.5E-7", 1.5e-7, 4, "1.5E-7"},
    {"10^100", 1e100, 15, "1E100"},
    {"10^-300", 1e-300, 15, "1E-300"},
    {"the smallest subnormal", kSmallestSubnormal, 4, "4.941E-324"},
    {"the largest double", kLargest, 15, "1.79769313486232E308"},
    {"zero", 0.0, 4, "0"},
    {"negative zero", -0.0, 4, "0"},
    {"image 108144588015991500 rounds up at 15", 0.1081445880159915, 15, "0.108144588015992"},
    {"image 215485482662819500 rounds up at 15", 0.2154854826628195, 15, "0.21548548266282"},
    {"eighteen digits", kPi, 18, "3.14159265358979312"},
    {"infinity", -kInfinity, 15, "INF"},
};

TEST_F(NumberText, GeneralFormatFollowsTheImageRounding) {
    for (const auto& c : kGeneralCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatNumber(c.value, general(c.setting)), c.text);
        // Each case is run again with Digits at 0 and at 18; getting the same text shows that
        // General never reads Digits.
        for (int digits : {0, 18}) {
            EXPECT_EQ(FormatNumber(c.value, {c.setting, digits, true}), c.text)
                << "Digits plays no part: " << digits;
        }
    }
}

// A mark set on the format replaces the point in every form: places, the exponent form's mantissa
// and both halves of a pair. A format built without one keeps the point.
TEST_F(NumberText, ShownNumbersUseTheDecimalMark) {
    const auto withComma = [](NumberFormat format) {
        format.mark = DecimalMark(",");
        return format;
    };
    EXPECT_EQ(FormatNumber(kPi, withComma(fixed(4))), "3,1416");
    EXPECT_EQ(FormatNumber(1.5e-7, withComma(general(4))), "1,5E-7");
    EXPECT_EQ(FormatNumber(123456789012345678.0, withComma(fixed(4))), "1,23456789012346E17");
    EXPECT_EQ(FormatPair(kPi, 0.001, withComma(fixed(4))), "3,1416 \u00B1 0,0010");
    EXPECT_EQ(FormatNumber(kPi, fixed(4)), "3.1416") << "the point unless told otherwise";
}

// DecimalMark keeps only the first UTF-8 character of its text, whatever its byte length, up to
// the four-byte case. An empty text or no text gives the point. Marks compare by the kept
// character, so ",." equals ",".
TEST_F(NumberText, DecimalMarkKeepsOneUtf8Character) {
    NumberFormat format = fixed(2);
    format.mark = DecimalMark("\u066B");  // Arabic decimal separator, two bytes
    EXPECT_EQ(FormatNumber(2.5, format), "2\u066B50");
    EXPECT_EQ(DecimalMark("\u066Bx").text(), "\u066B");
    EXPECT_EQ(DecimalMark(",.").text(), ",");
    EXPECT_EQ(DecimalMark("").text(), ".");
    EXPECT_EQ(DecimalMark().text(), ".");
    EXPECT_EQ(DecimalMark("\U0001D7CE").text(), "\U0001D7CE") << "four bytes";
    EXPECT_EQ(DecimalMark(",."), DecimalMark(","));
}

// FormatPair writes the value, a blank, U+00B1, a blank and the uncertainty, both in the same
// format; the second check spells out the sign's two UTF-8 bytes. Negative infinity prints as INF,
// so that pair reads INF ± INF.
TEST_F(NumberText, FormatPairJoinsWithPlusMinus) {
    EXPECT_EQ(FormatPair(2.5, 0.05, fixed(2)), "2.50 \u00B1 0.05");
    EXPECT_EQ(FormatPair(2.5, 0.05, fixed(2)), "2.50 \xC2\xB1 0.05");
    EXPECT_EQ(FormatPair(6, 0.8, fixed(4)), "6.0000 \u00B1 0.8000");
    EXPECT_EQ(FormatPair(-kInfinity, kInfinity, fixed(4)), "INF \u00B1 INF");
    // At General 15 the subnormal keeps fifteen significant digits, against the four of the
    // General table's 4.941E-324.
    EXPECT_EQ(FormatPair(-kLargest, kSmallestSubnormal, general(15)),
              "-1.79769313486232E308 \u00B1 4.94065645841247E-324");
}

// FormatInteger writes a minus and digits only, with no mark or padding. The int32 minimum is
// included because its magnitude, 2147483648, exceeds the int32 maximum.
TEST_F(NumberText, FormatIntegerWritesPlainDigits) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(7), "7");
    EXPECT_EQ(FormatInteger(100), "100");
    EXPECT_EQ(FormatInteger(-12), "-12");
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

// The digit image against exact rational arithmetic, ties at the eighteenth digit
// included (tests/tools/make_number_text_golden.py).
TEST(DigitImage, MatchesExactRounding) {
    // Each golden row gives a double with its exact 18-digit image and exponent, and the computed
    // image must match both. The negated value must give the same digits, since the sign lies
    // outside the image.
    for (const auto& golden : kGoldenImages) {
        SCOPED_TRACE(golden.digits);
        const DigitImage image = digitImageOf(golden.value);
        EXPECT_EQ(std::string(image.digits.begin(), image.digits.end()), golden.digits);
        EXPECT_EQ(image.exponent, golden.exponent);
        const DigitImage negative = digitImageOf(-golden.value);
        EXPECT_EQ(negative.digits, image.digits);
    }
}

// The images are kept for the values asked for again (a refresh asks for the same
// pairs over and over): asked for in turns, forwards, backwards and each one twice
// running, every value still gets its own image, never that of a value that took
// the same place before it.
TEST(DigitImage, AskedAgainGivesEachValueItsOwnImage) {
    // check returns a bool rather than asserting, so a mismatch is reported once under the trace
    // of the row being asked.
    const auto check = [](const GoldenImage& golden) {
        const DigitImage image = digitImageOf(golden.value);
        return std::string(image.digits.begin(), image.digits.end()) == golden.digits &&
               image.exponent == golden.exponent;
    };
    // Round 0 walks the rows forwards, round 1 backwards, and round 2 forwards, asking each value
    // twice in a row.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(kGoldenImages); ++i) {
            const GoldenImage& golden =
                kGoldenImages[round == 1 ? std::size(kGoldenImages) - 1 - i : i];
            SCOPED_TRACE(golden.digits);
            EXPECT_TRUE(check(golden));
            if (round == 2) {
                EXPECT_TRUE(check(golden));
            }
        }
    }
}

// Fixed and General texts made by an independent rendering of the rules over exact
// digit images (tests/tools/make_number_text_golden.py).
TEST_F(NumberText, FormatsMatchTheRulesOverExactImages) {
    // Each golden text row says whether it is General and carries its own setting, so Fixed rows
    // vary the places at P = 15.
    for (const auto& golden : kGoldenTexts) {
        SCOPED_TRACE(golden.text);
        const NumberFormat format =
            golden.general ? general(golden.setting) : fixed(golden.setting);
        EXPECT_EQ(FormatNumber(golden.value, format), golden.text);
    }
}

struct RoundCase {
    const char* why;
    const char* image;
    int exponent;
    int places;
    const char* digits;
    int roundedExponent;
};

// Each case sets the eighteen image digits and the exponent by hand and keeps the given number of
// leading digits, with the next digit alone deciding. 124999… kept to 2 gives 12 because the third
// digit is 4, even though nines follow. 999600… kept to 3 carries through every digit, leaving the
// single digit 1 with the exponent one higher.
const RoundCase kRoundCases[] = {
    {"all eighteen, trailing zeros dropped", "125000000000000000", 0, 18, "125", 0},
    {"a 5 rounds up", "125000000000000000", 0, 2, "13", 0},
    {"a 4 followed by nines rounds down", "124999999999999999", 0, 2, "12", 0},
    {"the carry turns places to zero", "129600000000000000", 0, 3, "13", 0},
    {"the carry passes d1", "999600000000000000", 2, 3, "1", 3},
    {"no places, d1 of 5", "500000000000000000", -4, 0, "1", -3},
    {"no places, d1 of 4", "499999999999999999", -4, 0, "", -4},
    {"rounding down leaves no trailing zero", "100400000000000000", 1, 3, "1", 1},
};

TEST(DigitImage, RoundsAtAPlaceDecidingOnTheImage) {
    for (const auto& c : kRoundCases) {
        SCOPED_TRACE(c.why);
        // The literal's 18 characters are copied without its terminating NUL, so each image
        // literal must hold at least 18 digits.
        DigitImage image{};
        std::copy(c.image, c.image + 18, image.digits.begin());
        image.exponent = c.exponent;
        const RoundedDigits s = roundImage(image, c.places);
        // Only count digits are valid, and count may be zero. 4999… kept to no places rounds away
        // to nothing, and the exponent stays put.
        EXPECT_EQ(std::string(s.digits.data(), static_cast<std::size_t>(s.count)), c.digits);
        EXPECT_EQ(s.exponent, c.roundedExponent);
    }
}

// The program's settings (Fixed with P = 15, General with P up to 15) keep a Fixed
// text within 35 characters and a General one within 22.
TEST_F(NumberText, TextsStayWithinTheirLengths) {
    // Every golden value and its negation is formatted at each place count 0..18 and each
    // precision 1..15, the settings the bounds above are stated for.
    for (const auto& golden : kGoldenImages) {
        for (double value : {golden.value, -golden.value}) {
            SCOPED_TRACE(golden.digits);
            for (int digits = 0; digits <= 18; ++digits) {
                EXPECT_LE(FormatNumber(value, fixed(digits)).size(), 35u);
            }
            for (int precision = 1; precision <= 15; ++precision) {
                EXPECT_LE(FormatNumber(value, general(precision)).size(), 22u);
            }
        }
    }
}

// A parse ends in one of three ways: a value, an empty optional, or a thrown CalcFault of kind
// Overflow.
enum class Outcome { Number, Rejected, Overflow };

struct ParseCase {
    const char* why;
    std::string text;
    Outcome outcome;
    // The value stays at zero for rows that expect no value.
    Real value = 0;
};

std::string repeated(char c, std::size_t count) { return std::string(count, c); }

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text(a);
    text.append(b).append(c);
    return text;
}

// The fault is caught here, so each row only states its outcome. The fault's kind and message are
// checked wherever it arises, even in a row that expected a number.
void expectParse(const ParseCase& c) {
    SCOPED_TRACE(c.why);
    std::optional<Real> result;
    bool overflow = false;
    try {
        result = ParseNumber(c.text);
    } catch (const CalcFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::Overflow);
        EXPECT_STREQ(fault.what(), "Floating point overflow");
        overflow = true;
    }
    switch (c.outcome) {
        case Outcome::Number:
            // ASSERT in this void helper ends only the current row, so a missing value is never
            // dereferenced below.
            ASSERT_FALSE(overflow);
            ASSERT_TRUE(result.has_value());
            EXPECT_FALSE(extended::isnan(*result));
            EXPECT_EQ(*result, c.value);
            // The sign must be checked separately because -0 == 0 is true; only signbit tells a
            // negative zero result from a positive one.
            EXPECT_EQ(extended::signbit(*result), extended::signbit(c.value))
                << "the sign of a zero";
            break;
        case Outcome::Rejected:
            EXPECT_FALSE(overflow);
            EXPECT_FALSE(result.has_value());
            break;
        // Only the throw is checked, because an overflow row gives no value to compare.
        case Outcome::Overflow: EXPECT_TRUE(overflow); break;
    }
}

// This is Real's own infinity, expected where a parse gives infinity rather than throwing.
constexpr Real kInfinityReal = std::numeric_limits<Real>::infinity();

// Bad input first: every text gives a number, a rejection or the overflow fault.
TEST(ParseNumber, BadInputNeverCrashesHangsOrGivesNaN) {
    // clang-format off
    const ParseCase cases[] = {
        {"the empty text", "", Outcome::Rejected},
        {"a lone e", "e", Outcome::Rejected},
        {"a lone E", "E", Outcome::Rejected},
        {"a lone point is zero", ".", Outcome::Number, 0},
        {"a lone point with an exponent", ".e7", Outcome::Number, 0},
        {"a NUL after the number", std::string("5\0", 2), Outcome::Rejected},
        {"a NUL before the number", std::string("\0" "5", 2), Outcome::Rejected},
        {"a NUL inside the exponent", std::string("1e\0" "5", 4), Outcome::Rejected},
        {"a fullwidth digit", "\xEF\xBC\x95", Outcome::Rejected},
        {"an Arabic-Indic digit", "\xD9\xA3", Outcome::Rejected},
        {"a minus sign U+2212", "\xE2\x88\x92" "5", Outcome::Rejected},
        {"a no-break space", "\xC2\xA0" "5", Outcome::Rejected},
        {"a byte above 127 after digits", "5\xFF", Outcome::Rejected},
        {"a huge written exponent", "1e99999999999999999999", Outcome::Number, kInfinityReal},
        {"a huge negative exponent", "1e-99999999999999999999", Outcome::Number, 0},
        {"zero with an exponent past 2^31", "0e999999999999", Outcome::Number, kInfinityReal},
        {"negative zero, huge exponent", "-0e99999999999999999999999", Outcome::Number,
         -kInfinityReal},
        {"an exponent of five thousand digits", joined("1e", repeated('9', 5000)), Outcome::Number,
         kInfinityReal},
        {"thousands of leading zeros", joined("0.", repeated('0', 5000), "1e5000"),
         Outcome::Number, 0.1L},
        {"thousands of zeros after a one, scaled back", joined("1", repeated('0', 5000), "e-5000"),
         Outcome::Number, 1},
        {"thousands of zeros inside the digits", joined("1.", repeated('0', 5000), "1e1"),
         Outcome::Number, 10},
        {"six thousand whole digits", joined("1", repeated('0', 6000)), Outcome::Overflow},
        {"a hundred thousand nines", repeated('9', 100000), Outcome::Overflow},
        {"every place counts towards n ≤ −5120, even with a zero whole part",
         joined("0.", repeated('3', 100000)), Outcome::Number, 0},
        {"5119 places of threes", joined("0.", repeated('3', 5119)), Outcome::Number, 1.0L / 3},
        {"n ≤ −5120 is zero whatever m is", joined("1", repeated('0', 6000), "e-5120"),
         Outcome::Number, 0},
        {"n ≥ 5120 is infinity for a zero mantissa", "0e5120", Outcome::Number, kInfinityReal},
        {"n ≥ 5120 counts the places", "0.0e5121", Outcome::Number, kInfinityReal},
        {"n = 5119 with a zero mantissa", "0e5119", Outcome::Number, 0},
        {"many points", "1.2.3.4.5", Outcome::Rejected},
        {"a blank in the mantissa", "1 2", Outcome::Rejected},
        {"an exponent sign alone at the end", "5e-", Outcome::Rejected},
    };
    // clang-format on
    for (const auto& c : cases) expectParse(c);
}

// The rows show the syntax: leading spaces but no tabs, one optional sign, digits with at most one
// point, then e or E with an optional sign and at least one digit, with nothing after. The
// mantissa may lack digits, so ".", "e5" and "-." are zeros, but a bare sign is rejected. With n
// as the written exponent less the digits after the point, n ≥ 5120 is infinity and n ≤ −5120 is
// zero, whatever the digits. Between those bounds, a value past the largest extended throws:
// 1.5e5120 (n = 5119) overflows while 15e5120 (n = 5120) is infinity.
TEST(ParseNumber, FollowsTheSyntaxAndValueRules) {
    // clang-format off
    const ParseCase cases[] = {
        {"5", "5", Outcome::Number, 5},
        {"blanks, sign, point, exponent", "  -12.5e-3", Outcome::Number, -0.0125L},
        {"+.5", "+.5", Outcome::Number, 0.5},
        {"5.", "5.", Outcome::Number, 5},
        {".", ".", Outcome::Number, 0},
        {"-. is negative zero", "-.", Outcome::Number, -0.0L},
        {"e5", "e5", Outcome::Number, 0},
        {"E7", "E7", Outcome::Number, 0},
        {"-e5 is negative zero", "-e5", Outcome::Number, -0.0L},
        {"-0 is negative zero", "-0", Outcome::Number, -0.0L},
        {"1.e5", "1.e5", Outcome::Number, 100000},
        {"1E+05", "1E+05", Outcome::Number, 100000},
        {"007", "007", Outcome::Number, 7},
        {"a blank after the number", "5 ", Outcome::Rejected},
        {"a tab before the number", "\t5", Outcome::Rejected},
        {"a blank after the sign", "- 5", Outcome::Rejected},
        {"--5", "--5", Outcome::Rejected},
        {"+-5", "+-5", Outcome::Rejected},
        {"- alone", "-", Outcome::Rejected},
        {"+ alone", "+", Outcome::Rejected},
        {"one blank alone", " ", Outcome::Rejected},
        {"a comma", "1,5", Outcome::Rejected},
        {"a second point", "1.2.3", Outcome::Rejected},
        {"1e", "1e", Outcome::Rejected},
        {"1e+", "1e+", Outcome::Rejected},
        {"1e-", "1e-", Outcome::Rejected},
        {"1e5.5", "1e5.5", Outcome::Rejected},
        {"1e 5", "1e 5", Outcome::Rejected},
        {"1 e5", "1 e5", Outcome::Rejected},
        {"$10", "$10", Outcome::Rejected},
        {"0x10", "0x10", Outcome::Rejected},
        {"INF", "INF", Outcome::Rejected},
        {"NAN", "NAN", Outcome::Rejected},
        {"1d5", "1d5", Outcome::Rejected},
        {"1e400 stays in extended", "1e400", Outcome::Number, 1e400L},
        {"1e-400 stays in extended", "1e-400", Outcome::Number, 1e-400L},
        {"1e4932 stays in extended", "1e4932", Outcome::Number, 1e4932L},
        {"1.19e4932 overflows", "1.19e4932", Outcome::Overflow},
        {"1e5000 overflows", "1e5000", Outcome::Overflow},
        {"n = 5119 overflows", "1.5e5120", Outcome::Overflow},
        {"n = 5120 is infinity", "15e5120", Outcome::Number, kInfinityReal},
        {"1e6000 is infinity", "1e6000", Outcome::Number, kInfinityReal},
        {"-1e6000 is negative infinity", "-1e6000", Outcome::Number, -kInfinityReal},
        {"1e-6000 is zero", "1e-6000", Outcome::Number, 0},
        {"-1e-6000 is negative zero", "-1e-6000", Outcome::Number, -0.0L},
        {"leading zeros after the point", joined("0.", repeated('0', 199), "1e200"), Outcome::Number,
         1},
        {"the largest extended", "1.18973149535723176502e4932", Outcome::Number,
         std::numeric_limits<Real>::max()},
        {"just past the largest extended", "1.18973149535723176509e4932", Outcome::Overflow},
        {"the smallest normal", "3.36210314311209350626e-4932", Outcome::Number,
         std::numeric_limits<Real>::min()},
        {"a subnormal", "1e-4940", Outcome::Number, 1e-4940L},
        {"the smallest subnormal", "3.6452e-4951", Outcome::Number,
         std::numeric_limits<Real>::denorm_min()},
        {"above half the smallest subnormal", "2e-4951", Outcome::Number,
         std::numeric_limits<Real>::denorm_min()},
        {"below half the smallest subnormal", "1.8e-4951", Outcome::Number, 0},
        {"a negative subnormal", "-1e-4945", Outcome::Number, -1e-4945L},
        {"10^-4952 is zero", "1e-4952", Outcome::Number, 0},
    };
    // clang-format on
    for (const auto& c : cases) expectParse(c);
}

// Correctly rounded to extended against exact rational arithmetic
// (tests/tools/make_number_text_golden.py).
TEST(ParseNumber, RoundsCorrectlyToExtended) {
    // Each golden text is also tried with a minus in front and the expected value negated, unless
    // the text already starts with one, since "--" is rejected.
    for (const auto& golden : kGoldenParses) {
        expectParse({golden.text, golden.text, Outcome::Number, golden.value});
        if (golden.text[0] != '-') {
            expectParse({golden.text, joined("-", golden.text), Outcome::Number, -golden.value});
        }
    }
}

// Number text reads no locale: under a locale whose decimal point is a comma the
// texts stay the same. glibc finds a locale built next to the tests (LOCPATH) when
// the system has none installed.
bool chooseCommaLocale() {
    // setlocale with LC_ALL changes the whole process, so success here leaves the comma locale in
    // force until the test resets it.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) return true;
    }
#ifdef KORVAN_TEST_LOCALE_DIR
    // LOCPATH is read by glibc when a locale is loaded, so it must be set before this second
    // attempt.
    setenv("LOCPATH", KORVAN_TEST_LOCALE_DIR, 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;
#endif
    return false;
}

TEST_F(NumberText, IgnoresTheProcessLocale) {
    if (!chooseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is available";
    // This guards against a locale that loads but keeps the point, in which case the checks below
    // would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(ParseNumber("3.5"), 3.5L);
    // Under the comma locale the point must still be the mark that is read, for long mantissas and
    // subnormal results alike, and the comma must be refused.
    EXPECT_EQ(ParseNumber("1234567890123456789012345e-3"), 1234567890123456789012.345L);
    EXPECT_EQ(ParseNumber("1e-4940"), 1e-4940L);
    EXPECT_FALSE(ParseNumber("3,5").has_value());
    EXPECT_EQ(FormatNumber(kPi, fixed(4)), "3.1416");
    EXPECT_EQ(FormatNumber(1.5e-7, general(4)), "1.5E-7");
    EXPECT_EQ(FormatPair(kPi, 0.001, fixed(4)), "3.1416 \u00B1 0.0010");
    // The C locale is put back so that later tests in this process format and parse under it
    // again.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace korvan
