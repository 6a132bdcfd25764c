// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' front end: entry texts and the format choice are set by the test, and
// every box and refresh output is recorded in the order the engine produced it.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/calculator.h"

namespace korvan::testing {

class RecordingFrontEnd : public FrontEnd {
public:
    std::string value;
    std::string uncertainty;
    bool fixed = true;

    // "plain: divide by zero", "error: Non-numeric entry", "stack", "gauge",
    // "memory 0", in order.
    std::vector<std::string> events;
    StackLines lines;
    std::string result;
    int bar = -1;
    std::string percent;
    std::array<std::optional<std::string>, kRegisters> memory;

    std::string valueText() const override { return value; }
    std::string uncertaintyText() const override { return uncertainty; }
    bool fixedChosen() const override { return fixed; }
    void showPlainMessage(std::string_view text) override {
        events.push_back("plain: " + std::string(text));
    }
    void showErrorMessage(std::string_view text) override {
        events.push_back("error: " + std::string(text));
    }
    void showStack(const StackLines& stackLines, std::string_view resultText) override {
        events.push_back("stack");
        lines = stackLines;
        result = std::string(resultText);
    }
    void showGauge(int barPosition, std::string_view percentText) override {
        events.push_back("gauge");
        bar = barPosition;
        percent = std::string(percentText);
    }
    void showMemory(int index, std::string_view text) override {
        events.push_back("memory " + std::to_string(index));
        memory.at(index) = std::string(text);
    }
};

// A calculator in its initial state (Fixed, 4 digits) with its recorder, and the
// way a front end runs a handler: a CalcFault that leaves it is returned.
struct CalculatorFixture {
    RecordingFrontEnd frontEnd;
    Calculator calculator{frontEnd};
    CalcState& state = calculator.state;

    CalculatorFixture() {
        calculator.Stack_Init(4);
        frontEnd.events.clear();
    }

    std::optional<FaultKind> run(const std::function<void(Calculator&)>& handler) {
        try {
            handler(calculator);
        } catch (const CalcFault& fault) {
            return fault.kind();
        }
        return std::nullopt;
    }

    // Enters value ± uncertainty as typed texts; returns a fault if one arose.
    std::optional<FaultKind> enter(std::string valueText, std::string uncertaintyText = "0") {
        frontEnd.value = std::move(valueText);
        frontEnd.uncertainty = std::move(uncertaintyText);
        return run([](Calculator& c) { c.Stack_In(); });
    }

    // Puts exact doubles into Y and X without going through the text.
    void setYX(double y, double sigmaY, double x, double sigmaX) {
        state.StackValue[kLevelY] = y;
        state.StackError[kLevelY] = sigmaY;
        state.StackValue[kLevelX] = x;
        state.StackError[kLevelX] = sigmaX;
    }
};

}  // namespace korvan::testing
