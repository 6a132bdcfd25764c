// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keypad's operations, one entry each: what every front end, test and benchmark
// needs to know about an operation besides its steps. The window adds only what is
// its own (each key's position and picture, keyed by the name); korvan-cli takes the
// words and the help; the hints take the symbol, the wording and the propagation
// rule. Adding an operation means its steps on Calculator with their tests, one
// entry here, and the window's key (ui/keypad.cpp) and picture (ui/bitmaps); a
// compile-time check and keypad_test report a key or a picture that is missing.
//
// The entries come in the order of the operations' rules: the two-operand operations,
// the one-operand operations with π, the circular, then the hyperbolic ones. The
// console's help lists them in this order, and the fuzz corpus and the seeded runs of
// the tests pick operations by their index in it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "engine/ledger_rules.h"

namespace korvan {

using Operation = void (Calculator::*)();

// The stack levels an operation reads.
enum class Operands {
    None,   // π: lifts the stack and pushes a constant
    X,      // replaces X and σX
    YAndX,  // writes the result into Y, then drops the stack
};

// How many stack levels an operation reads: 0, 1 or 2.
constexpr int OperandCount(Operands operands) {
    switch (operands) {
        case Operands::None: return 0;
        case Operands::X: return 1;
        case Operands::YAndX: return 2;
    }
    return 0;
}

// What a CalcFault that leaves the operation may have stored before it. No fault is
// followed by the drop or the refresh.
enum class FaultStores {
    Nothing,          // every result is a working value until the closing copies
    YValue,           // Plus, Minus: the new Y is stored before its uncertainty sum
    XValueInDegrees,  // ASinBtn, ACosBtn, ATanBtn: the angle goes into X before K·d
};

// FaultStoresText(FaultStores::YValue) -> "Y's new value, when the uncertainty sum
// overflows; σY, X and σX stay as they were" (UTF-8, for help and documents).
constexpr std::string_view FaultStoresText(FaultStores stores) {
    switch (stores) {
        case FaultStores::Nothing: return "nothing: the stack stays as it was";
        case FaultStores::YValue:
            return "Y's new value, when the uncertainty sum overflows; σY, X and σX stay as they "
                   "were";
        case FaultStores::XValueInDegrees:
            return "in degrees, X's new angle, when its uncertainty overflows; σX stays as it was";
    }
    return {};
}

struct OperationEntry {
    std::string_view name;  // the button's and the procedure's: "sqrt_B"
    std::string_view word;  // what a person types first in korvan-cli: "sqrt"
    // Further words korvan-cli takes for it; the name is always taken as well.
    std::span<const std::string_view> aliases;
    std::string_view description;  // korvan-cli's help: "square root of X"
    // The hint: symbol ": " wording "; uncertainty " uncertainty, all UTF-8.
    std::string_view symbol;       // "√"
    std::string_view wording;      // "square root of X"
    std::string_view uncertainty;  // the propagation rule: "σX ÷ (2·√X)"
    Operands operands;
    FaultStores faultStores;
    Operation run;
    // What the key does beside its steps, for the ledger: the factors by which it
    // carries its operands' shares of the uncertainty, and its image of their ranges.
    FactorRule factors;
    ImageRule image;
};

// clang-format off
inline constexpr OperationEntry kOperationTable[] = {
    // Two-operand operations.
    {"Plus", "+", {}, "Y + X", "+", "Y plus X", "σY + σX", Operands::YAndX,
     FaultStores::YValue, &Calculator::Plus,
     ledger_rules::PlusFactors, ledger_rules::PlusImage},
    {"Minus", "-", {}, "Y - X", "−", "Y minus X", "σY + σX", Operands::YAndX,
     FaultStores::YValue, &Calculator::Minus,
     ledger_rules::MinusFactors, ledger_rules::MinusImage},
    {"Times", "*", {}, "Y times X", "×", "Y times X", "|X|·σY + |Y|·σX", Operands::YAndX,
     FaultStores::Nothing, &Calculator::Times,
     ledger_rules::TimesFactors, ledger_rules::TimesImage},
    {"Divide", "/", {}, "Y divided by X", "÷", "Y divided by X", "(|Y|·σX + |X|·σY) ÷ X²",
     Operands::YAndX, FaultStores::Nothing, &Calculator::Divide,
     ledger_rules::DivideFactors, ledger_rules::DivideImage},
    {"yxBtn", "^", {}, "Y to the power X", "yˣ", "Y raised to the power X",
     "|ln Y|·Yˣ·σX + |X|·Yˣ⁻¹·σY", Operands::YAndX, FaultStores::Nothing, &Calculator::yxBtn,
     ledger_rules::PowerFactors, ledger_rules::PowerImage},
    // One-operand operations and π.
    {"inv", "1/x", {}, "1 divided by X", "1/x", "reciprocal of X", "σX ÷ X²", Operands::X,
     FaultStores::Nothing, &Calculator::inv,
     ledger_rules::ScaledAsStored, ledger_rules::InverseImage},
    {"Csignal", "chs", {}, "X with its sign changed", "±", "X with its sign changed", "unchanged",
     Operands::X, FaultStores::Nothing, &Calculator::Csignal,
     ledger_rules::ScaledAsStored, ledger_rules::SignImage},
    {"x2", "sq", {}, "X squared", "x²", "X squared", "2·|X|·σX", Operands::X,
     FaultStores::Nothing, &Calculator::x2,
     ledger_rules::ScaledAsStored, ledger_rules::SquareImage},
    {"sqrt_B", "sqrt", {}, "square root of X", "√", "square root of X", "σX ÷ (2·√X)",
     Operands::X, FaultStores::Nothing, &Calculator::sqrt_B,
     ledger_rules::KeptAtZero, ledger_rules::RootImage},
    {"x3", "cube", {}, "X cubed", "x³", "X cubed", "3·X²·σX", Operands::X, FaultStores::Nothing,
     &Calculator::x3,
     ledger_rules::ScaledAsStored, ledger_rules::CubeImage},
    {"sqrt3", "cbrt", {}, "cube root of X", "∛", "cube root of X", "σX ÷ (3·(∛X)²)",
     Operands::X, FaultStores::Nothing, &Calculator::sqrt3,
     ledger_rules::KeptAtZero, ledger_rules::CubeRootImage},
    {"Pi_Btn", "pi", {}, "enters pi", "π", "pushes π onto the stack", "0", Operands::None,
     FaultStores::Nothing, &Calculator::Pi_Btn,
     ledger_rules::NoOperands, ledger_rules::PiImage},
    {"exBtn", "exp", {}, "e to the power X", "eˣ", "e raised to the power X", "eˣ·σX",
     Operands::X, FaultStores::Nothing, &Calculator::exBtn,
     ledger_rules::ScaledAsStored, ledger_rules::ExpImage},
    {"LnBtn", "ln", {}, "natural logarithm of X", "Ln", "natural logarithm of X", "σX ÷ X",
     Operands::X, FaultStores::Nothing, &Calculator::LnBtn,
     ledger_rules::ScaledAsStored, ledger_rules::LnImage},
    {"Tenx", "10^x", {}, "10 to the power X", "10ˣ", "10 raised to the power X", "ln 10·10ˣ·σX",
     Operands::X, FaultStores::Nothing, &Calculator::Tenx,
     ledger_rules::ScaledAsStored, ledger_rules::TenxImage},
    {"Log10Btn", "log", {}, "base-10 logarithm of X", "Log₁₀", "common logarithm of X",
     "σX ÷ (ln 10·X)", Operands::X, FaultStores::Nothing, &Calculator::Log10Btn,
     ledger_rules::ScaledAsStored, ledger_rules::Log10Image},
    // Circular operations: k turns the argument of sin, cos and tan into radians, K the
    // result of asin, acos and atan into the chosen unit.
    {"SinBtn", "sin", {}, "sine of X, in degrees or radians", "sin", "sine of X",
     "|cos(k·X)|·k·σX; k = π/180 in degrees, 1 in radians", Operands::X, FaultStores::Nothing,
     &Calculator::SinBtn,
     ledger_rules::ScaledAsStored, ledger_rules::SinImage},
    {"CosBtn", "cos", {}, "cosine of X, in degrees or radians", "cos", "cosine of X",
     "|sin(k·X)|·k·σX; k = π/180 in degrees, 1 in radians", Operands::X, FaultStores::Nothing,
     &Calculator::CosBtn,
     ledger_rules::ScaledAsStored, ledger_rules::CosImage},
    {"TanBtn", "tan", {}, "tangent of X, in degrees or radians", "tan", "tangent of X",
     "k·σX ÷ cos²(k·X); k = π/180 in degrees, 1 in radians", Operands::X, FaultStores::Nothing,
     &Calculator::TanBtn,
     ledger_rules::ScaledAsStored, ledger_rules::TanImage},
    {"ASinBtn", "asin", {}, "arcsine of X, in degrees or radians", "asin", "arcsine of X",
     "K·σX ÷ √(1 − X²); K = 180/π in degrees, 1 in radians", Operands::X,
     FaultStores::XValueInDegrees, &Calculator::ASinBtn,
     ledger_rules::ScaledAsStored, ledger_rules::ASinImage},
    {"ACosBtn", "acos", {}, "arccosine of X, in degrees or radians", "acos", "arccosine of X",
     "K·σX ÷ √(1 − X²); K = 180/π in degrees, 1 in radians", Operands::X,
     FaultStores::XValueInDegrees, &Calculator::ACosBtn,
     ledger_rules::ScaledAsStored, ledger_rules::ACosImage},
    {"ATanBtn", "atan", {}, "arctangent of X, in degrees or radians", "atan", "arctangent of X",
     "K·σX ÷ (1 + X²); K = 180/π in degrees, 1 in radians", Operands::X,
     FaultStores::XValueInDegrees, &Calculator::ATanBtn,
     ledger_rules::ScaledAsStored, ledger_rules::ATanImage},
    // Hyperbolic operations.
    {"SinhBtn", "sinh", {}, "hyperbolic sine of X", "sinh", "hyperbolic sine of X",
     "|cosh X|·σX", Operands::X, FaultStores::Nothing, &Calculator::SinhBtn,
     ledger_rules::ScaledAsStored, ledger_rules::SinhImage},
    {"CoshBtn", "cosh", {}, "hyperbolic cosine of X", "cosh", "hyperbolic cosine of X",
     "|sinh X|·σX", Operands::X, FaultStores::Nothing, &Calculator::CoshBtn,
     ledger_rules::ScaledAsStored, ledger_rules::CoshImage},
    {"TanhBtn", "tanh", {}, "hyperbolic tangent of X", "tanh", "hyperbolic tangent of X",
     "σX ÷ cosh² X", Operands::X, FaultStores::Nothing, &Calculator::TanhBtn,
     ledger_rules::ScaledAsStored, ledger_rules::TanhImage},
    {"ASinhBtn", "asinh", {}, "inverse hyperbolic sine of X", "asinh",
     "inverse hyperbolic sine of X", "σX ÷ √(X² + 1)", Operands::X, FaultStores::Nothing,
     &Calculator::ASinhBtn,
     ledger_rules::ScaledAsStored, ledger_rules::ASinhImage},
    {"ACoshBtn", "acosh", {}, "inverse hyperbolic cosine of X", "acosh",
     "inverse hyperbolic cosine of X", "σX ÷ √(X² − 1)", Operands::X, FaultStores::Nothing,
     &Calculator::ACoshBtn,
     ledger_rules::ScaledAsStored, ledger_rules::ACoshImage},
    {"ATanhBtn", "atanh", {}, "inverse hyperbolic tangent of X", "atanh",
     "inverse hyperbolic tangent of X", "σX ÷ (1 − X²)", Operands::X, FaultStores::Nothing,
     &Calculator::ATanhBtn,
     ledger_rules::ScaledAsStored, ledger_rules::ATanhImage},
};
// clang-format on

inline constexpr std::size_t kOperationCount = std::size(kOperationTable);

// True when a and b are the same word but for the case of ASCII letters, the way
// korvan-cli matches the words it is given: "SQRT" and "sqrt".
constexpr bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Whether typed, ignoring ASCII case, is the operation's word, name or an alias.
constexpr bool TakesWord(const OperationEntry& operation, std::string_view typed) {
    if (SameWordIgnoringCase(typed, operation.word) || SameWordIgnoringCase(typed, operation.name))
        return true;
    for (const std::string_view alias : operation.aliases)
        if (SameWordIgnoringCase(typed, alias)) return true;
    return false;
}

// The operation a korvan-cli user means by typed: FindOperation("sqrt"),
// FindOperation("SQRT_b") and FindOperation("Sqrt") all give sqrt_B's entry; nullptr
// for a word no operation takes ("root", "").
constexpr const OperationEntry* FindOperation(std::string_view typed) {
    for (const OperationEntry& operation : kOperationTable)
        if (TakesWord(operation, typed)) return &operation;
    return nullptr;
}

// The operation of the button with this exact name: OperationNamed("Log10Btn");
// nullptr for any other text ("log10btn", "Enter_Btn").
constexpr const OperationEntry* OperationNamed(std::string_view name) {
    for (const OperationEntry& operation : kOperationTable)
        if (operation.name == name) return &operation;
    return nullptr;
}

// The hint of the operation's key, UTF-8: "√: square root of X; uncertainty σX ÷ (2·√X)".
inline std::string OperationHint(const OperationEntry& operation) {
    std::string hint(operation.symbol);
    hint += ": ";
    hint += operation.wording;
    hint += "; uncertainty ";
    hint += operation.uncertainty;
    return hint;
}

namespace operation_table_checks {

// Every word any entry takes (word, name, aliases) belongs to that entry alone, so
// a typed word never has two meanings; and every entry has its texts and its steps.
consteval bool wordsAreUnique() {
    for (std::size_t i = 0; i < kOperationCount; ++i) {
        const OperationEntry& entry = kOperationTable[i];
        if (entry.name.empty() || entry.word.empty() || entry.description.empty() ||
            entry.symbol.empty() || entry.wording.empty() || entry.uncertainty.empty() ||
            entry.run == nullptr || entry.factors == nullptr || entry.image == nullptr)
            return false;
        for (std::size_t j = 0; j < kOperationCount; ++j) {
            if (i == j) continue;
            const OperationEntry& other = kOperationTable[j];
            if (TakesWord(other, entry.word) || TakesWord(other, entry.name) ||
                other.run == entry.run)
                return false;
            for (const std::string_view alias : entry.aliases)
                if (TakesWord(other, alias)) return false;
        }
    }
    return true;
}
static_assert(wordsAreUnique(),
              "an operation's word, name or alias is taken twice, or a text is missing");

}  // namespace operation_table_checks

}  // namespace korvan
