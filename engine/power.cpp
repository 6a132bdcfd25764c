// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>

#include "engine/calculator.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

// The first rule that applies gives the result. A whole exponent within the 32-bit
// range goes through CalcWholePower, so CalcPower(10, 3) is exactly 1000 and
// CalcPower(2, -20000) overflows while 2^20000 is formed. Any other exponent goes
// through e^(exponent·ln base): a negative base is an invalid operation, base 0 (here
// only with a negative exponent) a division by zero, and an infinite base an invalid
// operation (the exponential of an infinite power).
Real CalcPower(Real base, Real exponent) {
    if (exponent == 0) return 1;                                   // 1: also 0^0
    if (base == 0 && exponent > 0) return 0;                       // 2: also 0^+∞
    constexpr Real kLargestWhole = 2147483647;
    // 3: an infinite exponent is an invalid operation here (∞ minus its truncation).
    if (sub(exponent, extended::trunc(exponent)) == 0 && extended::fabs(exponent) <= kLargestWhole)
        return CalcWholePower(base, static_cast<std::int32_t>(exponent));
    return exponential(mul(exponent, naturalLog(base)));           // 4
}

// Repeated squaring in extended: base^|n| is formed in full before the reciprocal is
// taken, so a power beyond the extended range overflows even when n < 0 and the
// result would have been tiny; a zero base with n < 0 is a division by zero.
Real CalcWholePower(Real base, std::int32_t n) {
    // |n| as unsigned: also right for the most negative n.
    std::uint32_t bits = n < 0 ? 0u - static_cast<std::uint32_t>(n)
                               : static_cast<std::uint32_t>(n);  // 1
    if (bits == 0) return 1;
    Real power = 1;                                                  // 2
    Real square = base;
    for (;;) {
        if (bits & 1u) power = mul(power, square);
        bits >>= 1;
        if (bits == 0) break;  // the square above the highest bit is never formed
        square = mul(square, square);
    }
    return n < 0 ? div(1, power) : power;                            // 3
}

}  // namespace korvan
// clang-format on
