// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/messages.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

// Each case pairs a message with the box text expected for it; why goes to SCOPED_TRACE so that a
// failing case names itself.
struct BoxCase {
    const char* why;
    std::string_view message;
    const char* text;
};

// clang-format off
const BoxCase kBoxCases[] = {
    {"a fault's message ends in a letter", "Floating point overflow", "Floating point overflow."},
    {"an empty message stays empty", "", ""},
    {"a full stop is not doubled", "Done.", "Done."},
    {"a blank lies below the full stop", "Done ", "Done "},
    {"so do '!' and ')'", "Oops!", "Oops!"},
    {"a closing parenthesis lies below", "(x)", "(x)"},
    {"a hyphen lies below", "x-", "x-"},
    {"the comma lies below the full stop", "a,", "a,"},
    {"the slash lies above it", "a/", "a/."},
    {"a digit lies above it", "code 7", "code 7."},
    {"a character beyond ASCII lies above it", "1 \xC2\xB1", "1 \xC2\xB1."},
    {"a letter beyond ASCII", "\xC3\x9C" "berlauf", "\xC3\x9C" "berlauf."},
};
// clang-format on

TEST(ErrorBoxTextTest, AppendsAFullStopAfterACharacterAboveIt) {
    // Compared with '.', the expected texts follow one rule. A last character above it gains a
    // full stop: '/', a digit, a letter, or any character beyond ASCII. ' ', '!', ')', ',' and '-'
    // lie below and gain nothing, as does '.' itself or an empty message.
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ErrorBoxText(c.message), c.text);
    }
}

// The engine's three fault messages each end in a letter, so each box gains exactly one full stop.
TEST(ErrorBoxTextTest, TheFaultsBoxesEndInAFullStop) {
    EXPECT_EQ(ErrorBoxText(kInvalidOperationMessage), "Invalid floating point operation.");
    EXPECT_EQ(ErrorBoxText(kDivisionByZeroMessage), "Floating point division by zero.");
    EXPECT_EQ(ErrorBoxText(kOverflowMessage), "Floating point overflow.");
}

}  // namespace
}  // namespace korvan
