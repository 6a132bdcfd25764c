// SPDX-License-Identifier: GPL-3.0-or-later
// The operation table: the words it takes and the ones it refuses, the exact-name
// lookup of the window, and whether each entry's operands and hint say what its
// procedure does.

#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/operation_table.h"
#include "support/recording_front_end.h"

namespace korvan::testing {
namespace {

// The lookup result becomes text, so a failed comparison prints an entry name rather than a
// pointer; a null result shows as (none).
std::string nameOf(const OperationEntry* entry) {
    return entry ? std::string(entry->name) : "(none)";
}

// Lookup matches the whole typed text only: blanks around a word, a trailing newline or a longer
// spelling find nothing.
TEST(OperationTable, FindOperationRefusesWhatNoOperationTakes) {
    for (const char* typed : {"", " ", "sqrt ", " sqrt", "root", "log10", "sin(x)", "π",
                              "Enter_Btn", "down", "++", "x^y", "sqrt_B\n"}) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        EXPECT_EQ(FindOperation(typed), nullptr);
    }
}

// Each entry answers to its word, its name and its aliases with ASCII case ignored, so "SQRT" and
// "sqrt_b" both reach sqrt_B.
TEST(OperationTable, FindOperationTakesWordsAndNamesIgnoringAsciiCase) {
    struct Case {
        const char* typed;
        const char* name;
    };
    // clang-format off
    const Case kCases[] = {
        {"sqrt", "sqrt_B"},  {"SQRT", "sqrt_B"},   {"sqrt_b", "sqrt_B"}, {"Sqrt_B", "sqrt_B"},
        {"+", "Plus"},       {"plus", "Plus"},     {"-", "Minus"},       {"^", "yxBtn"},
        {"10^X", "Tenx"},    {"tenx", "Tenx"},     {"1/X", "inv"},       {"LOG", "Log10Btn"},
        {"log10btn", "Log10Btn"}, {"ln", "LnBtn"}, {"Pi", "Pi_Btn"},     {"ATANH", "ATanhBtn"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(nameOf(FindOperation(c.typed)), c.name);
    }
}

// Pointer equality means each word, name and alias leads back to the very entry that holds it, so
// no two entries can share one. The set's size must also equal kOperationCount, so the names are
// distinct.
TEST(OperationTable, EveryWordNameAndAliasFindsItsOwnEntry) {
    std::set<std::string> names;
    for (const OperationEntry& entry : kOperationTable) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_EQ(FindOperation(entry.word), &entry);
        EXPECT_EQ(FindOperation(entry.name), &entry);
        for (const std::string_view alias : entry.aliases) EXPECT_EQ(FindOperation(alias), &entry);
        EXPECT_EQ(OperationNamed(entry.name), &entry);
        names.insert(std::string(entry.name));
    }
    EXPECT_EQ(names.size(), kOperationCount);
}

// Unlike FindOperation, OperationNamed is exact and case-sensitive and takes no words or aliases.
TEST(OperationTable, OperationNamedTakesOnlyTheExactName) {
    EXPECT_EQ(nameOf(OperationNamed("Log10Btn")), "Log10Btn");
    for (const char* name :
         {"log10btn", "LOG10BTN", "log", "sqrt", "", "Enter_Btn", "Stack_Down"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(OperationNamed(name), nullptr);
    }
}

TEST(OperationTable, OperandCountsAreTheStackLevelsRead) {
    EXPECT_EQ(OperandCount(Operands::None), 0);
    EXPECT_EQ(OperandCount(Operands::X), 1);
    EXPECT_EQ(OperandCount(Operands::YAndX), 2);
}

// From distinct levels every operation accepts, the levels each one leaves alone
// show which it read: X alone keeps 0..8, Y and X drop the stack into the result,
// π lifts it.
TEST(OperationTable, EachEntrysOperandsMatchWhatItsProcedureDoes) {
    // Levels start at distinct values 2, 3, 4… with distinct errors, so a level's contents
    // afterwards show which level they came from.
    for (const OperationEntry& entry : kOperationTable) {
        SCOPED_TRACE(std::string(entry.name));
        CalculatorFixture f;
        for (int level = 0; level < kStackLevels; ++level) {
            f.state.StackValue[level] = 2.0 + level;
            f.state.StackError[level] = 0.001 * (level + 1);
        }
        // X is 0.5 so that each procedure runs without a fault, except for ACoshBtn, whose inverse
        // hyperbolic cosine needs X of at least 1.
        f.state.StackValue[kLevelX] = entry.name == "ACoshBtn" ? 1.5 : 0.5;
        const CalcState before = f.state;
        // The procedure is called through its member pointer, and the run must report nothing.
        ASSERT_EQ(f.run([&](Calculator& c) { (c.*entry.run)(); }), std::nullopt);
        const auto heldLevel = [&](int level, int from) {
            return f.state.StackValue[level] == before.StackValue[from] &&
                   f.state.StackError[level] == before.StackError[from];
        };
        // Only levels below X are compared. None expects each level to hold the one above it in
        // index, X expects each unchanged, and YAndX expects level 0 kept and each other level to
        // hold the one below it in index.
        for (int level = 0; level < kLevelX; ++level) {
            switch (entry.operands) {
                case Operands::None: EXPECT_TRUE(heldLevel(level, level + 1)) << level; break;
                case Operands::X: EXPECT_TRUE(heldLevel(level, level)) << level; break;
                case Operands::YAndX:
                    EXPECT_TRUE(heldLevel(level, level == 0 ? 0 : level - 1)) << level;
                    break;
            }
        }
        // X itself must change in value or uncertainty, so an entry whose procedure left the stack
        // as it was cannot pass.
        EXPECT_FALSE(heldLevel(kLevelX, kLevelX));
    }
}

// A hint is the symbol, a colon, the wording, a semicolon and the uncertainty rule.
TEST(OperationTable, HintIsSymbolWordingAndUncertaintyRule) {
    EXPECT_EQ(OperationHint(*OperationNamed("sqrt_B")),
              "√: square root of X; uncertainty σX ÷ (2·√X)");
    EXPECT_EQ(OperationHint(*OperationNamed("Csignal")),
              "±: X with its sign changed; uncertainty unchanged");
}

// Every FaultStores kind must have some text, and two entries fix which kind an addition and an
// arc tangent carry.
TEST(OperationTable, EveryFaultStoresKindIsDescribed) {
    for (const FaultStores stores :
         {FaultStores::Nothing, FaultStores::YValue, FaultStores::XValueInDegrees}) {
        EXPECT_FALSE(FaultStoresText(stores).empty());
    }
    EXPECT_EQ(OperationNamed("Plus")->faultStores, FaultStores::YValue);
    EXPECT_EQ(OperationNamed("ATanBtn")->faultStores, FaultStores::XValueInDegrees);
}

}  // namespace
}  // namespace korvan::testing
