#pragma once
// The console's side of the engine seam: the entry texts and the format choice the
// engine reads, and the display, boxes and memory fields it writes.

#include <cstdint>
#include <string>

#include "cli/console_display.h"
#include "cli/events.h"
#include "engine/front_end.h"

namespace korvan::cli {

class ConsoleFrontEnd : public FrontEnd {
public:
    explicit ConsoleFrontEnd(Events& events) : events_(events) {}

    // The state whose X each refresh records beside the lines it shows.
    void watch(const CalcState& state) { state_ = &state; }

    std::string value;        // the value entry field
    std::string uncertainty;  // the uncertainty entry field
    bool fixed = true;        // Fixed chosen in the number format group
    ConsoleDisplay display;
    std::uint64_t boxesShown = 0;  // plain and error message boxes so far

    std::string valueText() const override { return value; }
    std::string uncertaintyText() const override { return uncertainty; }
    bool fixedChosen() const override { return fixed; }
    void showPlainMessage(std::string_view text) override {
        ++boxesShown;
        events_.plainMessage(text);
    }
    void showErrorMessage(std::string_view text) override {
        ++boxesShown;
        events_.errorMessage(text);
    }
    void showStack(const StackLines& lines, std::string_view result) override;
    void showGauge(int bar, std::string_view percent) override;
    void showMemory(int index, std::string_view text) override;

private:
    Events& events_;
    const CalcState* state_ = nullptr;
};

}  // namespace korvan::cli
