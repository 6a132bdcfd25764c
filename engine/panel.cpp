// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/panel.h"

#include "engine/messages.h"

namespace korvan {

namespace {

// Both ends of the range count, so a position equal to low or high is accepted.
bool inRange(int position, SpinnerRange range) {
    return position >= range.low && position <= range.high;
}

// One arrow click from `from` towards `to`.
int oneClickTowards(int from, int to) { return from < to ? from + 1 : from - 1; }

}  // namespace

// Each method of the seam passes its text straight to the panel's front end, so calculator output
// reaches the screen through the panel without the calculator holding the front end itself.
void Panel::CalculatorSeam::showPlainMessage(std::string_view text) {
    panel_.frontEnd_.showPlainMessage(text);
}
void Panel::CalculatorSeam::showErrorMessage(std::string_view text) {
    panel_.frontEnd_.showErrorMessage(text);
}
void Panel::CalculatorSeam::showStack(const StackLines& lines, std::string_view result) {
    panel_.frontEnd_.showStack(lines, result);
}
void Panel::CalculatorSeam::showGauge(int bar, std::string_view percent) {
    panel_.frontEnd_.showGauge(bar, percent);
}
void Panel::CalculatorSeam::showMemory(int index, std::string_view text) {
    panel_.frontEnd_.showMemory(index, text);
}

Panel::Panel(PanelFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

// Each fault shown is counted, and the box text comes from the fault's kind alone.
void Panel::showFault(const CalcFault& fault) {
    ++faultsShown_;
    frontEnd_.showErrorBox(ErrorBoxText(FaultMessage(fault.kind())));
}

void Panel::refreshDisplay() {
    run([](Calculator& calculator) {
        calculator.Stack_Show();
        calculator.Memory_Show();
    });
}

// The digits spinner text is shown first, and the stack is then initialised with the same digits
// position.
void Panel::start() {
    frontEnd_.showSpinnerText(Spinner::Digits, FormatInteger(digitsPosition_));
    run([this](Calculator& calculator) { calculator.Stack_Init(digitsPosition_); });
}

// An empty value field enters as "0", and the uncertainty is appended only when one was typed. So
// value "2.5" with uncertainty "0.1" gives "2.5±0.1", and an empty value with "0.1" gives "0±0.1".
void Panel::enter() {
    InputLabel label;
    label.text = valueText_.empty() ? "0" : valueText_;
    if (!uncertaintyText_.empty()) label.text += "±" + uncertaintyText_;
    enter(label);
}

// The ledger hears of an entry or a key once its steps reached the refresh (which
// may still fault in the gauge): a message that ended it changed nothing, and a
// fault before it is followed as one.
void Panel::enter(const InputLabel& label) {
    // A changed refresh count after the run is the sign that Stack_In reached the refresh; only
    // then is X read back for the ledger.
    const std::uint64_t refreshes = calculator_.refreshes();
    const bool finished = runCaught([](Calculator& calculator) { calculator.Stack_In(); });
    if (calculator_.refreshes() != refreshes) {
        const CalcState& state = calculator_.state;
        ledger_.entered(label, valueText_, uncertaintyText_, state.StackValue[kLevelX],
                        state.StackError[kLevelX]);
    }
    followLedger(finished);
}

void Panel::press(void (Calculator::*operation)()) {
    // The state is copied before the operation runs, because the operation overwrites it and the
    // ledger needs both the state found and the state left.
    const CalcState found = calculator_.state;
    const std::uint64_t refreshes = calculator_.refreshes();
    const bool finished =
        runCaught([operation](Calculator& calculator) { (calculator.*operation)(); });
    if (calculator_.refreshes() != refreshes) ledger_.pressed(operation, found, calculator_.state);
    followLedger(finished);
}

// Switching to fixed notation sets Precision to 15 and puts the remembered digits position back
// into Digits, then redraws.
void Panel::chooseFixed() {
    if (fixed_) return;
    fixed_ = true;
    calculator_.state.Precision = 15;            // 1
    frontEnd_.showSpinner(Spinner::Digits);      // 1, 2
    calculator_.state.Digits = digitsPosition_;  // 3
    frontEnd_.showSpinnerText(Spinner::Digits, FormatInteger(calculator_.state.Digits));
    refreshDisplay();  // 5
}

// Switching to general notation restores Precision from the remembered spinner position and
// redraws; Digits keeps its value.
void Panel::chooseGeneral() {
    if (!fixed_) return;
    fixed_ = false;
    frontEnd_.showSpinner(Spinner::Precision);         // 1, 2
    calculator_.state.Precision = precisionPosition_;  // 3
    frontEnd_.showSpinnerText(Spinner::Precision, FormatInteger(calculator_.state.Precision));
    refreshDisplay();  // 5
}

// Nothing is redrawn here; the circular operations read RadianMode when they start, so the change
// takes effect at the next one.
void Panel::chooseDegrees() {
    if (!radians_) return;
    radians_ = false;
    calculator_.state.RadianMode = 0;
}

void Panel::chooseRadians() {
    if (radians_) return;
    radians_ = true;
    calculator_.state.RadianMode = 1;
}

// Each digits step forces Precision back to 15, as chooseFixed does.
void Panel::digitsStep(int position) {
    digitsPosition_ = position;
    calculator_.state.Digits = position;
    calculator_.state.Precision = 15;
    frontEnd_.showSpinnerText(Spinner::Digits, FormatInteger(position));
    refreshDisplay();
}

void Panel::precisionStep(int position) {
    precisionPosition_ = position;
    calculator_.state.Precision = position;
    frontEnd_.showSpinnerText(Spinner::Precision, FormatInteger(position));
    refreshDisplay();
}

// The spinner moves one click at a time, and each click refreshes the display. From 4 to 7 this
// gives steps 5, 6 and 7, with three refreshes. A move is refused while the other spinner is shown
// or when the target is out of range.
SpinnerMove Panel::moveDigitsSpinner(int position) {
    if (!fixed_) return SpinnerMove::NotShown;
    if (!inRange(position, kDigitsSpinnerRange)) return SpinnerMove::OutOfRange;
    if (position == digitsPosition_) return SpinnerMove::Unchanged;
    while (digitsPosition_ != position) digitsStep(oneClickTowards(digitsPosition_, position));
    return SpinnerMove::Moved;
}

SpinnerMove Panel::movePrecisionSpinner(int position) {
    if (fixed_) return SpinnerMove::NotShown;
    if (!inRange(position, kPrecisionSpinnerRange)) return SpinnerMove::OutOfRange;
    if (position == precisionPosition_) return SpinnerMove::Unchanged;
    while (precisionPosition_ != position)
        precisionStep(oneClickTowards(precisionPosition_, position));
    return SpinnerMove::Moved;
}

// The ledger records the store before Memory_Store runs, whatever its outcome.
void Panel::store(int registerIndex) {
    ledger_.stored(registerIndex);
    run([registerIndex](Calculator& calculator) { calculator.Memory_Store(registerIndex); });
}

// As in enter, the ledger records the recall only if the run reached a refresh.
void Panel::recall(int registerIndex) {
    const std::uint64_t refreshes = calculator_.refreshes();
    const bool finished = runCaught(
        [registerIndex](Calculator& calculator) { calculator.Memory_Recall(registerIndex); });
    if (calculator_.refreshes() != refreshes) ledger_.recalled(registerIndex);
    followLedger(finished);
}

// The front end and the fault count are not part of the snapshot.
void Panel::save(PanelSnapshot& snapshot) const {
    snapshot.state = calculator_.state;
    snapshot.decimalMark = calculator_.decimalMark;
    snapshot.digitsPosition = digitsPosition_;
    snapshot.precisionPosition = precisionPosition_;
    snapshot.fixed = fixed_;
    snapshot.radians = radians_;
    snapshot.ledger = ledger_;
}

// The restore shows the spinner for the restored mode with its remembered position, then redraws
// directly rather than through run.
void Panel::restore(const PanelSnapshot& snapshot) {
    calculator_.state = snapshot.state;
    calculator_.decimalMark = snapshot.decimalMark;
    digitsPosition_ = snapshot.digitsPosition;
    precisionPosition_ = snapshot.precisionPosition;
    fixed_ = snapshot.fixed;
    radians_ = snapshot.radians;
    ledger_ = snapshot.ledger;
    const Spinner shown = fixed_ ? Spinner::Digits : Spinner::Precision;
    frontEnd_.showSpinner(shown);
    frontEnd_.showSpinnerText(shown, FormatInteger(fixed_ ? digitsPosition_ : precisionPosition_));
    try {
        calculator_.Stack_Show();
        calculator_.Memory_Show();
    } catch (const CalcFault&) {
        // Only the gauge of an X and uncertainty both infinite faults, as it did when
        // this state was first shown; the gauge keeps its last bar and text.
    }
}

// The ledger is not compared, so two snapshots with different ledgers can still count as
// unchanged.
bool Panel::unchangedSince(const PanelSnapshot& snapshot) const {
    return SameState(calculator_.state, snapshot.state) && fixed_ == snapshot.fixed &&
           digitsPosition_ == snapshot.digitsPosition &&
           precisionPosition_ == snapshot.precisionPosition && radians_ == snapshot.radians &&
           calculator_.decimalMark == snapshot.decimalMark;
}

}  // namespace korvan
