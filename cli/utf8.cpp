// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/utf8.h"

#include <cstdint>
#include <cstring>

namespace korvan::cli {

namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The length of the ASCII that text begins with, eight bytes at a time: ASCII is
// most of what a sheet or a script writes.
std::size_t asciiLength(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + sizeof word <= text.size(); i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & kHighBits) != 0) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

}  // namespace

Utf8Step FirstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {1, true};

    // The second byte's range depends on the lead: it is what excludes overlong
    // forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {1, false};  // a continuation byte, C0, C1 or F5..FF: never a lead
    }

    std::size_t i = 1;
    for (; i < length && i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool fits = i == 1 ? inRange(byte, secondLow, secondHigh) : inRange(byte, 0x80, 0xBF);
        if (!fits) return {i, false};
    }
    if (i < length) return {i, false};  // the text ends inside the sequence
    return {length, true};
}

void AppendWellFormed(std::string& out, std::string_view text) {
    std::size_t begin = 0;  // start of the well-formed run not yet copied
    std::size_t i = 0;
    while (i < text.size()) {
        i += asciiLength(text.substr(i));
        if (i == text.size()) break;
        const Utf8Step step = FirstCharacter(text.substr(i));
        if (!step.wellFormed) {
            out.append(text.substr(begin, i - begin));
            out.append(kReplacementCharacter);
            begin = i + step.length;
        }
        i += step.length;
    }
    out.append(text.substr(begin));
}

bool IsOneCharacter(std::string_view text) {
    if (text.empty()) return false;
    const Utf8Step step = FirstCharacter(text);
    return step.wellFormed && step.length == text.size();
}

std::string EchoText(std::string_view text, std::size_t maxCharacters) {
    std::size_t i = 0;
    std::size_t characters = 0;
    while (i < text.size() && characters < maxCharacters) {
        i += FirstCharacter(text.substr(i)).length;
        ++characters;
    }
    std::string echo;
    AppendWellFormed(echo, text.substr(0, i));
    if (i < text.size()) echo.append("\xE2\x80\xA6");  // …
    return echo;
}

}  // namespace korvan::cli
