// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger_reference.h"

#include <vector>

namespace korvan::testing {

namespace {

// x in radians, at the precision of out and some guard bits.
void toRadians(mpfr_ptr out, mpfr_srcptr x, bool radians) {
    if (radians) {
        mpfr_set(out, x, MPFR_RNDN);
        return;
    }
    // In degrees the result is x·π/180, with π held at the output's precision plus 64 guard bits
    // so that π's own rounding stays below the result's. For example, 90 becomes π/2.
    mpfr_t pi;
    mpfr_init2(pi, mpfr_get_prec(out) + 64);
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_mul(out, x, pi, MPFR_RNDN);
    mpfr_div_ui(out, out, 180, MPFR_RNDN);
    mpfr_clear(pi);
}

// This converts the result in place from radians to degrees when degrees are chosen, as r·180/π.
// For example, asin(1) = π/2 comes back as 90. In radians it returns at once and leaves r as MPFR
// gave it.
void fromRadians(mpfr_ptr r, bool radians) {
    if (radians) return;
    mpfr_t pi;
    mpfr_init2(pi, mpfr_get_prec(r) + 64);
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_mul_ui(r, r, 180, MPFR_RNDN);
    mpfr_div(r, r, pi, MPFR_RNDN);
    mpfr_clear(pi);
}

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Adapts a one-operand MPFR function to the ReferenceFunction signature. Y and the angle unit are
// ignored, so the key reads x alone.
template <MpfrUnary f>
void ofX(mpfr_ptr r, mpfr_srcptr, mpfr_srcptr x, bool) {
    f(r, x, MPFR_RNDN);
}

template <MpfrUnary f>
void circular(mpfr_ptr r, mpfr_srcptr, mpfr_srcptr x, bool radians) {
    // The angle is held 64 bits above r's precision, so the degree conversion adds no rounding
    // that sin, cos or tan would then magnify.
    mpfr_t angle;
    mpfr_init2(angle, mpfr_get_prec(r) + 64);
    toRadians(angle, x, radians);
    f(r, angle, MPFR_RNDN);
    mpfr_clear(angle);
}

// MPFR's inverse circular functions return radians. The conversion runs afterwards, on the result
// rather than the argument.
template <MpfrUnary f>
void inverseCircular(mpfr_ptr r, mpfr_srcptr, mpfr_srcptr x, bool radians) {
    f(r, x, MPFR_RNDN);
    fromRadians(r, radians);
}

void plus(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, bool) { mpfr_add(r, y, x, MPFR_RNDN); }
void minus(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, bool) { mpfr_sub(r, y, x, MPFR_RNDN); }
void times(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, bool) { mpfr_mul(r, y, x, MPFR_RNDN); }
void divide(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, bool) { mpfr_div(r, y, x, MPFR_RNDN); }
void power(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, bool) { mpfr_pow(r, y, x, MPFR_RNDN); }
// This is 1/x, with the pole at 0 recorded in the table as a single point.
void inverse(mpfr_ptr r, mpfr_srcptr, mpfr_srcptr x, bool) { mpfr_ui_div(r, 1, x, MPFR_RNDN); }
void cube(mpfr_ptr r, mpfr_srcptr, mpfr_srcptr x, bool) { mpfr_pow_ui(r, x, 3, MPFR_RNDN); }
// The key takes e^(ln X / 3), which has no value below 0.
void cubeRoot(mpfr_ptr r, mpfr_srcptr, mpfr_srcptr x, bool) {
    // mpfr_cbrt would return the real cube root of a negative x. The key's definition has no value
    // there, so NaN is returned, in line with domainLow 0 in the table.
    if (mpfr_sgn(x) < 0)
        mpfr_set_nan(r);
    else
        mpfr_cbrt(r, x, MPFR_RNDN);
}
void pi(mpfr_ptr r, mpfr_srcptr, mpfr_srcptr, bool) { mpfr_const_pi(r, MPFR_RNDN); }

// Each entry starts from r = {} so that poles, specials or a domain set for the previous key do
// not carry over. The add lambda pushes a copy of r into refs.
std::vector<KeyReference> makeReferences() {
    std::vector<KeyReference> refs;
    const auto add = [&refs](KeyReference ref) { refs.push_back(std::move(ref)); };
    KeyReference r;

    r = {};
    r.name = "Plus", r.evaluate = plus;
    add(r);
    r = {};
    r.name = "Minus", r.evaluate = minus;
    add(r);
    r = {};
    // Multiplication is monotone in each operand, so it keeps the default Corners shape and only
    // marks 0 as a special point.
    r.name = "Times", r.evaluate = times, r.specialsOfX = {0}, r.specialsOfY = {0};
    add(r);
    r = {};
    r.name = "Divide", r.evaluate = divide, r.shape = TwoOperandShape::Quotient;
    r.specialsOfX = {0}, r.specialsOfY = {0};
    add(r);
    r = {};
    r.name = "yxBtn", r.evaluate = power, r.shape = TwoOperandShape::Power;
    r.specialsOfY = {0, 1}, r.specialsOfX = {0, 2, 3, -1, -2, 0.5};
    add(r);

    r = {};
    // A PointSet with period 0 is the single point at its offset, so this pole is x = 0 alone.
    r.name = "inv", r.evaluate = inverse, r.poles = {{0, 0}}, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "Csignal", r.evaluate = ofX<mpfr_neg>;
    add(r);
    r = {};
    r.name = "x2", r.evaluate = ofX<mpfr_sqr>, r.troughs = {{0, 0}}, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "sqrt_B", r.evaluate = ofX<mpfr_sqrt>, r.domainLow = 0, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "x3", r.evaluate = cube, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "sqrt3", r.evaluate = cubeRoot, r.domainLow = 0, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "Pi_Btn", r.evaluate = pi;
    add(r);
    r = {};
    r.name = "exBtn", r.evaluate = ofX<mpfr_exp>, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "LnBtn", r.evaluate = ofX<mpfr_log>, r.domainLow = 0, r.poles = {{0, 0}};
    r.specialsOfX = {0, 1};
    add(r);
    r = {};
    r.name = "Tenx", r.evaluate = ofX<mpfr_exp10>, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "Log10Btn", r.evaluate = ofX<mpfr_log10>, r.domainLow = 0, r.poles = {{0, 0}};
    r.specialsOfX = {0, 1};
    add(r);

    r = {};
    r.name = "SinBtn", r.evaluate = circular<mpfr_sin>, r.angleArgument = true;
    // With period 360 the peaks fall at 90, 450, −270 and so on, and the troughs at 270, −90 and
    // so on. The specials include 450, one whole period past the first peak.
    r.peaks = {{90, 360}}, r.troughs = {{270, 360}}, r.specialsOfX = {90, 270, -90, 0, 450};
    add(r);
    r = {};
    r.name = "CosBtn", r.evaluate = circular<mpfr_cos>, r.angleArgument = true;
    r.peaks = {{0, 360}}, r.troughs = {{180, 360}}, r.specialsOfX = {0, 180, 360, -180};
    add(r);
    r = {};
    r.name = "TanBtn", r.evaluate = circular<mpfr_tan>, r.angleArgument = true;
    // The poles are 90 + 180k: for example 90, 270 and −90, each listed again among the specials.
    r.poles = {{90, 180}}, r.specialsOfX = {90, -90, 270, 0};
    add(r);
    r = {};
    r.name = "ASinBtn", r.evaluate = inverseCircular<mpfr_asin>, r.angleResult = true;
    // X must lie in [−1, 1]. The result is an angle, so it comes back in the chosen unit.
    r.domainLow = -1, r.domainHigh = 1, r.specialsOfX = {1, -1, 0};
    add(r);
    r = {};
    r.name = "ACosBtn", r.evaluate = inverseCircular<mpfr_acos>, r.angleResult = true;
    r.domainLow = -1, r.domainHigh = 1, r.specialsOfX = {1, -1};
    add(r);
    r = {};
    r.name = "ATanBtn", r.evaluate = inverseCircular<mpfr_atan>, r.angleResult = true;
    r.specialsOfX = {0};
    add(r);

    r = {};
    r.name = "SinhBtn", r.evaluate = ofX<mpfr_sinh>, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "CoshBtn", r.evaluate = ofX<mpfr_cosh>, r.troughs = {{0, 0}}, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "TanhBtn", r.evaluate = ofX<mpfr_tanh>, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "ASinhBtn", r.evaluate = ofX<mpfr_asinh>, r.specialsOfX = {0};
    add(r);
    r = {};
    r.name = "ACoshBtn", r.evaluate = ofX<mpfr_acosh>, r.domainLow = 1, r.specialsOfX = {1};
    add(r);
    r = {};
    // atanh is defined on [−1, 1] and has a pole at each end, so each edge is both the domain's
    // limit and an infinity.
    r.name = "ATanhBtn", r.evaluate = ofX<mpfr_atanh>, r.domainLow = -1, r.domainHigh = 1;
    r.poles = {{-1, 0}, {1, 0}}, r.specialsOfX = {1, -1, 0};
    add(r);
    return refs;
}

}  // namespace

// The table is built on the first call and kept in a function-local static, which C++ initializes
// once. The search is linear by name. The returned pointer refers into that static vector, which
// is never changed afterwards.
const KeyReference* ReferenceFor(std::string_view name) {
    static const std::vector<KeyReference> references = makeReferences();
    for (const KeyReference& ref : references)
        if (ref.name == name) return &ref;
    return nullptr;
}

}  // namespace korvan::testing
