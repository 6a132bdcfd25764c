#include "cli/console_window.h"

#include <cstring>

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
        ++faultsShown_;
        events_.fault(ErrorBoxText(FaultMessage(fault.kind())));
    }
}

ConsoleWindow::ConsoleWindow(Events& events)
    : events_(events), frontEnd_(events), calculator_(frontEnd_) {
    frontEnd_.watch(calculator_.state);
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

void ConsoleWindow::clearStack() {
    calculator_.state.StackValue.fill(0.0);
    calculator_.state.StackError.fill(0.0);
    run([&] { calculator_.Stack_Show(); });
}

void ConsoleWindow::save(WindowSnapshot& snapshot) const {
    snapshot.state = calculator_.state;
    snapshot.decimalMark = DecimalMark();
    snapshot.digitsPosition = digitsPosition_;
    snapshot.precisionPosition = precisionPosition_;
    snapshot.fixed = frontEnd_.fixed;
    snapshot.radians = radiansChosen_;
}

void ConsoleWindow::restore(const WindowSnapshot& snapshot) {
    calculator_.state = snapshot.state;
    SetDecimalMark(snapshot.decimalMark);
    digitsPosition_ = snapshot.digitsPosition;
    precisionPosition_ = snapshot.precisionPosition;
    frontEnd_.fixed = snapshot.fixed;
    radiansChosen_ = snapshot.radians;
    // A memory field is written only for a register that holds a pair, so that of a
    // store taken back must be emptied here.
    for (int i = 0; i < kRegisters; ++i)
        if (calculator_.state.MemUsed[i] == 0) frontEnd_.display.memory[i].clear();
    try {
        calculator_.Stack_Show();
        calculator_.Memory_Show();
    } catch (const CalcFault&) {
        // Only the gauge of an X and uncertainty both infinite faults, as it did when
        // this state was first shown; the gauge keeps its last bar and text.
    }
}

namespace {

// Bit for bit, so that 0 and -0 differ as their texts may.
template <typename Array>
bool sameBits(const Array& a, const Array& b) {
    return std::memcmp(a.data(), b.data(), sizeof(typename Array::value_type) * a.size()) == 0;
}

bool sameState(const CalcState& a, const CalcState& b) {
    return sameBits(a.StackValue, b.StackValue) && sameBits(a.StackError, b.StackError) &&
           sameBits(a.MemValue, b.MemValue) && sameBits(a.MemError, b.MemError) &&
           a.MemUsed == b.MemUsed && a.Precision == b.Precision && a.Digits == b.Digits &&
           a.GeneralFormat == b.GeneralFormat && a.RadianMode == b.RadianMode;
}

}  // namespace

bool ConsoleWindow::unchangedSince(const WindowSnapshot& snapshot) const {
    return sameState(calculator_.state, snapshot.state) && frontEnd_.fixed == snapshot.fixed &&
           digitsPosition_ == snapshot.digitsPosition &&
           precisionPosition_ == snapshot.precisionPosition &&
           radiansChosen_ == snapshot.radians && DecimalMark() == snapshot.decimalMark;
}

}  // namespace korvan::cli
