// SPDX-License-Identifier: GPL-3.0-or-later
// The console window keeps the main window's rules: what each control sets, which
// clicks run nothing, the memory fields after a display-setting change, and faults
// that stop a handler.

#include "cli/console_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "recording_events.h"

namespace korvan::cli {
namespace {

using testing::ConsoleFixture;
using Events = std::vector<std::string>;

bool sameDisplay(const ConsoleDisplay& a, const ConsoleDisplay& b) {
    return a.lines == b.lines && a.result == b.result && a.bar == b.bar && a.percent == b.percent &&
           a.memory == b.memory;
}

TEST(ConsoleWindowTest, StartsAsTheMainWindowDoes) {
    ConsoleFixture f;
    EXPECT_EQ(f.state().Precision, 15);
    EXPECT_EQ(f.state().Digits, 4);
    EXPECT_EQ(f.state().GeneralFormat, 0);
    EXPECT_EQ(f.state().RadianMode, 0);
    EXPECT_TRUE(f.window.fixedChosen());
    for (const std::string& line : f.display().lines) EXPECT_EQ(line, "0.0000 \xC2\xB1 0.0000");
    EXPECT_EQ(f.display().result, "0.0000 \xC2\xB1 0.0000");
    EXPECT_EQ(f.display().bar, 0);
    EXPECT_EQ(f.display().percent, "ndef");
    for (const std::string& field : f.display().memory) EXPECT_EQ(field, "");
    EXPECT_TRUE(f.recorder.events.empty());
}

// Each control sets what the main window's control sets: the precision spinner's
// position is used first when General is chosen, Fixed puts Precision back to 15,
// and each spinner remembers its position across the format changes.
TEST(ConsoleWindowTest, FormatChoicesAndSpinnersSetPrecisionAndDigits) {
    struct Step {
        const char* command;
        std::int32_t precision;
        std::int32_t digits;
        std::int32_t general;
    };
    // clang-format off
    const Step kSteps[] = {
        {"digits 7", 15, 7, 0},
        {"general", 4, 7, 1},  // the precision spinner starts at 4; Digits keeps its value
        {"precision 9", 9, 7, 1},
        {"fixed", 15, 7, 0},
        {"digits 2", 15, 2, 0},
        {"general", 9, 2, 1},  // the spinner's last position comes back
        {"fixed", 15, 2, 0},
    };
    // clang-format on
    ConsoleFixture f;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.command);
        f.runAll({step.command});
        EXPECT_EQ(f.state().Precision, step.precision);
        EXPECT_EQ(f.state().Digits, step.digits);
        EXPECT_EQ(f.state().GeneralFormat, step.general);
    }
}

// A refresh shows the decimal mark set since the last one, so a changed mark tells
// whether a command refreshed.
TEST(ConsoleWindowTest, ClicksThatChangeNothingRunNothing) {
    // clang-format off
    const char* kNoRefresh[] = {
        "fixed",    // already chosen
        "digits 4", // the spinner is already there
        "degrees",  // already chosen
        "radians",  // the angle buttons never refresh
        "rcl A",    // never stored
        "sto A",    // Memory_Show only
    };
    // clang-format on
    for (const char* command : kNoRefresh) {
        SCOPED_TRACE(command);
        ConsoleFixture f;
        f.runAll({"enter 1.5 0.25", "mark ,"});
        const ConsoleDisplay before = f.display();
        EXPECT_EQ(f.runAll({command}), Events{});
        EXPECT_EQ(f.display().lines, before.lines);
        EXPECT_EQ(f.display().result, before.result);
    }
}

TEST(ConsoleWindowTest, GeneralAlreadyChosenKeepsThePrecision) {
    ConsoleFixture f;
    f.runAll({"general", "precision 12", "general"});
    EXPECT_EQ(f.state().Precision, 12);
}

TEST(ConsoleWindowTest, TheMarkChangesTheNextRefreshOnly) {
    ConsoleFixture f;
    f.runAll({"enter 1.5 0.25", "mark ,"});
    EXPECT_EQ(f.xLine(), "1.5000 \xC2\xB1 0.2500");
    f.runAll({"swap", "swap"});
    EXPECT_EQ(f.xLine(), "1,5000 \xC2\xB1 0,2500");
}

