#include "cli/script_runner.h"

#include <string>

#include "cli/commands.h"
#include "cli/script_words.h"

namespace korvan::cli {

std::uint64_t RunScript(LineReader& reader, ConsoleWindow& window, Events& events) {
    std::uint64_t usageErrors = 0;
    ScriptLine line;
    SplitLine split;
    while (reader.next(line)) {
        CommandOutcome outcome;
        if (line.tooLong) {
            outcome.usageProblem = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
        } else {
            SplitWords(line.text, split);
            if (split.problem.empty() && split.words.empty()) continue;  // blank or comment
            if (!split.problem.empty()) {
                outcome.usageProblem = split.problem;
            } else {
                outcome = RunCommand(window, events, split.words);
            }
        }
        const bool refused = !outcome.usageProblem.empty();
        if (refused) {
            ++usageErrors;
            events.usage(outcome.usageProblem, line.number);
        }
        events.commandDone(window.display(), outcome.displayShown || refused);
    }
    return usageErrors;
}

}  // namespace korvan::cli
