// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/fault_causes.h"

namespace korvan::cli {

namespace {

// One operation's fault of one kind, with a cause text that replaces the generic wording; an entry
// applies only when both the operation's name and the fault kind match.
struct KnownCause {
    std::string_view name;  // the operation's
    FaultKind kind;
    std::string_view cause;
};

// Where an operation's domain ends, in the words a person checks X against.
constexpr KnownCause kKnownCauses[] = {
    {"LnBtn", FaultKind::InvalidOperation, "ln of X \xE2\x89\xA4 0"},
    {"LnBtn", FaultKind::DivisionByZero, "ln of X \xE2\x89\xA4 0"},
    {"Log10Btn", FaultKind::InvalidOperation, "log of X \xE2\x89\xA4 0"},
    {"Log10Btn", FaultKind::DivisionByZero, "log of X \xE2\x89\xA4 0"},
    {"sqrt_B", FaultKind::InvalidOperation, "sqrt of X < 0"},
    {"ASinBtn", FaultKind::InvalidOperation, "asin of |X| > 1"},
    {"ACosBtn", FaultKind::InvalidOperation, "acos of |X| > 1"},
};

// The generic words appended after an operation's description; the empty return is reached only by
// a value outside the three enumerators.
std::string_view why(FaultKind kind) {
    switch (kind) {
        case FaultKind::InvalidOperation: return "no defined result";
        case FaultKind::DivisionByZero: return "a division by zero";
        case FaultKind::Overflow: return "beyond the double range";
    }
    return {};
}

}  // namespace

// With no operation, an overflow and an invalid operation each have a fixed text and any other
// kind gets the generic words alone; with one, the table is tried first, then a description shaped
// by the operands plus the generic words, so an overflow of the key whose word is "^" reads "Y ^
// X: beyond the double range".
std::string FaultCause(const OperationEntry* operation, FaultKind kind) {
    std::string cause;
    if (operation == nullptr) {
        if (kind == FaultKind::Overflow) return "entry: a number beyond the double range";
        if (kind == FaultKind::InvalidOperation)
            return "the gauge: X and its uncertainty both infinite";
        return std::string(why(kind));
    }
    // The first match wins; a kind not listed for a name, such as an overflow of LnBtn, falls
    // through to the generic wording.
    for (const KnownCause& known : kKnownCauses)
        if (known.name == operation->name && known.kind == kind) return std::string(known.cause);
    switch (operation->operands) {
        case Operands::None: cause = operation->word; break;
        case Operands::X: cause = std::string(operation->word) + " of X"; break;
        case Operands::YAndX: cause = "Y " + std::string(operation->word) + " X"; break;
    }
    cause += ": ";
    cause += why(kind);
    return cause;
}

// Compares each kind's message with the start of boxText, so text after the message is allowed;
// kind is left unchanged when false is returned.
bool FaultKindOfBox(std::string_view boxText, FaultKind& kind) {
    for (const FaultKind candidate :
         {FaultKind::InvalidOperation, FaultKind::DivisionByZero, FaultKind::Overflow}) {
        const std::string_view message = FaultMessage(candidate);
        if (boxText.substr(0, message.size()) == message) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace korvan::cli
