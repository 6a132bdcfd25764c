// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Events for a person reading a terminal or a file:
//
//   0  0.0000 ± 0.0000         (the ten lines, level 0 first)
//   ...
//   9  3.0000 ± 0.1000
//   Result  3.0000 ± 0.1000
//   Gauge   [                    ] 3.3%
//   A  2.5000 ± 0.1000         (memory fields that have been written)
//
// Messages come on lines of their own; usage errors go to the error stream. Reading a
// script, errors and faults name the line that caused them: "line 3: Error: ...".
// At a terminal, every command is followed by the compact view: the last four
// stack lines and the gauge.

#include <string>

#include "cli/events.h"
#include "cli/output_stream.h"

namespace korvan::cli {

class TextEvents : public Events {
public:
    // With interactive set, the compact view follows every command (an RPN session at
    // a terminal).
    TextEvents(OutputStream& out, OutputStream& err, bool interactive)
        : out_(out), err_(err), interactive_(interactive) {}

    void plainMessage(std::string_view text) override;
    void errorMessage(std::string_view text) override;
    void fault(std::string_view boxText) override;
    void usage(std::string_view text, std::uint64_t lineNumber) override;
    void display(const ConsoleDisplay& display) override;
    void state(const CalcState& state) override;
    void report(std::string_view text, double x, double sigmaX) override;
    void budget(const Budget& budget, const BudgetText& text) override;
    void result(std::string_view text, double x, double sigmaX) override;
    void quotedResult(std::string_view resultText, std::string_view report, std::string_view form,
                      double x, double sigmaX) override;
    void names(const std::vector<NameBinding>& bindings) override;
    void help(std::string_view text) override;
    void commandDone(const ConsoleDisplay& current, bool seen) override;
    bool outputFailed() const override { return out_.failed(); }

private:
    void writeLine(std::string_view text);
    void startProblemLine(std::string_view kind);  // text_ := "line N: " kind ": "
    void appendGauge(const ConsoleDisplay& display);
    void compactView(const ConsoleDisplay& display);

    OutputStream& out_;
    OutputStream& err_;
    bool interactive_;
    std::string text_;  // the block being written, kept to reuse its storage
};

}  // namespace korvan::cli