TEST(ConsoleWindowTest, DisplaySettingChangesRewriteTheMemoryFields) {
    ConsoleFixture f;
    f.runAll({"enter 2.5 0.1", "sto B"});
    EXPECT_EQ(f.display().memory[1], "2.5000 \xC2\xB1 0.1000");
    f.runAll({"digits 2"});
    EXPECT_EQ(f.display().memory[1], "2.50 \xC2\xB1 0.10");
    f.runAll({"general"});
    EXPECT_EQ(f.display().memory[1], "2.5 \xC2\xB1 0.1");
    f.runAll({"precision 2", "fixed"});
    EXPECT_EQ(f.display().memory[1], "2.50 \xC2\xB1 0.10");
    // The angle buttons and the operations leave the memory fields alone.
    f.runAll({"mark ,", "radians", "degrees", "enter 1 0", "+"});
    EXPECT_EQ(f.display().memory[1], "2.50 \xC2\xB1 0.10");
    EXPECT_EQ(f.display().memory[0], "");
}

// X and σX both infinite make every refresh fault in the gauge: the lines and Result
// have been shown, the gauge has not, and Memory_Show after it does not run.
TEST(ConsoleWindowTest, AFaultStopsTheHandlerAfterTheStepThatRaisedIt) {
    ConsoleFixture f;
    f.runAll({"enter 2.5 0.1", "sto A"});
    const std::string percentBefore = f.display().percent;
    EXPECT_EQ(f.runAll({"enter 1e6000 1e6000"}),
              Events{"fault: Invalid floating point operation."});
    EXPECT_EQ(f.xLine(), "INF \xC2\xB1 INF");
    EXPECT_EQ(f.display().percent, percentBefore);

    EXPECT_EQ(f.runAll({"digits 5"}), Events{"fault: Invalid floating point operation."});
    EXPECT_EQ(f.state().Digits, 5);
    EXPECT_EQ(f.display().lines[kLevelY], "2.50000 \xC2\xB1 0.10000");
    EXPECT_EQ(f.display().memory[0], "2.5000 \xC2\xB1 0.1000");  // Memory_Show did not run
}

// digits N moves the spinner as its arrow clicks would, one handler run per position
// passed: with every refresh faulting, the window shows three error boxes in all for
// this entry and a move from 4 to 6, one for the entry and one for each click.
TEST(ConsoleWindowTest, ASpinnerMovedSeveralPositionsRunsItsHandlerPerPosition) {
    ConsoleFixture f;
    const Events kFaultPerClick = {"fault: Invalid floating point operation.",
                                   "fault: Invalid floating point operation."};
    EXPECT_EQ(f.runAll({"enter 1e6000 1e6000"}),
              Events{"fault: Invalid floating point operation."});
    EXPECT_EQ(f.runAll({"digits 6"}), kFaultPerClick);
    EXPECT_EQ(f.window.problemsShown(), 3u);
    EXPECT_EQ(f.state().Digits, 6);

    EXPECT_EQ(f.runAll({"general", "precision 2"}).size(), 3u);  // General's refresh, then two
    EXPECT_EQ(f.runAll({"precision 4"}), kFaultPerClick);
    EXPECT_EQ(f.state().Precision, 4);
}

TEST(ConsoleWindowTest, AFaultInAnOperationLeavesTheDisplayStale) {
    ConsoleFixture f;
    f.runAll({"enter 1e300 0"});
    const ConsoleDisplay before = f.display();
    EXPECT_EQ(f.runAll({"sq"}), Events{"fault: Floating point overflow."});
    EXPECT_TRUE(sameDisplay(f.display(), before));
    EXPECT_EQ(f.state().StackValue[kLevelX], 1e300);
}

