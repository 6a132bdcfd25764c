// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the main window and the memory window as the calculator sees
// them, and the rules of their handlers: what each click stores, in which order, and
// which refresh follows. It holds what is chosen (Fixed or General, Degrees or
// Radians), the two spinners' positions, the entry fields' texts as typed and the
// decimal mark, and it answers the calculator's reads from them. A front end
// forwards each click here and shows what comes back through PanelFrontEnd, in the
// order it comes: on General the spinners switch before a fault's error box opens.
//
// The handlers' rules:
//   - choosing a radio button that is already chosen runs nothing;
//   - a spinner runs its handler once per position it passes (an arrow click moves
//     it one position), only within its range and only while it is shown: the
//     digits spinner with Fixed, the precision spinner with General;
//   - a change of a display setting refreshes the stack, then the memory fields;
//   - a CalcFault leaves the handler at the step where it arose and is shown in the
//     error box; the handler's later steps do not run.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "engine/front_end.h"
#include "engine/ledger.h"

namespace korvan {

struct SpinnerRange {
    int low;
    int high;
};
inline constexpr SpinnerRange kDigitsSpinnerRange{1, 18};
inline constexpr SpinnerRange kPrecisionSpinnerRange{1, 15};
inline constexpr int kDigitsSpinnerStart = 4;
inline constexpr int kPrecisionSpinnerStart = 4;

enum class SpinnerMove {
    Moved,       // its handler ran once per position passed
    Unchanged,   // already at that position: nothing ran
    NotShown,    // the spinner belongs to the other number format
    OutOfRange,  // the spinner cannot reach that position
};

// What the panel and its calculator hold between two clicks, but for the entry
// texts and the display, which a refresh makes again: enough to put them back.
struct PanelSnapshot {
    CalcState state;
    DecimalMark decimalMark;
    int digitsPosition = kDigitsSpinnerStart;
    int precisionPosition = kPrecisionSpinnerStart;
    bool fixed = true;
    bool radians = false;
    Ledger ledger;
};

class Panel {
public:
    // Fixed and Degrees chosen, both spinners at 4, empty entry fields, the decimal
    // mark "."; nothing is shown until start.
    explicit Panel(PanelFrontEnd& frontEnd);
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The main window's creation: the digits box shows the spinner's position, then
    // the calculator's initial state and its first refresh. Run once, first.
    void start();

    // The entry fields, as typed (UTF-8); read when Enter is clicked.
    void setValueText(std::string_view text) { valueText_.assign(text); }
    void setUncertaintyText(std::string_view text) { uncertaintyText_.assign(text); }
    const std::string& valueText() const { return valueText_; }
    const std::string& uncertaintyText() const { return uncertaintyText_; }

    // Enter_BtnClick: Stack_In with the two entry texts. The entry is the next input
    // of the ledger, labelled with the texts ("3±0.1") or as the console names it.
    void enter();
    void enter(const InputLabel& label);
    // Down, Swap and every keypad key: one operation of the calculator, press(&Calculator::Plus).
    void press(void (Calculator::*operation)());

    // Entries and keys that nobody watches one by one (a formula's, a sheet's row):
    // their refreshes show nothing until showHeldRefresh shows the last of them, as
    // it would have been shown. Messages and error boxes still come as they arise.
    void holdRefreshes() { calculator_.holdRefreshes(); }
    void showHeldRefresh() { calculator_.showHeldRefresh(); }

    void chooseFixed();    // FixedBtnClick, when Fixed was not chosen
    void chooseGeneral();  // GeneralBtnClick, when General was not chosen
    void chooseDegrees();  // DegBtnClick: RadianMode := 0, nothing shown
    void chooseRadians();  // RadBtnClick: RadianMode := 1, nothing shown

    // The spinner moved to position, one arrow click at a time: Dig_UpDownClick or
    // Prec_UpDownClick runs for each position on the way, each with its refresh and
    // its own fault. A window passes the position one click away; the console may
    // pass any.
    SpinnerMove moveDigitsSpinner(int position);
    SpinnerMove movePrecisionSpinner(int position);

