// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' panel front end: every call is recorded, in order, as a line of text,
// and the last texts shown are kept.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/panel.h"

namespace korvan::testing {

class RecordingPanelFrontEnd : public PanelFrontEnd {
public:
    // "plain: divide by zero", "error: Non-numeric entry", "fault: Floating point
    // overflow.", "stack", "gauge", "memory 1", "spinner digits", "digits 5",
    // "precision 7", in order.
    std::vector<std::string> events;
    StackLines lines;
    std::string result;
    int bar = 0;
    std::string percent;
    std::array<std::optional<std::string>, kRegisters> memory;

    void showPlainMessage(std::string_view text) override { add("plain: ", text); }
    void showErrorMessage(std::string_view text) override { add("error: ", text); }
    void showStack(const StackLines& stackLines, std::string_view resultText) override {
        events.emplace_back("stack");
        lines = stackLines;
        result = std::string(resultText);
    }
    void showGauge(int gaugeBar, std::string_view gaugePercent) override {
        events.emplace_back("gauge");
        bar = gaugeBar;
        percent = std::string(gaugePercent);
    }
    void showMemory(int index, std::string_view text) override {
        events.push_back("memory " + std::to_string(index));
        memory.at(index) = std::string(text);
    }
    void showSpinner(Spinner shown) override { events.push_back("spinner " + name(shown)); }
    void showSpinnerText(Spinner spinner, std::string_view text) override {
        add(name(spinner) + " ", text);
    }
    void showErrorBox(std::string_view text) override { add("fault: ", text); }

private:
    static std::string name(Spinner spinner) {
        return spinner == Spinner::Digits ? "digits" : "precision";
    }
    void add(const std::string& kind, std::string_view text) {
        events.push_back(kind + std::string(text));
    }
};

}  // namespace korvan::testing
