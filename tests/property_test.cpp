// SPDX-License-Identifier: GPL-3.0-or-later
// Long seeded random runs of entries, operations, stack moves, memory and setting
// changes. After every step: no NaN and no uncertainty below zero anywhere in the
// state; on success the stack has the shape its operation gives (only X replaced,
// drop, lift, swap); after a fault only the stores its rule allows were made and no
// refresh reached the front end. The one fault that may follow a complete set of
// stores is the gauge's, for X and σX both infinite: its lines were already shown.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/operation_table.h"
#include "support/recording_front_end.h"

namespace korvan::testing {
namespace {

// How the stack looks after the step succeeded.
enum class Shape {
    OnlyX,      // levels 0..8 unchanged
    DropIntoY,  // the result went into Y, then the drop
    Lift,       // levels 0..8 hold the old 1..9, X is new
    Swap,
    Down,
    Unchanged,
};

struct OperationRow {
    std::string name;
    Operation operation;
    Shape shape;
    FaultStores faultStores;  // as the operation table says
};

Shape shapeOf(Operands operands) {
    switch (operands) {
        case Operands::None: return Shape::Lift;
        case Operands::X: return Shape::OnlyX;
        case Operands::YAndX: return Shape::DropIntoY;
    }
    return Shape::Unchanged;
}

// Every operation of the table, then the stack buttons.
std::vector<OperationRow> operationRows() {
    std::vector<OperationRow> rows;
    for (const OperationEntry& entry : kOperationTable)
        rows.push_back(
            {std::string(entry.name), entry.run, shapeOf(entry.operands), entry.faultStores});
    rows.push_back({"Stack_Swap", &Calculator::Stack_Swap, Shape::Swap, FaultStores::Nothing});
    rows.push_back({"Stack_Down", &Calculator::Stack_Down, Shape::Down, FaultStores::Nothing});
    return rows;
}

const std::vector<OperationRow> kOperations = operationRows();

using Bits = std::uint64_t;
Bits bits(double d) { return std::bit_cast<Bits>(d); }

std::string describe(double d) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", d);
    return text;
}

// A random typed number: mostly ordinary magnitudes, often the values the operations
// treat specially, and the texts that entry rejects or faults on.
std::string randomNumberText(std::mt19937_64& rng) {
    // clang-format off
    static const char* const kSpecial[] = {
        "1e6000", "-1e6000", "0", "-0", "-.", "", "1e308", "-1.7976931348623157e308",
        "1e-320", "4.9e-324", "1e-300", "1e307", "3e306", "1", "-1", "0.5", "30", "45", "90", "700", "711",
        "-11390", "-12000", "1e19", "6e20", "9223372036854775808", "1e400", "1e5000",
        "abc", "1.5.2",
    };
    // clang-format on
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(rng);
    if (k < 3) {
        std::uniform_int_distribution<std::size_t> pick(0, std::size(kSpecial) - 1);
        return kSpecial[pick(rng)];
    }
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> smallExponent(-3, 3);
    std::uniform_int_distribution<int> wideExponent(-330, 310);
    const int exponent = k < 8 ? smallExponent(rng) : wideExponent(rng);
    char text[64];
    std::snprintf(text, sizeof text, "%.17ge%d", mantissa(rng), exponent);
    return text;
}

class PropertyRun {
public:
    explicit PropertyRun(std::uint64_t seed) : rng_(seed) {}

    void step() {
        std::uniform_int_distribution<int> choice(0, 99);
        const int c = choice(rng_);
        if (c < 25) return entry();
        if (c < 33) return memory();
        if (c < 36) return toggleAngleMode();
        if (c < 39) return changeDisplaySettings();
        std::uniform_int_distribution<std::size_t> pick(0, kOperations.size() - 1);
        operation(kOperations[pick(rng_)]);
    }

private:
    void entry() {
        f_.frontEnd.value = randomNumberText(rng_);
        f_.frontEnd.uncertainty = randomNumberText(rng_);
        SCOPED_TRACE("entry \"" + f_.frontEnd.value + "\" ± \"" + f_.frontEnd.uncertainty + "\"");
        const CalcState before = begin();
        const std::optional<FaultKind> fault = f_.run([](Calculator& c) { c.Stack_In(); });
        expectSound();
        if (fault && refreshStarted()) {
            expectGaugeFault(*fault);
        } else if (fault || !refreshed()) {
            expectNoStackChange(before);
            for (const std::string& event : f_.frontEnd.events)
                EXPECT_EQ(event, "error: Non-numeric entry");
            return;
        }
        expectShape(before, Shape::Lift);
        EXPECT_FALSE(std::signbit(f_.state.StackError[kLevelX]) &&
                     f_.state.StackError[kLevelX] != 0);
    }

