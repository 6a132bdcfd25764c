#include "cli/console_window.h"

#include "cli/error_box.h"
#include "engine/number_text.h"

namespace korvan::cli {

namespace {

bool inRange(int position, SpinnerRange range) {
    return position >= range.low && position <= range.high;
}

}  // namespace

template <typename Handler>
void ConsoleWindow::run(Handler handler) {
    try {
        handler();
    } catch (const CalcFault& fault) {
        events_.fault(ErrorBoxText(FaultMessage(fault.kind())));
    }
}

ConsoleWindow::ConsoleWindow(Events& events)
    : events_(events), frontEnd_(events), calculator_(frontEnd_) {
    SetDecimalMark(".");
    run([&] { calculator_.Stack_Init(digitsPosition_); });
}

void ConsoleWindow::enter(std::string_view valueText, std::string_view uncertaintyText) {
    frontEnd_.value.assign(valueText);
    frontEnd_.uncertainty.assign(uncertaintyText);
    run([&] { calculator_.Stack_In(); });
}

void ConsoleWindow::click(Operation operation) {
    run([&] { (calculator_.*operation)(); });
}

void ConsoleWindow::chooseFixed() {
    if (frontEnd_.fixed) return;
    frontEnd_.fixed = true;
    run([&] {
        calculator_.state.Precision = 15;
        calculator_.state.Digits = digitsPosition_;
        calculator_.Stack_Show();
        calculator_.Memory_Show();
    });
}

void ConsoleWindow::chooseGeneral() {
    if (!frontEnd_.fixed) return;
    frontEnd_.fixed = false;
    run([&] {
        calculator_.state.Precision = precisionPosition_;  // Digits keeps its value
        calculator_.Stack_Show();
        calculator_.Memory_Show();
    });
}

SpinnerMove ConsoleWindow::moveDigitsSpinner(int position) {
    if (!frontEnd_.fixed) return SpinnerMove::NotShown;
    if (!inRange(position, kDigitsSpinnerRange)) return SpinnerMove::OutOfRange;
    if (position == digitsPosition_) return SpinnerMove::Unchanged;
    digitsPosition_ = position;
    run([&] {
        calculator_.state.Digits = position;
        calculator_.state.Precision = 15;
        calculator_.Stack_Show();
        calculator_.Memory_Show();
    });
    return SpinnerMove::Moved;
}

SpinnerMove ConsoleWindow::movePrecisionSpinner(int position) {
    if (frontEnd_.fixed) return SpinnerMove::NotShown;
    if (!inRange(position, kPrecisionSpinnerRange)) return SpinnerMove::OutOfRange;
    if (position == precisionPosition_) return SpinnerMove::Unchanged;
    precisionPosition_ = position;
    run([&] {
        calculator_.state.Precision = position;
        calculator_.Stack_Show();
        calculator_.Memory_Show();
    });
    return SpinnerMove::Moved;
}

void ConsoleWindow::chooseDegrees() {
    if (!radiansChosen_) return;
    radiansChosen_ = false;
    calculator_.state.RadianMode = 0;
}

void ConsoleWindow::chooseRadians() {
    if (radiansChosen_) return;
    radiansChosen_ = true;
    calculator_.state.RadianMode = 1;
}

void ConsoleWindow::store(int registerIndex) {
    run([&] { calculator_.Memory_Store(registerIndex); });
}

void ConsoleWindow::recall(int registerIndex) {
    run([&] { calculator_.Memory_Recall(registerIndex); });
}

void ConsoleWindow::setDecimalMark(std::string_view mark) { SetDecimalMark(mark); }

}  // namespace korvan::cli
