// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <cmath>
#include <optional>
#include <string>

#include "engine/calculator.h"
#include "engine/gauge.h"

// The numbered steps' comments stand in one column.
// clang-format off

namespace korvan {

void Calculator::Stack_Init(std::int32_t digitsSpinnerPosition) {
    state.Digits = digitsSpinnerPosition;                          // 1
    state.Precision = 15;
    state.RadianMode = 0;
    state.StackValue.fill(0.0);                                    // 2
    state.StackError.fill(0.0);
    state.MemUsed.fill(0);                                         // 3
    state.GeneralFormat = frontEnd_.fixedChosen() ? 0 : 1;         // 4
    Stack_Show();                                                  // 5
}

void Calculator::Stack_Lift() {
    for (int k = 1; k < kStackLevels; ++k) {
        state.StackValue[k - 1] = state.StackValue[k];
        state.StackError[k - 1] = state.StackError[k];
    }
}

void Calculator::Stack_Down() {
    for (int k = kStackLevels - 2; k >= 0; --k) {                  // 1
        state.StackValue[k + 1] = state.StackValue[k];
        state.StackError[k + 1] = state.StackError[k];
    }
    Stack_Show();                                                  // 3
}

void Calculator::Stack_Swap() {
    std::swap(state.StackValue[kLevelX], state.StackValue[kLevelY]);  // 1
    std::swap(state.StackError[kLevelX], state.StackError[kLevelY]);  // 2
    Stack_Show();                                                     // 3
}

namespace {

// One entry field: the empty text is 0; otherwise ParseNumber, rounded to a double
// at once. nullopt for a rejected text; a CalcFault ends the entry.
std::optional<double> enteredNumber(const std::string& text) {
    if (text.empty()) return 0.0;
    const std::optional<Real> number = ParseNumber(text);
    if (!number) return std::nullopt;
    return toDouble(*number);
}

}  // namespace

void Calculator::Stack_In() {
    const std::optional<double> value = enteredNumber(frontEnd_.valueText());        // 1
    if (!value) frontEnd_.showErrorMessage(kNonNumericEntry);                         // 2
    const std::optional<double> uncertainty = enteredNumber(frontEnd_.uncertaintyText());  // 3
    if (!uncertainty) frontEnd_.showErrorMessage(kNonNumericEntry);                   // 4
    if (!value || !uncertainty) return;                                               // 5
    Stack_Lift();                                                                     // 6
    X() = *value;
    sigmaX() = *uncertainty < 0 ? -*uncertainty : *uncertainty;
    Stack_Show();
}

void Calculator::Stack_Show() {
    state.GeneralFormat = frontEnd_.fixedChosen() ? 0 : 1;                  // 1
    if (refreshesHeld_) {
        heldValues_ = state.StackValue;
        heldErrors_ = state.StackError;
        heldFormat_ = numberFormat();
        heldRefreshKept_ = true;
        ++refreshes_;
        Gauge_Check(X(), sigmaX());
        heldGaugeX_ = X();
        heldGaugeSigmaX_ = sigmaX();
        heldGaugeKept_ = true;
        return;
    }
    // 2: a pair formatted lately under the same settings and mark keeps its text.
    const StackLines& lines = pairTexts_.lines(state.StackValue, state.StackError, numberFormat());
    ++refreshes_;
    frontEnd_.showStack(lines, lines[kLevelX]);                             // 3
    const Gauge& gauge = gaugeOf(X(), sigmaX());                            // 4
    frontEnd_.showGauge(gauge.bar, gauge.percent);
}

void Calculator::showHeldRefresh() {
    refreshesHeld_ = false;
    if (heldRefreshKept_) {
        heldRefreshKept_ = false;
        // A front end may read the state beside the lines (the console keeps X with
        // them): it finds the pairs they show, even where a fault after that refresh
        // stored others, as it would have found them then.
        std::swap(state.StackValue, heldValues_);
        std::swap(state.StackError, heldErrors_);
        const StackLines& lines =
            pairTexts_.lines(state.StackValue, state.StackError, heldFormat_);
        frontEnd_.showStack(lines, lines[kLevelX]);
        std::swap(state.StackValue, heldValues_);
        std::swap(state.StackError, heldErrors_);
    }
    // The gauge as the last refresh whose gauge did not fault left it.
    if (heldGaugeKept_) {
        heldGaugeKept_ = false;
        const Gauge& gauge = gaugeOf(heldGaugeX_, heldGaugeSigmaX_);  // its check passed
        frontEnd_.showGauge(gauge.bar, gauge.percent);
    }
}

const Gauge& Calculator::gaugeOf(double x, double sigmaX) {
    const std::uint64_t xBits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t sigmaXBits = std::bit_cast<std::uint64_t>(sigmaX);
    if (gaugeKnown_ && xBits == gaugeX_ && sigmaXBits == gaugeSigmaX_) return gauge_;
    gaugeKnown_ = false;
    gauge_ = Gauge_Show(x, sigmaX);  // a fault leaves nothing remembered
    gaugeX_ = xBits;
    gaugeSigmaX_ = sigmaXBits;
    gaugeKnown_ = true;
    return gauge_;
}

}  // namespace korvan
// clang-format on
