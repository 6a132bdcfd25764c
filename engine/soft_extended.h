// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87 80-bit extended format in software, for machines whose long double is
// something else (arm64's 128-bit quad, MSVC's double). A value is held in the x87
// layout itself (a 64-bit significand with its explicit integer bit, then the sign
// and the 15-bit biased exponent), so it has exactly the x87 values: a 64-bit
// significand, exponents up to 16383, gradual underflow down to 2^−16445. Every
// rounding operation goes through MPFR at precision 64 in the x87 exponent range
// with mpfr_subnormalize, rounding to nearest with ties to even, which is what the
// x87 unit does in its default mode. Moves, comparisons, sign changes and the
// conversions to and from double and the integers work on the bits directly.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace korvan {

class SoftExtended {
public:
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr int kBias = 16383;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    constexpr SoftExtended() = default;

    template <std::integral Integer>
    constexpr SoftExtended(Integer value) {  // NOLINT: converts like a built-in type
        if constexpr (std::is_signed_v<Integer>) {
            const bool negative = value < 0;
            const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
            *this = fromWhole(magnitude, negative);
        } else {
            *this = fromWhole(static_cast<std::uint64_t>(value), false);
        }
    }

    constexpr SoftExtended(double value) : SoftExtended(fromDouble(value)) {}  // NOLINT: exact

    // Rounds to nearest, ties to even, when long double is wider (quad); exact where
    // it is the x87 format or double.
    constexpr SoftExtended(long double value) : SoftExtended(fromLongDouble(value)) {}  // NOLINT

    // The value with this significand (integer bit included) and biased exponent.
    static constexpr SoftExtended fromBits(std::uint64_t significand, std::uint16_t signExponent) {
        SoftExtended bits;
        bits.significand_ = significand;
        bits.signExponent_ = signExponent;
        return bits;
    }
    constexpr std::uint64_t significand() const { return significand_; }
    constexpr std::uint16_t signExponent() const { return signExponent_; }

    // Round to nearest, ties to even; beyond the double range gives an infinity
    // (the checked toDouble is the one that faults there).
    explicit operator double() const;
    // Truncation toward zero, for values the caller knows to fit.
    explicit operator std::int32_t() const { return static_cast<std::int32_t>(truncatedWhole()); }
    explicit operator std::int64_t() const { return truncatedWhole(); }

    constexpr bool negative() const { return (signExponent_ & kSignBit) != 0; }
    constexpr int biasedExponent() const { return signExponent_ & kExponentMask; }
    constexpr bool isNaN() const {
        return biasedExponent() == kExponentMask && (significand_ << 1) != 0;
    }
    constexpr bool isInfinite() const {
        return biasedExponent() == kExponentMask && (significand_ << 1) == 0;
    }
    constexpr bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }

    constexpr SoftExtended operator-() const {
        return fromBits(significand_, static_cast<std::uint16_t>(signExponent_ ^ kSignBit));
    }
    constexpr SoftExtended magnitude() const {
        return fromBits(significand_, static_cast<std::uint16_t>(signExponent_ & kExponentMask));
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, and −0 equals +0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return compare(a, b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        return compare(a, b);
    }

private:
    static constexpr std::partial_ordering compare(SoftExtended a, SoftExtended b) {
        if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
        if (a.isZero() && b.isZero()) return std::partial_ordering::equivalent;
        if (a.negative() != b.negative()) {
            return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        // Same sign: the canonical encodings order like (exponent, significand).
        const auto magnitudeOrder = a.biasedExponent() != b.biasedExponent()
                                        ? a.biasedExponent() <=> b.biasedExponent()
                                        : a.significand_ <=> b.significand_;
        const std::partial_ordering order = magnitudeOrder;
        return a.negative() ? 0 <=> order : order;
    }

    static constexpr SoftExtended fromWhole(std::uint64_t magnitude, bool negative) {
        const std::uint16_t sign = negative ? kSignBit : 0;
        if (magnitude == 0) return fromBits(0, sign);
        const int shift = std::countl_zero(magnitude);
        return fromBits(magnitude << shift,
                        static_cast<std::uint16_t>(sign | (kBias + 63 - shift)));
    }

    static constexpr SoftExtended fromDouble(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const std::uint16_t sign = (bits >> 63) != 0 ? kSignBit : 0;
        const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF) {
            // Infinity, or a NaN that keeps its payload
            return fromBits(kIntegerBit | (fraction << 11), sign | kExponentMask);
        }
        if (exponent == 0) {
            if (fraction == 0) return fromBits(0, sign);
            // Subnormal double: every one is a normal extended number.
            const int shift = std::countl_zero(fraction);
            return fromBits(fraction << shift,
                            static_cast<std::uint16_t>(sign | (kBias - 1011 - shift)));
        }
        return fromBits(kIntegerBit | (fraction << 11),
                        static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias)));
    }

    // Works on the value with exact scalings by powers of two, so it serves every
    // long double format and constant expressions alike.
    static constexpr SoftExtended fromLongDouble(long double value) {
        // copysign rather than signbit: clang before 15 cannot evaluate the latter
        // in a constant expression
        const std::uint16_t sign = __builtin_copysignl(1.0L, value) < 0 ? kSignBit : 0;
        if (value != value) return fromBits(kIntegerBit | (kIntegerBit >> 1), sign | kExponentMask);
        long double scaled = value < 0 ? -value : value;
        if (scaled == 0) return fromBits(0, sign);
        if (scaled > std::numeric_limits<long double>::max()) {
            return fromBits(kIntegerBit, sign | kExponentMask);
        }
        // scaled · 2^shift is the value, with scaled brought into [2^63, 2^64).
        int shift = 0;
        while (scaled >= 0x1p128L) {
            scaled *= 0x1p-64L;
            shift += 64;
        }
        while (scaled < 1) {
            scaled *= 0x1p64L;
            shift -= 64;
        }
        while (scaled >= 0x1p64L) {
            scaled *= 0.5L;
            ++shift;
        }
        while (scaled < 0x1p63L) {
            scaled *= 2;
            --shift;
        }
        const auto whole = static_cast<std::uint64_t>(scaled);
        const long double rest = scaled - static_cast<long double>(whole);  // exact, below 1
        return rounded(whole, rest, kBias + 63 + shift, sign);
    }

    // Rounds whole + rest (whole in [2^63, 2^64), 0 ≤ rest < 1) at the biased exponent
    // given, to 64 bits or, below the normal range, to the subnormal's fewer bits.
    static constexpr SoftExtended rounded(std::uint64_t whole, long double rest, int biased,
                                          std::uint16_t sign) {
        if (biased >= 1) {
            if (rest > 0.5L || (rest == 0.5L && (whole & 1) != 0)) {
                ++whole;
                if (whole == 0) {
                    whole = kIntegerBit;
                    ++biased;
                }
            }
            if (biased >= kExponentMask) return fromBits(kIntegerBit, sign | kExponentMask);
            return fromBits(whole, static_cast<std::uint16_t>(sign | biased));
        }
        const int dropped = 1 - biased;  // bits that fall below 2^−16445
        if (dropped >= 65) return fromBits(0, sign);
        std::uint64_t kept = dropped >= 64 ? 0 : whole >> dropped;
        const std::uint64_t lost =
            dropped >= 64 ? whole : whole & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        if (lost > half || (lost == half && (rest > 0 || (kept & 1) != 0))) ++kept;
        // Rounding up to 2^63 reaches the smallest normal number.
        return fromBits(kept,
                        static_cast<std::uint16_t>(sign | ((kept & kIntegerBit) != 0 ? 1 : 0)));
    }

    std::int64_t truncatedWhole() const;

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

