// SPDX-License-Identifier: GPL-3.0-or-later
// Readings and percentages worked out exactly from the typed texts: the pair entered
// is the correctly rounded mean and uncertainty, and a reading that is not a number
// is refused by its word. The expected doubles come from exact rational arithmetic
// (tests/cli/reference/readings_reference.py).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/number_words.h"
#include "cli/typed_decimal.h"
#include "engine/checked.h"
#include "engine/number_text.h"
#include "recording_events.h"

namespace korvan::cli {
namespace {

// What the entry makes of a field text.
double entered(const std::string& text) { return toDouble(*ParseNumber(text)); }

// Compares bit patterns, so 0.0 and -0.0 differ, and a NaN matches itself when the bits are equal.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Splits at each single space. A trailing space adds no word, but a leading space or two spaces in
// a row would give an empty word. An empty line gives no words.
std::vector<std::string_view> words(const char* line) {
    std::vector<std::string_view> split;
    std::string_view rest(line);
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        split.push_back(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
    }
    return split;
}

// Each case runs under both rules: the mean is the same, while Mean gives s/√n and Spread gives
// half the range. For 1.2 1.3 1.25, the deviations ±0.05 and 0 give s = 0.05, so s/√3 ≈ 0.0288675;
// the half range is (1.3 − 1.2)/2 = 0.05.
TEST(ReadingsTest, EntersTheCorrectlyRoundedMeanAndUncertainty) {
    struct Case {
        const char* why;
        const char* readings;
        double mean;
        double standardUncertainty;  // s/√n
        double halfRange;
    };
    // clang-format off
    const Case kCases[] = {
        {"three readings", "1.2 1.3 1.25", 1.25, 0.028867513459481287, 0.05},
        {"summed in doubles the mean would be 0.20000000000000004", "0.1 0.2 0.3",
         0.2, 0.057735026918962574, 0.1},
        {"five readings of g", "9.81 9.79 9.83 9.80 9.82", 9.81, 0.007071067811865475, 0.02},
        {"signs and exponents", "-1e-3 2e-3", 0.0005, 0.0015, 0.0015},
        {"readings apart beyond a double's digits", "1.000000000000000001 1.000000000000000003",
         1.0, 1e-18, 1e-18},
        {"equal readings have no spread", "5 5 5", 5.0, 0.0, 0.0},
        {"a mean that is no finite decimal", "2.54e3 2541 2539.5", 2540.1666666666665,
         0.44095855184409843, 0.75},
        {"readings in any order", "0.3 0.1 0.2 0.4", 0.25, 0.06454972243679029, 0.15},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        std::string value;
        std::string uncertainty;
        std::string problem;
        // CombineReadings returns decimal texts. These are read back through entered, so the
        // comparison is with the double that entering those texts would store.
        ASSERT_TRUE(
            CombineReadings(ReadingsRule::Mean, words(c.readings), value, uncertainty, problem))
            << problem;
        // The same value, uncertainty and problem strings are reused for the Spread call below;
        // CombineReadings overwrites them.
        EXPECT_TRUE(sameBits(entered(value), c.mean)) << value;
        EXPECT_TRUE(sameBits(entered(uncertainty), c.standardUncertainty)) << uncertainty;
        ASSERT_TRUE(
            CombineReadings(ReadingsRule::Spread, words(c.readings), value, uncertainty, problem))
            << problem;
        EXPECT_TRUE(sameBits(entered(value), c.mean)) << value;
        EXPECT_TRUE(sameBits(entered(uncertainty), c.halfRange)) << uncertainty;
    }
}

TEST(ReadingsTest, RefusesTooFewReadingsAndNamesAWordThatIsNoNumber) {
    struct Case {
        ReadingsRule rule;
        const char* readings;
        const char* problem;
    };
    // clang-format off
    const Case kCases[] = {
        {ReadingsRule::Mean, "", "mean: needs at least 2 readings"},
        {ReadingsRule::Spread, "2.5", "spread: needs at least 2 readings"},
        {ReadingsRule::Mean, "1.2 1,3 1.25", "mean: \"1,3\" is not a number"},
        {ReadingsRule::Mean, "1.2 1.3\xC2\xB1" "0.1", "mean: \"1.3\xC2\xB1" "0.1\" is not a number"},
        {ReadingsRule::Spread, "1.2 x", "spread: \"x\" is not a number"},
        {ReadingsRule::Mean, "1 1e999999", "mean: \"1e999999\" lies beyond the range of a reading"},
        {ReadingsRule::Mean, "1e309 2e309", "mean: the result lies beyond the double range"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.readings);
        std::string value;
        std::string uncertainty;
        std::string problem;
        // The empty text is turned into an empty word list, the case that is too few readings for
        // Mean.
        const std::vector<std::string_view> given =
            c.readings[0] == '\0' ? std::vector<std::string_view>{} : words(c.readings);
        // Each refusal returns false and names the first word that fails, or the range fault, in
        // problem.
        EXPECT_FALSE(CombineReadings(c.rule, given, value, uncertainty, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

// The uncertainty is the value's magnitude times the percentage over 100, written as decimal text.
// For example, 23 at 10% gives 2.3, and -2.54e3 at 1% gives the positive 25.4.
TEST(ReadingsTest, PercentWordsWorkTheUncertaintyOutInDecimal) {
    struct Case {
        const char* word;
        const char* value;
        const char* uncertainty;  // "" when the word is no number word
    };
    // clang-format off
    const Case kCases[] = {
        {"23\xC2\xB1" "10%", "23", "2.3"},
        {"23+/-10%", "23", "2.3"},
        {"2.54\xC2\xB1" "1%", "2.54", "0.0254"},
        {"-2.54e3+/-1%", "-2.54e3", "25.4"},           // the magnitude, in plain digits
        {"0.1\xC2\xB1" "0.1%", "0.1", "0.0001"},           // in doubles 0.1 * 0.1 / 100 is not 1e-4
        {"6.02e23\xC2\xB1" "2%", "6.02e23", "1204e19"},    // far powers in the exponent form
        {"3\xC2\xB1" "0%", "3", "0"},
        {"3\xC2\xB1%", "", ""},                             // no percentage
        {"3%", "", ""},                                    // no ±
        {"3\xC2\xB1" "1%%", "", ""},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.word);
        std::string value;
        std::string uncertainty;
        const bool read = ReadNumberWord(c.word, value, uncertainty);
        // A word is expected to read exactly when its row has an uncertainty. 3±0% counts as read
        // because its uncertainty is the non-empty text "0".
        EXPECT_EQ(read, c.uncertainty[0] != '\0');
        if (!read) continue;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(uncertainty, c.uncertainty);
    }
}

// The words, as a line, a formula and a command, enter the same pairs.
TEST(ReadingsTest, LinesAndFormulasEnterReadingsAndPercentsAlike) {
    struct Case {
        const char* line;
        const char* formula;
    };
    // Each row gives the same readings or percentage once as a command line and once as a formula;
    // the formula's spaces around commas do not matter.
    const Case kCases[] = {
        {"mean 1.2 1.3 1.25", "= mean(1.2, 1.3, 1.25)"},
        {"spread 9.81 9.79 9.83", "= spread(9.81,9.79 , 9.83)"},
        {"23\xC2\xB1"
         "10%",
         "= 23 \xC2\xB1 10%"},
        {"23+/-10%", "= 23+/-10%"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        testing::ConsoleFixture asLine;
        testing::ConsoleFixture asFormula;
        ASSERT_EQ(asLine.run(c.line), "");
        ASSERT_EQ(asFormula.run(c.formula), "");
        EXPECT_EQ(asLine.xLine(), asFormula.xLine());
        EXPECT_TRUE(
            sameBits(asLine.state().StackError[kLevelX], asFormula.state().StackError[kLevelX]));
        // A non-zero uncertainty shows that the pair was entered rather than a bare value.
        EXPECT_NE(asLine.state().StackError[kLevelX], 0.0);
    }
    testing::ConsoleFixture f;
    EXPECT_EQ(f.run("mean 1.2 abc"), "mean: \"abc\" is not a number");
    EXPECT_EQ(f.run("spread"), "spread: needs at least 2 readings");
    // Since ; is not a separator, the reading runs on as "1.2;". Column 8 is the 1-based position
    // where that reading starts in the formula text.
    EXPECT_EQ(f.run("= mean(1.2; 1.3)"), "column 8: mean: \"1.2;\" is not a number");
}

}  // namespace
}  // namespace korvan::cli
