// SPDX-License-Identifier: GPL-3.0-or-later
// Formulas: the keys each one becomes, the problems that refuse one before anything
// changes, and a table of generated formulas whose run must be byte for byte that
// of the same keys one a line.

#include "cli/formula.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cli/formula_command.h"
#include "formula_generator.h"
#include "recording_events.h"

namespace korvan::cli {
namespace {

using testing::ConsoleFixture;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

std::string keysOf(std::string_view text) {
    Formula formula;
    if (!formula.compile(text)) return "refused: " + formula.problem();
    return joined(formula.keyLines());
}

TEST(FormulaTest, EachFormulaBecomesTheKeysAPersonWouldPress) {
    // clang-format off
    const std::pair<const char*, const char*> kCases[] = {
        // Precedence, and the deeper operand first: + needs no swap, - does.
        {"1+2*3", "enter 2; enter 3; *; enter 1; +"},
        {"1-2*3", "enter 2; enter 3; *; enter 1; swap; -"},
        {"(1+2)*3", "enter 1; enter 2; +; enter 3; *"},
        {"8/(2+2)", "enter 2; enter 2; +; enter 8; swap; /"},
        {"1-2-3", "enter 1; enter 2; -; enter 3; -"},
        // ^ binds to the right and tighter than unary minus on its left.
        {"2^3^2", "enter 3; enter 2; ^; enter 2; swap; ^"},
        {"-2^2", "enter 2; enter 2; ^; chs"},
        {"2^-1", "enter 2; enter 1; chs; ^"},
        {"10^2", "enter 10; enter 2; ^"},
        {"1 - -1", "enter 1; enter 1; chs; -"},
        {"+3", "enter 3"},
        // ± and (U) bind tighter than any operator, with or without blanks.
        {"1.502\xC2\xB1" "0.005/2", "enter 1.502 0.005; enter 2; /"},
        {"1.502 \xC2\xB1 0.005 / 2", "enter 1.502 0.005; enter 2; /"},
        {"1e3+/-2e1", "enter 1e3 2e1"},
        {"3\xC2\xB1-0.1", "enter 3 -0.1"},
        {"6.67430(15)e-11*2", "enter 6.67430e-11 0.00015e-11; enter 2; *"},
        {"1.502(5)^2", "enter 1.502 0.005; enter 2; ^"},
        // Functions are the operations' words, in any case; pi and π are the π key.
        {"sqrt(sq(3\xC2\xB1" "0.1))", "enter 3 0.1; sq; sqrt"},
        {"SQRT(4)", "enter 4; sqrt"},
        {"sqrt3(8)", "enter 8; cbrt"},
        {"exp(1) * pi", "enter 1; exp; pi; *"},
        {"\xCF\x80\xC3\x97" "2\xC3\xB7" "3\xC2\xB7" "4", "pi; enter 2; *; enter 3; /; enter 4; *"},
        {"x2(3) + Tenx(1)", "enter 3; sq; enter 1; 10^x; +"},
        // Readings' words too, as the commands mean and spread are taken.
        {"MEAN(1, 2)", "enter 1.5 0.5"},
        {"Mean(1, 2)", "enter 1.5 0.5"},
        {"SPREAD(1, 3) * 2", "enter 2 1; enter 2; *"},
        {"-Spread(1, 3)", "enter 2 1; chs"},
    };
    // clang-format on
    for (const auto& [text, keys] : kCases) EXPECT_EQ(keysOf(text), keys) << text;
}

TEST(FormulaTest, AFormulaThatDoesNotReadNamesTheColumnOfTheProblem) {
    struct Case {
        const char* text;
        std::size_t column;
        const char* problem;
    };
    // clang-format off
    const Case kCases[] = {
        {"", 1, "a number, a function or ( is missing at the end"},
        {"1 +", 4, "a number, a function or ( is missing at the end"},
        {"sine(30)", 1, "unknown function \"sine\" (did you mean \"sin\"?)"},
        // A word that is no function and no name: a function where "(" follows it.
        {"2*e", 3, "unknown name \"e\" (e is exp(1))"},
        {"2*x", 3, "unknown name \"x\""},
        {"sqrt(d) / 2", 6, "unknown name \"d\""},
        {"sine", 1, "unknown name \"sine\" (did you mean \"sin\"?)"},
        {"2*foo(1)", 3, "unknown function \"foo\""},
        {"2*foo (1)", 3, "unknown function \"foo\""},
        {"MEANS(1, 2)", 1, "unknown function \"MEANS\" (did you mean \"mean\"?)"},
        {"sprad(1, 2)", 1, "unknown function \"sprad\" (did you mean \"spread\"?)"},
        {"sqr(4)", 1, "unknown function \"sqr\" (did you mean \"sq\"?)"},
        {"sin 30", 5, "sin takes its operand in parentheses: sin(x)"},
        {"pi(2)", 3, "an operator is missing before \"(\""},
        {"(1+2", 5, "the ( at column 1 is never closed"},
        {"(1+2 3)", 6, "a ) or an operator is missing before \"3\""},
        {"1+2)", 4, "this ) closes no ("},
        {"2 3", 3, "an operator is missing before \"3\""},
        {"2pi", 2, "an operator is missing before \"p\""},
        {"(1+2)\xC2\xB1" "0.1", 6, "\xC2\xB1 joins two numbers, and stands after a number only"},
        {"\xC2\xB1" "3", 1, "\xC2\xB1 joins two numbers, and stands after a number only"},
        {"3\xC2\xB1", 2, "a number must follow \xC2\xB1"},
        {"3\xC2\xB1x", 3, "a number must follow \xC2\xB1"},
        {"Plus(1)", 1, "Plus is a key between two operands: write Y + X"},
        {"\xC3\x97" "3", 1, "a number, a function or ( is missing before \"\xC3\x97\""},
        {"\xCF\x80 \xC3\x97 \xC3\x97", 5, "a number, a function or ( is missing before \"\xC3\x97\""},
        {".+1", 1, "a number needs a digit"},
        {"1,5", 2, "numbers are typed with a point, not a comma"},
        {"2e", 2, "an operator is missing before \"e\""},
        // (U) belongs to its number as in a number word; with a blank it would be read
        // by someone as a product.
        {"1.5 (2)", 5, "the (U) of a number follows it without a blank: 1.5(2)"},
        {"3*1.5\t(25)", 7, "the (U) of a number follows it without a blank: 1.5(2)"},
        {"mean 1", 6, "mean takes its readings in parentheses: mean(x1, x2, ...)"},
        {"mean(1, 2", 10, "the ( at column 5 is never closed"},
        {"spread(1 2)", 10, "a , or a ) is missing before \"2\""},
        {"2*spread(1, x)", 13, "spread: \"x\" is not a number"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        Formula formula;
        EXPECT_FALSE(formula.compile(c.text)) << c.text;
        EXPECT_EQ(formula.problem(), c.problem) << c.text;
        EXPECT_EQ(formula.problemColumn(), c.column) << c.text;
    }
    Formula formula;
    EXPECT_FALSE(formula.compile(std::string(300, '(') + "1" + std::string(300, ')')));
    EXPECT_EQ(formula.problem(), "the formula is nested too deeply");
}

// The first message, error or fault ends a formula: one fault, not a cascade, the
// stack as the faulting key left it, and undo takes the whole formula back.
TEST(FormulaTest, TheFirstProblemEndsTheFormula) {
    struct Case {
        const char* text;
        const char* events;  // what was shown, "; " between
        const char* x;
    };
    // clang-format off
    const Case kCases[] = {
        // The entry of 1e400 faults; the rest (^ and what follows) does not run.
        {"2^1e400", "fault: Floating point overflow.", "2.0000 \xC2\xB1 0.0000"},
        {"1/0 + ln(-1)", "message: divide by zero", "0.0000 \xC2\xB1 0.0000"},
        // Of two operands that need as many levels the left one is worked out first,
        // so its fault is the one shown.
        {"ln(0) - ln(-1)", "fault: Floating point division by zero.", "0.0000 \xC2\xB1 0.0000"},
        {"ln(-1) - ln(0)", "fault: Invalid floating point operation.", "-1.0000 \xC2\xB1 0.0000"},
        {"(2+3)^1e400^3", "fault: Floating point overflow.", "5.0000 \xC2\xB1 0.0000"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        ConsoleFixture f;
        ASSERT_EQ(f.run("7"), "");
        f.recorder.events.clear();
        Formula formula;
        ASSERT_EQ(RunFormula(f.session, formula, c.text).usageProblem, "");
        EXPECT_EQ(joined(f.recorder.events), c.events);
        EXPECT_EQ(f.xLine(), c.x);
        ASSERT_EQ(f.run("undo"), "");
        EXPECT_EQ(f.xLine(), "7.0000 \xC2\xB1 0.0000");
    }
}

// In a formula line, and in -e's formula, a # begins a comment wherever it stands: a
// formula has no use for the character.
TEST(FormulaTest, AHashInAFormulaLineBeginsAComment) {
    std::size_t firstColumn = 0;
    EXPECT_EQ(FormulaOfLine("= 2+3#c", firstColumn), " 2+3");
    EXPECT_EQ(firstColumn, 2u);
    EXPECT_EQ(FormulaOfLine("  =sqrt(2) # the diagonal", firstColumn), "sqrt(2)");
    EXPECT_EQ(firstColumn, 4u);
    const std::pair<const char*, const char*> kExpressions[] = {
        {"2+3 # the sum", "2+3"},
        {"2+3#c", "2+3"},
        {"sqrt(2)\t# the diagonal # of a square", "sqrt(2)"},
        {"# only a comment", ""},
        {"2+3", "2+3"},
    };
    for (const auto& [expression, formula] : kExpressions)
        EXPECT_EQ(FormulaBeforeComment(expression), formula) << expression;
}

// Every key knows the column of what asked for it, so that a sheet can say where in
// the formula a row's fault arose.
TEST(FormulaTest, EachKeyHasTheColumnOfItsSymbolOrWord) {
    const std::pair<const char*, const char*> kCases[] = {
        {"1 - sq(2) * -3^2",
         "enter 3@14; enter 2@16; ^@15; chs@13; enter 2@8; sq@5; *@11; enter 1@1; swap@3; -@3"},
        {"\xCF\x80\xC2\xB7ln(x)", "pi@1; enter x@6; ln@3; *@2"},
        {"2 / pi", "enter 2@1; pi@5; /@3"},
    };
    const FormulaName x{"x", "1", "0.1", "x", -1};
    for (const auto& [text, keys] : kCases) {
        Formula formula;
        std::string written;
        if (!formula.compile(text, std::span<const FormulaName>(&x, 1))) {
            written = "refused";
        } else {
            const std::vector<std::string> lines = formula.keyLines();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const FormulaKey& key = formula.keys()[i];
                std::string line = lines[i];
                if (key.kind == FormulaKey::Kind::Enter) line = line.substr(0, line.find(' ', 6));
                if (key.kind == FormulaKey::Kind::Enter && !formula.name(key).empty())
                    line = "enter " + std::string(formula.name(key));
                written += (written.empty() ? "" : "; ") + line + "@" + std::to_string(key.column);
            }
        }
        EXPECT_EQ(written, keys) << text;
    }
}

// 2^n ones added in a balanced tree need n + 1 levels, however they are ordered.
std::string balancedSum(int depth) {
    if (depth == 0) return "1";
    const std::string half = balancedSum(depth - 1);
    return "(" + half + "+" + half + ")";
}

template <typename Array>
bool sameBits(const Array& a, const Array& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// Bit for bit, so that 0 and -0 differ (the padding of the record is not compared).
bool sameBits(const CalcState& a, const CalcState& b) {
    return sameBits(a.StackValue, b.StackValue) && sameBits(a.StackError, b.StackError) &&
           sameBits(a.MemValue, b.MemValue) && sameBits(a.MemError, b.MemError) &&
           a.MemUsed == b.MemUsed && a.Precision == b.Precision && a.Digits == b.Digits &&
           a.GeneralFormat == b.GeneralFormat && a.RadianMode == b.RadianMode;
}

TEST(FormulaTest, AFormulaNeedingElevenLevelsIsRefusedAndChangesNothing) {
    ConsoleFixture f;
    f.run("enter 7 0.5");
    f.recorder.events.clear();
    const CalcState before = f.state();
    Formula formula;
    const CommandOutcome refused = RunFormula(f.session, formula, balancedSum(10));
    // The last + joins two halves that need ten levels each.
    EXPECT_EQ(refused.usageProblem, "column " + std::to_string(balancedSum(9).size() + 2) +
                                        ": the formula needs more than the stack's 10 levels here");
    EXPECT_TRUE(sameBits(f.state(), before));
    EXPECT_TRUE(f.recorder.events.empty());
    EXPECT_EQ(f.session.undo.levels(), 1u);

    EXPECT_EQ(RunFormula(f.session, formula, balancedSum(9)).usageProblem, "");
    EXPECT_EQ(formula.levels(), 10);
    EXPECT_EQ(f.state().StackValue[kLevelX], 512.0);
    EXPECT_EQ(f.session.undo.levels(), 2u) << "a formula is one undo level";

    // A long chain needs two levels only, and costs the reader no stack.
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i) chain += "+1";
    EXPECT_EQ(RunFormula(f.session, formula, chain).usageProblem, "");
    EXPECT_EQ(f.state().StackValue[kLevelX], 100001.0);
}

// Each generated formula, run as a formula, does byte for byte what its keys do one
// a line up to the first key that shows a message, an error or a fault, where the
// formula ends: the same messages, errors and faults in the same order, the same
// display, the same state to the last bit.
TEST(FormulaTest, GeneratedFormulasDoWhatTheirKeysDoOneALine) {
    testing::FormulaGenerator generator(20261217);
    Formula formula;
    int faulted = 0;
    for (int i = 0; i < 400; ++i) {
        const testing::GeneratedFormula generated = generator.next(1 + i % 5);
        SCOPED_TRACE(generated.text);
        ASSERT_TRUE(formula.compile(generated.text)) << formula.problem();
        ASSERT_EQ(joined(formula.keyLines()), joined(generated.keys));
        EXPECT_EQ(formula.levels(), generated.levels);

        ConsoleFixture asFormula;
        ConsoleFixture asKeys;
        for (ConsoleFixture* f : {&asFormula, &asKeys}) {
            f->run(i % 2 == 0 ? "radians" : "degrees");
            f->run("general");
            f->run("precision 15");
        }
        ASSERT_EQ(RunFormula(asFormula.session, formula, generated.text).usageProblem, "");
        for (const std::string& key : generated.keys) {
            ASSERT_EQ(asKeys.run(key), "") << key;
            if (asKeys.window.problemsShown() != 0) break;
        }
        EXPECT_EQ(asFormula.recorder.events, asKeys.recorder.events);
        EXPECT_EQ(asFormula.display().lines, asKeys.display().lines);
        EXPECT_EQ(asFormula.display().result, asKeys.display().result);
        EXPECT_EQ(asFormula.display().percent, asKeys.display().percent);
        EXPECT_TRUE(sameBits(asFormula.state(), asKeys.state()));
        if (asFormula.window.problemsShown() != 0) ++faulted;
    }
    // The table reaches the messages and faults as well as plain results.
    EXPECT_GT(faulted, 40);
    EXPECT_LT(faulted, 360);
}

}  // namespace
}  // namespace korvan::cli
