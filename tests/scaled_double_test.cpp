// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger's double with an exponent of its own: where the plain doubles' step
// stays within their normal range it gives the same double, bit for bit, and where
// an operand or a step lies past that range the result still comes out right.

#include "engine/scaled_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace korvan {
namespace {

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Random operands over 1e-150 … 1e150 and either sign, so that every product,
// quotient and sum of two is a normal double; a third of them pass through a
// step past the range first (·2^±700 and back), which must not change a bit.
TEST(ScaledDoubleTest, StepsRoundAsThePlainDoublesDo) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> decade(-150, 150);
    std::uniform_int_distribution<int> choice(0, 5);
    const ScaledDouble far(std::ldexp(1.0, 700));
    const auto draw = [&] {
        const double magnitude = std::pow(10.0, decade(random));
        return choice(random) == 0 ? -magnitude : magnitude;
    };
    const auto scaled = [&](double value) {
        const ScaledDouble plain(value);
        switch (choice(random)) {
            case 0: return plain * far / far;
            case 1: return plain / far * far;
            default: return plain;
        }
    };
    for (int i = 0; i < 50000; ++i) {
        const double a = draw();
        const double b = draw();
        SCOPED_TRACE(testing::Message() << a << " and " << b);
        ASSERT_EQ(bits((scaled(a) * scaled(b)).toDouble()), bits(a * b));
        ASSERT_EQ(bits((scaled(a) / scaled(b)).toDouble()), bits(a / b));
        ASSERT_EQ(bits((scaled(a) + scaled(b)).toDouble()), bits(a + b));
    }
}

struct FarCase {
    const char* name;
    ScaledDouble result;
    double expected;
};

TEST(ScaledDoubleTest, StepsPastTheRangeComeBack) {
    const ScaledDouble big(1e200);
    const ScaledDouble small(1e-200);
    const ScaledDouble tiny(5e-324);  // the least subnormal
    const FarCase cases[] = {
        {"a square past the largest double, then down", big * big / ScaledDouble(1e300), 1e100},
        {"a square past the least double, then up", small * small * ScaledDouble(1e300), 1e-100},
        {"a quotient past the largest double", ScaledDouble(1e300) / small * small * small, 1e100},
        {"two sums past the largest double", (big * big + ScaledDouble(3e200) * big) / big, 4e200},
        {"a sum of the far and the near", (big * big + ScaledDouble(1)) / big / big, 1},
        {"the least subnormal, scaled up", tiny * ScaledDouble(0x1p1000) * ScaledDouble(0x1p74), 1},
        {"a product past even a long chain",
         big * big * big * big * big * big / (big * big * big * big * big), 1e200},
    };
    for (const FarCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.result.toDouble(), c.expected, 4e-16 * c.expected);
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ((big * big).toDouble(), kInfinity);
    EXPECT_EQ((small * small).toDouble(), 0);
    EXPECT_TRUE((small * small).isZero() == false);
}

}  // namespace
}  // namespace korvan
