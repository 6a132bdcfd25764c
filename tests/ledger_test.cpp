// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger beside the stack: hand-worked budgets, the ranges of keys at their
// poles, peaks and domain edges, and how it follows the stack through the registers,
// a fault and an undo.

#include "engine/ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "engine/budget_text.h"
#include "engine/operation_table.h"
#include "engine/panel.h"
#include "support/recording_panel_front_end.h"

namespace korvan {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct LedgerFixture {
    testing::RecordingPanelFrontEnd frontEnd;
    Panel panel{frontEnd};

    LedgerFixture() { panel.start(); }

    // A sequence of number words ("3±0.1", "2") and operation words ("*", "sin").
    void keys(std::initializer_list<std::string_view> words) {
        for (const std::string_view word : words) {
            if (const OperationEntry* key = FindOperation(word)) {
                panel.press(key->run);
            } else if (word == "down") {
                panel.press(&Calculator::Stack_Down);
            } else if (word == "swap") {
                panel.press(&Calculator::Stack_Swap);
            } else {
                const std::size_t sign = word.find("±");
                panel.setValueText(word.substr(0, sign));
                panel.setUncertaintyText(sign == std::string_view::npos ? ""
                                                                        : word.substr(sign + 2));
                panel.enter();
            }
        }
    }

