// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real, the engine's extended number: the x87 80-bit format with its 64-bit
// significand. Where long double is that format (x86-64) Real is long double and the
// hardware computes; elsewhere (arm64's quad, MSVC's double), or when
// KORVAN_SOFT_EXTENDED is set, Real is SoftExtended, the same format in software.
// The engine's steps are the same either way: they reach the few functions that
// differ through the names in korvan::extended, which mirror <cmath>.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#if !defined(KORVAN_SOFT_EXTENDED) && !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#error "long double is not the x87 extended format here: configure with KORVAN_SOFT_EXTENDED"
#endif

#ifdef KORVAN_SOFT_EXTENDED
#include "engine/soft_extended.h"
#else
#include <charconv>
#include <system_error>
#endif

namespace korvan {

#ifdef KORVAN_SOFT_EXTENDED

using Real = SoftExtended;

#else

using Real = long double;

namespace extended {

constexpr bool isnan(Real x) { return std::isnan(x); }
constexpr bool isinf(Real x) { return std::isinf(x); }
constexpr bool isfinite(Real x) { return std::isfinite(x); }
constexpr bool signbit(Real x) { return std::signbit(x); }
constexpr Real fabs(Real x) { return std::fabs(x); }
constexpr Real sqrt(Real x) { return std::sqrt(x); }
constexpr Real log(Real x) { return std::log(x); }
constexpr Real log2(Real x) { return std::log2(x); }
constexpr Real log10(Real x) { return std::log10(x); }
constexpr Real log1p(Real x) { return std::log1p(x); }
constexpr Real exp(Real x) { return std::exp(x); }
constexpr Real sin(Real x) { return std::sin(x); }
constexpr Real cos(Real x) { return std::cos(x); }
constexpr Real tan(Real x) { return std::tan(x); }
constexpr Real atan2(Real y, Real x) { return std::atan2(y, x); }
constexpr Real trunc(Real x) { return std::trunc(x); }
// rint and nearbyint round alike in the default mode, which the engine never leaves;
// they differ only in the inexact flag, which the engine never reads, and nearbyint
// pays to save and restore the floating-point environment around it.
constexpr Real nearbyint(Real x) { return std::rint(x); }

// The decimal text "digits e exponent" rounded to extended, or nothing when the C
// library reports it out of range (beyond the largest extended, or subnormal).
inline std::optional<Real> fromDecimalText(std::string_view text) {
    Real value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace extended

#endif

static_assert(std::numeric_limits<Real>::digits == 64,
              "the engine computes with a 64-bit significand");
static_assert(std::numeric_limits<double>::is_iec559, "the engine needs IEEE 754 doubles");

// The extended value significand · 2^exponent, for constants that a double cannot
// hold and a long double literal would not give exactly on every machine.
// The result must be a normal number.
constexpr Real extendedConstant(std::uint64_t significand, int exponent) {
#ifdef KORVAN_SOFT_EXTENDED
    const Real whole = significand;
    return Real::fromBits(whole.significand(),
                          static_cast<std::uint16_t>(whole.signExponent() + exponent));
#else
    Real value = significand;
    for (; exponent > 0; --exponent) value *= 2;
    for (; exponent < 0; ++exponent) value /= 2;
    return value;
#endif
}

}  // namespace korvan
