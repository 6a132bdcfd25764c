// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' front end: it keeps the last texts it is given and nothing more,
// so the figures are the engine's own.

#include <string>

#include "engine/front_end.h"

namespace korvan::bench {

class KeepingFrontEnd : public FrontEnd {
public:
    std::string value = "3.14159";
    std::string uncertainty = "0.0021";
    bool fixed = true;
    StackLines lines;
    std::string result;
    int bar = 0;
    std::string percent;
    std::string memoryText;

    std::string valueText() const override { return value; }
    std::string uncertaintyText() const override { return uncertainty; }
    bool fixedChosen() const override { return fixed; }
    void showPlainMessage(std::string_view) override {}
    void showErrorMessage(std::string_view) override {}
    void showStack(const StackLines& stackLines, std::string_view resultText) override {
        lines = stackLines;
        result.assign(resultText);
    }
    void showGauge(int barPosition, std::string_view percentText) override {
        bar = barPosition;
        percent.assign(percentText);
    }
    void showMemory(int, std::string_view text) override { memoryText.assign(text); }
};

}  // namespace korvan::bench
