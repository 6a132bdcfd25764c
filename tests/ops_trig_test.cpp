// SPDX-License-Identifier: GPL-3.0-or-later
// Circular operations in both angle modes. Where a degree-mode result is exact (sin 30,
// tan 45, atan 1) it is compared bit for bit; other values come from
// tests/reference/circular_hyperbolic_reference.py and allow a few ulps, since the
// last bits of sin, cos, tan and atan2 are the library's and several steps round.

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "engine/circular.h"
#include "support/one_operand_cases.h"

namespace korvan::testing {
namespace {

// The values assigned to RadianMode: the rows use 0 for degrees and 1 for radians.
constexpr int kDegrees = 0;
constexpr int kRadians = 1;
// Exactly 2^63. At this magnitude sin and cos already give 0 ± 0 and tan faults.
constexpr double kTwoTo63 = 9223372036854775808.0;
// This is 2^63 − 1024, since doubles just below 2^63 lie 1024 apart.
constexpr double kBelowTwoTo63 = 9223372036854774784.0;  // the double just below 2^63

// Pins the exact bit patterns of RadiansPerDegree and DegreesPerRadian. Any change to either
// constant fails here instead of showing up as ulp drift in the degree-mode rows.
TEST(AngleFactors, AreTheDoublesNearestPiOver180AndItsReciprocal) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(RadiansPerDegree), 0x3F91DF46A2529D39u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(DegreesPerRadian), 0x404CA5DC1A63C1F8u);
}

struct ResultCase {
    const char* why;
    Operation operation;
    int radianMode;
    double x;
    double sigmaX;
    double newX;
    int ulpsX;  // 0: exact
    // Worked examples: sin 30° ± 1° gives cos 30° · (π/180) · 1 ≈ 0.866025 · 0.0174533 ≈ 0.015115.
    // atan 1 ± 0.1 in degrees gives 0.1 ÷ (1 + 1) = 0.05 rad, times 180/π ≈ 2.86479.
    double newSigmaX;
    int ulpsSigma;
};

// clang-format off
const ResultCase kResultCases[] = {
    {"sin 30° is exactly one half", &Calculator::SinBtn, kDegrees, 30, 1,
     0.5, 0, 0.015114994701951816, 3},
    {"cos 60° gives the pair of sin 30°", &Calculator::CosBtn, kDegrees, 60, 1,
     0.5, 0, 0.015114994701951816, 3},
    {"tan 45° is exactly one", &Calculator::TanBtn, kDegrees, 45, 1,
     1, 0, 0.03490658503988659, 3},
    {"tan 90° is large and finite: k·90 is not exactly π/2", &Calculator::TanBtn, kDegrees, 90, 0,
     3.768199872490269e16, 4, 0, 0},
    {"sin 90° is exactly one with a zero slope", &Calculator::SinBtn, kDegrees, 90, 0,
     1, 0, 0, 0},
    {"sin 90 in radians", &Calculator::SinBtn, kRadians, 90, 0.5,
     0.8939966636005579, 2, 0.22403680806458506, 3},
    {"cos 1000 in radians needs an accurate reduction", &Calculator::CosBtn, kRadians, 1000, 0.5,
     0.5623790762907029, 2, 0.41343977026600126, 3},
    {"tan of a negative angle in radians", &Calculator::TanBtn, kRadians, -1.25, 0.01,
     -3.0095696738628313, 2, 0.10057509621834829, 4},
    {"asin 0.5 in degrees: the radian angle is rounded before the conversion",
     &Calculator::ASinBtn, kDegrees, 0.5, 0.01, 30.000000000000004, 0, 0.6615946745061505, 3},
    {"acos 0.5 in degrees, rounded the same way", &Calculator::ACosBtn, kDegrees, 0.5, 0.01,
     60.00000000000001, 0, 0.6615946745061505, 3},
    {"atan 1 in degrees is exactly 45", &Calculator::ATanBtn, kDegrees, 1, 0.1,
     45, 0, 2.8647889756541165, 3},
    {"atan of +∞ is 90° and the slope is exactly zero", &Calculator::ATanBtn, kDegrees, kInf, 1,
     90, 0, 0, 0},
    {"atan of −∞ in radians is −π/2", &Calculator::ATanBtn, kRadians, -kInf, 1,
     -1.5707963267948966, 0, 0, 0},
    {"asin of a negative value in radians", &Calculator::ASinBtn, kRadians, -0.25, 0.01,
     -0.25268025514207865, 2, 0.010327955589886445, 3},
    {"acos of a negative value lies in the second quadrant", &Calculator::ACosBtn, kRadians,
     -0.75, 0.01, 2.4188584057763776, 2, 0.015118578920369089, 3},
    {"atan 3 in radians", &Calculator::ATanBtn, kRadians, 3, 0.5,
     1.2490457723982544, 2, 0.05, 2},
    {"asin 0 keeps the uncertainty unscaled in radians", &Calculator::ASinBtn, kRadians, 0, 0.25,
     0, 0, 0.25, 0},
    {"sin of 1e19 radians (beyond 2^63) is 0 ± 0", &Calculator::SinBtn, kRadians, 1e19, 1,
     0, 0, 0, 0},
    {"cos of 1e19 radians (beyond 2^63) is 0 ± 0", &Calculator::CosBtn, kRadians, -1e19, 1,
     0, 0, 0, 0},
    {"sin at exactly 2^63 radians is already beyond the bound", &Calculator::SinBtn, kRadians,
     kTwoTo63, 1, 0, 0, 0, 0},
    {"sin of 6e20 degrees: k·X passes 2^63", &Calculator::SinBtn, kDegrees, 6e20, 1,
     0, 0, 0, 0},
    {"an infinite uncertainty passes through a nonzero slope", &Calculator::SinBtn, kDegrees,
     30, kInf, 0.5, 0, kInf, 0},
};
// clang-format on

