// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// = EXPR in a script or at the prompt, and korvan-cli -e EXPR: a formula's keys run
// on the session's window as a person would press them.

#include <string_view>

#include "cli/commands.h"
#include "cli/formula.h"

namespace korvan::cli {

// True when line is a formula line: its first word starts with '='.
bool IsFormulaLine(std::string_view line);

// The formula of a formula line: what follows the '=', up to a '#' that begins a
// comment; firstColumn is the column of its first character in the line.
std::string_view FormulaOfLine(std::string_view line, std::size_t& firstColumn);

// A formula as korvan-cli -e is given it, up to a '#' that begins a comment, as in a
// formula line, without the blanks before the '#': "2+3 # the sum" -> "2+3".
std::string_view FormulaBeforeComment(std::string_view expression);

// Runs the formula's keys on the session, one undo level for them all. A formula
// that does not read, or needs more than the stack's levels, changes nothing and
// returns its problem with its column: "column 5: unknown function "sine"".
// Messages, errors and faults come as the keys give them; the first of them ends the
// formula, its later keys do not run and the stack stays as that key left it.
// names are what formula words other than functions may stand for (let bindings).
CommandOutcome RunFormula(ConsoleSession& session, Formula& formula, std::string_view expression,
                          std::size_t firstColumn = 1);

}  // namespace korvan::cli
