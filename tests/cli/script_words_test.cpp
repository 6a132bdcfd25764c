// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/script_words.h"

#include <gtest/gtest.h>

namespace korvan::cli {
namespace {

// One line, with the words SplitWords should give or the problem text that rejects it; each
// rejected line expects no words at all.
struct SplitCase {
    const char* why;
    std::string_view line;
    std::vector<std::string> words;
    std::string problem;
};

// clang-format off
const SplitCase kSplitCases[] = {
    // Bad lines first.
    {"an unterminated quote", R"(enter "1.5 0)", {}, "unterminated quote"},
    {"a backslash at the end of a quoted word", "enter \"1\\", {}, "unterminated quote"},
    {"an escape the protocol does not know", R"(enter "\q" 1)", {},
     "unknown escape \"\\q\" in a quoted word"},
    {"a quote glued to a word", R"(enter 1"2" 3)", {}, "a quote inside a word"},
    {"text glued after a closing quote", R"(enter "1"2 3)", {},
     "a quoted word must be followed by a blank"},
    // Lines without words.
    {"the empty line", "", {}, ""},
    {"blanks only", " \t ", {}, ""},
    {"a comment after blanks", "  # enter 1 2", {}, ""},
    // Words.
    {"blanks and tabs separate", "enter\t 1.5  0.1 ", {"enter", "1.5", "0.1"}, ""},
    {"a # inside a word is an ordinary character", "enter 1#2 a#", {"enter", "1#2", "a#"}, ""},
    {"a # that starts a word begins a comment", "enter 2.54 0.01 # mass in g", {"enter", "2.54", "0.01"}, ""},
    {"a comment right after a word's blank", "swap\t#x y", {"swap"}, ""},
    {"a quoted # is a word", R"(mark "#" # the mark)", {"mark", "#"}, ""},
    {"a comment inside an unterminated quote is no comment", R"(enter "1 # 2)", {}, "unterminated quote"},
    {"an empty quoted word", R"(enter "" 0)", {"enter", "", "0"}, ""},
    {"a quoted word keeps its blanks", R"(enter " 1" "2 ")", {"enter", " 1", "2 "}, ""},
    {"the four escapes", R"(x "\"\\\t\n")", {"x", "\"\\\t\n"}, ""},
    {"a quoted word at the end of the line", R"(mark ",")", {"mark", ","}, ""},
    {"bytes pass through unchanged", "enter \xFF\x01 1", {"enter", "\xFF\x01", "1"}, ""},
};
// clang-format on

TEST(ScriptWordsTest, SplitsLinesIntoWords) {
    SplitLine split;  // reused, as the script runner does
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.why);
        // Because the same SplitLine carries over, a bad line after a good one expecting no words
        // shows that each call replaces both the words and the problem left by the previous one.
        SplitWords(c.line, split);
        EXPECT_EQ(split.problem, c.problem);
        // A comment starts only at a # that begins a word, and inside an open quote a # is text,
        // so that line stays unterminated. Quoted words keep their blanks and accept four escapes,
        // while any other escape is a problem.
        EXPECT_EQ(split.words, c.words);
    }
}

}  // namespace
}  // namespace korvan::cli
