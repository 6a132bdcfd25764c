// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console front end's events as lines of text, in the order they came, and a
// console window driven by command lines as a script would drive it.

#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/console_window.h"
#include "cli/events.h"
#include "cli/formula_command.h"
#include "cli/line_words.h"
#include "cli/script_words.h"

namespace korvan::cli::testing {

class RecordingEvents : public Events {
public:
    // "message: divide by zero", "error: Non-numeric entry", "fault: ...",
    // "usage 3: ...", "display", "state", "report: 3.000 ± 0.043", "help: ...".
    std::vector<std::string> events;

    void plainMessage(std::string_view text) override { add("message: ", text); }
    void errorMessage(std::string_view text) override { add("error: ", text); }
    void fault(std::string_view boxText) override { add("fault: ", boxText); }
    void usage(std::string_view text, std::uint64_t lineNumber) override {
        add("usage " + std::to_string(lineNumber) + ": ", text);
    }
    void display(const ConsoleDisplay&) override { events.emplace_back("display"); }
    void state(const CalcState&) override { events.emplace_back("state"); }
    void report(std::string_view text, double, double) override { add("report: ", text); }
    void formReport(std::string_view text, std::string_view form, double, double) override {
        add("report " + std::string(form) + ": ", text);
    }
    void budget(const Budget&, const BudgetText& text) override {
        add("budget: ", text.missing.empty() ? text.sum : text.missing);
    }
    void result(std::string_view text, double, double) override { add("result: ", text); }
    void quotedResult(std::string_view, std::string_view report, std::string_view form, double,
                      double) override {
        add("result report " + std::string(form) + ": ", report);
    }
    void names(const std::vector<NameBinding>& bindings) override {
        std::string text;
        for (const NameBinding& bound : bindings)
            text += bound.name + "=" + bound.value + "|" + bound.uncertainty + " ";
        add("names: ", text);
    }
    void help(std::string_view text) override { add("help: ", text); }
    void commandDone(const ConsoleDisplay&, bool) override {}

private:
    void add(const std::string& kind, std::string_view text) {
        events.push_back(kind + std::string(text));
    }
};

struct ConsoleFixture {
    RecordingEvents recorder;
    ConsoleSession session{recorder};
    ConsoleWindow& window = session.window;
    Formula formula;

    // Runs one command line (a formula line too); returns its usage problem ("" when
    // the window did it).
    std::string run(std::string_view line) {
        if (IsFormulaLine(line)) {
            std::size_t firstColumn = 1;
            const std::string_view expression = FormulaOfLine(line, firstColumn);
            return RunFormula(session, formula, expression, firstColumn).usageProblem;
        }
        SplitLine split;
        SplitWords(line, split);
        if (!split.problem.empty()) return split.problem;
        if (split.words.empty()) return "";
        return RunCommand(session, split.words).usageProblem;
    }

    // Runs command lines that must all be possible; returns the events they caused.
    std::vector<std::string> runAll(std::initializer_list<std::string_view> lines) {
        recorder.events.clear();
        for (const std::string_view line : lines) {
            const std::string problem = run(line);
            EXPECT_EQ(problem, "") << line;
        }
        return recorder.events;
    }

    const CalcState& state() const { return window.state(); }
    const ConsoleDisplay& display() const { return window.display(); }
    const std::string& xLine() const { return window.display().lines[kLevelX]; }
};

}  // namespace korvan::cli::testing
