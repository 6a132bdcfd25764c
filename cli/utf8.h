// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 as the console front end needs it: whatever bytes a script holds, what it
// writes back out is well-formed UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvan::cli {

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The first character of a non-empty text: its length in bytes and whether it is
// well-formed. An ill-formed start spans its maximal subpart (the longest prefix
// that could begin a well-formed sequence, at least one byte), which a writer
// replaces by one U+FFFD. "é…" -> {2, true}; "\xE2\x82" -> {2, false};
// "\xC0\xAF" -> {1, false} (an overlong lead never begins a sequence).
struct Utf8Step {
    std::size_t length;
    bool wellFormed;
};
Utf8Step FirstCharacter(std::string_view text);

// Appends text with each ill-formed part replaced by U+FFFD: "a\xFFz" -> "a\uFFFDz".
void AppendWellFormed(std::string& out, std::string_view text);

// True when text is exactly one well-formed character: "," and "·" are, "" and ",,"
// are not.
bool IsOneCharacter(std::string_view text);

// The first maxCharacters characters of text, well-formed, with "…" appended when
// something was cut off; for echoing what a person typed in a message.
std::string EchoText(std::string_view text, std::size_t maxCharacters);

}  // namespace korvan::cli
