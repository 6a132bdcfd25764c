#include "engine/circular.h"

#include <cmath>

namespace korvan {

namespace {

// Shared bound of sine and cosine; true when the argument is too large to reduce.
bool beyondReduction(Real t) {
    if (std::isinf(t) || std::isnan(t)) raise(FaultKind::InvalidOperation);
    return std::fabs(t) >= kCircularArgumentLimit;
}

}  // namespace

Real sine(Real t) {
    if (beyondReduction(t)) return 0;
    return std::sin(t);
}

Real cosine(Real t) {
    if (beyondReduction(t)) return 0;
    return std::cos(t);
}

Real tangent(Real t) {
    if (!(std::fabs(t) < kCircularArgumentLimit)) raise(FaultKind::InvalidOperation);
    return std::tan(t);
}

Real arcTangent2(Real y, Real x) {
    const Real angle = std::atan2(y, x);
    if (std::isnan(angle)) raise(FaultKind::InvalidOperation);
    return angle;
}

}  // namespace korvan
