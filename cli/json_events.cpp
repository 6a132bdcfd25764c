// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_events.h"

#include <algorithm>
#include <cmath>

#include "cli/hex_double.h"
#include "cli/json_writer.h"
#include "cli/name_bindings.h"

namespace korvan::cli {

namespace {

template <typename Doubles>
void appendHexArray(std::string& out, const Doubles& numbers) {
    out += '[';
    bool first = true;
    for (const double number : numbers) {
        if (!first) out += ", ";
        first = false;
        out += '"';
        out += HexDouble(number);  // only digits, letters, '.', '+' and '-': nothing to escape
        out += '"';
    }
    out += ']';
}

template <typename Doubles>
void appendDecimalArray(std::string& out, const Doubles& numbers) {
    out += '[';
    bool first = true;
    for (const double number : numbers) {
        if (!first) out += ", ";
        first = false;
        AppendJsonDouble(out, number);
    }
    out += ']';
}

void appendMember(std::string& out, std::string_view key) {
    if (out.back() != '{') out += ", ";
    out += '"';
    out += key;
    out += "\": ";
}

}  // namespace

void JsonEvents::startObject() {
    line_.clear();
    line_ += '{';
}

void JsonEvents::endObject() {
    if (line() != 0) {
        appendMember(line_, "line");
        AppendJsonInteger(line_, static_cast<std::int64_t>(line()));
    }
    line_ += '}';
    writeLine();
}

void JsonEvents::writeLine() {
    line_ += '\n';
    out_.write(line_);
}

void JsonEvents::writeTextEvent(std::string_view key, std::string_view text) {
    startObject();
    appendMember(line_, key);
    AppendJsonString(line_, text);
    endObject();
}

void JsonEvents::plainMessage(std::string_view text) { writeTextEvent("message", text); }

void JsonEvents::errorMessage(std::string_view text) { writeTextEvent("error", text); }

void JsonEvents::fault(std::string_view boxText) { writeTextEvent("fault", boxText); }

// The numbers beside the text, as the display's "x" gives them, so that a program
// takes them without reading the text.
void JsonEvents::writeNumberEvent(std::string_view key, std::string_view text, double x,
                                  double sigmaX) {
    startObject();
    appendMember(line_, key);
    AppendJsonString(line_, text);
    appendX(x, sigmaX);
    endObject();
}

void JsonEvents::report(std::string_view text, double x, double sigmaX) {
    writeNumberEvent("report", text, x, sigmaX);
}

void JsonEvents::appendX(double x, double sigmaX) {
    line_ += ", \"x\": ";
    AppendJsonPair(line_, x, sigmaX);
}

// {"report": "3.000(43)", "form": "concise", "x": {...}}
void JsonEvents::formReport(std::string_view text, std::string_view form, double x, double sigmaX) {
    if (form.empty()) {
        report(text, x, sigmaX);
        return;
    }
    startObject();
    appendMember(line_, "report");
    AppendJsonString(line_, text);
    appendMember(line_, "form");
    AppendJsonString(line_, form);
    appendX(x, sigmaX);
    endObject();
}

// {"result": "3.0000 ± 0.0425", "report": "3.000(43)", "form": "concise", "x": {...}}
void JsonEvents::quotedResult(std::string_view resultText, std::string_view report,
                              std::string_view form, double x, double sigmaX) {
    startObject();
    appendMember(line_, "result");
    AppendJsonString(line_, resultText);
    appendMember(line_, "report");
    AppendJsonString(line_, report);
    if (!form.empty()) {
        appendMember(line_, "form");
        AppendJsonString(line_, form);
    }
    appendX(x, sigmaX);
    endObject();
}

// {"names": [{"name": "m", "value": "25.31", "uncertainty": "0.02", "label": "25.31±0.02"}]}
void JsonEvents::names(const std::vector<NameBinding>& bindings) {
    startObject();
    line_ += "\"names\": [";
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (i > 0) line_ += ", ";
        line_ += '{';
        appendMember(line_, "name");
        AppendJsonString(line_, bindings[i].name);
        appendMember(line_, "value");
        AppendJsonString(line_, bindings[i].value);
        appendMember(line_, "uncertainty");
        AppendJsonString(line_, bindings[i].uncertainty);
        appendMember(line_, "label");
        AppendJsonString(line_, bindings[i].label);
        line_ += '}';
    }
    line_ += ']';
    endObject();
}

// {"budget": {"uncertainty": U, "shares": [{"input": N, "text": T, "share": S,
// "percent": P}, …], "range": {"low": L, "high": H}, "verdict": V}}, with "column"
// and "name" where an input has them, null for an unbounded side, and the range's
// "breaks" where it has none; {"budget": null, "missing": M} without a budget.
void JsonEvents::budget(const Budget& budget, const BudgetText& text) {
    startObject();
    appendMember(line_, "budget");
    if (!budget.known) {
        line_ += "null";
        appendMember(line_, "missing");
        AppendJsonString(line_, budget.missing);
        endObject();
        return;
    }
    line_ += "{\"uncertainty\": ";
    AppendJsonDouble(line_, budget.uncertainty);
    line_ += ", \"shares\": [";
    for (std::size_t i = 0; i < budget.shares.size(); ++i) {
        const BudgetShare& share = budget.shares[i];
        line_ += i == 0 ? "{" : ", {";
        appendMember(line_, "input");
        AppendJsonInteger(line_, share.input);
        appendMember(line_, "text");
        AppendJsonString(line_, share.label.text);
        if (!share.label.name.empty()) {
            appendMember(line_, "name");
            AppendJsonString(line_, share.label.name);
        }
        if (share.label.column > 0) {
            appendMember(line_, "column");
            AppendJsonInteger(line_, share.label.column);
        }
        appendMember(line_, "share");
        AppendJsonDouble(line_, share.share);
        appendMember(line_, "percent");
        // The percent as the text shows it: whole, and adding up to 100.
        const std::string& percent = text.lines[i].percent;
        line_.append(percent, 0, percent.size() - 1);
        line_ += '}';
    }
    line_ += "], \"range\": {";
    const auto appendBound = [this](std::string_view key, double bound) {
        appendMember(line_, key);
        if (std::isinf(bound))
            line_ += "null";
        else
            AppendJsonDouble(line_, bound);
    };
    appendBound("low", budget.range.low);
    appendBound("high", budget.range.high);
    if (!budget.range.breaks.empty()) {
        appendMember(line_, "breaks");
        AppendJsonString(line_, budget.range.breaks);
    }
    line_ += '}';
    appendMember(line_, "verdict");
    AppendJsonString(line_, text.verdict);
    line_ += '}';
    endObject();
}

