// SPDX-License-Identifier: GPL-3.0-or-later
// The console's conveniences around the window: friendlier entry, undo and clear,
// report, help and quit.

#include <gtest/gtest.h>

#include <cstring>

#include "cli/commands.h"
#include "recording_events.h"

namespace korvan::cli {
namespace {

using testing::ConsoleFixture;
using Events = std::vector<std::string>;

// Each case shows one accepted form. The keyword is optional and case-insensitive, and the
// uncertainty may follow the value bare, after the escaped sign or after +/-. A negative
// uncertainty is kept as its magnitude, and text after # is dropped.
TEST(ConsoleCommandsTest, EntryTakesTheFormsAPersonTypes) {
    struct EntryCase {
        const char* line;
        double value;
        double uncertainty;
    };
    // clang-format off
    const EntryCase kCases[] = {
        {"enter 4", 4, 0},                 // the uncertainty field left empty
        {"enter 2.54 0.01", 2.54, 0.01},
        {"enter 2.54 \xC2\xB1 0.01", 2.54, 0.01},
        {"enter 2.54 +/- 0.01", 2.54, 0.01},
        {"ENTER 2.54 +/- -0.01", 2.54, 0.01},
        {"enter 2.54 0.01 # mass in g", 2.54, 0.01},
        {"2.54", 2.54, 0},
        {"-12.5e-3", -0.0125, 0},
        {".5", 0.5, 0},
        {"+7.", 7, 0},
        {"2.54 \xC2\xB1 0.01", 2.54, 0.01},
        {"2.54 +/- 0.01   # a comment", 2.54, 0.01},
        {"1e400", 0, 0},                   // the window's overflow fault: nothing entered
    };
    // clang-format on
    for (const EntryCase& c : kCases) {
        // The loop shares one test, so the trace labels any failure with the line that caused it.
        SCOPED_TRACE(c.line);
        // A fresh fixture per case means a line that enters nothing, like 1e400, leaves X and its
        // uncertainty at the zero the test expects.
        ConsoleFixture f;
        // run gives an empty string for every case, 1e400 included, whose fault appears only among
        // the events runAll collects in the next test.
        EXPECT_EQ(f.run(c.line), "");
        // Exact comparison holds because each expected value names the same decimal as the typed
        // text, so both round to the same double; -12.5e-3 and -0.0125 are one number.
        EXPECT_EQ(f.state().StackValue[kLevelX], c.value);
        EXPECT_EQ(f.state().StackError[kLevelX], c.uncertainty);
    }
}

TEST(ConsoleCommandsTest, ANumberLineGivesTheWindowsMessages) {
    ConsoleFixture f;
    // Overflow comes back as a "fault:" event and an uncertainty that is not a number as an
    // "error:" event, each in the window's own wording.
    EXPECT_EQ(f.runAll({"1e400"}), Events{"fault: Floating point overflow."});
    EXPECT_EQ(f.runAll({"3 \xC2\xB1 x"}), Events{"error: Non-numeric entry"});
}

// Seven commands that change something make seven levels, and each undo steps back through one of
// them, restoring settings, mark and display with the state.
TEST(ConsoleCommandsTest, UndoRestoresEverythingBeforeTheLastChange) {
    ConsoleFixture f;
    const CalcState start = f.state();
    const ConsoleDisplay startDisplay = f.display();
    f.runAll({"enter 3 0.1", "sto B", "general", "precision 7", "radians", "mark ,", "sq"});
    // These four commands each give one event, and none of them adds an undo level.
    EXPECT_EQ(f.runAll({"show", "dump", "report", "help sq"}).size(), 4u);  // change nothing
    // An unknown word gets a message but adds no level either.
    EXPECT_NE(f.run("abc"), "");
    EXPECT_EQ(f.session.undo.levels(), 7u);

    // Undo reports a single "display" event, the refresh.
    EXPECT_EQ(f.runAll({"undo"}), Events{"display"});  // before sq
    EXPECT_EQ(f.state().StackValue[kLevelX], 3);
    // The comma is still shown because the mark change is taken back only by the next undo.
    EXPECT_EQ(f.xLine(), "3 \xC2\xB1 0,1");  // refreshed with the mark of that moment
    f.runAll({"undo"});                      // before mark
    EXPECT_EQ(f.window.decimalMark(), ".");
    f.runAll({"undo", "undo", "undo"});  // before radians, precision, general
    EXPECT_EQ(f.state().RadianMode, 0);
    EXPECT_EQ(f.state().GeneralFormat, 0);
    EXPECT_TRUE(f.window.fixedChosen());
    EXPECT_EQ(f.xLine(), "3.0000 \xC2\xB1 0.1000");
    f.runAll({"undo", "undo"});  // before sto, enter
    EXPECT_EQ(f.state().MemUsed[1], 0);
    // The whole stack array is compared byte for byte with the copy taken at the start.
    EXPECT_EQ(std::memcmp(&f.state().StackValue, &start.StackValue, sizeof start.StackValue), 0);
    EXPECT_EQ(f.display().lines, startDisplay.lines);
    // With all seven levels used, a further undo has nothing left to restore.
    EXPECT_EQ(f.run("undo"), "undo: nothing to undo");

    // The spinners came back too: the precision spinner stands at 4 again.
    f.runAll({"general"});
    EXPECT_EQ(f.state().Precision, 4);
}

TEST(ConsoleCommandsTest, UndoGoesBackAThousandCommands) {
    ConsoleFixture f;
    for (int i = 1; i <= 1100; ++i) f.runAll({"enter " + std::to_string(i)});
    // 1100 entries leave only kUndoLevels levels.
    EXPECT_EQ(f.session.undo.levels(), kUndoLevels);
    for (std::size_t i = 0; i < kUndoLevels; ++i) EXPECT_EQ(f.run("undo"), "");
    // X holds 100 after all the undos, so the 1000 kept levels cover entries 101 to 1100 and the
    // oldest 100 were dropped.
    EXPECT_EQ(f.state().StackValue[kLevelX], 100);  // before entry 101
    EXPECT_EQ(f.run("undo"), "undo: nothing to undo");
}

// The display comes back from the restored state: the memory field of a store taken
// back is empty again, and a display a fault left stale shows the true state.
TEST(ConsoleCommandsTest, UndoRefreshesTheDisplayFromTheRestoredState) {
    ConsoleFixture f;
    f.runAll({"enter 2.5 0.1", "sto A"});
    EXPECT_EQ(f.display().memory[0], "2.5000 \xC2\xB1 0.1000");
    f.runAll({"undo"});
    EXPECT_EQ(f.display().memory[0], "");
    EXPECT_EQ(f.state().MemUsed[0], 0);

    // The saved percentage, 4.0%, is 0.1 over 2.5 from the earlier entry.
    f.runAll({"enter 1e6000 1e6000"});  // the gauge faults: bar and text stay
    EXPECT_EQ(f.display().percent, "4.0%");
    EXPECT_EQ(f.runAll({"undo"}), Events{"display"});  // no fault shown again
    EXPECT_EQ(f.xLine(), "2.5000 \xC2\xB1 0.1000");
    // After undo the gauge is drawn again from the restored 2.5 ± 0.1, which gives 4.0% once more.
    EXPECT_EQ(f.display().percent, "4.0%");
}

TEST(ConsoleCommandsTest, CommandsThatChangedNothingAreNoUndoLevels) {
    ConsoleFixture f;
    f.runAll({"enter 1e300 1", "enter 2e300 1"});
    // 1e300 times 2e300 is 2e600, beyond the largest double, so the product faults.
    EXPECT_EQ(f.runAll({"*"}), Events{"fault: Floating point overflow."});
    EXPECT_EQ(f.runAll({"enter x 1"}), Events{"error: Non-numeric entry"});
    f.runAll({"fixed", "degrees", "digits 4"});
    // Only the two entries count. The faulting product, the rejected entry and the three settings
    // add no levels.
    EXPECT_EQ(f.session.undo.levels(), 2u);
    f.runAll({"undo"});  // takes back the second entry
    EXPECT_EQ(f.state().StackValue[kLevelX], 1e300);
}

TEST(ConsoleCommandsTest, ClearZeroesTheStackAndKeepsRegistersAndSettings) {
    ConsoleFixture f;
    f.runAll({"enter 3 0.1", "sto A", "digits 2", "enter 5 1", "clear"});
    for (int i = 0; i < kStackLevels; ++i) {
        EXPECT_EQ(f.state().StackValue[i], 0);
        EXPECT_EQ(f.state().StackError[i], 0);
    }
    // Two decimals on each side come from digits 2.
    EXPECT_EQ(f.xLine(), "0.00 \xC2\xB1 0.00");
    // With X and its uncertainty both zero, the percentage is undefined.
    EXPECT_EQ(f.display().percent, "ndef");
    EXPECT_EQ(f.state().MemValue[0], 3);
    EXPECT_EQ(f.state().Digits, 2);
    f.runAll({"undo"});
    // Clear is itself an undo level, so undo brings back the 5 entered last.
    EXPECT_EQ(f.state().StackValue[kLevelX], 5);
}

TEST(ConsoleCommandsTest, ReportQuotesXWithItsDigitsAndTheMark) {
    ConsoleFixture f;
    // "report digits N" prints nothing and sets how many significant digits the uncertainty keeps,
    // with X rounded to the same place. By default 0.04252716 keeps two (0.043, so 3.000). With 1
    // it becomes 0.04 and 3.00, and with 4 it becomes 0.04253 and 2.99968, written with the comma
    // mark.
    EXPECT_EQ(f.runAll({"enter 2.99967958 0.04252716", "report", "report digits 1", "report",
                        "mark ,", "REPORT DIGITS 4", "report"}),
              (Events{"report: 3.000 \xC2\xB1 0.043", "report: 3.00 \xC2\xB1 0.04",
                      "report: 2,99968 \xC2\xB1 0,04253"}));
}

TEST(ConsoleCommandsTest, HelpListsEveryCommandAndTellsAboutOne) {
    ConsoleFixture f;
    const Events all = f.runAll({"help all"});
    ASSERT_EQ(all.size(), 1u);
    for (const char* word :
         {"enter V [U]", "undo", "clear", "report", "quit", "sqrt, sqrt_B", "atanh"})
        EXPECT_NE(all[0].find(word), std::string::npos) << word;
    // Lookup ignores case, and both spellings of a command lead to its one line.
    EXPECT_EQ(f.runAll({"help SQRT"}), Events{"help:   sqrt, sqrt_B        square root of X\n"});
    EXPECT_EQ(f.runAll({"help sqrt_b"}), f.runAll({"help sqrt"}));
    // A word that is no command gets the nearest name as a suggestion.
    EXPECT_EQ(f.run("help sqr"), "help: no command \"sqr\" (did you mean \"sq\"?)");
}

// help alone fits a 24-line terminal of 80 columns beside the prompt, shows the words
// a person types rather than the window's button names, and names the cube root.
TEST(ConsoleCommandsTest, HelpAloneFitsATerminal) {
    ConsoleFixture f;
    const Events overview = f.runAll({"help"});
    ASSERT_EQ(overview.size(), 1u);
    const std::string text = overview[0].substr(std::string("help: ").size());
    std::size_t lines = 0;
    std::size_t start = 0;
    // Only lines ending in a newline are counted.
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        std::size_t characters = 0;
        for (std::size_t i = start; i < end; ++i)
            characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        EXPECT_LE(characters, 80u) << text.substr(start, end - start);
        ++lines;
        start = end + 1;
    }
    EXPECT_LE(lines, 20u);
    EXPECT_NE(text.find("cbrt (the cube root)"), std::string::npos);
    EXPECT_NE(text.find("= "), std::string::npos) << "the formula";
    // Internal button names must not leak into the overview.
    for (const char* name : {"sqrt_B", "Csignal", "yxBtn", "Pi_Btn"})
        EXPECT_EQ(text.find(name), std::string::npos) << name;
    for (const char* topic : {"help numbers", "help FORMULA", "help =", "help keys"})
        EXPECT_EQ(f.run(topic), "") << topic;
    EXPECT_NE(f.runAll({"help formula"})[0].find("x*x is\nnot x^2"), std::string::npos);
}

TEST(ConsoleCommandsTest, QuitAndExitEndTheInput) {
    ConsoleFixture f;
    for (const char* word : {"quit", "exit", "QUIT"}) {
        SplitLine split;
        SplitWords(word, split);
        // SplitWords fills the words, and RunCommand's result carries the quit flag that ends
        // input.
        EXPECT_TRUE(RunCommand(f.session, split.words).quit) << word;
    }
}

TEST(ConsoleCommandsTest, NumbersAreRecognisedByTheirForm) {
    // A number needs digits with an optional sign, point and exponent. A bare sign or point, an
    // exponent without digits, two points, hex, operator words and a comma mark are rejected.
    for (const char* word : {"5", "-5", "+.5", "5.", "1e5", "1E+05", "-12.5e-3", "007"})
        EXPECT_TRUE(LooksLikeNumber(word)) << word;
    for (const char* word :
         {"", "-", "+", ".", "e5", "1e", "1e+", "1.2.3", "1/x", "10^x", "0x10", "1,5"})
        EXPECT_FALSE(LooksLikeNumber(word)) << word;
}

}  // namespace
}  // namespace korvan::cli
