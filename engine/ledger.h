// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ledger: beside every stack level and register, where its pair came from. An
// input is one entry (each Enter, each number word or formula literal of the
// console); every key adds one record of what it did (its operands' records, the
// factors of its propagation rule, its image of their ranges). From that, a level's
// budget is worked out when it is asked for: the share of each input in the
// level's uncertainty, which add up to it (the propagation rule is a sum of one term
// per input), and the exact range of the level over the box of its inputs within
// ± their uncertainties.
//
// Records are shared, never changed, so the lift, the drop, swap, store, recall and
// the console's undo copy only pointers, and a key costs one small record whatever
// lies behind it: the shares and the range are worked out only when a budget is
// asked for (each record's range once, then kept). A chain longer than kFoldAfter
// records is folded into one record of its shares and range, which bounds the
// records a level holds by kFoldAfter, at about 170 bytes each, plus one share for
// each input behind it.
//
// The ledger never decides a digit: it follows the pairs the calculator stores. A
// pair it did not follow (a fault stored into it) has no budget, and says why.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calc_state.h"
#include "engine/ledger_rules.h"

namespace korvan {

class Calculator;
struct OperationEntry;

struct InputLabel {
    std::string text;  // as typed, UTF-8: "1.502±0.005"
    std::string name;  // the console's name for it, or empty
    int column = 0;    // a formula literal's column, 1-based; 0 elsewhere
};

struct Range {
    double low = 0;      // −∞: unbounded below
    double high = 0;     // +∞: unbounded above
    std::string breaks;  // non-empty when a key's operand range left its domain
};

struct BudgetShare {
    int input = 0;  // #1, #2, … in the session
    InputLabel label;
    double share = 0;
};

struct Budget {
    bool known = false;
    std::string missing;  // why there is none: "no budget: the last key faulted"
    double value = 0;
    double uncertainty = 0;
    std::vector<BudgetShare> shares;  // largest first; inputs without uncertainty left out
    Range range;
};

inline constexpr std::string_view kNoBudgetAfterFault = "no budget: the last key faulted";
inline constexpr std::string_view kNoBudgetUnfollowed =
    "no budget: this value did not come from entries and keys";
// Factors and shares carry their own exponent, so a finite ± has its shares; this is
// said only where a factor on the way is not a number and they cannot be found.
inline constexpr std::string_view kNoBudgetSharesDoNotAddUp =
    "no budget: the shares on the way do not add up to the ±";

class Ledger {
public:
    // How many records a chain may grow to before it is folded.
    static constexpr std::uint32_t kFoldAfter = 1u << 16;

    struct Record;
    using Entry = std::shared_ptr<const Record>;

    // Every level and register 0 ± 0, the next input #1.
    Ledger();

    // Stack_In entered value ± sigma into X, after the lift.
    void entered(const InputLabel& label, std::string_view valueText,
                 std::string_view uncertaintyText, double value, double sigma);
    // A key, Down or Swap ran to its refresh: `found` is the state it started from,
    // `now` the state it left.
    void pressed(void (Calculator::*operation)(), const CalcState& found, const CalcState& now);
    void stored(int registerIndex);
    void recalled(int registerIndex);
    // After every handler: a level or register whose pair is not the one its record
    // describes came another way. Without uncertainty it is a constant; otherwise it
    // has no budget, for `reason`.
    void follow(const CalcState& state, std::string_view reason);

    // withRange false leaves the range out (0 … 0), which saves its interval
    // arithmetic where only the shares are wanted (a sheet's every row).
    Budget budgetOfLevel(int level, bool withRange = true) const;
    Budget budgetOfX() const { return budgetOfLevel(kLevelX); }
    Budget budgetOfRegister(int registerIndex) const;

    int inputsEntered() const { return nextInput_ - 1; }

private:
    void lift();
    void drop();
    void setLevel(int level, Entry entry);
    void setRegister(int registerIndex, Entry entry);
    Entry keyRecord(const OperationEntry& key, const Factors& factors, bool radians, const Entry& y,
                    const Entry& x, double value, double sigma);

    std::array<Entry, kStackLevels> levels_;
    std::array<Entry, kRegisters> registers_;
    // The pairs their records hold, laid out as a CalcState holds its own, so that
    // follow() finds a state that matches every record with one comparison.
    std::array<double, 2 * (kStackLevels + kRegisters)> pairs_{};
    int nextInput_ = 1;
};

Budget BudgetOf(const Ledger::Entry& entry, bool withRange = true);

}  // namespace korvan
