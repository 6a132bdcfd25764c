/*
 * Checks that ErrorBoxText adds a full stop only when a message's last byte sorts above '.'. Empty
 * messages and those ending at or below it stay as they are, and a byte beyond ASCII counts as
 * above, so bytes compare as unsigned.
 */
#include "cli/error_box.h"

#include <gtest/gtest.h>

namespace korvan::cli {
namespace {

struct BoxCase {
    const char* why;
    std::string_view message;
    const char* text;
};

// Blank, '!', ')' and ',' all sort below '.'; '/' and the digits sort above it.
const BoxCase kBoxCases[] = {
    {"a fault's message ends in a letter", "Floating point overflow", "Floating point overflow."},
    {"an empty message stays empty", "", ""},
    {"a full stop is not doubled", "Done.", "Done."},
    {"a blank lies below the full stop", "Done ", "Done "},
    {"so do '!' and ')'", "Oops!", "Oops!"},
    {"the comma lies below the full stop", "a,", "a,"},
    {"the slash lies above it", "a/", "a/."},
    {"a digit lies above it", "x1", "x1."},
    {"a character beyond ASCII lies above it", "1 \xC2\xB1", "1 \xC2\xB1."},
};

TEST(ErrorBoxTest, AppendsAFullStopAfterACharacterAboveIt) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ErrorBoxText(c.message), c.text);
    }
}

}  // namespace
}  // namespace korvan::cli
