// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_front_end.h"

namespace korvan::cli {

void ConsoleFrontEnd::showStack(const StackLines& lines, std::string_view result) {
    display.lines = lines;
    display.result.assign(result);
    // Before watch, x and sigmaX keep their values (zero at first); after it, each stack refresh
    // records X and its uncertainty.
    if (state_ != nullptr) {
        display.x = state_->StackValue[kLevelX];
        display.sigmaX = state_->StackError[kLevelX];
    }
}

void ConsoleFrontEnd::showGauge(int bar, std::string_view percent) {
    display.bar = bar;
    display.percent.assign(percent);
}

void ConsoleFrontEnd::showMemory(int index, std::string_view text) {
    // at throws std::out_of_range for an index outside the registers.
    display.memory.at(static_cast<std::size_t>(index)).assign(text);
}

}  // namespace korvan::cli
