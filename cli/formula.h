// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A formula in the usual algebraic notation, turned into the keys a person would
// press for it, in an order that never needs more than the stack's ten levels.
//
//   (25.31±0.02) / (pi * (1.502±0.005/2)^2 * 2.010±0.005)
//
// Numbers are number words as a line takes them (3, 3±0.1, 3 ± 0.1, 3+/-0.1,
// 1.502(5), 23±10%): ± and (U) join two number literals into one measured value and
// bind tighter than any operator, so 1.502±0.005/2 is (1.502±0.005)/2; (U) follows
// its number without a blank. mean(x1, x2, ...) and spread(...) are readings, one
// input each (cli/typed_decimal.h), and a name the caller gives stands for its
// number. The operators
// are + - * / ^ (also × ÷ ·) and unary minus, with the usual precedence; ^ binds
// to the right and tighter than unary minus on its left (-2^2 is -(2^2)). A
// function is an operation's word applied in parentheses, sqrt(x), ln(x), sq(x);
// pi (or π) is the π key. Each symbol is always the same key: ^ is the power key
// even in x^2 or 10^x, and -x the change-sign key.
//
// Every appearance of a value is an input of its own, as with the keys: x*x is two
// measurements multiplied, not x^2, and (3±0.1) - (3±0.1) is 0 ± 0.2, not 0 ± 0.
//
// The keys: each number is entered, each operation is its key. Of two operands the
// one that needs more levels is worked out first, with a swap before an operation
// whose order matters (-, /, ^); + and × take their operands in either order.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/operation_table.h"

namespace korvan::cli {

inline constexpr int kFormulaLevels = 10;

struct FormulaKey {
    enum class Kind { Enter, Operation, Swap };
    Kind kind = Kind::Enter;
    // Enter: the two field texts, as offsets into Formula::texts().
    std::size_t valueStart = 0;
    std::size_t valueLength = 0;
    std::size_t uncertaintyStart = 0;
    std::size_t uncertaintyLength = 0;
    // Enter: the input as written ("1.502±0.005", "mean(1.2, 1.3)", "d") and the name
    // it came from ("" for a literal), as offsets into the texts; its column.
    std::size_t labelStart = 0;
    std::size_t labelLength = 0;
    std::size_t nameStart = 0;
    std::size_t nameLength = 0;
    // Enter: the column of its input; Operation and Swap: of the operator or the
    // function word that asks for the key (a sheet names it beside a fault).
    std::size_t column = 0;
    // Enter: >= 0 when the texts are given at each run instead (a sheet's column).
    int slot = -1;
    const OperationEntry* operation = nullptr;  // Operation
};

// A name a formula may use for a number: a let binding, or a sheet's column.
struct FormulaName {
    std::string_view name;
    std::string_view value;  // the two field texts
    std::string_view uncertainty;
    std::string_view label;  // what the input is labelled with ("mean of 3 readings")
    int slot = -1;           // >= 0: the texts come with each run, in this slot
};

// A formula's keys, and what made a text no formula. Reused from one formula to the
// next, so that a formula costs no allocation once the storage has grown.
class Formula {
public:
    // Reads text into keys; false with a problem and its column (1 for the first
    // character of text, counting characters, not bytes).
    // A word that is no function is looked up in names (exactly, in case); one found
    // nowhere is an unknown function before "(", else an unknown name.
    bool compile(std::string_view text, std::span<const FormulaName> names = {});

    const std::vector<FormulaKey>& keys() const { return keys_; }
    std::string_view value(const FormulaKey& key) const {
        return {texts_.data() + key.valueStart, key.valueLength};
    }
    std::string_view uncertainty(const FormulaKey& key) const {
        return {texts_.data() + key.uncertaintyStart, key.uncertaintyLength};
    }
    std::string_view label(const FormulaKey& key) const {
        return {texts_.data() + key.labelStart, key.labelLength};
    }
    std::string_view name(const FormulaKey& key) const {
        return {texts_.data() + key.nameStart, key.nameLength};
    }
    // The levels the keys need at most.
    int levels() const { return levels_; }

    const std::string& problem() const { return problem_; }
    std::size_t problemColumn() const { return problemColumn_; }

    // The keys as a person would type them, one a line: "enter 3 0.1", "swap", "sqrt".
    std::vector<std::string> keyLines() const;

private:
    struct Node {
        enum class Kind { Number, Constant, Unary, Binary };
        Kind kind = Kind::Number;
        const OperationEntry* operation = nullptr;
        int left = -1;  // Unary: the operand
        int right = -1;
        std::size_t column = 0;  // Constant, Unary, Binary: of the symbol or word
        FormulaKey enter;        // Number: its field texts
        int need = 1;            // the levels its keys need
    };
    class Parser;
    void emit(int node);

    std::vector<Node> nodes_;
    std::vector<FormulaKey> keys_;
    std::string texts_;
    int levels_ = 0;
    std::string problem_;
    std::size_t problemColumn_ = 0;
};

}  // namespace korvan::cli
