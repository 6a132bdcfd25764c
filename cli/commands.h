// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command table: each command of a script and the window control it works, and
// the console's own commands around them.
//
//   enter V U        Enter with the two texts as typed (also enter V, enter V ± U,
//                    enter V +/- U, and a line that is only V, V ± U or V +/- U)
//   down, swap       the Down and Swap buttons
//   +, Plus, ...     the keypad buttons (words and names in engine/operation_table.h)
//   fixed, general   the number format radio buttons
//   digits N         the digits spinner (1..18), only while Fixed is chosen
//   precision N      the precision spinner (1..15), only while General is chosen
//   degrees, radians the angle radio buttons
//   sto R, rcl R     STO and RCL of register A..E
//   mark C           the regional decimal symbol becomes the character C
//   show, dump       the display as the last refresh left it; the engine state
//   report           X as a report quotes it; report digits N (1..4)
//   undo, clear      console only: back before the last change; the stack to zeros
//   help [WORD]      the commands, one line each
//   quit, exit       the end of the input
//
// Command names, operation names, aliases and register letters are matched ignoring
// ASCII case; entry texts and the mark are taken exactly.

#include <string>
#include <vector>

#include "cli/console_window.h"
#include "cli/events.h"
#include "cli/name_bindings.h"
#include "cli/number_words.h"
#include "cli/report_text.h"
#include "cli/undo_history.h"

namespace korvan::cli {

// The window and what the console keeps beside it.
struct ConsoleSession {
    explicit ConsoleSession(Events& sessionEvents) : events(sessionEvents), window(sessionEvents) {}
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    Events& events;
    ConsoleWindow window;
    UndoHistory undo;
    NameBindings names;  // let
    int reportDigits = kReportDigitsStart;
    // The field texts of the number word being entered, kept to reuse their storage.
    std::string wordValue;
    std::string wordUncertainty;
};

struct CommandOutcome {
    std::string usageProblem;   // empty when the window could do the command
    bool displayShown = false;  // the command itself reported the display
    bool quit = false;          // quit or exit: no more commands
};

// Runs the command in words (at least one word) on the session's window; show,
// dump, report and help report to events. A command the window cannot do at this
// moment changes nothing and returns its usage problem:
// `digits: only while Fixed is chosen`.
CommandOutcome RunCommand(ConsoleSession& session, const std::vector<std::string>& words);

// The operation's key, or an entry of the two field texts, as RunCommand runs them
// for a line that holds only that word, without reading words.
CommandOutcome PressKey(ConsoleSession& session, const OperationEntry& operation);
CommandOutcome EnterNumber(ConsoleSession& session, std::string_view value,
                           std::string_view uncertainty, const InputLabel& label);

// The closest command, operation name or alias to word, ignoring case, when one is
// close enough to be a likely typing slip ("sine" -> "sin"); "" otherwise.
std::string ClosestCommand(std::string_view word);

// True when word names one of the commands (not an operation), in any case.
bool IsCommandName(std::string_view word);

// `unknown command "sine" (did you mean "sin"?)`, with a hint for a decimal comma;
// shownMark is the decimal mark the display uses now.
std::string UnknownCommandProblem(std::string_view word, std::string_view shownMark);

}  // namespace korvan::cli
