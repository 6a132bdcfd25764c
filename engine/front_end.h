#pragma once
// What the engine needs from a front end. The Qt windows, the console front end and
// the tests' recorder implement it. Every call comes from the one thread that runs
// the engine, in the order a person would see its effect.

#include <array>
#include <string>
#include <string_view>

#include "engine/calc_state.h"

namespace korvan {

using StackLines = std::array<std::string, kStackLevels>;  // line 0 shows level 0

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The entry fields as they stand, UTF-8; the engine never changes them.
    virtual std::string valueText() const = 0;
    virtual std::string uncertaintyText() const = 0;

    // Whether the Fixed number format is chosen; read at every refresh.
    virtual bool fixedChosen() const = 0;

    // Modal boxes: each returns when the person has dismissed it.
    virtual void showPlainMessage(std::string_view text) = 0;  // "divide by zero"
    virtual void showErrorMessage(std::string_view text) = 0;  // "Non-numeric entry"

    // The refresh: the ten lines with the Result text (always line 9), then the
    // gauge's bar position (0..100) and percentage text. A refresh that faults in
    // the gauge has already delivered the lines and Result.
    virtual void showStack(const StackLines& lines, std::string_view result) = 0;
    virtual void showGauge(int bar, std::string_view percent) = 0;

    // The value field of memory register 0..4 (A..E); never called for a register
    // that has not been stored.
    virtual void showMemory(int index, std::string_view text) = 0;
};

}  // namespace korvan