TEST(ConsoleWindowTest, EntryMessagesComeInTheWindowsOrder) {
    struct EntryCase {
        const char* why;
        const char* command;
        Events events;
    };
    // clang-format off
    const EntryCase kCases[] = {
        {"each rejected field has its message, the value's first", "enter abc xyz",
         {"error: Non-numeric entry", "error: Non-numeric entry"}},
        {"an overflowing value ends the entry before the uncertainty is looked at",
         "enter 1e400 xyz", {"fault: Floating point overflow."}},
        {"an empty text is zero", R"(enter "" "")", {}},
    };
    // clang-format on
    for (const EntryCase& c : kCases) {
        SCOPED_TRACE(c.why);
        ConsoleFixture f;
        EXPECT_EQ(f.runAll({c.command}), c.events);
    }
}

TEST(ConsoleWindowTest, EntryTextsAreTakenExactlyAsTyped) {
    ConsoleFixture f;
    EXPECT_EQ(f.runAll({R"(enter " 12.5" "-0.25")"}), Events{});
    EXPECT_EQ(f.state().StackValue[kLevelX], 12.5);
    EXPECT_EQ(f.state().StackError[kLevelX], 0.25);
    EXPECT_EQ(f.runAll({R"(enter "12.5 " 0)"}), Events{"error: Non-numeric entry"});
}

TEST(ConsoleWindowTest, RefusedCommandsChangeNothing) {
    struct RefusalCase {
        const char* setup;  // run first
        const char* command;
        const char* problem;
    };
    // clang-format off
    const RefusalCase kCases[] = {
        {"fixed", "precision 5",
         "precision: only while General is chosen (type general first, or digits N for N decimal places)"},
        {"general", "digits 5", "digits: only while Fixed is chosen"},
        {"general", "digits 99", "digits: only while Fixed is chosen"},
        {"general", "digits 99999999999999999999", "digits: only while Fixed is chosen"},
        {"fixed", "digits 0", "digits: 0 is outside 1 to 18"},
        {"fixed", "digits 19", "digits: 19 is outside 1 to 18"},
        {"fixed", "digits -3", "digits: -3 is outside 1 to 18"},
        {"fixed", "digits -99999999999999999999", "digits: -99999999999999999999 is outside 1 to 18"},
        {"fixed", "digits 99999999999999999999", "digits: 99999999999999999999 is outside 1 to 18"},
        {"general", "precision 16", "precision: 16 is outside 1 to 15"},
        {"general", "precision 0", "precision: 0 is outside 1 to 15"},
        {"fixed", "digits 4.5", "digits: needs a whole number, not \"4.5\""},
        {"fixed", "digits +3", "digits: needs a whole number, not \"+3\""},
        {"fixed", R"(digits "")", "digits: needs a whole number, not \"\""},
        {"fixed", "digits", "digits: needs one word after it"},
        {"fixed", "sto F", "sto: no register \"F\" (A to E)"},
        {"fixed", "rcl AB", "rcl: no register \"AB\" (A to E)"},
        {"fixed", "mark ab", "mark: needs one character, not \"ab\""},
        {"fixed", R"(mark "")", "mark: needs one character, not \"\""},
        {"fixed", R"(mark "\t")", "mark: only a printable character can be the decimal mark"},
        {"fixed", "mark \xC2\x9B", "mark: only a printable character can be the decimal mark"},
        {"fixed", "mark \xE2\x80\xAE", "mark: only a printable character can be the decimal mark"},
        {"fixed", "mark \xCC\x81", "mark: only a printable character can be the decimal mark"},
        {"fixed", R"(mark " ")", "mark: only a printable character can be the decimal mark"},
        {"fixed", "mark \xEE\x80\x80", "mark: only a printable character can be the decimal mark"},
        {"fixed", "enter", "enter: needs V, V U, V \xC2\xB1 U or V +/- U after it"},
        {"fixed", "enter 1 2 3", "enter: needs V, V U, V \xC2\xB1 U or V +/- U after it"},
        {"fixed", "enter 1 \xC2\xB1 2 3", "enter: needs V, V U, V \xC2\xB1 U or V +/- U after it"},
        {"fixed", "1 2", "a number line is V, V \xC2\xB1 U or V +/- U"},
        {"fixed", "1 + 2", "a number line is V, V \xC2\xB1 U or V +/- U"},
        {"fixed", "swap now", "swap: takes no words after it"},
        {"fixed", "sin 30", "SinBtn: takes no words after it"},
        {"fixed", "frobnicate", "unknown command \"frobnicate\""},
        {"fixed", "PLUS!", "unknown command \"PLUS!\" (did you mean \"Plus\"?)"},
        {"fixed", "sine", "unknown command \"sine\" (did you mean \"sin\"?)"},
        {"fixed", "swpa", "unknown command \"swpa\" (did you mean \"swap\"?)"},
        {"fixed", "e5", "unknown command \"e5\""},
        {"fixed", "report digits 5", "report digits: 5 is outside 1 to 4"},
        {"fixed", "report digits", "report: takes nothing, or digits N"},
        {"fixed", "report 2", "report: takes nothing, or digits N"},
        {"fixed", "report precision 2", "report: takes nothing, or digits N"},
        {"fixed", "help frobnicate", "help: no command \"frobnicate\""},
        {"fixed", "help a b", "help: takes nothing, or one word"},
        {"fixed", "quit now", "quit: takes no words after it"},
    };
    // clang-format on
    for (const RefusalCase& c : kCases) {
        SCOPED_TRACE(c.command);
        ConsoleFixture f;
        f.runAll({"enter 2.5 0.1", "sto C", c.setup});
        const CalcState stateBefore = f.state();
        const ConsoleDisplay displayBefore = f.display();
        f.recorder.events.clear();
        EXPECT_EQ(f.run(c.command), c.problem);
        EXPECT_TRUE(f.recorder.events.empty());
        EXPECT_TRUE(SameState(f.state(), stateBefore));
        EXPECT_TRUE(sameDisplay(f.display(), displayBefore));
    }
}

