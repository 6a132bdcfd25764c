// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/text_events.h"

#include "cli/budget_lines.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "cli/fault_causes.h"
#include "cli/hex_double.h"
#include "cli/name_bindings.h"
#include "cli/utf8.h"

namespace korvan::cli {

namespace {

// The gauge is this many cells wide, so each cell stands for 5 percent: a bar of 37 fills 37 * 20
// / 100 = 7 cells, since the integer division truncates.
constexpr int kGaugeCells = 20;
constexpr int kCompactLines = 4;
// Indexed in the same order as display.memory and as CalcState's MemUsed, MemValue and MemError.
constexpr const char* kRegisterNames[kRegisters] = {"A", "B", "C", "D", "E"};

// "0x1.8p+1 (3)": exact, and readable beside it.
void appendExactNumber(std::string& out, double number) {
    out += HexDouble(number);
    // 32 bytes hold any double's shortest form, which std::to_chars writes so that it reads back
    // to the same double.
    char shortest[32];
    const auto [end, error] = std::to_chars(shortest, shortest + sizeof shortest, number);
    out += " (";
    out.append(shortest, end);
    out += ')';
}

// What a script held is echoed in usage errors: no part of it may reach a terminal
// as a control sequence, so C0 and C1 control characters and DEL become '?'.
std::string withoutControls(std::string_view wellFormed) {
    std::string text;
    for (std::size_t i = 0; i < wellFormed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(wellFormed[i]);
        // A C1 control character, U+0080 to U+009F, is 0xC2 followed by 0x80 to 0x9F in UTF-8; the
        // input is well formed, so a second byte below 0xA0 is always one of these.
        const bool c1 = byte == 0xC2 && i + 1 < wellFormed.size() &&
                        static_cast<unsigned char>(wellFormed[i + 1]) < 0xA0;
        // Tab and newline are below 0x20 too, so they also become '?'; a C1 character's two bytes
        // become one '?', because the continuation byte is skipped.
        if (byte < 0x20 || byte == 0x7F || c1) {
            text += '?';
            if (c1) ++i;
        } else {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

}  // namespace

void TextEvents::writeLine(std::string_view text) {
    out_.write(text);
    out_.write('\n');
}

void TextEvents::plainMessage(std::string_view text) {
    text_.clear();
    // The "line N: " prefix appears only while reading a script and only when line() is nonzero,
    // so a terminal session or a line-less run gets the bare text.
    if (!interactive_ && line() != 0) {
        text_ += "line ";
        text_ += std::to_string(line());
        text_ += ": ";
    }
    text_ += text;
    writeLine(text_);
}

void TextEvents::startProblemLine(std::string_view kind) {
    text_.clear();
    if (!interactive_ && line() != 0) {
        text_ += "line ";
        text_ += std::to_string(line());
        text_ += ": ";
    }
    text_ += kind;
    text_ += ": ";
}

void TextEvents::errorMessage(std::string_view text) {
    startProblemLine("Error");
    text_ += text;
    writeLine(text_);
}

void TextEvents::fault(std::string_view boxText) {
    startProblemLine("Fault");
    text_ += boxText;
    FaultKind kind{};
    // The cause in parentheses is added only when FaultKindOfBox recognises the box text; it is
    // worded for the operation being run.
    if (FaultKindOfBox(boxText, kind)) {
        text_ += " (";
        text_ += FaultCause(operation(), kind);
        text_ += ')';
    }
    writeLine(text_);
}

// The numbers are not written: the text already carries them.
void TextEvents::report(std::string_view text, double, double) { writeLine(text); }

void TextEvents::budget(const Budget&, const BudgetText& text) { out_.write(BudgetLines(text)); }

void TextEvents::result(std::string_view text, double, double) { writeLine(text); }

// The quoting asked for stands in for the Result line: it is what goes into a report.
void TextEvents::quotedResult(std::string_view, std::string_view report, std::string_view, double,
                              double) {
    writeLine(report);
}

// "m = 25.31±0.02", and what readings came to: "t = mean(1.2, 1.3) -> 1.25 ± 0.05".
void TextEvents::names(const std::vector<NameBinding>& bindings) {
    if (bindings.empty()) {
        // The literal is split after \xB1 because a hex escape would swallow the following digit
        // 0.
        writeLine(
            "no names yet: let NAME = 2.54\xC2\xB1"
            "0.01 binds one");
        return;
    }
    for (const NameBinding& bound : bindings) {
        text_ = bound.name;
        text_ += " = ";
        text_ += bound.label;
        // rfind at position 0 tests for a prefix: only labels starting with "mean" or "spread" get
        // the combined value, and the ± part only when an uncertainty is set.
        if (bound.label.rfind("mean", 0) == 0 || bound.label.rfind("spread", 0) == 0) {
            text_ += " -> ";
            text_ += bound.value;
            if (!bound.uncertainty.empty()) {
                text_ += " \xC2\xB1 ";
                text_ += bound.uncertainty;
            }
        }
        writeLine(text_);
    }
}

// At a terminal a help longer than a screen goes through the person's $PAGER, when
// one is set; otherwise, and when it cannot be started, it is written as it is.
void TextEvents::help(std::string_view text) {
    constexpr std::size_t kScreenLines = 22;
    const char* pager = std::getenv("PAGER");
    if (interactive_ && pager != nullptr && pager[0] != '\0' &&
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > kScreenLines) {
        // Flushed first, so that output already buffered shows before the pager takes the
        // terminal.
        out_.flush();
        if (std::FILE* paging = ::popen(pager, "w")) {
            std::fwrite(text.data(), 1, text.size(), paging);
            // If popen fails or pclose reports a nonzero status, the text is also written to out_
            // below.
            if (::pclose(paging) == 0) return;
        }
    }
    out_.write(text);
}

void TextEvents::usage(std::string_view text, std::uint64_t lineNumber) {
    std::string shown;
    // Ill-formed UTF-8 is replaced first; withoutControls needs well-formed input to tell a C1
    // pair from other bytes.
    AppendWellFormed(shown, text);
    out_.flush();  // what came before the mistake is seen before it
    err_.write("korvan-cli: ");
    if (!interactive_ && lineNumber != 0) {  // 0: korvan-cli -e has no lines
        err_.write("line ");
        err_.write(std::to_string(lineNumber));
        err_.write(": ");
    }
    err_.write(withoutControls(shown));
    err_.write('\n');
    // Flushed so that the usage error shows at once, after the output flushed above.
    err_.flush();
}

void TextEvents::display(const ConsoleDisplay& display) {
    text_.clear();
    for (int i = 0; i < kStackLevels; ++i) {
        text_ += static_cast<char>('0' + i);
        text_ += "  ";
        text_ += display.lines[i];
        text_ += '\n';
    }
    text_ += "Result  ";
    text_ += display.result;
    text_ += '\n';
    // The gauge goes between the Result line and the memory lines.
    appendGauge(display);
    for (int i = 0; i < kRegisters; ++i) {
        // Memory fields with empty text are left out.
        if (display.memory[i].empty()) continue;
        text_ += kRegisterNames[i];
        text_ += "  ";
        text_ += display.memory[i];
        text_ += '\n';
    }
    out_.write(text_);
    // A blank line separates one display block from the next.
    out_.write('\n');
}

void TextEvents::appendGauge(const ConsoleDisplay& display) {
    text_ += "Gauge   [";
    // Clamping first keeps filled within 0..20 for any bar, so filled cells plus blank cells are
    // always 20.
    const int filled = std::clamp(display.bar, 0, 100) * kGaugeCells / 100;
    text_.append(static_cast<std::size_t>(filled), '#');
    text_.append(static_cast<std::size_t>(kGaugeCells - filled), ' ');
    text_ += "] ";
    text_ += display.percent;
    text_ += '\n';
}

void TextEvents::compactView(const ConsoleDisplay& display) {
    text_.clear();
    // Only the last kCompactLines levels, ending at the last level, as in the full display.
    for (int i = kStackLevels - kCompactLines; i < kStackLevels; ++i) {
        text_ += static_cast<char>('0' + i);
        text_ += "  ";
        text_ += display.lines[i];
        text_ += '\n';
    }
    appendGauge(display);
    out_.write(text_);
}

void TextEvents::state(const CalcState& state) {
    text_.clear();
    for (int i = 0; i < kStackLevels; ++i) {
        text_ += "level ";
        text_ += static_cast<char>('0' + i);
        text_ += ": value ";
        appendExactNumber(text_, state.StackValue[i]);
        text_ += ", error ";
        appendExactNumber(text_, state.StackError[i]);
        text_ += '\n';
    }
    for (int i = 0; i < kRegisters; ++i) {
        text_ += kRegisterNames[i];
        text_ += ": used ";
        text_ += std::to_string(state.MemUsed[i]);
        text_ += ", value ";
        appendExactNumber(text_, state.MemValue[i]);
        text_ += ", error ";
        appendExactNumber(text_, state.MemError[i]);
        text_ += '\n';
    }
    text_ += "Precision " + std::to_string(state.Precision);
    text_ += ", Digits " + std::to_string(state.Digits);
    text_ += ", GeneralFormat " + std::to_string(state.GeneralFormat);
    text_ += ", RadianMode " + std::to_string(state.RadianMode);
    // The blank line ends the state block.
    text_ += "\n\n";
    out_.write(text_);
}

void TextEvents::commandDone(const ConsoleDisplay& current, bool seen) {
    // Nothing is written when reading a script, or when seen is set.
    if (interactive_ && !seen) compactView(current);
}

}  // namespace korvan::cli