    void memory() {
        std::uniform_int_distribution<int> registerIndex(0, kRegisters - 1);
        const int index = registerIndex(rng_);
        const bool store = std::uniform_int_distribution<int>(0, 1)(rng_) == 0;
        SCOPED_TRACE((store ? "Memory_Store " : "Memory_Recall ") + std::to_string(index));
        const CalcState before = begin();
        const std::optional<FaultKind> fault =
            f_.run([&](Calculator& c) { store ? c.Memory_Store(index) : c.Memory_Recall(index); });
        expectSound();
        if (store) {
            ASSERT_EQ(fault, std::nullopt);
            expectNoStackChange(before);
            EXPECT_EQ(bits(f_.state.MemValue[index]), bits(before.StackValue[kLevelX]));
            EXPECT_EQ(bits(f_.state.MemError[index]), bits(before.StackError[kLevelX]));
            EXPECT_EQ(f_.state.MemUsed[index], 1);
            for (int i = 0; i < kRegisters; ++i)
                EXPECT_EQ(f_.frontEnd.memory[i].has_value(), f_.state.MemUsed[i] == 1);
            return;
        }
        if (before.MemUsed[index] != 1) {
            EXPECT_EQ(fault, std::nullopt);
            expectNoStackChange(before);
            EXPECT_TRUE(f_.frontEnd.events.empty());
            return;
        }
        if (fault) expectGaugeFault(*fault);
        expectShape(before, Shape::Lift);
        EXPECT_EQ(bits(f_.state.StackValue[kLevelX]), bits(before.MemValue[index]));
        EXPECT_EQ(bits(f_.state.StackError[kLevelX]), bits(before.MemError[index]));
    }

    // Changing the angle mode converts nothing and refreshes nothing.
    void toggleAngleMode() { f_.state.RadianMode = f_.state.RadianMode == 0 ? 1 : 0; }

    // The main window's way: the stack refresh, then Memory_Show.
    void changeDisplaySettings() {
        f_.frontEnd.fixed = std::uniform_int_distribution<int>(0, 1)(rng_) == 0;
        f_.state.Precision = std::uniform_int_distribution<int>(1, 15)(rng_);
        f_.state.Digits = std::uniform_int_distribution<int>(1, 18)(rng_);
        SCOPED_TRACE("display settings");
        const CalcState before = begin();
        const std::optional<FaultKind> fault = f_.run([](Calculator& c) {
            c.Stack_Show();
            c.Memory_Show();
        });
        expectSound();
        expectNoStackChange(before);
        if (fault) expectGaugeFault(*fault);
    }

    void operation(const OperationRow& row) {
        SCOPED_TRACE(row.name + " of " + describe(f_.state.StackValue[kLevelX]) + " ± " +
                     describe(f_.state.StackError[kLevelX]) + " (Y " +
                     describe(f_.state.StackValue[kLevelY]) + " ± " +
                     describe(f_.state.StackError[kLevelY]) + ") mode " +
                     std::to_string(f_.state.RadianMode));
        const CalcState before = begin();
        const std::optional<FaultKind> fault = f_.run([&](Calculator& c) { (c.*row.operation)(); });
        expectSound();
        expectMemoryUnchanged(before);
        if (fault && !refreshStarted()) return expectFaultStores(before, row, *fault);
        if (fault) expectGaugeFault(*fault);
        if (!refreshStarted()) {  // a guard's message ("divide by zero"): nothing changed
            expectNoStackChange(before);
            ASSERT_EQ(f_.frontEnd.events.size(), 1u);
            EXPECT_EQ(f_.frontEnd.events.front().rfind("plain: ", 0), 0u);
            return;
        }
        expectShape(before, row.shape);
    }

    CalcState begin() {
        f_.frontEnd.events.clear();
        return f_.state;
    }

    bool refreshStarted() const {
        for (const std::string& event : f_.frontEnd.events)
            if (event == "stack") return true;
        return false;
    }
    bool refreshed() const {
        return !f_.frontEnd.events.empty() && f_.frontEnd.events.back() == "gauge";
    }

