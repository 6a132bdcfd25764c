// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/soft_extended.h"

#include <mpfr.h>

#include <string>

namespace korvan {

namespace {

constexpr mpfr_prec_t kPrecision = 64;
constexpr int kLimbs = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "limbs of 32 or 64 bits");

// MPFR's exponent e means 0.1… × 2^e, the x87 one 1.… × 2^(biased − 16383).
constexpr mpfr_exp_t kExponentOffset = SoftExtended::kBias - 1;
// The smallest subnormal, 2^−16445, is 0.1 × 2^−16444; the largest number is below
// 2^16384.
constexpr mpfr_exp_t kLowestExponent = 1 - SoftExtended::kBias - 62;
constexpr mpfr_exp_t kHighestExponent = SoftExtended::kBias + 1;
// Exponents from here up are normal x87 numbers.
constexpr mpfr_exp_t kLowestNormalExponent = 2 - SoftExtended::kBias;

// MPFR keeps one exponent range per thread, and the ledger's ranges compute in MPFR
// too, in its default range, far wider than the extended one (asinh of −1e6000 is
// about −13816; in the extended range −1e6000 would be read as the largest
// extended, whose asinh is −11357). So each operation here takes the extended range
// only while it computes and leaves the range as it found it.
class ExtendedRange {
public:
    ExtendedRange() : lowest_(mpfr_get_emin()), highest_(mpfr_get_emax()) {
        mpfr_set_emin(kLowestExponent);
        mpfr_set_emax(kHighestExponent);
    }
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;
    ~ExtendedRange() {
        mpfr_set_emin(lowest_);
        mpfr_set_emax(highest_);
    }

private:
    mpfr_exp_t lowest_;
    mpfr_exp_t highest_;
};

// An MPFR number of 64 bits whose significand lives in this object, so no operation
// allocates.
class Number {
public:
    Number() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_); }
    explicit Number(SoftExtended x) {
        const int sign = x.negative() ? -1 : 1;
        if (x.isNaN()) {
            mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, kPrecision, limbs_);
        } else if (x.isInfinite()) {
            mpfr_custom_init_set(value_, sign * MPFR_INF_KIND, 0, kPrecision, limbs_);
        } else if (x.isZero()) {
            mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, kPrecision, limbs_);
        } else {
            std::uint64_t significand = x.significand();
            mpfr_exp_t exponent = x.biasedExponent() - kExponentOffset;
            if (x.biasedExponent() == 0) {  // subnormal: normalize
                const int shift = std::countl_zero(significand);
                significand <<= shift;
                exponent = kLowestNormalExponent - shift;
            } else if ((significand & SoftExtended::kIntegerBit) == 0) {
                // an unnormal encoding, which the x87 unit treats as invalid
                mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, kPrecision, limbs_);
                return;
            }
            storeSignificand(significand);
            mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, exponent, kPrecision, limbs_);
        }
    }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }

    // The result of an operation whose ternary value was `ternary`, rounded again into
    // the subnormal range where it lies there.
    SoftExtended rounded(int ternary) {
        mpfr_subnormalize(value_, ternary, MPFR_RNDN);
        return bits();
    }

    SoftExtended bits() {
        const int kind = mpfr_custom_get_kind(value_);
        const std::uint16_t sign = kind < 0 ? SoftExtended::kSignBit : 0;
        switch (kind < 0 ? -kind : kind) {
            case MPFR_NAN_KIND: return std::numeric_limits<SoftExtended>::quiet_NaN();
            case MPFR_INF_KIND:
                return SoftExtended::fromBits(SoftExtended::kIntegerBit,
                                              sign | SoftExtended::kExponentMask);
            case MPFR_ZERO_KIND: return SoftExtended::fromBits(0, sign);
            default: break;
        }
        const std::uint64_t significand = loadSignificand();
        const mpfr_exp_t biased = mpfr_custom_get_exp(value_) + kExponentOffset;
        if (biased >= 1) {
            return SoftExtended::fromBits(significand, static_cast<std::uint16_t>(sign | biased));
        }
        // Subnormal: mpfr_subnormalize has cleared the bits that shift out here.
        return SoftExtended::fromBits(significand >> (1 - biased), sign);
    }

private:
    void storeSignificand(std::uint64_t significand) {
        for (int i = 0; i < kLimbs; ++i) {
            limbs_[i] = static_cast<mp_limb_t>(significand >> (GMP_NUMB_BITS * i));
        }
    }
    std::uint64_t loadSignificand() const {
        std::uint64_t significand = 0;
        for (int i = 0; i < kLimbs; ++i) {
            significand |= static_cast<std::uint64_t>(limbs_[i]) << (GMP_NUMB_BITS * i);
        }
        return significand;
    }

    mp_limb_t limbs_[kLimbs] = {};
    __mpfr_struct value_[1];
};

template <typename Operation>
SoftExtended unary(Operation operation, SoftExtended x) {
    const ExtendedRange range;
    Number operand(x);
    Number result;
    return result.rounded(operation(result.get(), operand.get(), MPFR_RNDN));
}