namespace extended {

inline bool isnan(SoftExtended x) { return x.isNaN(); }
inline bool isinf(SoftExtended x) { return x.isInfinite(); }
inline bool isfinite(SoftExtended x) { return x.biasedExponent() != SoftExtended::kExponentMask; }
inline bool signbit(SoftExtended x) { return x.negative(); }
inline SoftExtended fabs(SoftExtended x) { return x.magnitude(); }

// Correctly rounded to the extended format, as MPFR computes them.
SoftExtended sqrt(SoftExtended x);
SoftExtended log(SoftExtended x);
SoftExtended log2(SoftExtended x);
SoftExtended log10(SoftExtended x);
SoftExtended log1p(SoftExtended x);
SoftExtended exp(SoftExtended x);
SoftExtended sin(SoftExtended x);
SoftExtended cos(SoftExtended x);
SoftExtended tan(SoftExtended x);
SoftExtended atan2(SoftExtended y, SoftExtended x);
SoftExtended trunc(SoftExtended x);
SoftExtended nearbyint(SoftExtended x);  // ties to even

// The decimal text "digits e exponent" rounded to extended, or nothing when the
// result is out of range: beyond the largest extended, or subnormal or zero after
// rounding (as the C library's reading reports it, so callers treat both alike).
std::optional<SoftExtended> fromDecimalText(std::string_view text);

}  // namespace extended

}  // namespace korvan

template <>
class std::numeric_limits<korvan::SoftExtended> {
    using Soft = korvan::SoftExtended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool is_iec559 = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr Soft max() noexcept { return Soft::fromBits(~std::uint64_t{0}, 0x7FFE); }
    static constexpr Soft lowest() noexcept { return -max(); }
    static constexpr Soft min() noexcept { return Soft::fromBits(Soft::kIntegerBit, 1); }
    static constexpr Soft denorm_min() noexcept { return Soft::fromBits(1, 0); }
    static constexpr Soft epsilon() noexcept {
        return Soft::fromBits(Soft::kIntegerBit, 16383 - 63);
    }
    static constexpr Soft infinity() noexcept { return Soft::fromBits(Soft::kIntegerBit, 0x7FFF); }
    static constexpr Soft quiet_NaN() noexcept {
        return Soft::fromBits(Soft::kIntegerBit | (Soft::kIntegerBit >> 1), 0x7FFF);
    }
};
