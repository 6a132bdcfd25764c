// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace korvan {

struct Gauge {
    int bar = 0;          // 0..100
    std::string percent;  // "ndef", "BLOW", "33%", "6.2%", "< 0.1%", ...
};

// The gauge of X and σX: Gauge_Show(3, 1) -> {33, "33%"}; Gauge_Show(0, 0) -> {0, "ndef"}.
// Raises the invalid-operation CalcFault when X and σX are both infinite.
Gauge Gauge_Show(double x, double sigmaX);

// Only the steps of Gauge_Show that can fault: raises its fault for X and σX, or
// returns. For a refresh that shows nothing yet must stop where the shown one would.
void Gauge_Check(double x, double sigmaX);

}  // namespace korvan