    Budget budget() const { return panel.budget(); }
    double x() const { return panel.state().StackValue[kLevelX]; }
    double sigmaX() const { return panel.state().StackError[kLevelX]; }
};

double sumOfShares(const Budget& budget) {
    double sum = 0;
    for (const BudgetShare& share : budget.shares) sum += share.share;
    return sum;
}

TEST(LedgerTest, TheCylindersDensityIsLimitedByItsDiameter) {
    LedgerFixture f;
    // ρ = m / (π·(d/2)²·h)
    f.keys({"25.31±0.02", "pi", "1.502±0.005", "2", "/", "sq", "*", "2.010±0.005", "*", "/"});
    const Budget budget = f.budget();
    ASSERT_TRUE(budget.known);
    ASSERT_EQ(budget.shares.size(), 3u);  // π and the 2 have no uncertainty
    EXPECT_EQ(budget.shares[0].label.text, "1.502±0.005");
    EXPECT_EQ(budget.shares[1].label.text, "2.010±0.005");
    EXPECT_EQ(budget.shares[2].label.text, "25.31±0.02");
    EXPECT_EQ(budget.shares[0].input, 2);
    EXPECT_NEAR(sumOfShares(budget), f.sigmaX(), 1e-12 * f.sigmaX());
    const double rho = f.x();
    EXPECT_NEAR(budget.shares[0].share, 2 * rho * 0.005 / 1.502, 1e-12);
    EXPECT_NEAR(budget.shares[1].share, rho * 0.005 / 2.010, 1e-12);
    EXPECT_NEAR(budget.shares[2].share, rho * 0.02 / 25.31, 1e-12);

    const BudgetText text = FormatBudget(budget);
    EXPECT_EQ(text.sum, "0.0706 = 0.0473 + 0.0177 + 0.0056");
    ASSERT_EQ(text.lines.size(), 3u);
    EXPECT_EQ(text.lines[0].input, "#2 1.502±0.005");
    EXPECT_EQ(text.lines[0].percent, "67%");
    EXPECT_EQ(text.lines[1].percent, "25%");
    EXPECT_EQ(text.lines[2].percent, "8%");
    EXPECT_EQ(text.verdict, "the range lies within ± to 1%");
    // The box's corners: lightest mass over the largest d and h, and the reverse.
    const double low = 25.29 / (M_PI * (1.507 / 2) * (1.507 / 2) * 2.015);
    const double high = 25.33 / (M_PI * (1.497 / 2) * (1.497 / 2) * 2.005);
    EXPECT_LE(budget.range.low, low);
    EXPECT_NEAR(budget.range.low, low, 1e-13);
    EXPECT_GE(budget.range.high, high);
    EXPECT_NEAR(budget.range.high, high, 1e-13);
}

// x − x is two appearances of one measurement; the rule adds their terms.
TEST(LedgerTest, ACancelledInputStillCountsTwice) {
    LedgerFixture f;
    f.keys({"3±0.1"});
    f.panel.store(0);
    f.panel.recall(0);
    f.keys({"-"});
    const Budget budget = f.budget();
    ASSERT_EQ(budget.shares.size(), 1u);
    EXPECT_EQ(budget.shares[0].input, 1);
    EXPECT_DOUBLE_EQ(budget.shares[0].share, 0.2);
    EXPECT_DOUBLE_EQ(f.sigmaX(), 0.2);
    EXPECT_LE(budget.range.low, -0.2);
    EXPECT_GE(budget.range.high, 0.2);
    EXPECT_NEAR(budget.range.high, 0.2, 1e-15);
}

TEST(LedgerTest, AnInputWithoutUncertaintyIsNotListed) {
    LedgerFixture f;
    f.keys({"2", "3±0.1", "*"});
    const Budget budget = f.budget();
    ASSERT_EQ(budget.shares.size(), 1u);
    EXPECT_EQ(budget.shares[0].input, 2);
    EXPECT_DOUBLE_EQ(budget.shares[0].share, 0.2);
}

TEST(LedgerTest, ARecalledValueKeepsItsInputs) {
    LedgerFixture f;
    f.keys({"2±0.1", "sq"});
    f.panel.store(1);
    f.keys({"7±1", "8±1", "*"});
    f.panel.recall(1);
    const Budget budget = f.budget();
    ASSERT_EQ(budget.shares.size(), 1u);
    EXPECT_EQ(budget.shares[0].input, 1);
    EXPECT_DOUBLE_EQ(budget.shares[0].share, 0.4);
    EXPECT_DOUBLE_EQ(budget.range.low, 1.9 * 1.9);
    EXPECT_NEAR(budget.range.high, 2.1 * 2.1, 1e-15);
    // Y is still the product of the two later inputs.
    EXPECT_EQ(f.panel.ledger().budgetOfLevel(kLevelY).shares.size(), 2u);
}

TEST(LedgerTest, DownAndSwapMoveTheBudgetsWithTheirPairs) {
    LedgerFixture f;
    f.keys({"1±0.1", "2±0.2", "swap"});
    EXPECT_EQ(f.budget().shares.at(0).input, 1);
    f.keys({"down"});
    EXPECT_EQ(f.budget().shares.at(0).input, 2);
}

TEST(LedgerTest, ALevelAFaultStoredIntoHasNoBudget) {
    LedgerFixture f;
    // Plus stores Y's value, then its uncertainty sum overflows.
    f.keys({"1±1e308", "1±1e308", "+"});
    ASSERT_EQ(f.frontEnd.events.back(), "fault: Floating point overflow.");
    const Budget y = f.panel.ledger().budgetOfLevel(kLevelY);
    EXPECT_FALSE(y.known);
    EXPECT_EQ(y.missing, "no budget: the last key faulted");
    EXPECT_EQ(FormatBudget(y).missing, "no budget: the last key faulted");
    // X was not stored into and keeps its own.
    EXPECT_TRUE(f.budget().known);
    // A key on a level without a budget gives none either.
    f.keys({"swap", "chs"});
    EXPECT_FALSE(f.budget().known);
    EXPECT_EQ(f.budget().missing, "no budget: the last key faulted");
}

TEST(LedgerTest, AFaultThatStoredNothingKeepsTheBudgets) {
    LedgerFixture f;
    f.keys({"1e300±1", "1e300±1", "*"});
    ASSERT_EQ(f.frontEnd.events.back(), "fault: Floating point overflow.");
    EXPECT_EQ(f.budget().shares.at(0).input, 2);
}

TEST(LedgerTest, UndoTakesTheLedgerBack) {
    LedgerFixture f;
    f.keys({"3±0.1"});
    PanelSnapshot before;
    f.panel.save(before);
    f.keys({"5±1", "*"});
    EXPECT_EQ(f.budget().shares.size(), 2u);
    f.panel.restore(before);
    const Budget budget = f.budget();
    ASSERT_EQ(budget.shares.size(), 1u);
    EXPECT_DOUBLE_EQ(budget.shares[0].share, 0.1);
    f.keys({"4±1"});
    EXPECT_EQ(f.budget().shares.at(0).input, 2);  // the undone entry's number is free again
}

TEST(LedgerTest, AMessageThatEndsAKeyChangesNothing) {
    LedgerFixture f;
    f.keys({"3±0.1", "0", "/"});
    EXPECT_FALSE(f.budget().known == false);
    EXPECT_TRUE(f.budget().shares.empty());  // X is still the 0 entered
    f.keys({"down"});
    EXPECT_EQ(f.budget().shares.at(0).input, 1);
}

struct RangeCase {
    const char* name;
    std::initializer_list<std::string_view> keys;
    bool radians;
    double low;  // the true range; ±∞ where unbounded
    double high;
    const char* breaks;
};

// A bound worked out in long double and rounded once, so that it lies within an ulp
// of the true one, on the side the ledger's outward rounding can reach.
double nearest(long double value) { return static_cast<double>(value); }
double degrees(long double radians) {
    return nearest(radians * 180 / std::numbers::pi_v<long double>);
}

// Where a key is not monotone, or meets a pole or the edge of its domain.
TEST(LedgerTest, RangesAtPeaksPolesAndDomainEdges) {
    const double sin80 = std::sin(80 * M_PI / 180);
    const RangeCase cases[] = {
        {"sine's peak in degrees", {"90±10", "sin"}, false, sin80, 1, ""},
        {"sine's trough in radians",
         {"-1.5707963267948966±0.5", "sin"},
         true,
         -1,
         std::sin(-1.5707963267948966 + 0.5),
         ""},
        {"cosine over a whole turn", {"180±200", "cos"}, false, -1, 1, ""},
        {"square through 0", {"0.5±1", "sq"}, false, 0, 2.25, ""},
        {"cosh through 0", {"0±1", "cosh"}, false, 1, std::cosh(1.0), ""},
        {"reciprocal across 0", {"0.5±1", "1/x"}, false, -kInfinity, kInfinity, ""},
        {"reciprocal from 0", {"1±1", "1/x"}, false, 0.5, kInfinity, ""},
        {"tangent across 90 degrees", {"80±20", "tan"}, false, -kInfinity, kInfinity, ""},
        {"ln reaching 0", {"1±1", "ln"}, false, -kInfinity, std::log(2.0), ""},
        {"ln below 0",
         {"1±2", "ln"},
         false,
         -kInfinity,
         kInfinity,
         "Ln of a range that reaches below 0"},
        {"asin past 1",
         {"0.9±0.2", "asin"},
         false,
         -kInfinity,
         kInfinity,
         "asin of a range that reaches past ±1"},
        // Boxes that end on an edge, as typed, although the doubles' 0.9 + 0.1 is
        // above 1 and 1.2 − 0.2 below it. Degrees are the unit a panel starts in.
        {"asin reaching 1", {"0.9±0.1", "asin"}, false, degrees(std::asin(0.8L)), 90, ""},
        {"asin reaching -1 in radians",
         {"-0.9±0.1", "asin"},
         true,
         -M_PI / 2,
         nearest(std::asin(-0.8L)),
         ""},
        {"acos reaching -1", {"-0.91±0.09", "acos"}, false, degrees(std::acos(-0.82L)), 180, ""},
        {"acos reaching 1", {"0.9±0.1", "acos"}, false, 0, degrees(std::acos(0.8L)), ""},
        {"atanh reaching 1", {"0.9±0.1", "atanh"}, false, nearest(std::atanh(0.8L)), kInfinity, ""},
        {"atanh reaching -1",
         {"-0.9±0.1", "atanh"},
         false,
         -kInfinity,
         nearest(std::atanh(-0.8L)),
         ""},
        {"acosh reaching 1", {"1.2±0.2", "acosh"}, false, 0, nearest(std::acosh(1.4L)), ""},
        {"√ reaching 0", {"1.2±1.2", "sqrt"}, false, 0, nearest(std::sqrt(2.4L)), ""},
        // At 0 ± 0 the roots run and their ranges follow; at 0 ± σ they leave X as it was.
        {"√ of a square through 0", {"0±0.002", "sq", "sqrt"}, false, 0, 0.002, ""},
        {"∛ of a cube through 0",
         {"0±0.002", "cube", "cbrt"},
         false,
         -kInfinity,
         kInfinity,
         "∛ of a range that reaches below 0"},
        {"∛ of a cube reaching 0", {"0.001±0.001", "cube", "cbrt"}, false, 0, 0.002, ""},
        {"√ of a sine whose range reaches below 0",
         {"0±0.051", "cube", "sin", "sqrt"},
         false,
         -kInfinity,
         kInfinity,
         "√ of a range that reaches below 0"},
        {"√ that leaves 0 ± σ as it was", {"0±0.002", "sqrt"}, false, -0.002, 0.002, ""},
        // yˣ refuses a base below 0 whatever the exponent, so its range does too.
        {"a negative base to a fractional power",
         {"0.1±0.2", "0.5", "^"},
         false,
         -kInfinity,
         kInfinity,
         "yˣ of a range of bases that reaches below 0"},
        {"a negative base squared by ^",
         {"0.1±0.2", "2", "^"},
         false,
         -kInfinity,
         kInfinity,
         "yˣ of a range of bases that reaches below 0"},
        {"a negative base cubed by ^",
         {"5±13", "3", "^"},
         false,
         -kInfinity,
         kInfinity,
         "yˣ of a range of bases that reaches below 0"},
        {"a base reaching 0 squared by ^", {"0.1±0.1", "2", "^"}, false, 0, 0.04, ""},
        {"a base reaching 0 to a negative power by ^",
         {"0.1±0.1", "-1", "^"},
         false,
         5,
         kInfinity,
         ""},
        {"a base reaching 0 to a power with its own ±", {"0.5±0.5", "2±1", "^"}, false, 0, 1, ""},
        {"a negative base squared by x²", {"0.1±0.2", "sq"}, false, 0, 0.09, ""},
        {"a negative base cubed by x³", {"5±13", "cube"}, false, -512, 5832, ""},
        {"a broken range stays broken",
         {"1±2", "ln", "exp"},
         false,
         -kInfinity,
         kInfinity,
         "Ln of a range that reaches below 0"},
        {"atanh reaching 1", {"0.5±0.5", "atanh"}, false, 0, kInfinity, ""},
        // An entry beyond the extended range is held as ±∞, and its range reaches there;
        // as typed, asinh(±1e6000) is ±(6000·ln 10 + ln 2), not the asinh of the largest
        // extended number (±11357.2165) that a range read in the extended range gives.
        {"asinh of an entry past the extended range",
         {"1e6000±1", "asinh"},
         false,
         13816.203705144834,
         kInfinity,
         ""},
        {"asinh of a negative entry past the extended range",
         {"-1e6000±1", "asinh"},
         false,
         -kInfinity,
         -13816.203705144834,
         ""},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerFixture f;
        if (c.radians) f.panel.chooseRadians();
        f.keys(c.keys);
        const Budget budget = f.budget();
        ASSERT_TRUE(budget.known);
        EXPECT_EQ(budget.range.breaks, c.breaks);
        EXPECT_LE(budget.range.low, c.low);
        EXPECT_GE(budget.range.high, c.high);
        if (std::isfinite(c.low))
            EXPECT_NEAR(budget.range.low, c.low, 4e-16 * (1 + std::fabs(c.low)));
        else
            EXPECT_EQ(budget.range.low, c.low);
        if (std::isfinite(c.high))
            EXPECT_NEAR(budget.range.high, c.high, 4e-16 * (1 + std::fabs(c.high)));
        else
            EXPECT_EQ(budget.range.high, c.high);
    }
}

TEST(LedgerTest, TheVerdictComparesFirstOrderWithTheRange) {
    LedgerFixture near;
    near.keys({"0.1±0.5", "sq"});  // 0.01 ± 0.1, and the range is 0 to 0.36
    EXPECT_EQ(FormatBudget(near.budget()).verdict,
              "the range reaches 250% past + on the high side and stops 90% short of − on "
              "the low side");
    LedgerFixture both;
    both.keys({"0±2", "sin"});  // in degrees, nearly linear
    EXPECT_EQ(FormatBudget(both.budget()).verdict, "the range lies within ± to 1%");
    LedgerFixture wide;
    wide.panel.chooseRadians();
    wide.keys({"0±3", "sin"});  // 0 ± 3 against −1 … 1
    EXPECT_EQ(FormatBudget(wide.budget()).verdict,
              "the range stops 67% short of ± on both sides: first order overstates the "
              "uncertainty");
    LedgerFixture pole;
    pole.keys({"1±1", "1/x"});
    EXPECT_EQ(FormatBudget(pole.budget()).verdict,
              "the range is unbounded on the high side: first order does not hold");
}

TEST(LedgerTest, WholePercentsAddUpTo100) {
    EXPECT_EQ(WholePercents({1, 1, 1}), (std::vector<int>{34, 33, 33}));
    EXPECT_EQ(WholePercents({0.0473, 0.0177, 0.0056}), (std::vector<int>{67, 25, 8}));
    EXPECT_EQ(WholePercents({}), (std::vector<int>{}));
}

// Uncertainties at the ends of the doubles' range: the budget is written in full
// or refused, never hangs and never shows shares that do not add up.
TEST(LedgerTest, BudgetsAtTheEndsOfTheDoublesRange) {
    LedgerFixture subnormal;
    subnormal.keys({"1±1e-320"});
    BudgetText text = FormatBudget(subnormal.budget());
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_EQ(text.sum, "100e-322 = 100e-322");
    EXPECT_EQ(text.lines[0].percent, "100%");

    LedgerFixture tiny;
    tiny.keys({"1±3e-308", "2±1e-310", "*"});
    text = FormatBudget(tiny.budget());
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_EQ(text.lines[0].percent, "100%");
    EXPECT_EQ(text.lines[1].percent, "0%");
}

struct FarFactorCase {
    const char* name;
    std::initializer_list<std::string_view> keys;
    std::vector<double> shares;  // largest first
    double tolerance;            // relative
};

// A factor on the way lies past the doubles' range, or a σ was rounded below the
// normal doubles, while the result is finite: its shares are still found, and they
// add up to the σ it holds.
TEST(LedgerTest, FactorsPastTheDoublesRangeStillGiveTheShares) {
    // The two σ rounded among the subnormal doubles (2.1e-321 in steps of 4.9e-324)
    // hold 3 digits; the shares follow the σ held.
    constexpr double kSubnormalDigits = 3e-3;
    const FarFactorCase cases[] = {
        {"2/(1e200±1e199): X² overflows", {"2", "1e200±1e199", "/"}, {2e-201}, 1e-15},
        {"1/exp(400±1): X² overflows", {"1", "400±1", "exp", "/"}, {std::exp(-400.0)}, 1e-13},
        {"1/x of exp(400±1): the factor underflows",
         {"400±1", "exp", "1/x"},
         {std::exp(-400.0)},
         1e-13},
        {"1/exp(700±1), then times 1e300",
         {"1", "700±1", "exp", "/", "1e300", "*"},
         {std::exp(-700.0) * 1e300},
         1e-13},
        {"1/x of exp(700±1) twice: a factor of 1e-608, then one of 1e608",
         {"700±1", "exp", "1/x", "1/x"},
         {std::exp(700.0)},
         1e-13},
        {"1/x of 1e-200±1e-201: a factor of 1e400, then times 1e-300",
         {"1e-200±1e-201", "1/x", "1e-300", "*"},
         {1e-101},
         1e-15},
        {"(2±0.2)/(1e200±1e199)", {"2±0.2", "1e200±1e199", "/"}, {2e-201, 2e-201}, 1e-15},
        {"(1±0.1)/(1e-160±1e-161), then times 1e-160: X² underflows",
         {"1±0.1", "1e-160±1e-161", "/", "1e-160", "*"},
         {0.1, 0.1},
         1e-15},
        {"(1e-160±1e-161)·(2e-160±1e-162), then times 1e300: σ below the normal doubles",
         {"1e-160±1e-161", "2e-160±1e-162", "*", "1e300", "*"},
         {2e-21, 1e-22},
         kSubnormalDigits},
        {"(1e-160±1e-161)·(1e-160±1e-161), then times 1e300",
         {"1e-160±1e-161", "1e-160±1e-161", "*", "1e300", "*"},
         {1e-21, 1e-21},
         kSubnormalDigits},
        {"log10 of 1e-320±3.75e-13: the factor is past the largest double",
         {"1e-320±3.75e-13", "log"},
         {3.75e-13 / std::log(10.0) / 1e-320},
         1e-15},
    };
    for (const FarFactorCase& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerFixture f;
        f.keys(c.keys);
        ASSERT_TRUE(std::isfinite(f.sigmaX()));
        const Budget budget = f.budget();
        ASSERT_TRUE(budget.known) << budget.missing;
        ASSERT_EQ(budget.shares.size(), c.shares.size());
        for (std::size_t i = 0; i < c.shares.size(); ++i)
            EXPECT_NEAR(budget.shares[i].share, c.shares[i], c.tolerance * c.shares[i]);
        EXPECT_NEAR(sumOfShares(budget), f.sigmaX(), 1e-13 * f.sigmaX());
        EXPECT_FALSE(FormatBudget(budget).sum.empty());
    }
}

// Divide rounds the numerator of its σ to a double before it divides by X², and
// here the numerator lies among the subnormal doubles, 3% off: the shares keep the
// proportion of the first-order terms and add up to the σ held.
TEST(LedgerTest, AStepRoundedBelowTheNormalDoublesKeepsTheProportionOfTheShares) {
    LedgerFixture f;
    f.keys({"6.4e-114±6.4e-116", "4.389e-210±2.2e-210", "/"});
    const Budget budget = f.budget();
    ASSERT_TRUE(budget.known) << budget.missing;
    ASSERT_EQ(budget.shares.size(), 2u);
    // |Y|·σX / X² against σY / |X|
    const double proportion = 6.4e-114 * 2.2e-210 / (4.389e-210 * 6.4e-116);
    EXPECT_NEAR(budget.shares[0].share / budget.shares[1].share, proportion, 1e-13 * proportion);
    EXPECT_NEAR(sumOfShares(budget), f.sigmaX(), 1e-15 * f.sigmaX());
}

// A long chain is folded as it grows, and its shares and range stay whole.
TEST(LedgerTest, ALongChainKeepsItsBudget) {
    LedgerFixture f;
    f.keys({"1±0.001"});
    for (int i = 0; i < static_cast<int>(Ledger::kFoldAfter) + 1000; ++i) f.keys({"chs"});
    f.keys({"2±0.002", "+"});
    const Budget budget = f.budget();
    ASSERT_EQ(budget.shares.size(), 2u);
    EXPECT_DOUBLE_EQ(budget.shares[0].share, 0.002);
    EXPECT_DOUBLE_EQ(budget.shares[1].share, 0.001);
    EXPECT_NEAR(budget.range.low, 2.997, 1e-15);
    EXPECT_NEAR(budget.range.high, 3.003, 1e-15);
}

}  // namespace
}  // namespace korvan
