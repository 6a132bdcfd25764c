// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printable.h"

#include <gtest/gtest.h>

namespace korvan::cli {
namespace {

// A text is printable only if it is exactly one well-formed character that shows a mark on its
// own.
TEST(PrintableTest, OnlyACharacterThatPrintsOnItsOwnIsPrintable) {
    struct Case {
        const char* why;
        std::string_view text;
        bool printable;
    };
    // Spaces, format and bidirectional controls, a lone combining mark, private-use, unassigned
    // and noncharacter code points, two characters, the empty text and an ill-formed byte are all
    // refused.
    const Case kCases[] = {
        {"a comma", ",", true},
        {"a middle dot", "\xC2\xB7", true},
        {"the Arabic decimal separator", "\xD9\xAB", true},
        {"a letter outside the basic plane", "\xF0\x9D\x90\x80", true},
        {"an ideograph inside a range of UnicodeData", "\xE4\xB8\x80", true},
        {"an escape", "\x1B", false},
        {"delete", "\x7F", false},
        {"the C1 control sequence introducer", "\xC2\x9B", false},
        {"the right-to-left override", "\xE2\x80\xAE", false},
        {"a zero-width joiner", "\xE2\x80\x8D", false},
        {"a space", " ", false},
        {"a no-break space", "\xC2\xA0", false},
        {"the line separator", "\xE2\x80\xA8", false},
        {"a combining acute accent alone", "\xCC\x81", false},
        {"a private-use character", "\xEE\x80\x80", false},
        {"an unassigned code point", "\xF0\xAF\xBF\xBF", false},
        {"a noncharacter", "\xEF\xBF\xBF", false},
        {"two characters", ",,", false},
        {"nothing", "", false},
        {"an ill-formed byte", "\xFF", false},
    };
    // SCOPED_TRACE attaches the case's why to any failing expectation.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IsPrintableCharacter(c.text), c.printable);
    }
}

}  // namespace
}  // namespace korvan::cli
