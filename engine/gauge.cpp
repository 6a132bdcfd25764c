// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gauge.h"

#include <cmath>

#include "engine/checked.h"
#include "engine/number_text.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

namespace {

// Nearest whole number, ties to even: the default rounding mode, which the engine
// never changes.
Real nearestEven(Real value) { return extended::nearbyint(value); }

std::string percentText(Real whole) {
    return FormatInteger(static_cast<std::int32_t>(whole)) + "%";
}

// Step 3, the gauge's only step that can fault, for an X that is not 0.
double ratioOf(double sigmaX, Real magnitude) {
    // Both infinite: ∞ ÷ ∞ is the invalid-operation fault. A ratio beyond the double
    // range becomes infinity here rather than a fault: the gauge shows it as BLOW.
    return static_cast<double>(div(sigmaX, magnitude));
}

}  // namespace

void Gauge_Check(double x, double sigmaX) {
    const Real magnitude = extended::fabs(static_cast<Real>(x));
    if (magnitude != 0) ratioOf(sigmaX, magnitude);
}

Gauge Gauge_Show(double x, double sigmaX) {
    const Real magnitude = extended::fabs(static_cast<Real>(x));                      // 1
    if (magnitude == 0) {                                                        // 2
        if (sigmaX != 0) return {100, "BLOW"};
        return {0, "ndef"};
    }
    const double ratio = ratioOf(sigmaX, magnitude);                             // 3
    const Real percentage = 100 * static_cast<Real>(ratio);                      // 4: exact
    const Real rounded = nearestEven(percentage);
    if (rounded >= 1000) return {100, "BLOW"};                                   // 5
    Gauge gauge;
    gauge.bar = rounded <= 100 ? static_cast<int>(rounded) : 100;                // 6
    const Real whole = extended::trunc(percentage);                                   // 7
    if (whole >= 10) {                                                           // 8
        gauge.percent = percentText(rounded);
        return gauge;
    }
    const double fraction = static_cast<double>(percentage - whole);             // 9
    const Real tenths = nearestEven(10 * static_cast<Real>(fraction));
    if (tenths == 10) {
        gauge.percent = percentText(whole + 1);                                  // 9.1
    } else if (whole != 0) {
        gauge.percent = FormatInteger(static_cast<std::int32_t>(whole)) + "." +
                        FormatInteger(static_cast<std::int32_t>(tenths)) + "%";  // 9.2
    } else if (tenths != 0) {
        gauge.percent = "0." + FormatInteger(static_cast<std::int32_t>(tenths)) + "%";  // 9.3
    } else {
        gauge.percent = "< 0.1%";                                                // 9.4
    }
    return gauge;
}

}  // namespace korvan
// clang-format on
