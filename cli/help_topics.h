// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help a person reads at a terminal: a short overview that fits the screen, and
// topics behind help WORD. The full list of commands and keys is help all.

#include <string_view>

namespace korvan::cli {

// What help alone prints: the forms a person types first, one screen.
std::string_view HelpOverview();

// The text of a topic (help numbers, help formula), or "" for a word that names
// none; topics are matched ignoring case.
std::string_view HelpTopic(std::string_view word);

}  // namespace korvan::cli
