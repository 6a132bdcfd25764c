// SPDX-License-Identifier: GPL-3.0-or-later
// The two writers of events: JSON lines for programs, text for people.

#include <gtest/gtest.h>

#include "engine/operation_table.h"

#include <limits>

#include "captured_output.h"
#include "cli/json_events.h"
#include "cli/json_writer.h"
#include "cli/text_events.h"

namespace korvan::cli {
namespace {

using testing::CapturedOutput;

// Nine zero lines and, last at kLevelX, the X line written with a comma mark. The result copies
// that line, the gauge is at 33, and only register B (index 1) holds text; x and sigmaX are left
// at their defaults.
ConsoleDisplay sampleDisplay() {
    ConsoleDisplay display;
    for (std::string& line : display.lines) line = "0.0000 \xC2\xB1 0.0000";
    display.lines[kLevelX] = "3,0000 \xC2\xB1 0,1000";
    display.result = display.lines[kLevelX];
    display.bar = 33;
    display.percent = "33%";
    display.memory[1] = "2.50 \xC2\xB1 0.10";
    return display;
}

TEST(JsonEventsTest, EachEventIsOneObjectOnItsOwnLine) {
    CapturedOutput out;
    JsonEvents events(out.stream());
    events.plainMessage("divide by zero");
    events.errorMessage("Non-numeric entry");
    events.fault("Floating point overflow.");
    events.usage("unknown command \"a\xFF\tb\"", 7);
    events.commandDone(sampleDisplay(), false);  // nothing: programs ask with show
    EXPECT_EQ(out.text(),
              "{\"message\": \"divide by zero\"}\n"
              "{\"error\": \"Non-numeric entry\"}\n"
              "{\"fault\": \"Floating point overflow.\"}\n"
              "{\"usage\": \"unknown command \\\"a\xEF\xBF\xBD\\u0009b\\\"\", \"line\": 7}\n");
}

// The "x" object comes from display.x and display.sigmaX, not from the text of the X line, so it
// reads 0 and 0 here although the line shows 3.
TEST(JsonEventsTest, DisplayHasTheTenLinesResultGaugeAndMemoryFields) {
    CapturedOutput out;
    JsonEvents events(out.stream());
    events.display(sampleDisplay());
    const std::string zero = "\"0.0000 \xC2\xB1 0.0000\", ";
    std::string lines;
    // The nine zero lines each end with ", "; the X line is last and has no trailing comma.
    for (int i = 0; i < 9; ++i) lines += zero;
    EXPECT_EQ(out.text(),
              "{\"display\": {\"lines\": [" + lines +
                  "\"3,0000 \xC2\xB1 0,1000\"], \"result\": \"3,0000 \xC2\xB1 0,1000\", "
                  "\"bar\": 33, \"percent\": \"33%\", \"memory\": [\"\", \"2.50 \xC2\xB1 "
                  "0.10\", \"\", \"\", \"\"], \"x\": {\"value\": 0, \"uncertainty\": 0}}}\n");
}

// The stack arrays run from index 0 up to X, which is last. The hex arrays read back bit for bit,
// for example 3 as 0x1.8p+1, and they keep the sign of -0. Infinities are strings in both forms
// because JSON has no number for them.
TEST(JsonEventsTest, StateWritesEveryDoubleExactly) {
    CalcState state;
    state.StackValue[kLevelX] = 3;
    state.StackError[kLevelX] = 0.1;
    state.StackValue[0] = -0.0;
    state.StackValue[1] = std::numeric_limits<double>::infinity();
    state.MemValue[4] = -std::numeric_limits<double>::infinity();
    state.MemUsed[4] = 1;
    state.Precision = 9;
    state.Digits = 2;
    state.GeneralFormat = 1;
    state.RadianMode = 1;
    CapturedOutput out;
    JsonEvents events(out.stream());
    events.state(state);
    EXPECT_EQ(
        out.text(),
        "{\"state\": {"
        "\"values\": [\"-0x0p+0\", \"inf\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\", "
        "\"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x1.8p+1\"], "
        "\"errors\": [\"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\", "
        "\"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x1.999999999999ap-4\"], "
        "\"mem_values\": [\"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"-inf\"], "
        "\"mem_errors\": [\"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\", \"0x0p+0\"], "
        "\"mem_used\": [0, 0, 0, 0, 1], "
        "\"precision\": 9, \"digits\": 2, \"general\": 1, \"radians\": 1, "
        "\"values_decimal\": [-0, \"inf\", 0, 0, 0, 0, 0, 0, 0, 3], "
        "\"errors_decimal\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1], "
        "\"mem_values_decimal\": [0, 0, 0, 0, \"-inf\"], "
        "\"mem_errors_decimal\": [0, 0, 0, 0, 0]}}\n");
}

// 0.1 gives "0.1" rather than its full binary expansion. A large value may be written without an
// exponent (123456789012345680) or with one (1e+300), and infinity alone is quoted.
TEST(JsonEventsTest, DecimalsAreTheShortestThatReadBackExactly) {
    struct Case {
        double number;
        const char* json;
    };
    // clang-format off
    const Case kCases[] = {
        {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {-2.5e-300, "-2.5e-300"},
        {1e300, "1e+300"}, {5e-324, "5e-324"}, {123456789012345680.0, "123456789012345680"},
        {-0.0, "-0"}, {std::numeric_limits<double>::infinity(), "\"inf\""},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // AppendJsonDouble appends to the string it is given, so each case starts from an empty
        // one.
        std::string json;
        AppendJsonDouble(json, c.number);
        EXPECT_EQ(json, c.json);
    }
}

// setLine tags every later event with "line" until it is called again. In display and state events
// the tag follows the nested object, and report writes its x object from the two numbers it is
// given, not from its text.
TEST(JsonEventsTest, EventsOfACommandNameItsLine) {
    CapturedOutput out;
    JsonEvents events(out.stream());
    ConsoleDisplay display = sampleDisplay();
    display.x = 3;
    display.sigmaX = 0.1;
    events.setLine(4);
    events.plainMessage("divide by zero");
    events.errorMessage("Non-numeric entry");
    events.fault("Floating point overflow.");
    events.report("3.0 \xC2\xB1 0.1", 3, 0.1);
    events.setLine(5);
    events.display(display);
    events.state(CalcState{});
    const std::string text = out.text();
    EXPECT_NE(text.find("{\"message\": \"divide by zero\", \"line\": 4}\n"
                        "{\"error\": \"Non-numeric entry\", \"line\": 4}\n"
                        "{\"fault\": \"Floating point overflow.\", \"line\": 4}\n"
                        "{\"report\": \"3.0 \xC2\xB1 0.1\", \"x\": {\"value\": 3, \"uncertainty\": "
                        "0.1}, \"line\": 4}\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"x\": {\"value\": 3, \"uncertainty\": 0.1}}, \"line\": 5}\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"mem_errors_decimal\": [0, 0, 0, 0, 0]}, \"line\": 5}\n"),
              std::string::npos)
        << text;
}

// With interactive false, a show writes all ten lines numbered 0 to 9, then the result, a gauge 20
// characters wide (33 fills 6, so 6.6 is rounded down), and only the registers that hold text,
// followed by a blank line.
TEST(TextEventsTest, ShowPrintsLinesResultGaugeAndWrittenMemoryFields) {
    CapturedOutput out;
    CapturedOutput err;
    TextEvents events(out.stream(), err.stream(), false);
    events.display(sampleDisplay());
    std::string expected;
    for (int i = 0; i < 9; ++i) expected += std::to_string(i) + "  0.0000 \xC2\xB1 0.0000\n";
    expected +=
        "9  3,0000 \xC2\xB1 0,1000\n"
        "Result  3,0000 \xC2\xB1 0,1000\n"
        "Gauge   [######              ] 33%\n"
        "B  2.50 \xC2\xB1 0.10\n"
        "\n";
    EXPECT_EQ(out.text(), expected);
    EXPECT_EQ(err.text(), "");
}

// All three kinds go to the output stream. A fault with no operation set gets the entry cause for
// an overflow.
TEST(TextEventsTest, MessagesComeOnLinesOfTheirOwn) {
    CapturedOutput out;
    CapturedOutput err;
    TextEvents events(out.stream(), err.stream(), false);
    events.plainMessage("divide by zero");
    events.errorMessage("Non-numeric entry");
    events.fault("Floating point overflow.");
    EXPECT_EQ(out.text(),
              "divide by zero\nError: Non-numeric entry\nFault: Floating point overflow. "
              "(entry: a number beyond the double range)\n");
}

// In text, a fault is followed by what failed: the key pressed and why. JSON keeps
// the error box's text alone.
TEST(TextEventsTest, AFaultSaysWhatFailed) {
    // Each case is one operation word and box text, and the cause the text writer should add for
    // them.
    struct Case {
        const char* word;  // "" for an entry or a refresh
        const char* box;
        const char* cause;
    };
    const Case kCases[] = {
        {"ln", "Invalid floating point operation.", "ln of X \xE2\x89\xA4 0"},
        {"ln", "Floating point division by zero.", "ln of X \xE2\x89\xA4 0"},
        {"sqrt", "Invalid floating point operation.", "sqrt of X < 0"},
        {"asin", "Invalid floating point operation.", "asin of |X| > 1"},
        {"exp", "Floating point overflow.", "exp of X: beyond the double range"},
        {"^", "Invalid floating point operation.", "Y ^ X: no defined result"},
        {"*", "Floating point overflow.", "Y * X: beyond the double range"},
        {"", "Floating point overflow.", "entry: a number beyond the double range"},
        {"", "Invalid floating point operation.", "the gauge: X and its uncertainty both infinite"},
    };
    for (const Case& c : kCases) {
        CapturedOutput out;
        CapturedOutput err;
        TextEvents text(out.stream(), err.stream(), true);
        CapturedOutput jsonOut;
        JsonEvents json(jsonOut.stream());
        // Both writers get the same calls through the Events base; a null operation stands for an
        // entry or a refresh. The cause depends on the operation and the box text together: ln
        // gives one cause for two box texts, while with no operation an overflow is blamed on the
        // entry and an invalid operation on the gauge.
        for (Events* events : {static_cast<Events*>(&text), static_cast<Events*>(&json)}) {
            events->setOperation(c.word[0] == '\0' ? nullptr : FindOperation(c.word));
            events->fault(c.box);
        }
        // The text writer adds the cause in parentheses; the JSON writer writes only the box text.
        EXPECT_EQ(out.text(), std::string("Fault: ") + c.box + " (" + c.cause + ")\n") << c.word;
        EXPECT_EQ(jsonOut.text(), std::string("{\"fault\": \"") + c.box + "\"}\n") << c.word;
    }
}

TEST(TextEventsTest, ReadingAScriptMessagesErrorsAndFaultsNameTheirLine) {
    // From a script, every message, error, fault and usage line starts with "line N: "; at a
    // terminal none does. Usage lines always go to the error stream after the program name.
    for (const bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "at a terminal" : "from a script");
        CapturedOutput out;
        CapturedOutput err;
        TextEvents events(out.stream(), err.stream(), interactive);
        events.setLine(3);
        events.plainMessage("divide by zero");
        events.errorMessage("Non-numeric entry");
        events.setOperation(FindOperation("exp"));
        events.fault("Floating point overflow.");
        events.usage("unknown command \"x\"", 3);
        const std::string where = interactive ? "" : "line 3: ";
        EXPECT_EQ(out.text(),
                  where + "divide by zero\n" + where + "Error: Non-numeric entry\n" + where +
                      "Fault: Floating point overflow. (exp of X: beyond the double range)\n");
        EXPECT_EQ(err.text(), "korvan-cli: " + where + "unknown command \"x\"\n");
    }
}

// Each of the two control characters becomes one '?', the byte that is no UTF-8 is replaced, and
// the printable bytes beyond ASCII at the end pass through unchanged.
TEST(TextEventsTest, UsageErrorsGoToTheErrorStreamWithoutControlCharacters) {
    CapturedOutput out;
    CapturedOutput err;
    TextEvents events(out.stream(), err.stream(), false);
    events.usage(
        "unknown command \"\x1B[31m\xC2\x9B"
        "2J\xFF\xC2\xB1\"",
        12);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(),
              "korvan-cli: line 12: unknown command \"?[31m?2J\xEF\xBF\xBD\xC2\xB1\"\n");
}

TEST(TextEventsTest, AtATerminalTheDisplayFollowsEachCommandNotYetSeen) {
    for (const bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "at a terminal" : "from a file");
        CapturedOutput out;
        CapturedOutput err;
        TextEvents events(out.stream(), err.stream(), interactive);
        events.commandDone(sampleDisplay(), true);
        EXPECT_EQ(out.text(), "");
        events.commandDone(sampleDisplay(), false);
        const std::string compact =
            "6  0.0000 \xC2\xB1 0.0000\n"
            "7  0.0000 \xC2\xB1 0.0000\n"
            "8  0.0000 \xC2\xB1 0.0000\n"
            "9  3,0000 \xC2\xB1 0,1000\n"
            "Gauge   [######              ] 33%\n";
        EXPECT_EQ(out.text(), interactive ? compact : "");
    }
}

}  // namespace
}  // namespace korvan::cli
