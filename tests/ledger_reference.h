// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each key computes, as mathematics, for the ledger's property tests: the
// function at 256 bits in MPFR (degrees turned into radians here, not through the
// engine's helpers), where it has poles, where it is defined, and where it turns.
// The tests derive the shares and the true ranges from this alone, so a fault in the
// engine's factors or images cannot hide behind the same fault here.

#include <mpfr.h>

#include <limits>
#include <string_view>
#include <vector>

namespace korvan::testing {

inline constexpr mpfr_prec_t kReferenceBits = 256;

// One number at the reference precision.
class Big {
public:
    Big() {
        mpfr_init2(value_, kReferenceBits);
        mpfr_set_zero(value_, 1);
    }
    explicit Big(double d) : Big() { mpfr_set_d(value_, d, MPFR_RNDN); }
    Big(const Big& other) : Big() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    Big(Big&& other) noexcept : Big() { mpfr_swap(value_, other.value_); }
    Big& operator=(const Big& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    Big& operator=(Big&& other) noexcept {
        mpfr_swap(value_, other.value_);
        return *this;
    }
    ~Big() { mpfr_clear(value_); }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }
    double toDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

private:
    mpfr_t value_;
};

// r = f(y, x) in the given angle unit; NaN outside the domain, ±∞ at a pole. A key of
// one operand reads x only; π reads neither.
using ReferenceFunction = void (*)(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, bool radians);

// offset + k·period for every whole k; period 0: offset alone. For the circular keys'
// arguments in degrees (the tests scale them for radians).
struct PointSet {
    double offset = 0;
    double period = 0;
};

// How a key of two operands reaches its extremes over a box of its operands' ranges.
enum class TwoOperandShape {
    Corners,   // monotone in each operand: + − ×
    Quotient,  // a pole where X is 0
    Power,     // Y ≥ 0 whatever X (the key refuses a negative base); 0^(X < 0) is a pole
};

struct KeyReference {
    std::string_view name;  // the operation table's name
    ReferenceFunction evaluate;
    bool angleArgument = false;  // sin, cos, tan: X is an angle in the chosen unit
    bool angleResult = false;    // asin, acos, atan: the result is one
    // One operand: X's domain (NaN outside), its poles, where it peaks and bottoms out.
    double domainLow = -std::numeric_limits<double>::infinity();
    double domainHigh = std::numeric_limits<double>::infinity();
    std::vector<PointSet> poles;
    std::vector<PointSet> peaks;
    std::vector<PointSet> troughs;
    TwoOperandShape shape = TwoOperandShape::Corners;
    // Where a test should put an operand to meet what the key does there (in degrees
    // for an angle), for X and for Y.
    std::vector<double> specialsOfX;
    std::vector<double> specialsOfY;
};

// The reference of the operation with that table name; nullptr when there is none.
const KeyReference* ReferenceFor(std::string_view name);

}  // namespace korvan::testing
