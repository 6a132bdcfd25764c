// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/name_bindings.h"

#include "cli/commands.h"
#include "cli/typed_decimal.h"
#include "cli/utf8.h"
#include "engine/operation_table.h"

namespace korvan::cli {

namespace {

constexpr std::size_t kEchoCharacters = 40;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNamePart(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::string NameProblem(std::string_view name) {
    std::string shown(1, '"');
    shown += EchoText(name, kEchoCharacters);
    shown += '"';
    // The checks run in order, and the first that fails gives the message: "2x" fails the first
    // letter, "x-y" the letter set, and only a well-formed name is looked up among key, function
    // and command words.
    if (name.empty() || !isLetter(name[0])) return "let: a name starts with a letter, not " + shown;
    for (const char c : name)
        if (!isNamePart(c)) return "let: a name is letters, digits and _, not " + shown;
    if (FindOperation(name) != nullptr) return "let: " + shown + " is the word of a key";
    // Readings-function words are matched with SameWordIgnoringCase, so "MEAN" is turned away as
    // well as "mean".
    for (const ReadingsRule rule : {ReadingsRule::Mean, ReadingsRule::Spread})
        if (SameWordIgnoringCase(name, ReadingsRuleWord(rule)))
            return "let: " + shown + " is the word of a function";
    if (IsCommandName(name)) return "let: " + shown + " is the word of a command";
    // An empty text means the name may be bound.
    return "";
}

NameBindings& NameBindings::operator=(const NameBindings& other) {
    // formulaNames_ holds views into bindings_, so it is rebuilt from this object's own copy
    // rather than copied, which would leave it pointing into other.
    if (this == &other) return *this;
    bindings_ = other.bindings_;
    remakeFormulaNames();
    return *this;
}

// A name bound again is replaced in place and keeps its position; a new one is appended. Either
// way formulaNames_ is rebuilt, since push_back may move the strings its views point into.
void NameBindings::bind(NameBinding binding) {
    for (NameBinding& bound : bindings_) {
        if (bound.name != binding.name) continue;
        bound = std::move(binding);
        remakeFormulaNames();
        return;
    }
    bindings_.push_back(std::move(binding));
    remakeFormulaNames();
}

const NameBinding* NameBindings::find(std::string_view name) const {
    for (const NameBinding& bound : bindings_)
        if (bound.name == name) return &bound;
    return nullptr;
}

void NameBindings::remakeFormulaNames() {
    formulaNames_.clear();
    for (const NameBinding& bound : bindings_)
        formulaNames_.push_back({bound.name, bound.value, bound.uncertainty, bound.inputText, -1});
}

}  // namespace korvan::cli
