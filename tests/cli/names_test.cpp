// SPDX-License-Identifier: GPL-3.0-or-later
// let names: a name stands for the texts of one number, each appearance is an input
// of its own, a name may not hide a key or a command, and undo takes a let back.

#include <gtest/gtest.h>

#include <cstring>

#include "cli/budget_by_name.h"
#include "cli/line_words.h"
#include "recording_events.h"

namespace korvan::cli {
namespace {

using Events = std::vector<std::string>;

TEST(NamesTest, ANameEntersTheTextsItWasGiven) {
    testing::ConsoleFixture f;
    EXPECT_EQ(f.runAll({"let m = 25.31\xC2\xB1"
                        "0.02",
                        "let d = 1.502(5)", "let h=mean(2.010, 2.012, 2.008)", "let"}),
              Events{"names: m=25.31|0.02 d=1.502|0.005 h=2.01|0.0011547005383792516 "});
    // The same keys as the numbers written out.
    testing::ConsoleFixture written;
    ASSERT_EQ(f.run("= m / (pi * sq(d/2) * h)"), "");
    ASSERT_EQ(written.run("= 25.31\xC2\xB1"
                          "0.02 / (pi * sq(1.502(5)/2) * mean(2.010, 2.012, 2.008))"),
              "");
    EXPECT_EQ(f.xLine(), written.xLine());
    EXPECT_EQ(f.state().StackError[kLevelX], written.state().StackError[kLevelX]);
    // And RPN-style on a line, as a name alone on its line.
    ASSERT_EQ(f.run("clear"), "");
    LineWords line(f.session);
    ASSERT_EQ(line.run({"m", "d", "2", "/", "sq", "pi", "*", "h", "*", "/"}).usageProblem, "");
    EXPECT_EQ(f.xLine(), written.xLine());
    ASSERT_EQ(f.run("d"), "");
    EXPECT_EQ(f.xLine(), "1.5020 \xC2\xB1 0.0050");
}

// A negative number is one number: a name bound to it enters the texts the number
// word enters alone on a line, so the stack holds the very same bits (-0 too).
TEST(NamesTest, ANameStandsForANegativeNumberInEveryFormOfANumberWord) {
    struct Case {
        const char* given;  // after let t =
        const char* line;   // the same number alone on a line
        const char* listed;
    };
    // clang-format off
    const Case kCases[] = {
        {"-5.2\xC2\xB1" "0.1", "-5.2\xC2\xB1" "0.1", "names: t=-5.2|0.1 "},
        {"-5.2+/-0.1", "-5.2+/-0.1", "names: t=-5.2|0.1 "},
        {"- 5.2 \xC2\xB1 0.1", "-5.2\xC2\xB1" "0.1", "names: t=-5.2|0.1 "},
        {"-5.2", "-5.2", "names: t=-5.2| "},
        {"-2.5e3", "-2.5e3", "names: t=-2.5e3| "},
        {"-.5", "-.5", "names: t=-.5| "},
        {"-1.502(5)", "-1.502(5)", "names: t=-1.502|0.005 "},
        {"-23\xC2\xB1" "10%", "-23\xC2\xB1" "10%", "names: t=-23|2.3 "},
        {"-6.67430(15)e-11", "-6.67430(15)e-11", "names: t=-6.67430e-11|0.00015e-11 "},
        {"-0", "-0", "names: t=-0| "},
        {"+5.2\xC2\xB1" "0.1", "5.2\xC2\xB1" "0.1", "names: t=5.2|0.1 "},
        {"-mean(1, 2)", "-1.5\xC2\xB1" "0.5", "names: t=-1.5|0.5 "},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.given);
        testing::ConsoleFixture named;
        ASSERT_EQ(named.run(std::string("let t = ") + c.given), "");
        EXPECT_EQ(named.runAll({"let"}), Events{c.listed});
        ASSERT_EQ(named.run("t"), "");
        testing::ConsoleFixture typed;
        ASSERT_EQ(typed.run(c.line), "");
        EXPECT_EQ(std::memcmp(&named.state().StackValue[kLevelX],
                              &typed.state().StackValue[kLevelX], sizeof(double)),
                  0)
            << named.state().StackValue[kLevelX] << " against "
            << typed.state().StackValue[kLevelX];
        EXPECT_EQ(named.state().StackError[kLevelX], typed.state().StackError[kLevelX]);
    }
    // A name of a negative number, negated, is its magnitude; and it is labelled as
    // written in the budget.
    testing::ConsoleFixture f;
    ASSERT_EQ(f.run("let t = -5.2\xC2\xB1"
                    "0.1"),
              "");
    ASSERT_EQ(f.run("let u = -t"), "");
    ASSERT_EQ(f.run("= u"), "");
    EXPECT_EQ(f.xLine(), "5.2000 \xC2\xB1 0.1000");
    ASSERT_EQ(f.run("= t * 2"), "");
    const Budget budget = GroupedByName(f.window.budget());
    ASSERT_TRUE(budget.known) << budget.missing;
    ASSERT_EQ(budget.shares.size(), 1u);
    EXPECT_EQ(budget.shares[0].label.text,
              "-5.2\xC2\xB1"
              "0.1");
}

// As with the keys, x - x is two measurements that happen to agree.
TEST(NamesTest, ANameUsedTwiceIsTwoIndependentInputs) {
    testing::ConsoleFixture f;
    ASSERT_EQ(f.run("let x = 3\xC2\xB1"
                    "0.1"),
              "");
    ASSERT_EQ(f.run("= x - x"), "");
    EXPECT_EQ(f.xLine(), "0.0000 \xC2\xB1 0.2000");
    ASSERT_EQ(f.run("= x * x"), "");
    EXPECT_EQ(f.xLine(), "9.0000 \xC2\xB1 0.6000");
}

// The budget keeps one input per appearance; grouped by name, a name's uses become
// one share, their sum, and the shares still add up to the uncertainty.
TEST(NamesTest, TheBudgetGroupsTheSharesOfANamesUses) {
    testing::ConsoleFixture f;
    ASSERT_EQ(f.run("let x = 3\xC2\xB1"
                    "0.1"),
              "");
    ASSERT_EQ(f.run("= x * x + 2\xC2\xB1"
                    "0.1 * x"),
              "");
    const Budget budget = f.window.budget();
    ASSERT_TRUE(budget.known) << budget.missing;
    ASSERT_EQ(budget.shares.size(), 4u);
    double xShares = 0;
    for (const BudgetShare& share : budget.shares)
        if (share.label.name == "x") xShares += share.share;

    const Budget grouped = GroupedByName(budget);
    ASSERT_EQ(grouped.shares.size(), 2u);
    const BudgetShare& x = grouped.shares[0];
    EXPECT_EQ(x.label.name, "x");
    EXPECT_EQ(x.label.text,
              "3\xC2\xB1"
              "0.1 (3 uses)");
    EXPECT_EQ(x.label.column, 0);
    EXPECT_EQ(x.input, 1);
    EXPECT_DOUBLE_EQ(x.share, xShares);
    const BudgetShare& literal = grouped.shares[1];
    EXPECT_EQ(literal.label.name, "");
    EXPECT_EQ(literal.label.text,
              "2\xC2\xB1"
              "0.1");
    EXPECT_EQ(literal.label.column, 11);
    EXPECT_NEAR(x.share + literal.share, budget.uncertainty, 1e-15);
}

TEST(NamesTest, RefusesANameThatIsNoNameOrHidesAWord) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // clang-format off
    const Case kCases[] = {
        {"let sin = 3", "let: \"sin\" is the word of a key"},
        {"let PI = 3", "let: \"PI\" is the word of a key"},
        {"let Plus = 3", "let: \"Plus\" is the word of a key"},
        {"let mean = 3", "let: \"mean\" is the word of a function"},
        {"let show = 3", "let: \"show\" is the word of a command"},
        {"let 2x = 3", "let: a name starts with a letter, not \"2x\""},
        {"let _x = 3", "let: a name starts with a letter, not \"_x\""},
        {"let a-b = 3", "let: a name is letters, digits and _, not \"a-b\""},
        {"let = 3", "let: a name starts with a letter, not \"\""},
        {"let m 3", "let: needs NAME = a number word, mean(...) or spread(...); or nothing to list the names"},
        {"let m = 3 + 4", "let: a name stands for one number: a number word, mean(...) or spread(...)"},
        {"let m = --3", "let: a name stands for one number: a number word, mean(...) or spread(...)"},
        {"let m = -sq(3)", "let: a name stands for one number: a number word, mean(...) or spread(...)"},
        {"let m = mean(1)", "let: m cannot be mean(1): mean: needs at least 2 readings"},
        {"let m = abc", "let: m cannot be abc: unknown name \"abc\""},
        {"let q = 2,5", "let: q cannot be 2,5: numbers are typed with a point, not a comma"},
    };
    // clang-format on
    testing::ConsoleFixture f;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(f.run(c.line), c.problem);
    }
    EXPECT_EQ(f.runAll({"let"}), Events{"names: "});
    EXPECT_EQ(f.session.undo.levels(), 0u);
}

TEST(NamesTest, UndoTakesALetBack) {
    testing::ConsoleFixture f;
    ASSERT_EQ(f.run("let a = 1"), "");
    ASSERT_EQ(f.run("let b = 2"), "");
    ASSERT_EQ(f.run("let a = 3\xC2\xB1"
                    "10%"),
              "");
    EXPECT_EQ(f.runAll({"let"}), Events{"names: a=3|0.3 b=2| "});
    ASSERT_EQ(f.run("let a = 3\xC2\xB1"
                    "10%"),
              "");  // changes nothing: no level
    ASSERT_EQ(f.run("undo"), "");
    EXPECT_EQ(f.runAll({"let"}), Events{"names: a=1| b=2| "});
    ASSERT_EQ(f.run("undo"), "");
    EXPECT_EQ(f.runAll({"let"}), Events{"names: a=1| "});
    EXPECT_EQ(f.run("= b"), "column 3: unknown name \"b\"");
}

}  // namespace
}  // namespace korvan::cli