void JsonEvents::result(std::string_view text, double x, double sigmaX) {
    writeNumberEvent("result", text, x, sigmaX);
}

void JsonEvents::help(std::string_view text) { writeTextEvent("help", text); }

void JsonEvents::usage(std::string_view text, std::uint64_t lineNumber) {
    startObject();
    appendMember(line_, "usage");
    AppendJsonString(line_, text);
    if (lineNumber != 0) {  // 0: korvan-cli -e has no lines
        appendMember(line_, "line");
        AppendJsonInteger(line_, static_cast<std::int64_t>(lineNumber));
    }
    line_ += '}';
    writeLine();
}

void JsonEvents::appendString(JsonMemo& memo, std::string_view text) {
    if (memo.text != text) {
        memo.text.assign(text);
        memo.json.clear();
        AppendJsonString(memo.json, text);
    }
    line_ += memo.json;
}

// A display goes out after every command of a script, which makes it the console's
// busiest line: the keys are written as whole pieces, and the texts (the Result is
// the X line again) come from the memo when they did not change. After an entry or
// an operation of two operands the lines moved one place, and so does the memo;
// whether it guessed right decides only the speed.
void JsonEvents::display(const ConsoleDisplay& display) {
    // The lines next to X hold the pairs of a session; the upper ones are often all
    // alike (0 ± 0) and would not tell a move from no move, nor Y and Z a move from
    // a swap.
    const auto movedFrom = [&](int shift) {
        return display.lines[kLevelY] == stackLines_[kLevelY + shift].text &&
               display.lines[kLevelY - 1] == stackLines_[kLevelY - 1 + shift].text;
    };
    if (display.lines[kLevelY] != stackLines_[kLevelY].text) {
        if (movedFrom(1)) {  // a lift: the lines moved one place up
            std::rotate(stackLines_.begin(), stackLines_.begin() + 1, stackLines_.end());
        } else if (movedFrom(-1)) {  // a drop: one place down
            std::rotate(stackLines_.rbegin(), stackLines_.rbegin() + 1, stackLines_.rend());
        }
    }
    startObject();
    line_ += "\"display\": {\"lines\": [";
    for (std::size_t i = 0; i < display.lines.size(); ++i) {
        if (i > 0) line_ += ", ";
        appendString(stackLines_[i], display.lines[i]);
    }
    line_ += "], \"result\": ";
    if (display.result == display.lines.back()) {
        line_ += stackLines_.back().json;
    } else {
        AppendJsonString(line_, display.result);
    }
    line_ += ", \"bar\": ";
    AppendJsonInteger(line_, display.bar);
    line_ += ", \"percent\": ";
    appendString(percent_, display.percent);
    line_ += ", \"memory\": [";
    for (std::size_t i = 0; i < display.memory.size(); ++i) {
        if (i > 0) line_ += ", ";
        appendString(memory_[i], display.memory[i]);
    }
    line_ += ']';
    appendX(display.x, display.sigmaX);
    line_ += '}';
    endObject();
}

void JsonEvents::state(const CalcState& state) {
    startObject();
    line_ += "\"state\": {";
    appendMember(line_, "values");
    appendHexArray(line_, state.StackValue);
    appendMember(line_, "errors");
    appendHexArray(line_, state.StackError);
    appendMember(line_, "mem_values");
    appendHexArray(line_, state.MemValue);
    appendMember(line_, "mem_errors");
    appendHexArray(line_, state.MemError);
    appendMember(line_, "mem_used");
    line_ += '[';
    for (int i = 0; i < kRegisters; ++i) {
        if (i > 0) line_ += ", ";
        AppendJsonInteger(line_, state.MemUsed[i]);
    }
    line_ += ']';
    appendMember(line_, "precision");
    AppendJsonInteger(line_, state.Precision);
    appendMember(line_, "digits");
    AppendJsonInteger(line_, state.Digits);
    appendMember(line_, "general");
    AppendJsonInteger(line_, state.GeneralFormat);
    appendMember(line_, "radians");
    AppendJsonInteger(line_, state.RadianMode);
    appendMember(line_, "values_decimal");
    appendDecimalArray(line_, state.StackValue);
    appendMember(line_, "errors_decimal");
    appendDecimalArray(line_, state.StackError);
    appendMember(line_, "mem_values_decimal");
    appendDecimalArray(line_, state.MemValue);
    appendMember(line_, "mem_errors_decimal");
    appendDecimalArray(line_, state.MemError);
    line_ += '}';
    endObject();
}

}  // namespace korvan::cli
