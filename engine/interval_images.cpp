// SPDX-License-Identifier: GPL-3.0-or-later
// Each key's exact image of its operands' ranges: the function over its monotone
// pieces, with the extremes that lie inside (a sine's peak, x² and cosh through 0),
// every bound rounded outward by MPFR. A range that reaches a pole is unbounded on
// that side; one that leaves the key's domain has no range and says where it broke.

#include <mpfr.h>

#include <algorithm>
#include <initializer_list>

#include "engine/ledger_rules.h"

namespace korvan::ledger_rules {

namespace {

using UnaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

constexpr mpfr_prec_t kReductionPrecision = 256;

mpfr_srcptr lo(const Interval& i) { return i.low.get(); }
mpfr_srcptr hi(const Interval& i) { return i.high.get(); }

Interval increasing(const Interval& x, UnaryFunction f) {
    Interval image;
    f(image.low.get(), lo(x), MPFR_RNDD);
    f(image.high.get(), hi(x), MPFR_RNDU);
    return Settled(image);
}

Interval decreasing(const Interval& x, UnaryFunction f) {
    Interval image;
    f(image.low.get(), hi(x), MPFR_RNDD);
    f(image.high.get(), lo(x), MPFR_RNDU);
    return Settled(image);
}

// The smallest and largest of f over a few candidate points (the ends of monotone
// pieces), each rounded outward.
template <typename Evaluate>
Interval hull(std::initializer_list<mpfr_srcptr> points, Evaluate f) {
    Interval image;
    mpfr_set_inf(image.low.get(), 1);
    mpfr_set_inf(image.high.get(), -1);
    Bound value;
    for (mpfr_srcptr point : points) {
        f(value.get(), point, MPFR_RNDD);
        if (mpfr_nan_p(value.get()) || mpfr_less_p(value.get(), image.low.get()))
            mpfr_set(image.low.get(), value.get(), MPFR_RNDD);
        f(value.get(), point, MPFR_RNDU);
        if (mpfr_nan_p(value.get()) || mpfr_greater_p(value.get(), image.high.get()))
            mpfr_set(image.high.get(), value.get(), MPFR_RNDU);
    }
    return Settled(image);
}

bool containsZero(const Interval& x) { return mpfr_sgn(lo(x)) <= 0 && mpfr_sgn(hi(x)) >= 0; }

// Whether x holds offset + k·period for a whole k, offset and period in degrees. In
// doubt (x within rounding of such a point) it says yes, which can only widen the
// range by the rounding.
bool holdsPoint(const Interval& x, long offset, long period, bool radians) {
    mpfr_t scale, from, to;
    mpfr_inits2(kReductionPrecision, scale, from, to, static_cast<mpfr_ptr>(nullptr));
    // t = x / period − offset / period, in turns of the period.
    if (radians) {
        mpfr_const_pi(scale, MPFR_RNDN);
        mpfr_mul_si(scale, scale, period, MPFR_RNDN);
        mpfr_div_ui(scale, scale, 180, MPFR_RNDN);
    } else {
        mpfr_set_si(scale, period, MPFR_RNDN);
    }
    mpfr_div(from, lo(x), scale, MPFR_RNDD);
    mpfr_div(to, hi(x), scale, MPFR_RNDU);
    const double shift = static_cast<double>(offset) / static_cast<double>(period);
    mpfr_sub_d(from, from, shift, MPFR_RNDD);
    mpfr_sub_d(to, to, shift, MPFR_RNDU);
    mpfr_ceil(from, from);
    const bool holds = mpfr_nan_p(from) || mpfr_nan_p(to) || mpfr_lessequal_p(from, to);
    mpfr_clears(scale, from, to, static_cast<mpfr_ptr>(nullptr));
    return holds;
}

// The key's circular functions in its angle unit.
int sine(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t d, bool radians) {
    return radians ? mpfr_sin(r, x, d) : mpfr_sinu(r, x, 360, d);
}
int cosine(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t d, bool radians) {
    return radians ? mpfr_cos(r, x, d) : mpfr_cosu(r, x, 360, d);
}
int tangent(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t d, bool radians) {
    return radians ? mpfr_tan(r, x, d) : mpfr_tanu(r, x, 360, d);
}

// sin or cos over x: ±1 where a peak or trough lies inside, else the ends.
Interval periodic(const Interval& x, bool radians, long peakAt, long troughAt,
                  int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t, bool)) {
    Interval image = hull({lo(x), hi(x)}, [radians, f](mpfr_ptr r, mpfr_srcptr p, mpfr_rnd_t d) {
        return f(r, p, d, radians);
    });
    if (holdsPoint(x, peakAt, 360, radians)) mpfr_set_si(image.high.get(), 1, MPFR_RNDU);
    if (holdsPoint(x, troughAt, 360, radians)) mpfr_set_si(image.low.get(), -1, MPFR_RNDD);
    return image;
}

using BinaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The smallest and largest of f at the four corners of the box y × x, for a
// function monotone in each operand there.
Interval corners(const Interval& y, const Interval& x, BinaryFunction f) {
    Interval image;
    mpfr_set_inf(image.low.get(), 1);
    mpfr_set_inf(image.high.get(), -1);
    Bound value;
    for (mpfr_srcptr a : {lo(y), hi(y)}) {
        for (mpfr_srcptr b : {lo(x), hi(x)}) {
            f(value.get(), a, b, MPFR_RNDD);
            if (mpfr_nan_p(value.get()) || mpfr_less_p(value.get(), image.low.get()))
                mpfr_set(image.low.get(), value.get(), MPFR_RNDD);
            f(value.get(), a, b, MPFR_RNDU);
            if (mpfr_nan_p(value.get()) || mpfr_greater_p(value.get(), image.high.get()))
                mpfr_set(image.high.get(), value.get(), MPFR_RNDU);
        }
    }
    return Settled(image);
}

// A product with a zero factor is 0, also where the other bound is unbounded: the
// values it stands for are all finite.
int product(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t d) {
    if (mpfr_zero_p(a) || mpfr_zero_p(b)) return mpfr_set_zero(r, 1), 0;
    return mpfr_mul(r, a, b, d);
}

// y / x, with the pole at x = 0: across it the quotient is unbounded on both sides,
// at an end of x on the side the signs give.
Interval quotient(const Interval& y, const Interval& x) {
    const int xLow = mpfr_sgn(lo(x));
    const int xHigh = mpfr_sgn(hi(x));
    if (xLow > 0 || xHigh < 0) return corners(y, x, mpfr_div);
    if (mpfr_zero_p(lo(y)) && mpfr_zero_p(hi(y))) {
        if (xLow == 0 && xHigh == 0) return WholeLine();
        return PointInterval(0);
    }
    if (xLow < 0 && xHigh > 0) return WholeLine();
    if (xLow == 0 && xHigh == 0) return WholeLine();
    Interval image = WholeLine();
    // x runs over (0, hi] or [lo, 0): only its nonzero end bounds the quotient.
    mpfr_srcptr end = xLow == 0 ? hi(x) : lo(x);
    const bool positiveX = xLow == 0;
    if (mpfr_sgn(lo(y)) >= 0) {  // y ≥ 0
        if (positiveX)
            mpfr_div(image.low.get(), lo(y), end, MPFR_RNDD);
        else
            mpfr_div(image.high.get(), lo(y), end, MPFR_RNDU);
    } else if (mpfr_sgn(hi(y)) <= 0) {  // y ≤ 0
        if (positiveX)
            mpfr_div(image.high.get(), hi(y), end, MPFR_RNDU);
        else
            mpfr_div(image.low.get(), hi(y), end, MPFR_RNDD);
    }
    return Settled(image);
}

// y^n for a whole n > 0 (the x² and x³ keys, which take any sign): monotone where y
// keeps its sign; through 0 an even power has its least value 0.
Interval positivePower(const Interval& y, unsigned long n) {
    const auto power = [n](mpfr_ptr r, mpfr_srcptr p, mpfr_rnd_t d) {
        return mpfr_pow_ui(r, p, n, d);
    };
    Interval image = hull({lo(y), hi(y)}, power);
    if (n % 2 == 0 && containsZero(y)) mpfr_set_zero(image.low.get(), 1);
    return image;
}

Interval passBroken(const Interval& y, const Interval& x) {
    return BrokenInterval(y.broken() ? y.breaks : x.breaks);
}

bool below(const Interval& x, long bound) { return mpfr_cmp_si(lo(x), bound) < 0; }
bool above(const Interval& x, long bound) { return mpfr_cmp_si(hi(x), bound) > 0; }

}  // namespace

