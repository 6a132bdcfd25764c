// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_window.h"

namespace korvan::cli {

ConsoleWindow::ConsoleWindow(Events& events) : frontEnd_(events) {
    frontEnd_.watch(panel_.state());
    panel_.start();
}

void ConsoleWindow::enter(std::string_view valueText, std::string_view uncertaintyText) {
    panel_.setValueText(valueText);
    panel_.setUncertaintyText(uncertaintyText);
    panel_.enter();
}

void ConsoleWindow::enter(std::string_view valueText, std::string_view uncertaintyText,
                          const InputLabel& label) {
    panel_.setValueText(valueText);
    panel_.setUncertaintyText(uncertaintyText);
    panel_.enter(label);
}

void ConsoleWindow::clearStack() {
    panel_.run([](Calculator& calculator) {
        calculator.state.StackValue.fill(0.0);
        calculator.state.StackError.fill(0.0);
        calculator.Stack_Show();
    });
}

void ConsoleWindow::restore(const PanelSnapshot& snapshot) {
    // A memory field is written only for a register that holds a pair, so that of a
    // store taken back must be emptied here.
    for (int i = 0; i < kRegisters; ++i)
        if (snapshot.state.MemUsed[i] == 0) frontEnd_.display.memory[i].clear();
    panel_.restore(snapshot);
}

}  // namespace korvan::cli
