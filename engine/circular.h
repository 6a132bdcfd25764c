// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked circular functions in extended, for the trigonometric operations. Like the
// steps of checked.h they raise a CalcFault of the right kind and return nothing.

#include <bit>
#include <cstdint>

#include "engine/checked.h"

namespace korvan {

// The angle factors of degree mode: the doubles nearest π/180 and 180/π.
inline constexpr double RadiansPerDegree = 0.017453292519943295;
inline constexpr double DegreesPerRadian = 57.29577951308232;
static_assert(std::bit_cast<std::uint64_t>(RadiansPerDegree) == 0x3F91DF46A2529D39);
static_assert(std::bit_cast<std::uint64_t>(DegreesPerRadian) == 0x404CA5DC1A63C1F8);

// 2^63: from here on the argument is too large to be reduced.
inline constexpr Real kCircularArgumentLimit = 0x1p63;

// sin t, t in radians, for |t| < 2^63 (sine of 30 degrees in radians rounds to the
// double 0.5). A finite |t| ≥ 2^63 gives 0 (no reduction is attempted there); an
// infinite t is an invalid operation.
Real sine(Real t);

// cos t, with the bounds and faults of sine: cosine(1e19) = 0, cosine(∞) invalid.
Real cosine(Real t);

// tan t for |t| < 2^63; |t| ≥ 2^63, infinite t included, is an invalid operation.
// Near an odd multiple of π/2 the result is large but finite: tangent of the
// extended value nearest π/2 is about 4e19.
Real tangent(Real t);

// The angle of the point (x, y), from −π to π: arcTangent2(1, 1) = π/4,
// arcTangent2(∞, 1) = π/2. Never faults for operands that are not NaNs.
Real arcTangent2(Real y, Real x);

}  // namespace korvan
