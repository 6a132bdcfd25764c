// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/checked.h"

namespace korvan {
namespace {

// kInf and kMaxExtended are taken from Real's own limits, not double's, so the overflow cases
// below go past the largest Real; literals such as 1e3000L can be operands only because Real
// reaches beyond the double range.
constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kMaxExtended = std::numeric_limits<Real>::max();

// Runs the step and returns the kind of CalcFault it threw, or nullopt if it returned normally;
// any other exception is not caught here and so fails the test as an error.
std::optional<FaultKind> faultOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const CalcFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

// what() of each fault kind is a fixed text, compared byte for byte.
TEST(CheckedTest, FaultMessagesAreTheCalculatorsOwn) {
    EXPECT_STREQ(CalcFault(FaultKind::InvalidOperation).what(), "Invalid floating point operation");
    EXPECT_STREQ(CalcFault(FaultKind::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(CalcFault(FaultKind::Overflow).what(), "Floating point overflow");
}

// One call and the fault it must raise; an empty fault means the call must return without
// throwing.
struct StepCase {
    const char* why;
    std::function<void()> step;
    std::optional<FaultKind> fault;
};

// The table separates steps that create trouble from steps that only carry it: ∞ − ∞, 0 · ∞ and 0
// ÷ 0 fault, but ∞ + 1, ∞ · 2 and ∞ ÷ 0 take an infinite operand along and pass. Rounding to
// double faults above the double range but sinks silently to 0 below it, and an underflow to 0
// never faults.
TEST(CheckedTest, EachStepFaultsOnlyWhereItCreatesTheTrouble) {
    // clang-format off
    const StepCase cases[] = {
        {"∞ − ∞", [] { sub(kInf, kInf); }, FaultKind::InvalidOperation},
        {"∞ + −∞", [] { add(kInf, -kInf); }, FaultKind::InvalidOperation},
        {"0 · ∞", [] { mul(0, kInf); }, FaultKind::InvalidOperation},
        {"∞ ÷ ∞", [] { div(kInf, -kInf); }, FaultKind::InvalidOperation},
        {"0 ÷ 0", [] { div(0, 0); }, FaultKind::InvalidOperation},
        {"finite ÷ 0", [] { div(1, 0); }, FaultKind::DivisionByZero},
        {"finite ÷ −0", [] { div(-3, -0.0L); }, FaultKind::DivisionByZero},
        {"extended overflow in a sum", [] { add(kMaxExtended, kMaxExtended); }, FaultKind::Overflow},
        {"extended overflow in a product", [] { mul(1e3000L, 1e3000L); }, FaultKind::Overflow},
        {"extended overflow in a quotient", [] { div(1e4000L, 1e-4000L); }, FaultKind::Overflow},
        {"an infinite operand passes", [] { add(kInf, 1); }, std::nullopt},
        {"∞ · 2 passes", [] { mul(kInf, 2); }, std::nullopt},
        {"∞ ÷ 0 passes", [] { div(kInf, 0); }, std::nullopt},
        {"underflow passes", [] { mul(1e-4000L, 1e-4000L); }, std::nullopt},
        {"rounding beyond the double range", [] { toDouble(1e400L); }, FaultKind::Overflow},
        {"rounding below the double range", [] { toDouble(1e-400L); }, std::nullopt},
        {"rounding an infinity", [] { toDouble(-kInf); }, std::nullopt},
        {"√ of a negative number", [] { squareRoot(-1); }, FaultKind::InvalidOperation},
        {"√ of −∞", [] { squareRoot(-kInf); }, FaultKind::InvalidOperation},
        {"√ of −0", [] { squareRoot(-0.0L); }, std::nullopt},
        {"ln of a negative number", [] { naturalLog(-1); }, FaultKind::InvalidOperation},
        {"ln of zero", [] { naturalLog(0); }, FaultKind::DivisionByZero},
        {"ln of −0", [] { naturalLog(-0.0L); }, FaultKind::DivisionByZero},
        {"ln of ∞", [] { naturalLog(kInf); }, std::nullopt},
        {"log₁₀ of zero", [] { log10Real(0); }, FaultKind::DivisionByZero},
        {"log₁₀ of −∞", [] { log10Real(-kInf); }, FaultKind::InvalidOperation},
        {"e^∞", [] { exponential(kInf); }, FaultKind::InvalidOperation},
        {"e^−∞", [] { exponential(-kInf); }, FaultKind::InvalidOperation},
        {"e^11357", [] { exponential(11357); }, FaultKind::Overflow},
        {"e^−12000 is 0", [] { exponential(-12000); }, std::nullopt},
    };
    // clang-format on
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Comparing the optionals needs both to be empty, or both to hold the same kind.
        EXPECT_EQ(faultOf(c.step), c.fault);
    }
}

TEST(CheckedTest, ValuesAreTheRoundedExtendedResults) {
    // Each value is computed in Real and rounded once: 1 ÷ 3 rounded to double equals the double
    // quotient, 1e-400 rounds to 0, and e^−12000 is exactly 0, all without a fault.
    EXPECT_EQ(toDouble(div(1, 3)), 1.0 / 3.0);
    EXPECT_EQ(toDouble(1e-400L), 0.0);
    EXPECT_EQ(exponential(-12000), 0);
    EXPECT_EQ(toDouble(log10Real(1000)), 3.0);
    // 2^-1074 survives the rounding to double as the smallest subnormal.
    EXPECT_EQ(toDouble(extendedConstant(1, -1074)), std::numeric_limits<double>::denorm_min());
}

// The checks sit right after each step; a step the optimiser moved past its check
// would let a fault through or raise one late. Built at the project's -O2/-O3, these
// sequences interleave faulting and clean steps and must fault at exactly one place.
// The value, hidden from the optimiser so that nothing is folded at compile time.
[[gnu::noinline]] Real opaque(Real value) {
    // The empty asm with a "+m" operand tells the compiler the memory of value may be read and
    // changed, so its content is unknown at compile time and the mul calls that use it cannot be
    // folded into constants.
    asm volatile("" : "+m"(value));
    return value;
}

TEST(CheckedTest, AFaultStopsTheSequenceAtItsOwnStep) {
    // big is 1e3000: big · 2 stays finite in Real, while a · big, about 2e6000, overflows. stored
    // records how far the lambda got, so 1 proves that the second mul threw before the statement
    // after it ran.
    const Real big = opaque(1e3000L);
    int stored = 0;
    const auto fault = faultOf([&] {
        const Real a = mul(big, 2);
        stored = 1;
        const Real b = mul(a, big);  // overflow
        stored = 2;
        (void)b;
    });
    EXPECT_EQ(fault, FaultKind::Overflow);
    EXPECT_EQ(stored, 1);
    // The next step after a fault starts clean.
    EXPECT_EQ(faultOf([] { add(1, 2); }), std::nullopt);
}

}  // namespace
}  // namespace korvan
