// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "engine/checked.h"
#include "engine/gauge.h"

namespace korvan {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A worked example: the rule it shows (traced on failure), the inputs X and its uncertainty, and
// the expected bar and percentage text.
struct GaugeCase {
    const char* why;
    double x;
    double sigmaX;
    int bar;
    const char* percent;
};

// The bar and the text are rounded separately. For example, X 100 with uncertainty 9.95 gives a
// bar of 10 but the text 9.9%. Ties go to the even neighbour: 12.5% becomes 12 and 37.5% becomes
// 38.
const GaugeCase kGaugeCases[] = {
    {"zero with zero uncertainty is undefined", 0, 0, 0, "ndef"},
    {"zero with an uncertainty blows up", 0, 0.5, 100, "BLOW"},
    {"negative zero behaves as zero", -0.0, 0, 0, "ndef"},
    {"negative zero with an uncertainty", -0.0, 1, 100, "BLOW"},
    {"a negative X gives the gauge of its magnitude", -4, 1, 25, "25%"},
    {"whole-number branch", 3, 1, 33, "33%"},
    {"12.5 ties to the even 12 in bar and text", 8, 1, 12, "12%"},
    {"37.5 ties to the even 38", 8, 3, 38, "38%"},
    {"tenths of exactly 2.5 go to the even 2", 16, 1, 6, "6.2%"},
    {"the fraction is rounded to a double before the tenths", 100, 0.25, 0, "0.2%"},
    {"p just above one half rounds the bar up", 200, 1, 1, "0.5%"},
    {"p just below 2.25", 100, 2.25, 2, "2.2%"},
    {"tenths below one", 100, 0.3, 0, "0.3%"},
    {"below a tenth of a percent", 100, 0.04, 0, "< 0.1%"},
    {"tenths carry into the whole percent", 100, 0.97, 1, "1%"},
    {"bar follows R while the text follows w and t", 100, 9.95, 10, "9.9%"},
    {"tenths carry into 10%", 100, 9.96, 10, "10%"},
    {"exactly 10% from the whole-number branch", 10, 1, 10, "10%"},
    {"the bar stops at 100", 1, 0.999, 100, "100%"},
    {"the largest percentage still shown", 1, 9.994, 100, "999%"},
    {"R of 1000 blows up", 1, 9.996, 100, "BLOW"},
    {"billions blow up", 1, 3e7, 100, "BLOW"},
    {"a ratio beyond the double range blows up without a fault", 1e-300, 1e10, 100, "BLOW"},
    {"an infinite X has ratio zero", kInfinity, 1, 0, "< 0.1%"},
    {"an infinite uncertainty blows up", 5, kInfinity, 100, "BLOW"},
};

TEST(GaugeTest, WorkedExamples) {
    // SCOPED_TRACE tags each failure with its case's rule, and the loop goes on through every
    // case.
    for (const GaugeCase& c : kGaugeCases) {
        SCOPED_TRACE(c.why);
        const Gauge gauge = Gauge_Show(c.x, c.sigmaX);
        EXPECT_EQ(gauge.bar, c.bar);
        EXPECT_EQ(gauge.percent, c.percent);
    }
}

// With both operands infinite, Gauge_Show must throw a CalcFault of kind InvalidOperation.
// Returning normally fails the test, and any other exception type escapes and fails it too.
TEST(GaugeTest, BothInfiniteIsAnInvalidOperation) {
    try {
        Gauge_Show(-kInfinity, kInfinity);
        FAIL() << "no fault";
    } catch (const CalcFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
    }
}

}  // namespace
}  // namespace korvan
