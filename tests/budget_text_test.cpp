// SPDX-License-Identifier: GPL-3.0-or-later
// A budget as it is written: the verdict that compares first order's ± with the true
// range on both sides, and shares written so that each is near its value, equal ones
// alike and their sum adds up.

#include "engine/budget_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/operation_table.h"
#include "engine/panel.h"
#include "engine/written_shares.h"
#include "support/recording_panel_front_end.h"

namespace korvan {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The budget of X after number words ("0.1±1e-18", "pi") and key words ("tanh").
Budget budgetAfter(std::initializer_list<std::string_view> words, bool radians = false) {
    testing::RecordingPanelFrontEnd frontEnd;
    Panel panel{frontEnd};
    panel.start();
    if (radians) panel.chooseRadians();
    for (const std::string_view word : words) {
        if (const OperationEntry* key = FindOperation(word)) {
            panel.press(key->run);
            continue;
        }
        const std::size_t sign = word.find("±");
        panel.setValueText(word.substr(0, sign));
        panel.setUncertaintyText(sign == std::string_view::npos ? "" : word.substr(sign + 2));
        panel.enter();
    }
    return panel.budget();
}

struct VerdictCase {
    const char* why;
    std::initializer_list<std::string_view> words;
    bool radians;
    const char* verdict;
};

TEST(BudgetTextTest, TheVerdictComparesBothSidesOfTheRangeWithTheUncertainty) {
    const VerdictCase cases[] = {
        // Without uncertainty the range is the exact decimal between its doubles.
        {"a double", {"0.5"}, false, "the range is the value itself"},
        {"a decimal that is no double", {"0.1"}, false, "the range is the value itself"},
        {"a third", {"1", "3", "/"}, false, "the range is the value itself"},
        {"pi", {"pi"}, false, "the range is the value itself"},
        {"a product of roundings",
         {"2", "pi", "*", "0.1", "*"},
         false,
         "the range is the value itself"},
        {"a ± far below the value's ulp",
         {"0.1±1e-18"},
         false,
         "the range lies within ± to the rounding of the value"},
        {"a ± of 0 where first order vanishes: x² at 0",
         {"0±1", "sq"},
         false,
         "the range reaches past a ± of 0: first order does not hold"},
        // Much narrower than the ±: the function levels off.
        {"tanh levels off at ±1",
         {"0±3", "tanh"},
         false,
         "the range stops 67% short of ± on both sides: first order overstates the "
         "uncertainty"},
        {"atan levels off at ±90 degrees",
         {"0±1", "atan"},
         false,
         "the range stops 22% short of ± on both sides: first order overstates the "
         "uncertainty"},
        {"sin in radians levels off at ±1",
         {"0±3", "sin"},
         true,
         "the range stops 67% short of ± on both sides: first order overstates the "
         "uncertainty"},
        // A range shifted against the ±: past on one side, short of it on the other.
        {"near the top of a sine",
         {"80±10", "sin"},
         false,
         "the range stops 50% short of + on the high side and reaches 49% past − on the "
         "low side"},
        {"a square",
         {"1.5±0.25", "sq"},
         false,
         "the range reaches 9% past + on the high side and stops 9% short of − on the low "
         "side"},
        {"a square near 0",
         {"0.1±0.5", "sq"},
         false,
         "the range reaches 250% past + on the high side and stops 90% short of − on the "
         "low side"},
        {"nearly linear", {"0±2", "sin"}, false, "the range lies within ± to 1%"},
        {"the cylinder's density",
         {"25.31±0.02", "pi", "1.502±0.005", "2", "/", "sq", "*", "2.010±0.005", "*", "/"},
         false,
         "the range lies within ± to 1%"},
        {"a pole",
         {"1±1", "1/x"},
         false,
         "the range is unbounded on the high side: first order does not hold"},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.why);
        const Budget budget = budgetAfter(c.words, c.radians);
        ASSERT_TRUE(budget.known) << budget.missing;
        EXPECT_EQ(FormatBudget(budget).verdict, c.verdict);
    }
}

