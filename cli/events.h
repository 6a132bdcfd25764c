// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the console front end reports, in the order a person would see it.
// One writer for people, one for programs (JSON lines).

#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/console_display.h"
#include "engine/budget_text.h"
#include "engine/calc_state.h"

namespace korvan {
struct OperationEntry;
}

namespace korvan::cli {

struct NameBinding;

class Events {
public:
    virtual ~Events() = default;

    virtual void plainMessage(std::string_view text) = 0;  // the plain message box
    virtual void errorMessage(std::string_view text) = 0;  // the error message box
    virtual void fault(std::string_view boxText) = 0;      // the error box, full stop included
    // A command the window could not do; text may hold any bytes a script held.
    virtual void usage(std::string_view text, std::uint64_t lineNumber) = 0;
    virtual void display(const ConsoleDisplay& display) = 0;
    virtual void state(const CalcState& state) = 0;
    // X as a report quotes it: "3.000 ± 0.043", with X and σX themselves.
    virtual void report(std::string_view text, double x, double sigmaX) = 0;
    // X quoted in another form: "3.000(43)", with the form's words ("concise up").
    virtual void formReport(std::string_view text, std::string_view /*form*/, double x,
                            double sigmaX) {
        report(text, x, sigmaX);
    }
    // Where X's uncertainty comes from and its range: the budget, and its texts.
    virtual void budget(const Budget& budget, const BudgetText& text) = 0;
    // The answer of korvan-cli -e: the Result field's text, with X and σX themselves.
    virtual void result(std::string_view text, double x, double sigmaX) = 0;
    // The answer of korvan-cli -e --report FORM: X quoted in form (its words, "" for
    // the plain one) beside the Result field's text.
    virtual void quotedResult(std::string_view resultText, std::string_view report,
                              std::string_view form, double x, double sigmaX) = 0;
    // The answer to let alone: the names bound, in the order they were first bound.
    virtual void names(const std::vector<NameBinding>& bindings) = 0;
    // The answer to help: lines of text, each ending with a line feed.
    virtual void help(std::string_view text) = 0;

    // Called after every command line that was not skipped. Where a person works at
    // a terminal the writer shows the display, unless it has just been shown or the
    // line was a usage error that changed nothing (seen is then true).
    virtual void commandDone(const ConsoleDisplay& display, bool seen) = 0;

    // True once the output could not be written: nothing more can reach anyone.
    virtual bool outputFailed() const { return false; }

    // The line of the command now running, which the events it causes name; 0 while
    // no command runs (at start-up).
    void setLine(std::uint64_t lineNumber) { line_ = lineNumber; }
    std::uint64_t line() const { return line_; }

    // The operation whose key is now pressed, or nullptr for an entry or a refresh,
    // so that a writer for people can say what a fault came from.
    void setOperation(const OperationEntry* operation) { operation_ = operation; }
    const OperationEntry* operation() const { return operation_; }

private:
    std::uint64_t line_ = 0;
    const OperationEntry* operation_ = nullptr;
};

}  // namespace korvan::cli