TEST(CircularOperations, GiveTheirPairAndRefreshOnce) {
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.why);
        CalculatorFixture f;
        placeX(f, c.x, c.sigmaX);
        // Each row sets its own angle mode on a fresh fixture.
        f.state.RadianMode = c.radianMode;
        const CalcState before = f.state;
        // ASSERT_EQ returns from the test body, skipping the remaining rows at the first fault.
        ASSERT_EQ(f.run([&](Calculator& calc) { (calc.*c.operation)(); }), std::nullopt);
        expectDouble("X", f.state.StackValue[kLevelX], c.newX, c.ulpsX);
        expectDouble("σX", f.state.StackError[kLevelX], c.newSigmaX, c.ulpsSigma);
        expectOnlyXChanged(before, f.state);
        EXPECT_EQ(f.frontEnd.events, (std::vector<std::string>{"stack", "gauge"}));
    }
}

TEST(CircularOperations, BoundAtTwoTo63IsExclusiveBelow) {
    // Runs the three functions that have the 2^63 bound at the double just below it, in radians
    // with σX = 0.
    for (const Operation operation :
         {&Calculator::SinBtn, &Calculator::CosBtn, &Calculator::TanBtn}) {
        CalculatorFixture f;
        placeX(f, kBelowTwoTo63, 0);
        f.state.RadianMode = kRadians;
        ASSERT_EQ(f.run([&](Calculator& calc) { (calc.*operation)(); }), std::nullopt);
        // Only finiteness is checked: below the bound, the value is computed rather than replaced
        // by 0 or a fault.
        EXPECT_TRUE(std::isfinite(f.state.StackValue[kLevelX]));
    }
}

struct FaultCase {
    const char* why;
    Operation operation;
    int radianMode;
    double x;
    double sigmaX;
    FaultKind kind;
    std::optional<double> storedX;  // the new angle, where step 4 stored it before the fault
};

