// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/budget_verdict.h"

#include "engine/directed_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <mpfr.h>

namespace korvan {

namespace {

// How far a bound of the range may lie from value ± σ and still be the same number.
// The range is the exact image of the inputs' decimals (and of π), rounded outward to
// doubles: up to an ulp off. The value is what the keys stored: each typed decimal, π
// and each key's result rounded to the nearest double, half an ulp each. Sixteen ulps
// of the largest magnitude in play covers those of a dozen keys. A wider tolerance
// would hide nothing first order could say: a smooth key departs from first order by
// about σ² times its curvature, so a departure within this tolerance that is still
// more than 1% of σ needs σ below 1600 ulps of the value and a pole or an edge within
// a few ulps of it, where the value's own rounding is all there is to see.
constexpr double kRoundingUlps = 16;

// A side matches value ± σ when the range's bound lies within this part of σ of it.
constexpr double kMatching = 0.01;

double roundingOf(const Budget& budget) {
    const double magnitude = std::max({std::fabs(budget.value) + budget.uncertainty,
                                       std::fabs(budget.range.low), std::fabs(budget.range.high)});
    return kRoundingUlps *
           std::max(std::ldexp(magnitude, -52), std::numeric_limits<double>::denorm_min());
}

// How far the range's bound lies beyond value ± σ, in parts of σ: > 0 past it, < 0
// short of it, 0 where the difference is only the value's rounding.
struct Side {
    double part = 0;
    bool onlyRounding = false;  // a difference there was, within the value's rounding
};

// a − b − c exactly (2,200 bits hold any sum of three doubles), so that a σ far below
// the value's ulp is not lost and every platform reads it alike; then in parts of σ
// (±1 where σ is 0).
Side sideOf(double a, double b, double c, double sigma, double rounding) {
    mpfr_t beyond;
    mpfr_init2(beyond, 2200);
    mpfr_set_d(beyond, a, MPFR_RNDN);
    mpfr_sub_d(beyond, beyond, b, MPFR_RNDN);
    mpfr_sub_d(beyond, beyond, c, MPFR_RNDN);
    const double nearest = mpfr_get_d(beyond, MPFR_RNDN);
    Side side;
    if (std::fabs(nearest) <= rounding) {
        side.onlyRounding = nearest != 0;
    } else if (sigma == 0) {
        side.part = nearest > 0 ? 1 : -1;
    } else {
        mpfr_div_d(beyond, beyond, sigma, MPFR_RNDN);
        side.part = mpfr_get_d(beyond, MPFR_RNDN);
    }
    mpfr_clear(beyond);
    return side;
}

std::string wholePercentText(double fraction) {
    const double percent = std::ceil(fraction * 100 - 1e-9);
    if (percent < 1e15) return std::to_string(static_cast<long long>(percent)) + "%";
    return ScientificText(percent, 0, Rounding::Up) + "%";  // a range far wider than ±
}

// "reaches 9% past + on the high side", "stops 50% short of − on the low side".
std::string sideText(double fraction, const std::string& where) {
    const std::string percent = wholePercentText(std::fabs(fraction));
    return fraction > 0 ? "reaches " + percent + " past " + where
                        : "stops " + percent + " short of " + where;
}

}  // namespace

std::string BudgetVerdict(const Budget& budget) {
    const Range& range = budget.range;
    if (!range.breaks.empty()) return "first order cannot be checked: there is no range";
    const bool unboundedLow = std::isinf(range.low);
    const bool unboundedHigh = std::isinf(range.high);
    if (unboundedLow || unboundedHigh) {
        const char* side = unboundedLow && unboundedHigh ? "on both sides"
                           : unboundedLow                ? "on the low side"
                                                         : "on the high side";
        return std::string("the range is unbounded ") + side + ": first order does not hold";
    }
    const double sigma = budget.uncertainty;
    if (!std::isfinite(sigma))  // a bounded range against an infinite or undefined ±
        return "the range is bounded and the ± is not: first order does not hold";
    const double rounding = roundingOf(budget);
    const Side high = sideOf(range.high, budget.value, sigma, sigma, rounding);
    const Side low = sideOf(budget.value, sigma, range.low, sigma, rounding);
    if (sigma == 0) {
        if (high.part == 0 && low.part == 0) return "the range is the value itself";
        return "the range reaches past a ± of 0: first order does not hold";
    }
    const double highPart = high.part;
    const double lowPart = low.part;
    const bool highMatches = std::fabs(highPart) <= kMatching;
    const bool lowMatches = std::fabs(lowPart) <= kMatching;
    if (highMatches && lowMatches) {
        // A ± finer than the value's rounding can be checked only to that rounding.
        const bool toRounding =
            (high.onlyRounding || low.onlyRounding) && rounding > kMatching * sigma;
        return toRounding ? "the range lies within ± to the rounding of the value"
                          : "the range lies within ± to 1%";
    }
    std::string verdict = "the range ";
    const std::string highText = sideText(highPart, "+ on the high side");
    const std::string lowText = sideText(lowPart, "− on the low side");
    if (!highMatches && !lowMatches && sideText(highPart, "") == sideText(lowPart, "")) {
        verdict += sideText(highPart, "± on both sides");
    } else {
        if (!highMatches) verdict += highText;
        if (!highMatches && !lowMatches) verdict += " and ";
        if (!lowMatches) verdict += lowText;
    }
    if (highPart < -kMatching && lowPart < -kMatching)
        verdict += ": first order overstates the uncertainty";
    return verdict;
}

}  // namespace korvan
