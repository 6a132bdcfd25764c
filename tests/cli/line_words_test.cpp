// SPDX-License-Identifier: GPL-3.0-or-later
// Number words and lines of several commands: each number word enters the two texts
// a person would type into the fields, and a line does what its commands do on lines
// of their own, or nothing at all.

#include "cli/line_words.h"

#include <gtest/gtest.h>

#include <cstring>

#include "recording_events.h"

namespace korvan::cli {
namespace {

using testing::ConsoleFixture;

struct LineFixture : ConsoleFixture {
    LineWords lineWords{session};

    CommandOutcome line(std::string_view text) {
        SplitLine split;
        SplitWords(text, split);
        EXPECT_EQ(split.problem, "") << text;
        return lineWords.run(split.words);
    }
};

bool sameBits(const CalcState& a, const CalcState& b) {
    return std::memcmp(a.StackValue.data(), b.StackValue.data(), sizeof a.StackValue) == 0 &&
           std::memcmp(a.StackError.data(), b.StackError.data(), sizeof a.StackError) == 0 &&
           std::memcmp(a.MemValue.data(), b.MemValue.data(), sizeof a.MemValue) == 0 &&
           a.MemUsed == b.MemUsed && a.Digits == b.Digits && a.Precision == b.Precision &&
           a.GeneralFormat == b.GeneralFormat && a.RadianMode == b.RadianMode;
}

TEST(NumberWordsTest, EachWordStandsForTheTwoFieldTexts) {
    struct Case {
        const char* word;
        const char* value;
        const char* uncertainty;
    };
    // clang-format off
    const Case kCases[] = {
        {"3", "3", ""},
        {"-2.5e3", "-2.5e3", ""},
        {"3\xC2\xB1" "0.1", "3", "0.1"},
        {"3+/-0.1", "3", "0.1"},
        {"-3+/-0.1", "-3", "0.1"},
        {"1e3\xC2\xB1" "2e1", "1e3", "2e1"},
        {"1.502(5)", "1.502", "0.005"},
        {"6.67430(15)e-11", "6.67430e-11", "0.00015e-11"},
        {"12.3(15)", "12.3", "1.5"},
        {"1502(5)", "1502", "5"},
        {"-0.00250(12)", "-0.00250", "0.00012"},
        {"9.109(3)E+5", "9.109E+5", "0.003E+5"},
        {".5(1)", ".5", "0.1"},
        {"5.(2)", "5.", "2"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        std::string value = "old";
        std::string uncertainty = "old";
        ASSERT_TRUE(ReadNumberWord(c.word, value, uncertainty)) << c.word;
        EXPECT_EQ(value, c.value) << c.word;
        EXPECT_EQ(uncertainty, c.uncertainty) << c.word;
    }
    for (const char* word : {"", "\xC2\xB1", "3\xC2\xB1",
                             "\xC2\xB1"
                             "3",
                             "3\xC2\xB1\xC2\xB1"
                             "1",
                             "3+/-", "1.5(0.2)", "1.5()", "1.5(2", "1.5e3(2)", "1.5(2)e", "1.5(2)3",
                             "(2)", "1,5", "x", "1.5(-2)", "3\xC2\xB1-"}) {
        std::string value;
        std::string uncertainty;
        EXPECT_FALSE(ReadNumberWord(word, value, uncertainty)) << word;
    }
}

// The value and uncertainty each number word stores are those of enter with its two
// texts, bit for bit: the concise form's uncertainty is never a double product.
TEST(NumberWordsTest, EnterWhatTheFieldsWouldEnter) {
    // clang-format off
    const std::pair<const char*, const char*> kCases[] = {
        {"1.502(5)", "enter 1.502 0.005"},
        {"6.67430(15)e-11", "enter 6.67430e-11 0.00015e-11"},
        {"0.1(3)", "enter 0.1 0.3"},
        {"3\xC2\xB1-0.1", "enter 3 -0.1"},
        {"1(1)e5000", "enter 1e5000 1e5000"},  // the overflow fault, as the fields give it
        {"1e6000", "enter 1e6000"},
    };
    // clang-format on
    for (const auto& [word, command] : kCases) {
        LineFixture words;
        LineFixture fields;
        words.line(word);
        fields.run(command);
        EXPECT_TRUE(sameBits(words.state(), fields.state())) << word;
        EXPECT_EQ(words.recorder.events, fields.recorder.events) << word;
        EXPECT_EQ(words.display().lines, fields.display().lines) << word;
    }
}

// A line of several commands does what the same commands do one a line: the same
// events in the same order, the same state, and an undo level for each of them.
TEST(LineWordsTest, ALineDoesWhatItsCommandsDoOneALine) {
    // clang-format off
    const std::vector<std::vector<const char*>> kLines = {
        {"25.31\xC2\xB1" "0.02", "1.502\xC2\xB1" "0.005", "2", "/", "sq", "pi", "*", "2.010\xC2\xB1" "0.005", "*", "/"},
        {"3", "0", "/", "2", "+"},                  // a message box, and on
        {"-1", "ln", "5", "SQRT", "1/x"},           // a fault, and on
        {"1e6000", "1e6000", "*", "x"},             // a word not understood: nothing runs
        {"2", "sto", "a", "3", "rcl", "A", "*", "swap", "down", "report", "show", "dump"},
        {"pi", "radians", "2", "/", "sin", "degrees", "30", "sin", "general", "fixed"},
    };
    // clang-format on
    for (const auto& words : kLines) {
        std::string text;
        for (const char* word : words) text += std::string(word) + " ";
        LineFixture one;
        LineFixture apart;
        const CommandOutcome outcome = one.line(text);
        if (!outcome.usageProblem.empty()) {
            EXPECT_EQ(outcome.usageProblem, "unknown command \"x\"") << text;
            EXPECT_TRUE(one.recorder.events.empty()) << text;
            continue;
        }
        std::size_t levels = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::string command = words[i];
            if (command == "sto" || command == "rcl") command += std::string(" ") + words[++i];
            EXPECT_EQ(apart.run(command), "") << command;
            ++levels;
        }
        EXPECT_EQ(one.recorder.events, apart.recorder.events) << text;
        EXPECT_TRUE(sameBits(one.state(), apart.state())) << text;
        EXPECT_EQ(one.display().lines, apart.display().lines) << text;
        EXPECT_EQ(one.session.undo.levels(), apart.session.undo.levels()) << text;
        EXPECT_LE(one.session.undo.levels(), levels) << text;
    }
}

TEST(LineWordsTest, AWordNotUnderstoodStopsTheWholeLine) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // clang-format off
    const Case kCases[] = {
        {"3 4 + frobnicate", "unknown command \"frobnicate\""},
        {"3 4 + sine", "unknown command \"sine\" (did you mean \"sin\"?)"},
        {"3 1,5 +", "unknown command \"1,5\" (numbers are typed with a point: 1.5; mark , shows them with a comma)"},
        {"3 4 undo", "\"undo\" stands on a line of its own"},
        {"3 digits 6", "\"digits\" stands on a line of its own"},
        {"3 enter 4", "\"enter\" stands on a line of its own"},
        {"3 sto F", "sto: needs a register A to E after it"},
        {"3 rcl", "rcl: needs a register A to E after it"},
        {"pi 3\xC2\xB1", "unknown command \"3\xC2\xB1\""},
    };
    // clang-format on
    for (const Case& c : kCases) {
        LineFixture f;
        f.line("7 0.5");
        f.recorder.events.clear();
        const CalcState before = f.state();
        const std::size_t levels = f.session.undo.levels();
        EXPECT_EQ(f.line(c.line).usageProblem, c.problem) << c.line;
        EXPECT_TRUE(sameBits(f.state(), before)) << c.line;
        EXPECT_TRUE(f.recorder.events.empty()) << c.line;
        EXPECT_EQ(f.session.undo.levels(), levels) << c.line;
    }
}

// With the comma already chosen for the display, only the point is suggested.
TEST(LineWordsTest, ADecimalCommaHintNamesTheMarkOnlyWhileThePointIsShown) {
    LineFixture f;
    f.line("mark ,");
    EXPECT_EQ(f.line("3 1,5 +").usageProblem,
              "unknown command \"1,5\" (numbers are typed with a point: 1.5)");
}

// Lines that were one command keep their meaning and their problems.
TEST(LineWordsTest, OneCommandLinesStayAsTheyWere) {
    const std::pair<const char*, const char*> kCases[] = {
        {"swap now", "swap: takes no words after it"},
        {"quit now", "quit: takes no words after it"},
        {"report 2", "report: takes nothing, or digits N"},
        {"1 \xC2\xB1 2 3", "a number line is V, V \xC2\xB1 U or V +/- U"},
        {"enter 3 0.1", ""},
        {"3 \xC2\xB1 0.1", ""},
        {"3 +/- 0.1", ""},
        {"report digits 3", ""},
        {"sto A", ""},
    };
    for (const auto& [text, problem] : kCases) {
        LineFixture f;
        EXPECT_EQ(f.line(text).usageProblem, problem) << text;
    }
}

TEST(LineWordsTest, QuitEndsTheLineAsItEndsTheInput) {
    LineFixture f;
    EXPECT_TRUE(f.line("2 quit 3").quit);
    EXPECT_EQ(f.state().StackValue[kLevelX], 2.0);
}

TEST(LineWordsTest, UndoTakesBackTheLastCommandOfALine) {
    LineFixture f;
    f.line("2 3 +");
    EXPECT_EQ(f.state().StackValue[kLevelX], 5.0);
    f.line("undo");
    EXPECT_EQ(f.state().StackValue[kLevelX], 3.0);
    EXPECT_EQ(f.state().StackValue[kLevelY], 2.0);
}

}  // namespace
}  // namespace korvan::cli
