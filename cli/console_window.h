// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's main window: the controls a person works (entry fields, the format
// and angle radio groups, the digits and precision spinners, the memory buttons),
// each forwarded to the panel, which keeps the window's rules (engine/panel.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/console_front_end.h"
#include "cli/events.h"
#include "engine/operation_table.h"
#include "engine/panel.h"

namespace korvan::cli {

class ConsoleWindow {
public:
    // Starts as the main window does: Fixed and Degrees chosen, both spinners at 4,
    // the decimal mark ".", the initial state and its refresh. Faults go to events.
    explicit ConsoleWindow(Events& events);
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    // Types the two texts into the entry fields and clicks Enter. The input is
    // labelled with the two texts, or with label.
    void enter(std::string_view valueText, std::string_view uncertaintyText);
    void enter(std::string_view valueText, std::string_view uncertaintyText,
               const InputLabel& label);
    // Down, Swap and the keypad buttons.
    void click(Operation operation) { panel_.press(operation); }
    // Entries and clicks that show nothing one by one, until the last refresh among
    // them is shown as it would have been (engine/panel.h).
    void holdRefreshes() { panel_.holdRefreshes(); }
    void showHeldRefresh() { panel_.showHeldRefresh(); }

    void chooseFixed() { panel_.chooseFixed(); }
    void chooseGeneral() { panel_.chooseGeneral(); }
    // To any position at once: the handler runs once per position passed, as the
    // arrow clicks would.
    SpinnerMove moveDigitsSpinner(int position) { return panel_.moveDigitsSpinner(position); }
    SpinnerMove movePrecisionSpinner(int position) { return panel_.movePrecisionSpinner(position); }
    void chooseDegrees() { panel_.chooseDegrees(); }
    void chooseRadians() { panel_.chooseRadians(); }

    void store(int registerIndex) { panel_.store(registerIndex); }    // STO of 0..4 (A..E)
    void recall(int registerIndex) { panel_.recall(registerIndex); }  // RCL of 0..4

    // The regional decimal symbol changes to mark (one character); no refresh runs.
    void setDecimalMark(std::string_view mark) { panel_.setDecimalMark(mark); }
    std::string_view decimalMark() const { return panel_.decimalMark(); }

    // Console only: the stack back to ten levels of 0 ± 0, registers and settings
    // kept, then the refresh of the stack.
    void clearStack();

    // Copies of the window for undo. save reuses the snapshot's storage; restore
    // puts the state and the controls back and refreshes the stack and the memory
    // fields from them, silently (what the restored state shows was shown before).
    void save(PanelSnapshot& snapshot) const { panel_.save(snapshot); }
    void restore(const PanelSnapshot& snapshot);
    bool unchangedSince(const PanelSnapshot& snapshot) const {
        return panel_.unchangedSince(snapshot);
    }

    // Message boxes, error message boxes and error boxes shown so far.
    std::uint64_t problemsShown() const { return frontEnd_.boxesShown; }

    bool fixedChosen() const { return panel_.fixedChosen(); }
    // Where X's uncertainty comes from, and its range.
    Budget budget() const { return panel_.budget(); }
    const ConsoleDisplay& display() const { return frontEnd_.display; }
    const CalcState& state() const { return panel_.state(); }

private:
    ConsoleFrontEnd frontEnd_;
    Panel panel_{frontEnd_};
};

}  // namespace korvan::cli
