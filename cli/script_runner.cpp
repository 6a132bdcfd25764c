// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/script_runner.h"

#include <string>

#include "cli/formula_command.h"
#include "cli/line_words.h"
#include "cli/script_words.h"

namespace korvan::cli {

// Reads the source one line at a time and turns each line into a CommandOutcome. A line over
// kMaxLineBytes becomes a usage problem, a formula line goes to RunFormula with one Formula reused
// across lines, and any other line is split into words and run by LineWords. A blank or comment
// line is skipped before events hear of it. Each refused line adds to usageErrors and is reported
// with its number. Quit ends the loop before commandDone, and a failed output ends it with
// outputFailed set. The event line is set back to 0 before returning.
ScriptOutcome RunScript(LineSource& lines, ConsoleSession& session) {
    ScriptOutcome result;
    Events& events = session.events;
    ScriptLine line;
    SplitLine split;
    LineWords lineWords(session);
    Formula formula;
    while (lines.next(line)) {
        CommandOutcome outcome;
        if (line.tooLong) {
            outcome.usageProblem = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
        } else if (IsFormulaLine(line.text)) {
            events.setLine(line.number);
            std::size_t firstColumn = 1;
            const std::string_view expression = FormulaOfLine(line.text, firstColumn);
            outcome = RunFormula(session, formula, expression, firstColumn);
        } else {
            SplitWords(line.text, split);
            if (split.problem.empty() && split.words.empty()) continue;  // blank or comment
            events.setLine(line.number);
            if (!split.problem.empty()) {
                outcome.usageProblem = split.problem;
            } else {
                outcome = lineWords.run(split.words);
            }
        }
        const bool refused = !outcome.usageProblem.empty();
        if (refused) {
            ++result.usageErrors;
            events.usage(outcome.usageProblem, line.number);
        }
        if (outcome.quit) break;
        events.commandDone(session.window.display(), outcome.displayShown || refused);
        if (events.outputFailed()) {
            result.outputFailed = true;
            break;
        }
    }
    events.setLine(0);
    return result;
}

}  // namespace korvan::cli