// clang-format off
const FaultCase kFaultCases[] = {
    {"sin of +∞ is invalid, not 0", &Calculator::SinBtn, kDegrees, kInf, 1,
     FaultKind::InvalidOperation, {}},
    {"cos of −∞ is invalid", &Calculator::CosBtn, kRadians, -kInf, 1,
     FaultKind::InvalidOperation, {}},
    {"sin beyond 2^63 with an infinite σX: 0·∞", &Calculator::SinBtn, kRadians, 1e19, kInf,
     FaultKind::InvalidOperation, {}},
    {"tan of 1e19 radians", &Calculator::TanBtn, kRadians, 1e19, 1,
     FaultKind::InvalidOperation, {}},
    {"tan at exactly 2^63 radians", &Calculator::TanBtn, kRadians, -kTwoTo63, 1,
     FaultKind::InvalidOperation, {}},
    {"tan of 6e20 degrees", &Calculator::TanBtn, kDegrees, 6e20, 1,
     FaultKind::InvalidOperation, {}},
    {"tan of +∞", &Calculator::TanBtn, kDegrees, kInf, 0, FaultKind::InvalidOperation, {}},
    {"tan 90° with a large σX: (i·k)·σX leaves the double range", &Calculator::TanBtn, kDegrees,
     90, 1e300, FaultKind::Overflow, {}},
    {"asin 1: the slope divides by √0, also with σX = 0", &Calculator::ASinBtn, kDegrees, 1, 0,
     FaultKind::DivisionByZero, {}},
    {"asin −1", &Calculator::ASinBtn, kRadians, -1, 0.1, FaultKind::DivisionByZero, {}},
    {"acos 1", &Calculator::ACosBtn, kDegrees, 1, 0.1, FaultKind::DivisionByZero, {}},
    {"asin 1.5: √ of a negative number", &Calculator::ASinBtn, kDegrees, 1.5, 0.1,
     FaultKind::InvalidOperation, {}},
    {"acos −2", &Calculator::ACosBtn, kRadians, -2, 0.1, FaultKind::InvalidOperation, {}},
    {"asin of +∞", &Calculator::ASinBtn, kRadians, kInf, 0, FaultKind::InvalidOperation, {}},
    {"asin in radians: d·σX leaves the double range at step 3", &Calculator::ASinBtn, kRadians,
     0.5, 1.7e308, FaultKind::Overflow, {}},
    {"asin in degrees: d·K overflows at step 5 after X got the angle", &Calculator::ASinBtn,
     kDegrees, 0.5, 1e307, FaultKind::Overflow, 30.000000000000004},
    {"acos in degrees: the same late overflow", &Calculator::ACosBtn, kDegrees, 0.5, 1e307,
     FaultKind::Overflow, 60.00000000000001},
    {"atan in degrees: d·K overflows at step 5 after X got 45", &Calculator::ATanBtn, kDegrees,
     1, 1e307, FaultKind::Overflow, 45.0},
    {"atan of +∞ with an infinite σX: 0·∞", &Calculator::ATanBtn, kDegrees, kInf, kInf,
     FaultKind::InvalidOperation, {}},
};
// clang-format on

TEST(CircularOperations, FaultLeavesOnlyTheStoresBeforeIt) {
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.why);
        CalculatorFixture f;
        placeX(f, c.x, c.sigmaX);
        f.state.RadianMode = c.radianMode;
        // Copied before the run, because run changes f.state in place.
        CalcState expected = f.state;
        // Only the value at X is replaced and σX keeps its old value. For example, asin 0.5 ±
        // 1e307 in degrees leaves X = 30.000000000000004 with σX still 1e307.
        if (c.storedX) expected.StackValue[kLevelX] = *c.storedX;
        EXPECT_EQ(f.run([&](Calculator& calc) { (calc.*c.operation)(); }), c.kind);
        // Every level is compared with zero tolerance, value and uncertainty alike.
        for (int level = 0; level < kStackLevels; ++level) {
            expectDouble("value", f.state.StackValue[level], expected.StackValue[level], 0);
            expectDouble("uncertainty", f.state.StackError[level], expected.StackError[level], 0);
        }
        // A fault must record no event at all.
        EXPECT_TRUE(f.frontEnd.events.empty()) << "no refresh after a fault";
    }
}

TEST(CircularOperations, AtanInRadiansCarriesAnUncertaintyThatDegreesCannot) {
    CalculatorFixture f;
    // The slope of atan at 1 is 1 ÷ (1 + 1²) = 0.5, so σX becomes 0.5 · 1e307 = 5e306. Times
    // 180/π, that would be about 2.9e308, past the double range, which is why the same input
    // faults in degrees.
    placeX(f, 1, 1e307);
    f.state.RadianMode = kRadians;
    ASSERT_EQ(f.run([](Calculator& calc) { calc.ATanBtn(); }), std::nullopt);
    expectDouble("σX", f.state.StackError[kLevelX], 5e306, 0);
}

}  // namespace
}  // namespace korvan::testing
