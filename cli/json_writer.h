// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces of JSON text the console front end writes. Every string comes out as
// well-formed UTF-8 whatever bytes went in.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::cli {

// Appends text as a JSON string: the quote, the backslash and every control
// character (below U+0020, and U+007F) escaped, the last as \u00XX; each ill-formed
// UTF-8 part replaced by U+FFFD. "a\"b\n" -> "\"a\\\"b\\u000a\"".
void AppendJsonString(std::string& out, std::string_view text);

void AppendJsonInteger(std::string& out, std::int64_t number);

// Appends a double as the shortest decimal JSON number that reads back to the same
// double (0.1 -> 0.1, -0 -> -0, 1e300 -> 1e+300); infinities as the strings "inf"
// and "-inf", which JSON numbers cannot be.
void AppendJsonDouble(std::string& out, double number);

// Appends a pair as {"value": 3, "uncertainty": 0.1}.
void AppendJsonPair(std::string& out, double value, double uncertainty);

}  // namespace korvan::cli
