// SPDX-License-Identifier: GPL-3.0-or-later
// The refresh keeps the texts of pairs it formatted lately and hands them out again.
// Whatever it reuses, each refresh must deliver exactly what formatting every pair
// afresh gives: checked after every step of long random runs that move, repeat and
// change pairs, and change the format, the digits, the precision and the mark.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gauge.h"
#include "engine/operation_table.h"
#include "support/recording_front_end.h"

namespace korvan::testing {
namespace {

// Every operation of the table, then the stack buttons and the refresh alone.
std::vector<Operation> allOperations() {
    std::vector<Operation> operations;
    for (const OperationEntry& entry : kOperationTable) operations.push_back(entry.run);
    operations.insert(operations.end(),
                      {&Calculator::Stack_Down, &Calculator::Stack_Swap, &Calculator::Stack_Show});
    return operations;
}

const std::vector<Operation> kOperations = allOperations();

// Few distinct numbers, so that pairs repeat and the same text is asked for often;
// among them both zeros (equal, with different bits) and the infinities.
const double kPool[] = {0.0,
                        -0.0,
                        1.0,
                        -1.0,
                        0.5,
                        2.5,
                        3.0,
                        0.1,
                        1e-5,
                        -4e-5,
                        99.995,
                        3.141592653589793,
                        123456789012345678.0,
                        1e300,
                        4.9e-324,
                        INFINITY,
                        -INFINITY};

const char* const kMarks[] = {".", ",", "\u066B"};

class RefreshRun {
public:
    explicit RefreshRun(std::uint64_t seed) : rng_(seed) {}

    void step() {
        f_.frontEnd.events.clear();
        const int c = pick(100);
        if (c < 25) {
            f_.frontEnd.value = numberText();
            f_.frontEnd.uncertainty = numberText();
            f_.run([](Calculator& calc) { calc.Stack_In(); });
        } else if (c < 33) {
            const int index = pick(kRegisters);
            f_.run([&](Calculator& calc) {
                pick(2) == 0 ? calc.Memory_Store(index) : calc.Memory_Recall(index);
            });
        } else if (c < 38) {
            // Levels changed behind the refresh's back, as the benchmarks do.
            const int level = pick(kStackLevels);
            f_.state.StackValue[level] = poolValue();
            f_.state.StackError[level] = std::fabs(poolValue());
            f_.run([](Calculator& calc) { calc.Stack_Show(); });
        } else if (c < 46) {
            changeOneSetting();
            f_.run([](Calculator& calc) { calc.Stack_Show(); });
        } else {
            const Operation operation = kOperations[pick(kOperations.size())];
            f_.run([&](Calculator& calc) { (calc.*operation)(); });
        }
    }

    // What reached the front end equals the texts made afresh from the state.
    void expectFromScratch() const {
        const RecordingFrontEnd& shown = f_.frontEnd;
        bool stack = false;
        bool gauge = false;
        for (const std::string& event : shown.events) {
            stack = stack || event == "stack";
            gauge = gauge || event == "gauge";
        }
        if (!stack) return;
        const NumberFormat format = f_.calculator.numberFormat();
        for (int i = 0; i < kStackLevels; ++i) {
            ASSERT_EQ(shown.lines[i],
                      FormatPair(f_.state.StackValue[i], f_.state.StackError[i], format))
                << "line " << i;
        }
        ASSERT_EQ(shown.result, shown.lines[kLevelX]);
        const double x = f_.state.StackValue[kLevelX];
        const double sigmaX = f_.state.StackError[kLevelX];
        if (!gauge) {
            EXPECT_THROW(Gauge_Show(x, sigmaX), CalcFault) << "the gauge went missing";
            return;
        }
        const Gauge expected = Gauge_Show(x, sigmaX);
        ASSERT_EQ(shown.bar, expected.bar);
        ASSERT_EQ(shown.percent, expected.percent);
    }

private:
    int pick(std::size_t n) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(rng_);
    }

    double poolValue() {
        if (pick(4) == 0) return std::uniform_real_distribution<double>(-1e3, 1e3)(rng_);
        return kPool[pick(std::size(kPool))];
    }

    std::string numberText() {
        const double value = poolValue();
        if (std::isinf(value)) return value < 0 ? "-1e6000" : "1e6000";
        if (value == 0 && std::signbit(value)) return "-0";
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }

    void changeOneSetting() {
        switch (pick(4)) {
            case 0: f_.frontEnd.fixed = !f_.frontEnd.fixed; break;
            case 1: f_.state.Precision = 1 + pick(18); break;
            case 2: f_.state.Digits = pick(19); break;
            default:
                f_.calculator.decimalMark = DecimalMark(kMarks[pick(std::size(kMarks))]);
                break;
        }
    }

    std::mt19937_64 rng_;
    CalculatorFixture f_;
};

TEST(RefreshCache, EveryRefreshDeliversTheTextsMadeAfresh) {
    for (const std::uint64_t seed : {1ull, 20261217ull, 0xcac4eull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RefreshRun run(seed);
        for (int step = 0; step < 20000; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            run.step();
            run.expectFromScratch();
            if (::testing::Test::HasFailure()) return;  // the first failing step tells all
        }
    }
}

// One stack refreshed once, then again after each kind of setting change alone: the
// texts kept from the first refresh must not survive the change.
TEST(RefreshCache, EachSettingChangeAloneGivesNewTexts) {
    struct Case {
        const char* why;
        void (*change)(CalculatorFixture&);
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"digits", [](CalculatorFixture& f) { f.state.Digits = 2; }, "3.14 ± 0.01"},
        {"general", [](CalculatorFixture& f) { f.frontEnd.fixed = false; }, "3.14159265358979 ± 0.0125"},
        {"precision", [](CalculatorFixture& f) { f.frontEnd.fixed = false; f.state.Precision = 3; }, "3.14 ± 0.0125"},
        {"mark", [](CalculatorFixture& f) { f.calculator.decimalMark = DecimalMark(","); },
         "3,1416 ± 0,0125"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CalculatorFixture f;
        f.setYX(0, 0, 3.141592653589793, 0.0125);
        f.calculator.Stack_Show();
        ASSERT_EQ(f.frontEnd.result, "3.1416 ± 0.0125");
        c.change(f);
        f.calculator.Stack_Show();
        EXPECT_EQ(f.frontEnd.result, c.line);
    }
}

}  // namespace
}  // namespace korvan::testing
