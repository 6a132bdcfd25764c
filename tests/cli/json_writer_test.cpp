// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "cli/utf8.h"

namespace korvan::cli {
namespace {

// One table row: why labels a failure through SCOPED_TRACE, text is the raw input bytes, and json
// is the exact expected output with its surrounding quotes.
struct JsonCase {
    const char* why;
    std::string_view text;
    const char* json;
};

const JsonCase kJsonCases[] = {
    {"the empty text", "", R"("")"},
    {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
    {"line feed and tab as \\u00XX", "a\nb\tc", R"("a\u000ab\u0009c")"},
    {"a NUL byte", std::string_view("a\0b", 3), R"("a\u0000b")"},
    {"delete", "\x7F", R"("\u007f")"},
    {"the plus-minus sign passes as UTF-8", "1 \xC2\xB1 2", "\"1 \xC2\xB1 2\""},
    {"a bad byte becomes U+FFFD", "x\xFFy", "\"x\xEF\xBF\xBDy\""},
    {"a cut sequence at the end becomes one U+FFFD", "x\xE2\x82", "\"x\xEF\xBF\xBD\""},
};

// AppendJsonString appends to out, so each case starts from an empty string to compare the whole
// result.
TEST(JsonWriterTest, EscapesControlsAndRepairsBadUtf8) {
    for (const JsonCase& c : kJsonCases) {
        SCOPED_TRACE(c.why);
        std::string out;
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, c.json);
    }
}

// Any bytes at all give a JSON string: well-formed UTF-8, no raw control character,
// every quote inside escaped.
TEST(JsonWriterTest, AnyBytesGiveAValidString) {
    // The fixed seed 7 gives the same byte texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        // Lengths cycle through 0 to 39, so the empty text and short texts are covered as well as
        // longer ones.
        std::string text(static_cast<std::size_t>(round % 40), '\0');
        for (char& c : text) c = static_cast<char>(byte(random));
        std::string out;
        AppendJsonString(out, text);
        ASSERT_GE(out.size(), 2u);
        ASSERT_EQ(out.front(), '"');
        ASSERT_EQ(out.back(), '"');
        bool escaped = false;
        // The loop steps by whole characters, using FirstCharacter's length, and stops before the
        // closing quote because of i + 1 < out.size().
        for (std::size_t i = 1; i + 1 < out.size();) {
            const Utf8Step step = FirstCharacter(std::string_view(out).substr(i));
            ASSERT_TRUE(step.wellFormed);
            const auto c = static_cast<unsigned char>(out[i]);
            // Only the first byte of each character is checked; continuation bytes of well-formed
            // UTF-8 are 0x80 or above.
            ASSERT_GE(c, 0x20);
            if (!escaped) {
                ASSERT_NE(c, '"');
            }
            // escaped is true only after an unpaired backslash. In \\" the second backslash clears
            // it, so the quote that follows counts as raw and fails the check above.
            escaped = !escaped && c == '\\';
            i += step.length;
        }
        // A backslash left unpaired at the end would escape the closing quote.
        ASSERT_FALSE(escaped);
    }
}

// The writer skips plain ASCII eight bytes at a time: a byte that needs attention
// must be found wherever it stands in a word, next to any plain neighbour.
TEST(JsonWriterTest, FindsASpecialByteAtEveryPlaceOfALongText) {
    struct Special {
        char byte;
        const char* json;
    };
    // Each special byte is paired with its exact output; 0xFF alone stands for an ill-formed byte
    // and comes out as the three bytes of U+FFFD.
    const Special kSpecials[] = {{'\0', "\\u0000"}, {'\x1F', "\\u001f"}, {'"', "\\\""},
                                 {'\\', "\\\\"},    {'\x7F', "\\u007f"}, {'\xFF', "\xEF\xBF\xBD"}};
    for (const char plain : {' ', '!', '#', '[', ']', '~', 'a'}) {
        for (const Special& special : kSpecials) {
            // 24 places span three 8-byte words, so the special byte is tried at every offset
            // within a word.
            for (std::size_t place = 0; place < 24; ++place) {
                std::string text(24, plain);
                text[place] = special.byte;
                std::string out;
                AppendJsonString(out, text);
                std::string expected(1, '"');
                expected.append(place, plain);
                expected += special.json;
                // For example, place 5 gives the quote, 5 plain bytes, the special's output, 18
                // plain bytes and the closing quote.
                expected.append(23 - place, plain);
                expected += '"';
                ASSERT_EQ(out, expected) << "plain " << plain << ", place " << place;
            }
        }
    }
}

// The space between the two calls shows that AppendJsonInteger appends after existing text rather
// than replacing it.
TEST(JsonWriterTest, IntegersInPlainDecimal) {
    std::string out;
    AppendJsonInteger(out, -12);
    out += ' ';
    AppendJsonInteger(out, 0);
    EXPECT_EQ(out, "-12 0");
}

}  // namespace
}  // namespace korvan::cli