// Budgets no key sequence is known to make: the verdict still says something true.
TEST(BudgetTextTest, TheVerdictOfUnusualBudgets) {
    const struct {
        const char* why;
        double value, uncertainty, low, high;
        const char* verdict;
    } cases[] = {
        {"an infinite ± against a bounded range", 1, kInfinity, 0, 2,
         "the range is bounded and the ± is not: first order does not hold"},
        {"an undefined ±", 1, std::nan(""), 0, 2,
         "the range is bounded and the ± is not: first order does not hold"},
        {"short on one side only", 0, 1, -1, 0.5,
         "the range stops 50% short of + on the high side"},
        {"past on both sides alike", 0, 1, -1.5, 1.5, "the range reaches 50% past ± on both sides"},
        {"a ± of 0 far from its range", 1, 0, 1, 1.5,
         "the range reaches past a ± of 0: first order does not hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Budget budget;
        budget.known = true;
        budget.value = c.value;
        budget.uncertainty = c.uncertainty;
        budget.range = {c.low, c.high, ""};
        EXPECT_EQ(FormatBudget(budget).verdict, c.verdict);
    }
}

struct SharesCase {
    const char* why;
    std::vector<double> shares;
    double whole;
    std::vector<std::string> written;
    const char* sum;
};

TEST(BudgetTextTest, EachWrittenShareIsNearItsValueAndEqualSharesAreWrittenAlike) {
    const SharesCase cases[] = {
        {"three significant digits of the whole",
         {0.04731473459976948, 0.0177, 0.0056},
         0.0706087297676605,
         {"0.0473", "0.0177", "0.0056"},
         "0.0706 = 0.0473 + 0.0177 + 0.0056"},
        // 877±530 × (the mean of 25.691, 25.900 and 26.119 × 744): the mean's share
        // is under 1% of the whole, and needs a finer grid for two digits of its own.
        {"a small share keeps two digits of its own",
         {10214202.399999999, 80624.15664568906},
         10294826.556645688,
         {"10214000", "81000"},
         "10295000 = 10214000 + 81000"},
        {"three equal thirds",
         {1.0 / 3, 1.0 / 3, 1.0 / 3},
         1,
         {"0.333", "0.333", "0.333"},
         "0.999 = 0.333 + 0.333 + 0.333 (equal shares written equally: the ± is 1.00)"},
        {"two equal halves add up", {0.2, 0.2}, 0.4, {"0.200", "0.200"}, "0.400 = 0.200 + 0.200"},
        {"equal shares beside a larger one",
         {0.5, 0.25, 0.25},
         1,
         {"0.50", "0.25", "0.25"},
         "1.00 = 0.50 + 0.25 + 0.25"},
        {"a share too small for six digits of the whole",
         {1, 1e-9},
         1.000000001,
         {"1.00", "100e-11"},
         "1.00 = 1.00 (+ 1 smaller share)"},
        {"the whole rounds up to a new digit", {0.09996}, 0.09996, {"0.100"}, "0.100 = 0.100"},
    };
    for (const SharesCase& c : cases) {
        SCOPED_TRACE(c.why);
        const WrittenShares written = WriteShares(c.shares, c.whole);
        EXPECT_EQ(written.shares, c.written);
        EXPECT_EQ(written.sum, c.sum);
    }
}

// Every written share within one unit of its own second significant digit, equal
// shares alike, and the written terms adding up to the written whole, over shares
// of every size and many ties.
TEST(BudgetTextTest, WrittenSharesKeepTheirRulesOverManyCases) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> exponent(-6, 2);
    std::uniform_int_distribution<int> count(1, 6);
    for (int round = 0; round < 2000; ++round) {
        std::vector<double> shares;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            if (i > 0 && random() % 3 == 0)
                shares.push_back(shares.back());  // a tie
            else
                shares.push_back(std::pow(10.0, exponent(random)));
        }
        std::sort(shares.rbegin(), shares.rend());
        double whole = 0;
        for (const double share : shares) whole += share;
        const WrittenShares written = WriteShares(shares, whole);
        SCOPED_TRACE(written.sum);
        ASSERT_EQ(written.shares.size(), shares.size());
        for (std::size_t i = 0; i < shares.size(); ++i) {
            const double value = std::stod(written.shares[i]);
            const double unitOfSecondDigit =
                std::pow(10.0, std::floor(std::log10(shares[i])) - 1) * (1 + 1e-9);
            EXPECT_LE(std::fabs(value - shares[i]), unitOfSecondDigit) << written.shares[i];
            if (i > 0 && shares[i] == shares[i - 1]) {
                EXPECT_EQ(written.shares[i], written.shares[i - 1]);
            }
        }
        // The sum line's terms add up to its whole, to the grid's own digits.
        const std::string& sum = written.sum;
        const std::size_t equals = sum.find(" = ");
        ASSERT_NE(equals, std::string::npos);
        const double wholeWritten = std::stod(sum.substr(0, equals));
        double terms = 0;
        std::size_t at = equals + 3;
        while (at < sum.size() && sum[at] != '(') {
            std::size_t used = 0;
            terms += std::stod(sum.substr(at), &used);
            at += used;
            if (sum.compare(at, 3, " + ") == 0)
                at += 3;
            else
                break;
        }
        EXPECT_NEAR(terms, wholeWritten, 1e-9 * wholeWritten);
        EXPECT_NEAR(wholeWritten, whole, 0.005 * whole * (1 + 1e-9));
    }
}

}  // namespace
}  // namespace korvan