// Every image first passes on a range that already broke.
#define KORVAN_PASS_BROKEN(y, x) \
    if ((y).broken() || (x).broken()) return passBroken(y, x)

Interval PlusImage(const Interval& y, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(y, x);
    Interval image;
    mpfr_add(image.low.get(), lo(y), lo(x), MPFR_RNDD);
    mpfr_add(image.high.get(), hi(y), hi(x), MPFR_RNDU);
    return Settled(image);
}

Interval MinusImage(const Interval& y, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(y, x);
    Interval image;
    mpfr_sub(image.low.get(), lo(y), hi(x), MPFR_RNDD);
    mpfr_sub(image.high.get(), hi(y), lo(x), MPFR_RNDU);
    return Settled(image);
}

Interval TimesImage(const Interval& y, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(y, x);
    return corners(y, x, product);
}

Interval DivideImage(const Interval& y, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(y, x);
    return quotient(y, x);
}

// The key refuses a base below 0 whatever the exponent (−0 and 0 it takes), so a
// range of bases that reaches below 0 has no range. Over bases of 0 or more y^x is
// monotone in each operand, and the corners bound it (0 to a negative power is the
// pole, +∞).
Interval PowerImage(const Interval& y, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(y, x);
    if (mpfr_sgn(lo(y)) < 0) return BrokenInterval("yˣ of a range of bases that reaches below 0");
    return corners(y, x, mpfr_pow);
}

