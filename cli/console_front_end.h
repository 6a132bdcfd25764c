// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's side of the panel: the display, boxes and memory fields the engine
// writes. The spinners have no controls of their own here: dump shows the settings.

#include <cstdint>
#include <string>

#include "cli/console_display.h"
#include "cli/events.h"
#include "engine/front_end.h"

namespace korvan::cli {

class ConsoleFrontEnd : public PanelFrontEnd {
public:
    explicit ConsoleFrontEnd(Events& events) : events_(events) {}

    // The state whose X each refresh records beside the lines it shows.
    void watch(const CalcState& state) { state_ = &state; }

    ConsoleDisplay display;
    std::uint64_t boxesShown = 0;  // message boxes, error message boxes and error boxes

    void showPlainMessage(std::string_view text) override {
        ++boxesShown;
        events_.plainMessage(text);
    }
    void showErrorMessage(std::string_view text) override {
        ++boxesShown;
        events_.errorMessage(text);
    }
    void showErrorBox(std::string_view text) override {
        ++boxesShown;
        events_.fault(text);
    }
    void showStack(const StackLines& lines, std::string_view result) override;
    void showGauge(int bar, std::string_view percent) override;
    void showMemory(int index, std::string_view text) override;
    void showSpinner(Spinner) override {}
    void showSpinnerText(Spinner, std::string_view) override {}

private:
    Events& events_;
    const CalcState* state_ = nullptr;
};

}  // namespace korvan::cli
