// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace korvan::cli {

// True when text is exactly one well-formed UTF-8 character that prints on its own:
// a letter, number, punctuation or symbol of Unicode 15. Controls (C0, C1), format
// characters such as the bidirectional overrides, separators (the space too),
// surrogates, private-use and unassigned code points and combining marks are not.
// "," "·" "٫" are; "\x1B" "\u009B" "\u202E" "\u0301" " " are not.
bool IsPrintableCharacter(std::string_view text);

}  // namespace korvan::cli
