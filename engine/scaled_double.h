// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A double with an exponent of its own: mantissa · 2^exponent. The ledger carries the
// factors of its keys and the shares they make in it, so that a factor past the
// doubles' range on the way (1/x of 1e200 squares it) still leaves the shares of a
// finite result.
//
// The mantissa is kept within 2^-256 … 2^256 and the exponent is a multiple of 512,
// so a product or quotient of two mantissas never leaves the normal doubles: each
// step rounds once, as the same step on plain doubles would. Where the plain step
// neither overflows nor underflows, the result is the same double, bit for bit, and
// it is computed the same way on every platform (IEEE products, quotients and sums,
// and exact scalings by powers of two).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace korvan {

class ScaledDouble {
public:
    constexpr ScaledDouble() = default;
    explicit ScaledDouble(double value) : mantissa_(value) { rescale(); }

    double toDouble() const {
        if (exponent_ == 0) return mantissa_;
        // Past ±4096 every finite mantissa gives 0 or ∞; ldexp takes an int.
        const std::int64_t clamped =
            std::max<std::int64_t>(-4096, std::min<std::int64_t>(4096, exponent_));
        return std::ldexp(mantissa_, static_cast<int>(clamped));
    }
    bool isZero() const { return mantissa_ == 0; }

    friend ScaledDouble operator*(const ScaledDouble& a, const ScaledDouble& b) {
        return {a.mantissa_ * b.mantissa_, a.exponent_ + b.exponent_};
    }
    friend ScaledDouble operator/(const ScaledDouble& a, const ScaledDouble& b) {
        return {a.mantissa_ / b.mantissa_, a.exponent_ - b.exponent_};
    }
    friend ScaledDouble operator+(ScaledDouble a, ScaledDouble b) {
        if (a.exponent_ != b.exponent_) {
            if (a.mantissa_ == 0) return b;
            if (b.mantissa_ == 0) return a;
            if (a.exponent_ < b.exponent_) std::swap(a, b);
            // b, scaled to a's exponent, is at most as large as a; where it leaves the
            // normal doubles it lies far below half a unit of a's last place, and the
            // sum is a whatever its rounding.
            const std::int64_t gap = a.exponent_ - b.exponent_;
            b.mantissa_ = gap > kFarBelow ? 0 : std::ldexp(b.mantissa_, -static_cast<int>(gap));
        }
        return {a.mantissa_ + b.mantissa_, a.exponent_};
    }
    ScaledDouble& operator+=(const ScaledDouble& other) { return *this = *this + other; }

private:
    static constexpr int kStep = 512;
    static constexpr std::int64_t kFarBelow = 4 * kStep;

    ScaledDouble(double mantissa, std::int64_t exponent)
        : mantissa_(mantissa), exponent_(exponent) {
        rescale();
    }

    void rescale() {
        const double magnitude = std::fabs(mantissa_);
        if ((magnitude >= 0x1p-256 && magnitude < 0x1p256) || magnitude == 0 ||
            !std::isfinite(magnitude))
            return;
        int binary = 0;  // magnitude lies in [2^(binary-1), 2^binary)
        std::frexp(mantissa_, &binary);
        // The multiple of kStep that brings binary into -255 … 256.
        const int lifted = binary + 255;
        const int steps = lifted >= 0 ? lifted / kStep : -((-lifted + kStep - 1) / kStep);
        mantissa_ = std::ldexp(mantissa_, -steps * kStep);
        exponent_ += static_cast<std::int64_t>(steps) * kStep;
    }

    double mantissa_ = 0;
    std::int64_t exponent_ = 0;
};

}  // namespace korvan
