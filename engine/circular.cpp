// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/circular.h"

#include <cmath>

namespace korvan {

namespace {

// Shared bound of sine and cosine; true when the argument is too large to reduce.
bool beyondReduction(Real t) {
    if (extended::isinf(t) || extended::isnan(t)) raise(FaultKind::InvalidOperation);
    return extended::fabs(t) >= kCircularArgumentLimit;
}

}  // namespace

Real sine(Real t) {
    if (beyondReduction(t)) return 0;
    return extended::sin(t);
}

Real cosine(Real t) {
    if (beyondReduction(t)) return 0;
    return extended::cos(t);
}

Real tangent(Real t) {
    if (!(extended::fabs(t) < kCircularArgumentLimit)) raise(FaultKind::InvalidOperation);
    return extended::tan(t);
}

Real arcTangent2(Real y, Real x) {
    const Real angle = extended::atan2(y, x);
    if (extended::isnan(angle)) raise(FaultKind::InvalidOperation);
    return angle;
}

}  // namespace korvan