Interval InverseImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return quotient(PointInterval(1), x);
}

Interval SignImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return decreasing(x, mpfr_neg);
}

Interval SquareImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return positivePower(x, 2);
}

Interval RootImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    if (mpfr_sgn(lo(x)) < 0) return BrokenInterval("√ of a range that reaches below 0");
    return increasing(x, mpfr_sqrt);
}

Interval CubeImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return positivePower(x, 3);
}

// The key takes the cube root as e^(ln X / 3), which has no value below 0.
Interval CubeRootImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    if (mpfr_sgn(lo(x)) < 0) return BrokenInterval("∛ of a range that reaches below 0");
    return increasing(x, mpfr_cbrt);
}

Interval PiImage(const Interval&, const Interval&, bool) { return PiInterval(); }

Interval ExpImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return increasing(x, mpfr_exp);
}

// ln reaching 0 is its pole; below 0 there is no logarithm.
Interval LnImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    if (mpfr_sgn(lo(x)) < 0) return BrokenInterval("Ln of a range that reaches below 0");
    return increasing(x, mpfr_log);
}

Interval TenxImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return increasing(x, mpfr_exp10);
}

Interval Log10Image(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    if (mpfr_sgn(lo(x)) < 0) return BrokenInterval("Log₁₀ of a range that reaches below 0");
    return increasing(x, mpfr_log10);
}

// Peaks and troughs in degrees: sin at 90 and 270, cos at 0 and 180, each 360 apart.
Interval SinImage(const Interval&, const Interval& x, bool radians) {
    KORVAN_PASS_BROKEN(x, x);
    return periodic(x, radians, 90, 270, sine);
}

Interval CosImage(const Interval&, const Interval& x, bool radians) {
    KORVAN_PASS_BROKEN(x, x);
    return periodic(x, radians, 0, 180, cosine);
}

// tan rises between its poles at 90° + k·180°; a range that holds one is unbounded.
Interval TanImage(const Interval&, const Interval& x, bool radians) {
    KORVAN_PASS_BROKEN(x, x);
    if (holdsPoint(x, 90, 180, radians)) return WholeLine();
    Interval image;
    tangent(image.low.get(), lo(x), MPFR_RNDD, radians);
    tangent(image.high.get(), hi(x), MPFR_RNDU, radians);
    return Settled(image);
}

Interval ASinImage(const Interval&, const Interval& x, bool radians) {
    KORVAN_PASS_BROKEN(x, x);
    if (below(x, -1) || above(x, 1)) return BrokenInterval("asin of a range that reaches past ±1");
    if (radians) return increasing(x, mpfr_asin);
    return increasing(
        x, [](mpfr_ptr r, mpfr_srcptr p, mpfr_rnd_t d) { return mpfr_asinu(r, p, 360, d); });
}

Interval ACosImage(const Interval&, const Interval& x, bool radians) {
    KORVAN_PASS_BROKEN(x, x);
    if (below(x, -1) || above(x, 1)) return BrokenInterval("acos of a range that reaches past ±1");
    if (radians) return decreasing(x, mpfr_acos);
    return decreasing(
        x, [](mpfr_ptr r, mpfr_srcptr p, mpfr_rnd_t d) { return mpfr_acosu(r, p, 360, d); });
}

Interval ATanImage(const Interval&, const Interval& x, bool radians) {
    KORVAN_PASS_BROKEN(x, x);
    if (radians) return increasing(x, mpfr_atan);
    return increasing(
        x, [](mpfr_ptr r, mpfr_srcptr p, mpfr_rnd_t d) { return mpfr_atanu(r, p, 360, d); });
}

Interval SinhImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return increasing(x, mpfr_sinh);
}

Interval CoshImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    Interval image = hull({lo(x), hi(x)}, mpfr_cosh);
    if (containsZero(x)) mpfr_set_si(image.low.get(), 1, MPFR_RNDD);
    return image;
}

Interval TanhImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return increasing(x, mpfr_tanh);
}

Interval ASinhImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    return increasing(x, mpfr_asinh);
}

Interval ACoshImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    if (below(x, 1)) return BrokenInterval("acosh of a range that reaches below 1");
    return increasing(x, mpfr_acosh);
}

// ±1 are atanh's poles; beyond them it has no value.
Interval ATanhImage(const Interval&, const Interval& x, bool) {
    KORVAN_PASS_BROKEN(x, x);
    if (below(x, -1) || above(x, 1)) return BrokenInterval("atanh of a range that reaches past ±1");
    return increasing(x, mpfr_atanh);
}

#undef KORVAN_PASS_BROKEN

}  // namespace korvan::ledger_rules
