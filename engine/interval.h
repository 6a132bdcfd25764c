// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Enclosures of a result's true range over the inputs' box: a low and a high bound in
// MPFR at 128 bits, each rounded outward at every step (low toward −∞, high toward
// +∞), so that the true range always lies inside. An infinite bound means the range
// is unbounded on that side (a pole, or an input that was itself infinite). When an
// operand's range leaves a key's domain (√ of a range reaching below 0), there is no
// range at all: the interval is the whole line and `breaks` says where it broke,
// and every key after it passes that on.

#include <mpfr.h>

#include <string_view>

namespace korvan {

// One bound: 128 bits, its significand inside the object, so no step allocates.
class Bound {
public:
    static constexpr mpfr_prec_t kPrecision = 128;

    Bound() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_); }
    Bound(const Bound& other) : Bound() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    Bound& operator=(const Bound& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    static constexpr int kLimbs =
        (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;  // 2 on 64-bit, 4 on wasm32
    mpfr_t value_;
    mp_limb_t limbs_[kLimbs];
};

struct Interval {
    Bound low;
    Bound high;
    std::string_view breaks;  // empty while the range is an enclosure

    bool broken() const { return !breaks.empty(); }
};

// [v, v] for a value that is exactly a double.
Interval PointInterval(double value);
// [value − uncertainty, value + uncertainty] for a pair known as doubles.
Interval PairInterval(double value, double uncertainty);
// An entered pair's box: the texts as typed, read exactly in decimal ("0.9" ± "0.1"
// ends at 1 itself, not at a double just past it), and the value as held.
Interval EnteredInterval(std::string_view valueText, std::string_view uncertaintyText, double value,
                         double uncertainty);
// An enclosure of π.
Interval PiInterval();
// The whole line: unbounded on both sides.
Interval WholeLine();
// The whole line with the reason it has no range.
Interval BrokenInterval(std::string_view breaks);
// interval with a NaN bound (from ∞ − ∞ or ∞ / ∞ of unbounded operands), which
// says nothing, made unbounded on that side.
Interval Settled(Interval interval);

// The bounds as doubles, rounded outward: low toward −∞, high toward +∞.
double LowAsDouble(const Interval& interval);
double HighAsDouble(const Interval& interval);

}  // namespace korvan