template <typename Operation>
SoftExtended binary(Operation operation, SoftExtended a, SoftExtended b) {
    const ExtendedRange range;
    Number left(a);
    Number right(b);
    Number result;
    return result.rounded(operation(result.get(), left.get(), right.get(), MPFR_RNDN));
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) { return binary(mpfr_add, a, b); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return binary(mpfr_sub, a, b); }
SoftExtended operator*(SoftExtended a, SoftExtended b) { return binary(mpfr_mul, a, b); }
SoftExtended operator/(SoftExtended a, SoftExtended b) { return binary(mpfr_div, a, b); }

// Rounds the 64-bit significand to the double's 53 bits, or to fewer below the
// double's normal range, ties to even, as the x87 store to double does.
SoftExtended::operator double() const {
    const std::uint64_t sign = negative() ? std::uint64_t{1} << 63 : 0;
    if (isNaN())
        return std::bit_cast<double>(sign | 0x7FF8000000000000 | (significand_ << 1 >> 12));
    if (isInfinite()) return std::bit_cast<double>(sign | 0x7FF0000000000000);
    if (significand_ == 0) return std::bit_cast<double>(sign);
    // value = significand · 2^(exponent − 63), with a normalized significand
    const int shift = std::countl_zero(significand_);
    const std::uint64_t normalized = significand_ << shift;
    const int exponent = (biasedExponent() == 0 ? 1 : biasedExponent()) - kBias - shift;
    if (exponent > 1023) return std::bit_cast<double>(sign | 0x7FF0000000000000);
    // Bits kept: 53 for a normal double, fewer for a subnormal one (from 2^−1074 up).
    const int kept = exponent >= -1022 ? 53 : 53 - (-1022 - exponent);
    if (kept <= 0) {
        // Below 2^−1075 everything is 0; between it and 2^−1074 half or more rounds up.
        const bool up = kept == 0 && normalized > kIntegerBit;
        return std::bit_cast<double>(sign | (up ? 1 : 0));
    }
    const int dropped = 64 - kept;
    std::uint64_t mantissa = normalized >> dropped;
    const std::uint64_t lost = normalized & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (lost > half || (lost == half && (mantissa & 1) != 0)) ++mantissa;
    if (exponent < -1022) {
        // Subnormal: the mantissa is the field itself; a carry into bit 52 makes the
        // smallest normal number, whose encoding follows on naturally.
        return std::bit_cast<double>(sign | mantissa);
    }
    // Normal: a carry out of 53 bits moves to the next binade.
    std::uint64_t field = static_cast<std::uint64_t>(exponent + 1023);
    if (mantissa >> 53 != 0) {
        mantissa >>= 1;
        ++field;
        if (field >= 0x7FF) return std::bit_cast<double>(sign | 0x7FF0000000000000);
    }
    return std::bit_cast<double>(sign | (field << 52) |
                                 (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

std::int64_t SoftExtended::truncatedWhole() const {
    if (isNaN() || isInfinite() || biasedExponent() < kBias) return 0;
    const int exponent = biasedExponent() - kBias;  // 0..62 for the values callers use
    if (exponent > 62) return negative() ? std::numeric_limits<std::int64_t>::min() : 0;
    const auto whole = static_cast<std::int64_t>(significand_ >> (63 - exponent));
    return negative() ? -whole : whole;
}

namespace extended {

SoftExtended sqrt(SoftExtended x) { return unary(mpfr_sqrt, x); }
SoftExtended log(SoftExtended x) { return unary(mpfr_log, x); }
SoftExtended log2(SoftExtended x) { return unary(mpfr_log2, x); }
SoftExtended log10(SoftExtended x) { return unary(mpfr_log10, x); }
SoftExtended log1p(SoftExtended x) { return unary(mpfr_log1p, x); }
SoftExtended exp(SoftExtended x) { return unary(mpfr_exp, x); }
SoftExtended sin(SoftExtended x) { return unary(mpfr_sin, x); }
SoftExtended cos(SoftExtended x) { return unary(mpfr_cos, x); }
SoftExtended tan(SoftExtended x) { return unary(mpfr_tan, x); }
SoftExtended atan2(SoftExtended y, SoftExtended x) { return binary(mpfr_atan2, y, x); }

// A whole number of at most 64 bits is always exact, so these never round again.
SoftExtended trunc(SoftExtended x) {
    const ExtendedRange range;
    Number operand(x);
    Number result;
    mpfr_trunc(result.get(), operand.get());
    return result.bits();
}

SoftExtended nearbyint(SoftExtended x) {
    const ExtendedRange range;
    Number operand(x);
    Number result;
    mpfr_rint(result.get(), operand.get(), MPFR_RNDN);
    return result.bits();
}

std::optional<SoftExtended> fromDecimalText(std::string_view text) {
    const ExtendedRange range;
    const std::string terminated(text);
    Number result;
    char* end = nullptr;
    const int ternary = mpfr_strtofr(result.get(), terminated.c_str(), &end, 10, MPFR_RNDN);
    if (end != terminated.c_str() + terminated.size()) return std::nullopt;
    // Read at full precision and judged after rounding, as the C library judges
    // underflow on x86: a result below the smallest normal number, or beyond the
    // largest, is out of range.
    if (mpfr_inf_p(result.get())) return std::nullopt;
    if (mpfr_zero_p(result.get())) {
        if (ternary != 0) return std::nullopt;
    } else if (mpfr_get_exp(result.get()) < kLowestNormalExponent) {
        return std::nullopt;
    }
    return result.bits();
}

}  // namespace extended

}  // namespace korvan
