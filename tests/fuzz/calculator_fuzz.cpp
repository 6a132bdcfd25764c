// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator driven by a string of bytes, one step at a time: entries of any
// typed texts, every keypad operation, Down and Swap, the memory registers and the
// display and angle settings. After every step the rules that hold for any state:
// no NaN is stored, no uncertainty is below zero, and a fault leaves only what the
// operation table says the faulting operation may have stored before it, with no
// refresh after it (the one refresh that may fault is the gauge's, with X and σX
// both infinite).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "engine/operation_table.h"
#include "fuzz_check.h"
#include "support/recording_front_end.h"

namespace {

using korvan::CalcState;
using korvan::Calculator;
using korvan::fuzz::require;

// Which part of the state a step may have changed before a fault stopped it.
enum class Writes { Nothing, X, Y, Settings };

struct Step {
    korvan::Operation operation;  // a keypad operation, or else run with the argument
    void (*run)(Calculator&, korvan::testing::RecordingFrontEnd&, std::uint8_t argument);
    Writes beforeFault;
};

// What the operation table says a fault may leave stored.
Writes writesBeforeFault(korvan::FaultStores stores) {
    switch (stores) {
        case korvan::FaultStores::Nothing: return Writes::Nothing;
        case korvan::FaultStores::YValue: return Writes::Y;
        case korvan::FaultStores::XValueInDegrees: return Writes::X;
    }
    return Writes::Settings;
}

// Every keypad operation in the table's order, then Down and Swap, the memory
// registers and the settings: a step's byte picks it by this index, which the
// seed corpus relies on.
std::vector<Step> allSteps() {
    std::vector<Step> steps;
    for (const korvan::OperationEntry& entry : korvan::kOperationTable)
        steps.push_back({entry.run, nullptr, writesBeforeFault(entry.faultStores)});
    const auto add =
        [&](void (*run)(Calculator&, korvan::testing::RecordingFrontEnd&, std::uint8_t),
            Writes writes) {
            steps.push_back({nullptr, run, writes});
        };
    add([](Calculator& c, auto&, std::uint8_t) { c.Stack_Down(); }, Writes::Nothing);
    add([](Calculator& c, auto&, std::uint8_t) { c.Stack_Swap(); }, Writes::Nothing);
    add([](Calculator& c, auto&, std::uint8_t a) { c.Memory_Store(a % 6); }, Writes::Nothing);
    add([](Calculator& c, auto&, std::uint8_t a) { c.Memory_Recall(a % 6); }, Writes::Nothing);
    // The display settings as the main window changes them: the setting, the
    // refresh, then the memory fields.
    add(
        [](Calculator& c, auto& f, std::uint8_t a) {
            f.fixed = (a & 1) != 0;
            if (f.fixed)
                c.state.Precision = 15;
            else
                c.state.Precision = 1 + (a >> 1) % 15;
            c.Stack_Show();
            c.Memory_Show();
        },
        Writes::Settings);
    add(
        [](Calculator& c, auto&, std::uint8_t a) {
            c.state.Digits = 1 + a % 18;
            c.Stack_Show();
            c.Memory_Show();
        },
        Writes::Settings);
    add([](Calculator& c, auto&, std::uint8_t a) { c.state.RadianMode = a & 1; }, Writes::Settings);
    return steps;
}

const std::vector<Step> kSteps = allSteps();

bool isStoredNumber(double value) { return !std::isnan(value); }
bool isUncertainty(double value) { return !std::isnan(value) && !(value < 0); }

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameLevel(const CalcState& a, const CalcState& b, int level) {
    return sameDouble(a.StackValue[level], b.StackValue[level]) &&
           sameDouble(a.StackError[level], b.StackError[level]);
}

bool sameMemory(const CalcState& a, const CalcState& b) {
    for (int i = 0; i < korvan::kRegisters; ++i)
        if (!sameDouble(a.MemValue[i], b.MemValue[i]) ||
            !sameDouble(a.MemError[i], b.MemError[i]) || a.MemUsed[i] != b.MemUsed[i])
            return false;
    return true;
}

void checkState(const CalcState& state, std::string_view step) {
    for (int i = 0; i < korvan::kStackLevels; ++i) {
        require(isStoredNumber(state.StackValue[i]), "no NaN in the stack", step);
        require(isUncertainty(state.StackError[i]), "no NaN or negative uncertainty in the stack",
                step);
    }
    for (int i = 0; i < korvan::kRegisters; ++i) {
        require(isStoredNumber(state.MemValue[i]), "no NaN in memory", step);
        require(isUncertainty(state.MemError[i]), "no NaN or negative uncertainty in memory", step);
    }
}

void checkAfterFault(const CalcState& before, const CalcState& after, Writes writes,
                     const std::vector<std::string>& events, std::string_view step) {
    bool refreshed = false;
    for (const std::string& event : events) {
        if (event == "stack") refreshed = true;
        require(event != "gauge" || !refreshed, "no gauge after a faulting refresh", step);
    }
    if (refreshed) {
        // Only the gauge of an infinite X with an infinite σX faults, after the lines.
        require(events.back() == "stack", "a faulting refresh stops at the gauge", step);
        require(std::isinf(after.StackValue[korvan::kLevelX]) &&
                    std::isinf(after.StackError[korvan::kLevelX]),
                "a refresh faults only for X and σX both infinite", step);
        return;
    }
    require(sameMemory(before, after), "a fault leaves the memory alone", step);
    for (int level = 0; level < korvan::kStackLevels; ++level) {
        const bool mayChange = (writes == Writes::X && level == korvan::kLevelX) ||
                               (writes == Writes::Y && level == korvan::kLevelY);
        require(mayChange || sameLevel(before, after, level), "a fault stores only before its step",
                step);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvan::testing::CalculatorFixture calc;
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const auto text = [&]() {
        const std::size_t length = next() % 32;
        std::string typed;
        while (typed.size() < length && at < size) typed += static_cast<char>(data[at++]);
        return typed;
    };

    for (int steps = 0; at < size && steps < 400; ++steps) {
        const std::uint8_t choice = next();
        const CalcState before = calc.state;
        calc.frontEnd.events.clear();
        std::optional<korvan::FaultKind> fault;
        Writes writes;
        std::string stepName;
        if (choice % 4 == 0) {
            // An entry: the texts as typed, any bytes.
            calc.frontEnd.value = text();
            calc.frontEnd.uncertainty = text();
            stepName =
                "enter \"" + calc.frontEnd.value + "\" \"" + calc.frontEnd.uncertainty + "\"";
            writes = Writes::Nothing;
            fault = calc.run([](Calculator& c) { c.Stack_In(); });
        } else {
            const std::size_t index = (choice / 4) % kSteps.size();
            const Step& step = kSteps[index];
            const std::uint8_t argument = next();
            stepName = "step " + std::to_string(index) + " argument " + std::to_string(argument);
            writes = step.beforeFault;
            auto& frontEnd = calc.frontEnd;
            fault = calc.run([&](Calculator& c) {
                if (step.operation)
                    (c.*step.operation)();
                else
                    step.run(c, frontEnd, argument);
            });
        }
        checkState(calc.state, stepName);
        if (fault) checkAfterFault(before, calc.state, writes, calc.frontEnd.events, stepName);
    }
    return 0;
}
