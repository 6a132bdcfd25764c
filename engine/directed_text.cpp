// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/directed_text.h"

#include <mpfr.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace korvan {

namespace {

mpfr_rnd_t ModeOf(Rounding rounding) {
    switch (rounding) {
        case Rounding::Down: return MPFR_RNDD;
        case Rounding::Up: return MPFR_RNDU;
        case Rounding::Nearest: break;
    }
    return MPFR_RNDN;
}

// The digits MPFR wrote, freed with MPFR's own allocator.
using MpfrText = std::unique_ptr<char, decltype(&mpfr_free_str)>;

}  // namespace

std::string FixedText(double value, int places, Rounding rounding) {
    // value × 10^places is exact in 128 bits (53 bits times 5^20 < 2^47, and a power
    // of two), so the one rounding to a whole number is the only one.
    mpfr_t scaled;
    mpfr_init2(scaled, 128);
    mpfr_set_d(scaled, value, MPFR_RNDN);
    for (int i = 0; i < places; ++i) mpfr_mul_ui(scaled, scaled, 10, MPFR_RNDN);
    mpfr_rint(scaled, scaled, ModeOf(rounding));
    mpfr_abs(scaled, scaled, MPFR_RNDN);
    std::string digits = "0";
    if (!mpfr_zero_p(scaled)) {
        // Enough digits for every whole number below 1e35, so the text is exact.
        mpfr_exp_t exponent = 0;
        const MpfrText text(mpfr_get_str(nullptr, &exponent, 10, 0, scaled, MPFR_RNDN),
                            mpfr_free_str);
        digits.assign(text.get(), static_cast<std::size_t>(exponent));
    }
    mpfr_clear(scaled);

    const std::size_t count = static_cast<std::size_t>(places);
    if (digits.size() <= count) digits.insert(0, count + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - count, ".");
    return std::signbit(value) ? "-" + digits : digits;
}

std::string ScientificText(double value, int places, Rounding rounding) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + FixedText(0, places, rounding) + "e+00";
    mpfr_t exact;
    mpfr_init2(exact, 53);
    mpfr_set_d(exact, value, MPFR_RNDN);
    mpfr_abs(exact, exact, MPFR_RNDN);
    // Rounding the magnitude: downward for a negative value is upward for its size.
    Rounding ofSize = rounding;
    if (value < 0 && rounding != Rounding::Nearest)
        ofSize = rounding == Rounding::Up ? Rounding::Down : Rounding::Up;
    mpfr_exp_t exponent = 0;
    const MpfrText text(mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(places) + 1,
                                     exact, ModeOf(ofSize)),
                        mpfr_free_str);
    mpfr_clear(exact);

    std::string written = sign + text.get()[0];
    if (places > 0) written += "." + std::string(text.get() + 1);
    const long power = static_cast<long>(exponent) - 1;
    const std::string powerDigits = std::to_string(std::labs(power));
    written += power < 0 ? "e-" : "e+";
    if (powerDigits.size() < 2) written += "0";
    return written + powerDigits;
}

}  // namespace korvan