    // STO and RCL of register 0..4 (A..E): Memory_Store, Memory_Recall.
    void store(int registerIndex);
    void recall(int registerIndex);

    // The regional decimal symbol changed: later refreshes show mark (its first
    // character; "." for an empty text); what is shown stays until then.
    void setDecimalMark(std::string_view mark) { calculator_.decimalMark = DecimalMark(mark); }
    std::string_view decimalMark() const { return calculator_.decimalMark.text(); }

    // Runs step on the calculator the way a handler runs: a CalcFault that leaves
    // it is shown in the error box. For what only one front end offers, such as the
    // console's clearing of the stack. Returns false when a fault left it. The ledger
    // then follows what the step changed: a pair without uncertainty as a constant,
    // any other without a budget.
    template <typename Step>
    bool run(Step step) {
        const bool finished = runCaught(step);
        followLedger(finished);
        return finished;
    }

    // Where X's uncertainty comes from, and its range; a register's or a level's.
    Budget budget() const { return ledger_.budgetOfX(); }
    const Ledger& ledger() const { return ledger_; }

    // Copies for an undo. save reuses the snapshot's storage; restore puts the
    // state and the controls back and shows them again (the spinner, the stack, the
    // memory fields of stored registers) without an error box: the restored state
    // was shown before, faults and all.
    void save(PanelSnapshot& snapshot) const;
    void restore(const PanelSnapshot& snapshot);
    bool unchangedSince(const PanelSnapshot& snapshot) const;

    bool fixedChosen() const { return fixed_; }
    bool radiansChosen() const { return radians_; }
    int digitsPosition() const { return digitsPosition_; }
    int precisionPosition() const { return precisionPosition_; }
    std::uint64_t faultsShown() const { return faultsShown_; }

    const CalcState& state() const { return calculator_.state; }
    Calculator& calculator() { return calculator_; }

private:
    // The calculator's reads answered from the panel, its output passed through.
    class CalculatorSeam : public FrontEnd {
    public:
        explicit CalculatorSeam(Panel& panel) : panel_(panel) {}
        std::string valueText() const override { return panel_.valueText_; }
        std::string uncertaintyText() const override { return panel_.uncertaintyText_; }
        bool fixedChosen() const override { return panel_.fixed_; }
        void showPlainMessage(std::string_view text) override;
        void showErrorMessage(std::string_view text) override;
        void showStack(const StackLines& lines, std::string_view result) override;
        void showGauge(int bar, std::string_view percent) override;
        void showMemory(int index, std::string_view text) override;

    private:
        Panel& panel_;
    };

    void showFault(const CalcFault& fault);
    // The step as a handler runs it, with a fault shown; false when one left it.
    template <typename Step>
    bool runCaught(Step step) {
        try {
            step(calculator_);
        } catch (const CalcFault& fault) {
            showFault(fault);
            return false;
        }
        return true;
    }
    void followLedger(bool finished) {
        ledger_.follow(calculator_.state, finished ? kNoBudgetUnfollowed : kNoBudgetAfterFault);
    }
    void refreshDisplay();             // Stack_Show, then Memory_Show, as one handler's last step
    void digitsStep(int position);     // Dig_UpDownClick at the spinner's new position
    void precisionStep(int position);  // Prec_UpDownClick

    PanelFrontEnd& frontEnd_;
    CalculatorSeam seam_{*this};
    Calculator calculator_{seam_};
    Ledger ledger_;
    std::string valueText_;
    std::string uncertaintyText_;
    bool fixed_ = true;
    bool radians_ = false;
    int digitsPosition_ = kDigitsSpinnerStart;
    int precisionPosition_ = kPrecisionSpinnerStart;
    std::uint64_t faultsShown_ = 0;
};

}  // namespace korvan
