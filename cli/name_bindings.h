// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// korvan-cli's let names: a name stands for the two field texts of a number word,
// or of readings (mean(...), spread(...)). Each appearance of a name in a formula or
// a line is an input of its own, entered from the same texts, as the keys make it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/formula.h"

namespace korvan::cli {

struct NameBinding {
    std::string name;
    std::string value;  // the field texts entered for it
    std::string uncertainty;
    std::string label;      // as it was given: "25.31±0.02", "mean(1.2, 1.3, 1.25)"
    std::string inputText;  // what its inputs are labelled with: "mean of 3 readings"
    bool operator==(const NameBinding&) const = default;
};

// Why name cannot be a name, or "": names are ASCII letters, digits and _, starting
// with a letter, and may not be a function, key or command word in any case
// (`"sin" is the word of a key`).
std::string NameProblem(std::string_view name);

class NameBindings {
public:
    // Binds name (checked with NameProblem first), replacing an earlier binding.
    void bind(NameBinding binding);
    // The binding of name, or nullptr.
    const NameBinding* find(std::string_view name) const;

    const std::vector<NameBinding>& bindings() const { return bindings_; }
    // The bindings as a formula looks them up (labelled with inputText).
    std::span<const FormulaName> formulaNames() const { return formulaNames_; }

    bool operator==(const NameBindings& other) const { return bindings_ == other.bindings_; }
    NameBindings& operator=(const NameBindings& other);
    NameBindings() = default;
    NameBindings(const NameBindings& other) { *this = other; }

private:
    void remakeFormulaNames();

    std::vector<NameBinding> bindings_;
    std::vector<FormulaName> formulaNames_;  // views into bindings_
};

}  // namespace korvan::cli
