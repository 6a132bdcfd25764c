// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Events as JSON lines, one object a line:
//   {"message": "divide by zero"}
//   {"usage": "digits: only while Fixed is chosen", "line": 7}
// Every event a command caused names the command's line.

#include <array>
#include <string>
#include <tuple>

#include "cli/events.h"
#include "cli/output_stream.h"

namespace korvan::cli {

class JsonEvents : public Events {
public:
    explicit JsonEvents(OutputStream& out) : out_(out) {}

    void plainMessage(std::string_view text) override;
    void errorMessage(std::string_view text) override;
    void fault(std::string_view boxText) override;
    void usage(std::string_view text, std::uint64_t lineNumber) override;
    void display(const ConsoleDisplay& display) override;
    void state(const CalcState& state) override;
    void report(std::string_view text, double x, double sigmaX) override;
    void formReport(std::string_view text, std::string_view form, double x, double sigmaX) override;
    void budget(const Budget& budget, const BudgetText& text) override;
    void result(std::string_view text, double x, double sigmaX) override;
    void quotedResult(std::string_view resultText, std::string_view report, std::string_view form,
                      double x, double sigmaX) override;
    void names(const std::vector<NameBinding>& bindings) override;
    void help(std::string_view text) override;
    void commandDone(const ConsoleDisplay&, bool) override {}
    bool outputFailed() const override { return out_.failed(); }

private:
    void writeTextEvent(std::string_view key, std::string_view text);
    // {key: text, "x": {"value": x, "uncertainty": sigmaX}}
    void writeNumberEvent(std::string_view key, std::string_view text, double x, double sigmaX);
    void appendX(double x, double sigmaX);
    void startObject();  // line_ := "{"
    void endObject();    // the line member when a command runs, "}" and the line to the output
    void writeLine();    // line_ and a line feed to the output

    // A text and its JSON string, made again only when the text changes.
    struct JsonMemo {
        std::string text;
        std::string json = "\"\"";
    };
    void appendString(JsonMemo& memo, std::string_view text);

    OutputStream& out_;
    std::string line_;  // the object being written, kept to reuse its storage
    // Most texts of a display are those of the display before, at the same place.
    std::array<JsonMemo, std::tuple_size_v<StackLines>> stackLines_;
    JsonMemo percent_;
    std::array<JsonMemo, kRegisters> memory_;
};

}  // namespace korvan::cli
