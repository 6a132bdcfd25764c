// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line of several words, done left to right as if each command stood on a line of
// its own, RPN-style:
//
//   25.31±0.02 1.502±0.005 2 / sq pi * 2.010±0.005 * /
//
// Each word is a number word (cli/number_words.h), a let name, an operation, or one of the
// commands that take no words (down, swap, fixed, general, degrees, radians, show,
// dump, report, clear, quit, exit), or sto R or rcl R. A line with a word that is none
// of these does nothing at all and names the word. A line that starts with a command,
// or is V ± U with blanks, is one command as it always was: enter V U, digits N,
// help WORD, undo, swap.

#include <string>
#include <vector>

#include "cli/commands.h"
#include "engine/operation_table.h"

namespace korvan::cli {

class LineWords {
public:
    explicit LineWords(ConsoleSession& session) : session_(session) {}

    // Runs the words of one line (at least one word). Each command of the line is an
    // undo level of its own; quit ends the line as it ends the input.
    CommandOutcome run(const std::vector<std::string>& words);

private:
    // Splits the line into its commands (first word, word count), or names the first
    // word that is not understood in problem.
    bool plan(const std::vector<std::string>& words, std::string& problem);

    // A command of the line: an operation's key, a number word (its field texts in
    // texts_), or first and count words for RunCommand.
    struct Command {
        std::size_t first;
        std::size_t count;
        const OperationEntry* operation = nullptr;
        bool number = false;
        std::size_t valueStart = 0;
        std::size_t valueLength = 0;
        std::size_t uncertaintyLength = 0;
    };
    ConsoleSession& session_;
    std::vector<Command> commands_;
    std::vector<std::string> command_;  // the words of the command being run
    std::string value_;
    std::string uncertainty_;
    std::string texts_;
    InputLabel label_;
};

}  // namespace korvan::cli
