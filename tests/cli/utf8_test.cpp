// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/utf8.h"

#include <gtest/gtest.h>

namespace korvan::cli {
namespace {

// A text, the count of bytes FirstCharacter should take from its start, and whether those bytes
// form one well-formed character.
struct StepCase {
    const char* why;
    std::string_view text;
    std::size_t length;
    bool wellFormed;
};

const StepCase kStepCases[] = {
    {"a stray continuation byte is one bad byte", "\x80z", 1, false},
    {"C0 and C1 only ever lead overlong forms", "\xC0\xAF", 1, false},
    {"F5 and above lead nothing", "\xF5\x80\x80\x80", 1, false},
    {"a text cut inside a sequence is one bad part", "\xE2\x82", 2, false},
    {"E0 needs A0 or more next: 80 would be overlong", "\xE0\x80\x80", 1, false},
    {"ED A0 would be a surrogate", "\xED\xA0\x80", 1, false},
    {"F4 90 would lie above U+10FFFF", "\xF4\x90\x80\x80", 1, false},
    {"a sequence broken by ASCII ends before it", "\xF0\x9F\x98z", 3, false},
    {"ASCII", "a", 1, true},
    {"the plus-minus sign", "\xC2\xB1 1", 2, true},
    {"the last code point below the surrogates", "\xED\x9F\xBF", 3, true},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF", 4, true},
};

TEST(Utf8Test, FirstCharacterSpansTheMaximalSubpartOfABadStart) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.why);
        // A bad start spans only the longest prefix that could still begin a valid sequence: the
        // cut-short E2 82 takes two bytes, while a byte like C0 or F5, or E0 followed by 80, takes
        // just one.
        const Utf8Step step = FirstCharacter(c.text);
        EXPECT_EQ(step.length, c.length);
        EXPECT_EQ(step.wellFormed, c.wellFormed);
    }
}

TEST(Utf8Test, AppendWellFormedReplacesEachBadPartOnce) {
    std::string out = ">";
    // Each bad part becomes one three-byte replacement, so FF and FE give two replacements and the
    // cut-short E2 82 gives one, while well-formed bytes are copied as they are.
    AppendWellFormed(out,
                     "a\xFF\xFE"
                     "b\xE2\x82"
                     "c\xC2\xB1");
    EXPECT_EQ(out,
              ">a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xC2\xB1");
}

// ASCII is passed over eight bytes at a time: a bad byte is found wherever it
// stands in a word, or after the last whole one.
TEST(Utf8Test, AppendWellFormedFindsABadByteAtEveryPlaceInALongText) {
    // Nineteen bytes make two eight-byte words plus three left over, so the places cover every
    // byte of a word and of the tail.
    for (std::size_t place = 0; place < 19; ++place) {
        SCOPED_TRACE(place);
        std::string text(19, 'a');
        text[place] = '\xFF';
        std::string out;
        AppendWellFormed(out, text);
        EXPECT_EQ(out, std::string(place, 'a') + "\xEF\xBF\xBD" + std::string(18 - place, 'a'));
    }
}

TEST(Utf8Test, OneCharacterMeansExactlyOneWellFormedCharacter) {
    EXPECT_TRUE(IsOneCharacter(","));
    EXPECT_TRUE(IsOneCharacter("\xC2\xB7"));  // middle dot
    EXPECT_FALSE(IsOneCharacter(""));
    EXPECT_FALSE(IsOneCharacter(",,"));
    EXPECT_FALSE(IsOneCharacter("\xC2"));
    EXPECT_FALSE(IsOneCharacter("\xFF"));
}

// The limit counts characters, not bytes. Three two-byte characters cut at two keep four bytes and
// get the cut mark, and a bad byte counts as one character and comes out replaced.
TEST(Utf8Test, EchoTextCutsWholeCharactersAndMarksTheCut) {
    EXPECT_EQ(EchoText("abc", 3), "abc");
    EXPECT_EQ(EchoText("abcd", 3), "abc\xE2\x80\xA6");
    EXPECT_EQ(EchoText("\xC2\xB1\xC2\xB1\xC2\xB1", 2), "\xC2\xB1\xC2\xB1\xE2\x80\xA6");
    EXPECT_EQ(EchoText("\xFF"
                       "a",
                       5),
              "\xEF\xBF\xBD"
              "a");
}

}  // namespace
}  // namespace korvan::cli
