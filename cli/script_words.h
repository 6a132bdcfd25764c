// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of one command line.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::cli {

// Words are separated by blanks (space or tab). A word that starts with a double
// quote runs to the next unescaped quote and may hold blanks or nothing at all;
// inside it \" \\ \t and \n stand for a quote, a backslash, a tab and a line feed.
// A '#' that starts a word outside quotes begins a comment, which runs to the end of
// the line; a line that is blank or only a comment has no words.
//
//   enter "1.5" ""     -> words {"enter", "1.5", ""}
//   enter "a b" 1      -> words {"enter", "a b", "1"}
//   enter 2.54 # mm    -> words {"enter", "2.54"}
//   enter "#" a#b      -> words {"enter", "#", "a#b"}
//   enter "1           -> problem "unterminated quote"
//
// The problem is empty when the line splits; otherwise the words are not usable.
struct SplitLine {
    std::vector<std::string> words;
    std::string problem;
};

// Splits line into words, reusing split's storage.
void SplitWords(std::string_view line, SplitLine& split);

}  // namespace korvan::cli
