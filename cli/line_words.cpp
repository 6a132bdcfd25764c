// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_words.h"

#include <string_view>

#include "engine/operation_table.h"

namespace korvan::cli {

namespace {

struct LineCommand {
    std::string_view name;
    std::size_t wordsAfter;
};

// The commands a line of several may hold: each takes a fixed number of words, none
// can be refused for what the window holds at that moment, and none reads the rest
// of the line (enter, help and the spinners stand on lines of their own).
// clang-format off
constexpr LineCommand kLineCommands[] = {
    {"down", 0},    {"swap", 0},  {"fixed", 0}, {"general", 0}, {"degrees", 0},
    {"radians", 0}, {"show", 0},  {"dump", 0},  {"report", 0},  {"clear", 0},
    {"quit", 0},    {"exit", 0},  {"sto", 1},   {"rcl", 1},
};
// clang-format on

bool isRegister(std::string_view word) {
    return word.size() == 1 &&
           ((word[0] >= 'A' && word[0] <= 'E') || (word[0] >= 'a' && word[0] <= 'e'));
}

bool isPlusMinusWord(std::string_view word) { return word == "\xC2\xB1" || word == "+/-"; }

}  // namespace

bool LineWords::plan(const std::vector<std::string>& words, std::string& problem) {
    commands_.clear();
    texts_.clear();
    for (std::size_t i = 0; i < words.size();) {
        const std::string& word = words[i];
        if (const OperationEntry* operation = FindOperation(word)) {
            commands_.push_back({i, 1, operation});
            ++i;
            continue;
        }
        const NameBinding* bound = session_.names.find(word);
        if (bound != nullptr || ReadNumberWord(word, value_, uncertainty_)) {
            if (bound != nullptr) {
                value_ = bound->value;
                uncertainty_ = bound->uncertainty;
            }
            Command number{i, 1};
            number.number = true;
            number.valueStart = texts_.size();
            number.valueLength = value_.size();
            number.uncertaintyLength = uncertainty_.size();
            texts_ += value_;
            texts_ += uncertainty_;
            commands_.push_back(number);
            ++i;
            continue;
        }
        std::size_t count = 0;
        for (const LineCommand& command : kLineCommands) {
            if (!SameWordIgnoringCase(word, command.name)) continue;
            count = 1 + command.wordsAfter;
            if (i + count > words.size()) count = 0;
            for (std::size_t k = i + 1; k < i + count; ++k)
                if (!isRegister(words[k])) count = 0;
            break;
        }
        if (count == 0) {
            if (!IsCommandName(word))
                problem = UnknownCommandProblem(word, session_.window.decimalMark());
            else if (SameWordIgnoringCase(word, "sto") || SameWordIgnoringCase(word, "rcl"))
                problem = word + ": needs a register A to E after it";
            else
                problem = "\"" + word + "\" stands on a line of its own";
            return false;
        }
        commands_.push_back({i, count});
        i += count;
    }
    return true;
}

CommandOutcome LineWords::run(const std::vector<std::string>& words) {
    // One word, V ± U with blanks, and a line that starts with a command are one
    // command, as they always were, and keep their problems
    // ("swap: takes no words after it", "report: takes nothing, or digits N").
    const bool spacedPair =
        words.size() >= 2 && isPlusMinusWord(words[1]) && LooksLikeNumber(words[0]);
    if (words.size() == 1 || spacedPair || IsCommandName(words[0]))
        return RunCommand(session_, words);
    CommandOutcome outcome;
    if (!plan(words, outcome.usageProblem)) return outcome;

    for (const Command& command : commands_) {
        if (command.operation != nullptr) {
            outcome = PressKey(session_, *command.operation);
        } else if (command.number) {
            const std::string_view texts = texts_;
            const std::string& word = words[command.first];
            const NameBinding* bound = session_.names.find(word);
            label_.text = bound != nullptr ? bound->inputText : word;
            label_.name = bound != nullptr ? word : "";
            outcome = EnterNumber(
                session_, texts.substr(command.valueStart, command.valueLength),
                texts.substr(command.valueStart + command.valueLength, command.uncertaintyLength),
                label_);
        } else {
            command_.resize(command.count);
            for (std::size_t k = 0; k < command.count; ++k) command_[k] = words[command.first + k];
            outcome = RunCommand(session_, command_);
        }
        if (outcome.quit || session_.events.outputFailed()) break;
    }
    return outcome;
}

}  // namespace korvan::cli
