#pragma once
// The console's main window: the controls a person works (entry fields, the format
// and angle radio groups, the digits and precision spinners, the memory buttons) and
// the engine procedures each of them runs, under the window's rules:
//   - choosing a radio button that is already chosen runs nothing;
//   - a spinner runs only when its position changes, within its range, and only
//     while it is shown (digits with Fixed, precision with General);
//   - a change of a display setting refreshes the stack, then the memory fields;
//   - a CalcFault leaves the handler at once and is shown in the error box.

#include <string>
#include <string_view>

#include "cli/console_front_end.h"
#include "cli/events.h"
#include "engine/calculator.h"
#include "engine/operation_table.h"

namespace korvan::cli {

struct SpinnerRange {
    int low;
    int high;
};
inline constexpr SpinnerRange kDigitsSpinnerRange{1, 18};
inline constexpr SpinnerRange kPrecisionSpinnerRange{1, 15};
inline constexpr int kDigitsSpinnerStart = 4;
inline constexpr int kPrecisionSpinnerStart = 4;

enum class SpinnerMove {
    Moved,       // its handler ran
    Unchanged,   // already at that position: nothing ran
    NotShown,    // the spinner belongs to the other number format
    OutOfRange,  // the spinner cannot reach that position
};

// What the window holds between two commands, but for the display, which a refresh
// makes again from it: the engine state, the controls and the decimal mark.
struct WindowSnapshot {
    CalcState state;
    std::string decimalMark;
    int digitsPosition = kDigitsSpinnerStart;
    int precisionPosition = kPrecisionSpinnerStart;
    bool fixed = true;
    bool radians = false;
};

class ConsoleWindow {
public:
    // Starts as the main window does: Fixed and Degrees chosen, both spinners at 4,
    // the decimal mark ".", the initial state and its refresh. Faults go to events.
    explicit ConsoleWindow(Events& events);
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    // Types the two texts into the entry fields and clicks Enter.
    void enter(std::string_view valueText, std::string_view uncertaintyText);
    // Down, Swap and the keypad buttons.
    void click(Operation operation);

    void chooseFixed();
    void chooseGeneral();
    SpinnerMove moveDigitsSpinner(int position);
    SpinnerMove movePrecisionSpinner(int position);
    void chooseDegrees();
    void chooseRadians();

    void store(int registerIndex);   // STO of register 0..4 (A..E)
    void recall(int registerIndex);  // RCL of register 0..4

    // The regional decimal symbol changes to mark (one character); no refresh runs.
    void setDecimalMark(std::string_view mark);

    // Console only: the stack back to ten levels of 0 ± 0, registers and settings
    // kept, then the refresh of the stack.
    void clearStack();

    // Copies of the window for undo. save reuses the snapshot's storage; restore
    // puts the state and the controls back and refreshes the stack and the memory
    // fields from them, silently (what the restored state shows was shown before).
    void save(WindowSnapshot& snapshot) const;
    void restore(const WindowSnapshot& snapshot);
    bool unchangedSince(const WindowSnapshot& snapshot) const;

    // Message boxes, error message boxes and faults shown so far.
    std::uint64_t problemsShown() const { return frontEnd_.boxesShown + faultsShown_; }

    bool fixedChosen() const { return frontEnd_.fixed; }
    const ConsoleDisplay& display() const { return frontEnd_.display; }
    const CalcState& state() const { return calculator_.state; }

private:
    // Runs one handler; a CalcFault that leaves it is shown in the error box.
    template <typename Handler>
    void run(Handler handler);

    Events& events_;
    ConsoleFrontEnd frontEnd_;
    Calculator calculator_;
    int digitsPosition_ = kDigitsSpinnerStart;
    int precisionPosition_ = kPrecisionSpinnerStart;
    bool radiansChosen_ = false;
    std::uint64_t faultsShown_ = 0;
};

}  // namespace korvan::cli
