// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/formula_command.h"

namespace korvan::cli {

namespace {

// Only a space or a tab counts as a blank, the same set that IsFormulaLine skips with " \t"; a
// trailing newline or other whitespace is left in place.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool IsFormulaLine(std::string_view line) {
    // A line that is empty or all blanks gives npos and is not a formula line; "  =2" is one.
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '=';
}

// Expects a line that IsFormulaLine accepted. Columns count characters, not bytes: each byte that
// is not a UTF-8 continuation byte (10xxxxxx) adds one. For "  = 2+3", the '=' is at index 2, the
// loop counts 3 lead bytes and firstColumn becomes 4, the 1-based column of the first character
// after '='.
std::string_view FormulaOfLine(std::string_view line, std::size_t& firstColumn) {
    const std::size_t equals = line.find('=');
    firstColumn = 1;
    for (std::size_t i = 0; i <= equals; ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++firstColumn;
    return FormulaBeforeComment(line.substr(equals + 1));
}

std::string_view FormulaBeforeComment(std::string_view expression) {
    // With no '#', find gives npos and the whole expression is kept. Only trailing blanks go, so
    // leading blanks stay and the columns that compile reports still line up with firstColumn.
    std::string_view formula = expression.substr(0, expression.find('#'));
    while (!formula.empty() && isBlank(formula.back())) formula.remove_suffix(1);
    return formula;
}

CommandOutcome RunFormula(ConsoleSession& session, Formula& formula, std::string_view expression,
                          std::size_t firstColumn) {
    CommandOutcome outcome;
    // A failed compile returns before saveBefore and before any key, so the stack and the names
    // stay untouched.
    if (!formula.compile(expression, session.names.formulaNames())) {
        // problemColumn counts within the expression, and firstColumn - 1 moves it into the line:
        // a problem at column 2 with firstColumn 4 is reported as column 5.
        outcome.usageProblem = "column " +
                               std::to_string(formula.problemColumn() + firstColumn - 1) + ": " +
                               formula.problem();
        return outcome;
    }
    ConsoleWindow& window = session.window;
    // Saved before the first key, so a single undo takes back every key of the formula together.
    session.undo.saveBefore(window, session.names);
    // A change in this count after a key means that key showed a message, error or fault.
    const std::uint64_t problemsBefore = window.problemsShown();
    InputLabel label;
    window.holdRefreshes();  // the formula's answer is what its last refresh shows
    for (const FormulaKey& key : formula.keys()) {
        switch (key.kind) {
            case FormulaKey::Kind::Enter:
                label.text = formula.label(key);
                label.name = formula.name(key);
                // Shifted into line columns the same way as the problem column above.
                label.column = static_cast<int>(key.column + firstColumn - 1);
                window.enter(formula.value(key), formula.uncertainty(key), label);
                break;
            case FormulaKey::Kind::Operation:
                // The operation is set only for the click and cleared right after, so later keys
                // do not see it.
                session.events.setOperation(key.operation);
                window.click(key.operation->run);
                session.events.setOperation(nullptr);
                break;
            case FormulaKey::Kind::Swap: window.click(&Calculator::Stack_Swap); break;
        }
        // The first message, error or fault ends the formula: what its later keys
        // would compute from a stack the problem left behind means nothing.
        if (window.problemsShown() != problemsBefore || session.events.outputFailed()) break;
    }
    // Reached both when the loop ends and when it breaks, so the refresh held at the start is
    // always shown.
    window.showHeldRefresh();
    session.undo.commitIfChanged(window, session.names);
    return outcome;
}

}  // namespace korvan::cli
