// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculator: its state and every operation on it. Each operation is one
// procedure without arguments or result, named after its button, written as the
// numbered steps of its rule: what is stored at which step decides the state after a
// CalcFault, which leaves the procedure at the step where it arose (earlier stores
// stay, later stores, the drop and the refresh do not happen). The front end runs a
// procedure and, when a CalcFault leaves it, shows the fault's message.

#include <cstdint>

#include "engine/calc_state.h"
#include "engine/checked.h"
#include "engine/front_end.h"
#include "engine/gauge.h"
#include "engine/messages.h"
#include "engine/number_text.h"
#include "engine/pair_text_cache.h"

namespace korvan {

class Calculator {
public:
    explicit Calculator(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    CalcState state;
    // The mark of shown numbers, which the front end keeps in step with the desktop's
    // regional settings; the next refresh uses it.
    DecimalMark decimalMark;

    // The initial state, run once when the main window is created: settings,
    // stack and MemUsed to their start values, then the refresh.
    void Stack_Init(std::int32_t digitsSpinnerPosition);

    // Stack (stack.cpp).
    void Stack_Lift();  // levels 1..9 one place deeper; X unchanged; no refresh
    void Stack_Down();  // the drop: X lost, level 0 repeated; refresh
    void Stack_Swap();  // X and Y exchange their pairs; refresh
    void Stack_In();    // entry of the front end's two texts
    void Stack_Show();  // the refresh: lines, Result, gauge

    // While refreshes are held, Stack_Show keeps the pairs it would show and stops
    // at the gauge's fault as the shown refresh does, but formats and shows nothing:
    // keys whose every step nobody watches (a sheet's row, korvan-cli -e) cost only
    // their arithmetic. showHeldRefresh ends the hold and leaves the display as the
    // held refreshes would have left it, once: the last one's lines and Result, and
    // the last gauge that did not fault.
    void holdRefreshes() { refreshesHeld_ = true; }
    void showHeldRefresh();
    // How many refreshes reached their showing of the stack, held or not: a key that
    // reached its refresh ran its steps.
    std::uint64_t refreshes() const { return refreshes_; }

    // Two-operand operations (ops_arith.cpp): Y op X into Y, then the drop.
    void Plus();
    void Minus();
    void Times();
    void Divide();
    void yxBtn();

    // One-operand operations and π (ops_unary.cpp).
    void inv();
    void Csignal();
    void x2();
    void sqrt_B();
    void x3();
    void sqrt3();
    void Pi_Btn();
    void exBtn();
    void LnBtn();
    void Tenx();
    void Log10Btn();

    // Circular operations in the angle mode RadianMode (ops_trig.cpp).
    void SinBtn();
    void CosBtn();
    void TanBtn();
    void ASinBtn();
    void ACosBtn();
    void ATanBtn();

    // Hyperbolic operations (ops_hyperbolic.cpp).
    void SinhBtn();
    void CoshBtn();
    void TanhBtn();
    void ASinhBtn();
    void ACoshBtn();
    void ATanhBtn();

    // Memory registers 0..4 = A..E (memory.cpp).
    void Memory_Store(int index);
    void Memory_Recall(int index);
    void Memory_Show();

    // The display settings and the mark as the formatter takes them.
    NumberFormat numberFormat() const {
        return {state.Precision, state.Digits, state.GeneralFormat != 0, decimalMark};
    }

private:
    double& X() { return state.StackValue[kLevelX]; }
    double& sigmaX() { return state.StackError[kLevelX]; }
    double& Y() { return state.StackValue[kLevelY]; }
    double& sigmaY() { return state.StackError[kLevelY]; }

    // The gauge of X and σX, worked out again only when their bits changed.
    const Gauge& gaugeOf(double x, double sigmaX);

    FrontEnd& frontEnd_;

    // What the refresh made lately (stack.cpp): the texts of recent pairs, and the
    // gauge with the bits of the X and σX it describes.
    PairTextCache pairTexts_;
    Gauge gauge_;
    std::uint64_t gaugeX_ = 0;
    std::uint64_t gaugeSigmaX_ = 0;
    bool gaugeKnown_ = false;

    std::uint64_t refreshes_ = 0;
    // While held: the pairs the last refresh would show, under its settings, and the
    // X and σX of the last gauge it would show (a gauge may fault after its lines).
    bool refreshesHeld_ = false;
    bool heldRefreshKept_ = false;
    bool heldGaugeKept_ = false;
    std::array<double, kStackLevels> heldValues_{};
    std::array<double, kStackLevels> heldErrors_{};
    NumberFormat heldFormat_;
    double heldGaugeX_ = 0;
    double heldGaugeSigmaX_ = 0;
};

// The calculator's power function: CalcPower(10, 3) = 1000 by repeated squaring,
// CalcPower(4, 0.5) = e^(0.5·ln 4). Faults as its rules say (power.cpp).
Real CalcPower(Real base, Real exponent);
Real CalcWholePower(Real base, std::int32_t n);

// ln(1 + y), precise for a tiny y (ops_hyperbolic.cpp).
Real CalcLnOnePlus(Real y);

}  // namespace korvan
