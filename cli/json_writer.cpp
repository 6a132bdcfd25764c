// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_writer.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "cli/utf8.h"

namespace korvan::cli {

namespace {

// What a byte needs in a JSON string: nothing, an escape, or a look at the UTF-8
// sequence it starts. Stack lines are mostly plain ASCII, so the common byte costs
// one table look-up.
enum ByteKind : unsigned char { kPlain, kEscape, kSequence };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\') {
            kinds[byte] = kEscape;
        } else if (byte >= 0x80) {
            kinds[byte] = kSequence;
        }
    }
    return kinds;
}();

// The index of the first byte at or after i that is not plain (0x20..0x7E but the
// quote and the backslash), or the size, taking 8 bytes at a time: a byte below 0x20
// or equal to one of the three others is found by the usual "has a byte below n /
// has a zero byte" bit tricks. Their flags can be wrong only above a byte that is
// rightly flagged (a borrow runs upwards), so the lowest flag is exact; on a
// little-endian machine it marks the first such byte in the text.
std::size_t skipPlainBytes(std::string_view text, std::size_t i) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto hasZeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
    while (i + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        const std::uint64_t special =
            (word & kHighBits) | ((word - kOnes * 0x20) & ~word & kHighBits) |
            hasZeroByte(word ^ (kOnes * '"')) | hasZeroByte(word ^ (kOnes * '\\')) |
            hasZeroByte(word ^ (kOnes * 0x7F));
        if (special != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return i + static_cast<std::size_t>(std::countr_zero(special)) / 8;
            return i;
        }
        i += 8;
    }
    while (i < text.size() && kByteKinds[static_cast<unsigned char>(text[i])] == kPlain) ++i;
    return i;
}

// Whether a well-formed two-byte UTF-8 character starts at text[i].
bool startsTwoByteCharacter(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    return lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
           (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
}

// The length of the start of text made only of plain bytes and two-byte UTF-8
// characters, which a JSON string takes as they are: that is the whole of a stack
// line ("12.3456 ± 0.0012", and a decimal comma or a two-byte mark). Byte by byte,
// because such texts are too short for the word-at-a-time scan to pay.
std::size_t takenAsItIs(std::string_view text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (kByteKinds[byte] == kPlain) {
            ++i;
        } else if (startsTwoByteCharacter(text, i)) {
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

void appendEscaped(std::string& out, std::string_view text) {
    std::size_t begin = 0;  // start of the run that needs no escaping, not yet copied
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        i = skipPlainBytes(text, i);
        if (i == size) break;
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (kByteKinds[byte]) {
            case kPlain: ++i; break;
            case kSequence: {
                // The plus-minus sign and most decimal marks are two bytes long.
                if (startsTwoByteCharacter(text, i)) {
                    i += 2;
                    break;
                }
                const Utf8Step step = FirstCharacter(text.substr(i));
                if (!step.wellFormed) {
                    out.append(text.substr(begin, i - begin));
                    out.append(kReplacementCharacter);
                    begin = i + step.length;
                }
                i += step.length;
                break;
            }
            case kEscape:
                out.append(text.substr(begin, i - begin));
                if (byte == '"' || byte == '\\') {
                    out += '\\';
                    out += static_cast<char>(byte);
                } else {
                    out += "\\u00";
                    out += "0123456789abcdef"[byte >> 4];
                    out += "0123456789abcdef"[byte & 0xF];
                }
                begin = ++i;
                break;
        }
    }
    out.append(text.substr(begin));
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    constexpr std::size_t kShortText = 64;
    out += '"';
    if (text.size() <= kShortText && takenAsItIs(text) == text.size()) {
        out.append(text);
    } else {
        appendEscaped(out, text);
    }
    out += '"';
}

void AppendJsonDouble(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += std::isnan(number) ? "\"nan\"" : number < 0 ? "\"-inf\"" : "\"inf\"";
        return;
    }
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
}

void AppendJsonPair(std::string& out, double value, double uncertainty) {
    out += "{\"value\": ";
    AppendJsonDouble(out, value);
    out += ", \"uncertainty\": ";
    AppendJsonDouble(out, uncertainty);
    out += '}';
}

void AppendJsonInteger(std::string& out, std::int64_t number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
}

}  // namespace korvan::cli