TEST(ConsoleWindowTest, NamesAndAliasesReachTheirOperations) {
    struct NameCase {
        const char* command;
        double x;  // X after entering 4 and then 2
    };
    // clang-format off
    const NameCase kCases[] = {
        {"Plus", 6}, {"+", 6}, {"plus", 6}, {"Minus", 2}, {"-", 2}, {"Times", 8},
        {"*", 8},    {"Divide", 2}, {"/", 2}, {"yxBtn", 16}, {"^", 16}, {"inv", 0.5},
        {"1/x", 0.5}, {"Csignal", -2}, {"chs", -2}, {"x2", 4}, {"sq", 4}, {"x3", 8},
        {"cube", 8}, {"Log10Btn", std::log10(2.0)}, {"down", 4}, {"swap", 4}, {"DOWN", 4},
        {"SQ", 4},   {"CHS", -2}, {"10^X", 100}, {"Pi", M_PI}, {"LOG", std::log10(2.0)},
    };
    // clang-format on
    for (const NameCase& c : kCases) {
        SCOPED_TRACE(c.command);
        ConsoleFixture f;
        f.runAll({"enter 4 0", "enter 2 0", c.command});
        EXPECT_NEAR(f.state().StackValue[kLevelX], c.x, 1e-15);
    }
}

TEST(ConsoleWindowTest, RegistersAreLettersAToEInEitherCase) {
    ConsoleFixture f;
    f.runAll({"enter 7 0.5", "sto e", "enter 1 0", "rcl E"});
    EXPECT_EQ(f.state().MemUsed[4], 1);
    EXPECT_EQ(f.state().StackValue[kLevelX], 7);
    EXPECT_EQ(f.state().StackError[kLevelX], 0.5);
}

TEST(ConsoleWindowTest, AnglesFollowTheRadioButtons) {
    ConsoleFixture f;
    f.runAll({"radians"});
    EXPECT_EQ(f.state().RadianMode, 1);
    f.runAll({"enter 90 0", "degrees", "sin"});
    EXPECT_EQ(f.state().RadianMode, 0);
    EXPECT_EQ(f.state().StackValue[kLevelX], 1.0);
}

TEST(ConsoleWindowTest, ShowAndDumpReportWithoutChangingAnything) {
    ConsoleFixture f;
    EXPECT_EQ(f.runAll({"show", "dump", "SHOW"}), (Events{"display", "state", "display"}));
}

}  // namespace
}  // namespace korvan::cli
