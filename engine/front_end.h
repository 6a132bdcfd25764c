// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the engine needs from a front end. Every call comes from the one thread that
// runs the engine, in the order a person would see its effect.
//
// Screen is what the calculator shows. FrontEnd adds what the calculator reads from
// the window's controls; the panel (engine/panel.h) answers those reads itself, so a
// window, the console and any later front end implement PanelFrontEnd: the screen
// and the few controls the panel's rules show and hide. The tests' recorder stands
// in for the whole FrontEnd.

#include <array>
#include <string>
#include <string_view>

#include "engine/calc_state.h"

namespace korvan {

using StackLines = std::array<std::string, kStackLevels>;  // line 0 shows level 0

class Screen {
public:
    virtual ~Screen() = default;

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

class FrontEnd : public Screen {
public:
    // The entry fields as they stand, UTF-8; the engine never changes them.
    virtual std::string valueText() const = 0;
    virtual std::string uncertaintyText() const = 0;

    // Whether the Fixed number format is chosen; read at every refresh.
    virtual bool fixedChosen() const = 0;
};

// The number format group's two spinners, each with its box and label.
enum class Spinner { Digits, Precision };

class PanelFrontEnd : public Screen {
public:
    // The spinner shown with the chosen number format (digits with Fixed, precision
    // with General), with its box and label; the other one's three controls are
    // hidden first.
    virtual void showSpinner(Spinner shown) = 0;

    // The read-only box beside a spinner: its position as text, "7".
    virtual void showSpinnerText(Spinner spinner, std::string_view text) = 0;

    // The error box of a CalcFault that left a handler, its text complete with the
    // full stop ("Floating point overflow."); returns when it has been dismissed.
    virtual void showErrorBox(std::string_view text) = 0;
};

}  // namespace korvan