    // No NaN anywhere, no uncertainty below zero, MemUsed a flag.
    void expectSound() const {
        const CalcState& s = f_.state;
        for (int level = 0; level < kStackLevels; ++level) {
            EXPECT_FALSE(std::isnan(s.StackValue[level])) << "level " << level;
            EXPECT_FALSE(std::isnan(s.StackError[level])) << "level " << level;
            EXPECT_FALSE(s.StackError[level] < 0) << "level " << level;
        }
        for (int i = 0; i < kRegisters; ++i) {
            EXPECT_FALSE(std::isnan(s.MemValue[i]));
            EXPECT_FALSE(std::isnan(s.MemError[i]));
            EXPECT_FALSE(s.MemError[i] < 0);
            EXPECT_TRUE(s.MemUsed[i] == 0 || s.MemUsed[i] == 1);
        }
    }

    // The only fault a refresh raises: the gauge of an infinite X with an infinite σX,
    // after the lines; the bar and percentage keep the previous refresh's.
    void expectGaugeFault(FaultKind fault) const {
        EXPECT_EQ(fault, FaultKind::InvalidOperation);
        EXPECT_TRUE(std::isinf(f_.state.StackValue[kLevelX]) &&
                    std::isinf(f_.state.StackError[kLevelX]));
        ASSERT_FALSE(f_.frontEnd.events.empty());
        EXPECT_EQ(f_.frontEnd.events.back(), "stack") << "no gauge after its own fault";
    }

    void expectFaultStores(const CalcState& before, const OperationRow& row, FaultKind) const {
        EXPECT_TRUE(f_.frontEnd.events.empty()) << "no refresh or message after a fault";
        CalcState allowed = before;
        if (row.faultStores == FaultStores::YValue)
            allowed.StackValue[kLevelY] = f_.state.StackValue[kLevelY];
        if (row.faultStores == FaultStores::XValueInDegrees && before.RadianMode == 0)
            allowed.StackValue[kLevelX] = f_.state.StackValue[kLevelX];
        expectNoStackChange(allowed);
    }

    void expectNoStackChange(const CalcState& expected) const {
        for (int level = 0; level < kStackLevels; ++level) {
            EXPECT_EQ(bits(f_.state.StackValue[level]), bits(expected.StackValue[level])) << level;
            EXPECT_EQ(bits(f_.state.StackError[level]), bits(expected.StackError[level])) << level;
        }
    }

    void expectMemoryUnchanged(const CalcState& before) const {
        for (int i = 0; i < kRegisters; ++i) {
            EXPECT_EQ(bits(f_.state.MemValue[i]), bits(before.MemValue[i]));
            EXPECT_EQ(bits(f_.state.MemError[i]), bits(before.MemError[i]));
            EXPECT_EQ(f_.state.MemUsed[i], before.MemUsed[i]);
        }
    }

    // The levels that the shape fixes; the new X (or Y) is the operation's own.
    void expectShape(const CalcState& before, Shape shape) const {
        const CalcState& after = f_.state;
        const auto expectLevel = [&](int level, int from) {
            EXPECT_EQ(bits(after.StackValue[level]), bits(before.StackValue[from]))
                << "level " << level << " should hold old level " << from;
            EXPECT_EQ(bits(after.StackError[level]), bits(before.StackError[from]))
                << "level " << level << " should hold old level " << from;
        };
        switch (shape) {
            case Shape::OnlyX:
                for (int level = 0; level < kLevelX; ++level) expectLevel(level, level);
                break;
            case Shape::DropIntoY:
                expectLevel(0, 0);
                for (int level = 1; level < kLevelX; ++level) expectLevel(level, level - 1);
                break;
            case Shape::Lift:
                for (int level = 0; level < kLevelX; ++level) expectLevel(level, level + 1);
                break;
            case Shape::Swap:
                for (int level = 0; level < kLevelY; ++level) expectLevel(level, level);
                expectLevel(kLevelY, kLevelX);
                expectLevel(kLevelX, kLevelY);
                break;
            case Shape::Down:
                expectLevel(0, 0);
                for (int level = 1; level < kStackLevels; ++level) expectLevel(level, level - 1);
                break;
            case Shape::Unchanged:
                for (int level = 0; level < kStackLevels; ++level) expectLevel(level, level);
                break;
        }
    }

    std::mt19937_64 rng_;
    CalculatorFixture f_;
};

TEST(PropertyRun, EveryStepKeepsTheStateSoundAndFaultsStoreOnlyWhatTheirRuleAllows) {
    for (const std::uint64_t seed : {0x4b6f7276616eull, 20261217ull, 7ull, 0x5eedull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PropertyRun run(seed);
        for (int step = 0; step < 4000; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            run.step();
            if (::testing::Test::HasFailure()) return;  // the first failing step tells all
        }
    }
}

}  // namespace
}  // namespace korvan::testing
