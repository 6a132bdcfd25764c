// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/interval.h"

#include <cmath>
#include <limits>
#include <string>

namespace korvan {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The whole of text read as a decimal number in the given direction; false when
// MPFR does not read all of it.
bool readDecimal(mpfr_ptr out, std::string_view text, mpfr_rnd_t direction) {
    const std::string copy(text);
    char* end = nullptr;
    mpfr_strtofr(out, copy.c_str(), &end, 10, direction);
    return !copy.empty() && end == copy.c_str() + copy.size() && !mpfr_nan_p(out);
}

// A NaN bound (∞ − ∞ of two unbounded inputs) says nothing, so it becomes unbounded.
void widenNaN(Interval& interval) {
    if (mpfr_nan_p(interval.low.get())) mpfr_set_inf(interval.low.get(), -1);
    if (mpfr_nan_p(interval.high.get())) mpfr_set_inf(interval.high.get(), 1);
}

}  // namespace

Interval PointInterval(double value) {
    Interval interval;
    mpfr_set_d(interval.low.get(), value, MPFR_RNDD);
    mpfr_set_d(interval.high.get(), value, MPFR_RNDU);
    widenNaN(interval);
    return interval;
}

Interval PairInterval(double value, double uncertainty) {
    Interval interval;
    const double magnitude = std::fabs(uncertainty);
    mpfr_set_d(interval.low.get(), value, MPFR_RNDD);
    mpfr_sub_d(interval.low.get(), interval.low.get(), magnitude, MPFR_RNDD);
    mpfr_set_d(interval.high.get(), value, MPFR_RNDU);
    mpfr_add_d(interval.high.get(), interval.high.get(), magnitude, MPFR_RNDU);
    widenNaN(interval);
    return interval;
}

// The pair as the calculator holds it (the doubles the texts rounded to) and as it
// was typed (the decimals themselves) both lie inside.
Interval EnteredInterval(std::string_view valueText, std::string_view uncertaintyText,
                         double value, double uncertainty) {
    Interval interval = PairInterval(value, uncertainty);
    Bound typedValue;
    Bound typedUncertainty;
    const std::string_view valueOrZero = valueText.empty() ? "0" : valueText;
    // Only the magnitude of the uncertainty counts, as entry takes it.
    std::string_view uncertaintyOrZero = uncertaintyText.empty() ? "0" : uncertaintyText;
    if (uncertaintyOrZero.front() == '-') uncertaintyOrZero.remove_prefix(1);
    for (const bool upward : {false, true}) {
        const mpfr_rnd_t valueDirection = upward ? MPFR_RNDU : MPFR_RNDD;
        if (!readDecimal(typedValue.get(), valueOrZero, valueDirection)) return interval;
        // The uncertainty rounded up widens the interval on either side.
        if (!readDecimal(typedUncertainty.get(), uncertaintyOrZero, MPFR_RNDU)) return interval;
        Bound bound;
        if (upward) {
            mpfr_add(bound.get(), typedValue.get(), typedUncertainty.get(), MPFR_RNDU);
            if (mpfr_greater_p(bound.get(), interval.high.get())) interval.high = bound;
        } else {
            mpfr_sub(bound.get(), typedValue.get(), typedUncertainty.get(), MPFR_RNDD);
            if (mpfr_less_p(bound.get(), interval.low.get())) interval.low = bound;
        }
    }
    return interval;
}

Interval PiInterval() {
    Interval interval;
    mpfr_const_pi(interval.low.get(), MPFR_RNDD);
    mpfr_const_pi(interval.high.get(), MPFR_RNDU);
    return interval;
}

Interval BrokenInterval(std::string_view breaks) {
    Interval interval;
    mpfr_set_inf(interval.low.get(), -1);
    mpfr_set_inf(interval.high.get(), 1);
    interval.breaks = breaks;
    return interval;
}

double LowAsDouble(const Interval& interval) {
    if (interval.broken()) return -kInfinity;
    return mpfr_get_d(interval.low.get(), MPFR_RNDD);
}

double HighAsDouble(const Interval& interval) {
    if (interval.broken()) return kInfinity;
    return mpfr_get_d(interval.high.get(), MPFR_RNDU);
}

}  // namespace korvan
