// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_state.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

// Marks a register field that was never stored; the reader can't mistake it for a text, because a
// text starts with its length, which the reader only takes from 0 up.
constexpr std::string_view kNeverWritten = "-";

// Writes a space and the double's bits as 16 zero-padded hex digits, so 1.0 becomes "
// 3ff0000000000000"; the space, 16 digits and the terminator fit in the 20 bytes.
void appendNumber(std::string& text, double value) {
    char bits[20];
    std::snprintf(bits, sizeof bits, " %016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    text += bits;
}

// Writes " size:bytes" with the size counted in bytes, so "ab" becomes " 2:ab"; the reader goes by
// the size rather than by blanks, so a text may hold spaces or colons.
void appendText(std::string& text, std::string_view shown) {
    text += ' ' + std::to_string(shown.size()) + ':';
    text += shown;
}

// Reads the words of a state text in turn; once a word is wrong, every later read
// fails too.
class StateReader {
public:
    explicit StateReader(std::string_view text) : rest_(text) {}

    bool good() const { return good_; }
    bool atEnd() {
        skipBlanks();
        return rest_.empty();
    }

    // Reads a signed decimal word; a value outside [low, high] clears good_ but its digits are
    // still consumed, so later reads stay in step.
    long integer(long low, long high) {
        skipBlanks();
        long value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        good_ = good_ && error == std::errc() && value >= low && value <= high;
        rest_.remove_prefix(end - rest_.data());
        return value;
    }

    // Demands exactly 16 hex digits, the width appendNumber writes; a shorter run of digits clears
    // good_.
    double number() {
        skipBlanks();
        std::uint64_t bits = 0;
        const auto [end, error] =
            std::from_chars(rest_.data(), rest_.data() + rest_.size(), bits, 16);
        good_ = good_ && error == std::errc() && end - rest_.data() == 16;
        rest_.remove_prefix(end - rest_.data());
        return std::bit_cast<double>(bits);
    }

    // A shown text, or nothing for kNeverWritten.
    std::optional<std::string> text() {
        // A shown text that is the empty string is written as "0:", so only a bare "-" means never
        // written.
        skipBlanks();
        if (rest_.starts_with(kNeverWritten)) {
            rest_.remove_prefix(kNeverWritten.size());
            return std::nullopt;
        }
        const long size = integer(0, LONG_MAX);
        // The colon and `size` bytes must both still be there, which is why rest_ must be longer
        // than `size` and not just as long.
        good_ = good_ && rest_.starts_with(':') && rest_.size() > static_cast<std::size_t>(size);
        // After a failure this hands back an empty text rather than nothing, so the caller carries
        // on and the failure shows up only in good().
        if (!good_) return std::string();
        std::string shown(rest_.substr(1, size));
        rest_.remove_prefix(1 + size);
        return shown;
    }

private:
    void skipBlanks() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    }

    std::string_view rest_;
    bool good_ = true;
};

}  // namespace

// Every word goes out in the same order that ReadStateText reads it back, so both must change
// together.
std::string StateText(const korvan::PanelSnapshot& snapshot, const ShownDisplay& shown) {
    const korvan::CalcState& s = snapshot.state;
    // The version word; ReadStateText expects the shown texts only after a 2.
    std::string text = "2";
    for (const auto* numbers : {&s.StackValue, &s.StackError})
        for (const double value : *numbers) appendNumber(text, value);
    for (const auto* numbers : {&s.MemValue, &s.MemError})
        for (const double value : *numbers) appendNumber(text, value);
    const auto integer = [&text](long value) { text += ' ' + std::to_string(value); };
    for (const std::int32_t value : {s.Precision, s.Digits, s.GeneralFormat, s.RadianMode})
        integer(value);
    for (const std::int32_t used : s.MemUsed) integer(used);
    // The spinner positions, then the fixed and radians flags as 0 or 1.
    for (const int value : {snapshot.digitsPosition, snapshot.precisionPosition,
                            int(snapshot.fixed), int(snapshot.radians)})
        integer(value);
    for (const std::string& line : shown.lines) appendText(text, line);
    integer(shown.bar);
    appendText(text, shown.percent);
    for (const std::optional<std::string>& field : shown.memory) {
        if (field) {
            appendText(text, *field);
        } else {
            text += ' ';
            text += kNeverWritten;
        }
    }
    return text;
}

bool ReadStateText(std::string_view text, korvan::PanelSnapshot& snapshot,
                   std::optional<ShownDisplay>& shown) {
    StateReader read(text);
    // A version other than 1 or 2 doesn't stop the reading; it only makes the final result false.
    const long version = read.integer(1, 2);
    korvan::CalcState& s = snapshot.state;
    for (auto* numbers : {&s.StackValue, &s.StackError})
        for (double& value : *numbers) value = read.number();
    for (auto* numbers : {&s.MemValue, &s.MemError})
        for (double& value : *numbers) value = read.number();
    for (std::int32_t* value : {&s.Precision, &s.Digits, &s.GeneralFormat, &s.RadianMode})
        *value = static_cast<std::int32_t>(read.integer(INT32_MIN, INT32_MAX));
    for (std::int32_t& used : s.MemUsed)
        used = static_cast<std::int32_t>(read.integer(INT32_MIN, INT32_MAX));
    snapshot.digitsPosition =
        read.integer(korvan::kDigitsSpinnerRange.low, korvan::kDigitsSpinnerRange.high);
    snapshot.precisionPosition =
        read.integer(korvan::kPrecisionSpinnerRange.low, korvan::kPrecisionSpinnerRange.high);
    snapshot.fixed = read.integer(0, 1) == 1;
    snapshot.radians = read.integer(0, 1) == 1;
    // Cleared before the version check, so that a version 1 text leaves `shown` empty.
    shown.reset();
    if (version == 2) {
        ShownDisplay display;
        // A "-" in a stack line or in the percent text reads as an empty text rather than as a
        // failure.
        for (std::string& line : display.lines) line = read.text().value_or("");
        display.bar = static_cast<int>(read.integer(0, 100));
        display.percent = read.text().value_or("");
        for (std::optional<std::string>& field : display.memory) field = read.text();
        shown = std::move(display);
    }
    // Words left over count as a failure, so a version 1 text followed by shown texts is rejected.
    return read.good() && read.atEnd();
}
