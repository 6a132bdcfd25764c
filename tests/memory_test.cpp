// SPDX-License-Identifier: GPL-3.0-or-later
// Memory registers A..E. A register counts as stored by MemUsed alone, a recall is a
// push with its own refresh, and the texts follow the format the last refresh chose.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/recording_front_end.h"

namespace korvan::testing {
namespace {

using Events = std::vector<std::string>;

// These are register indices: A is 0, C is 2 and E is 4. The tests below use 5 and −1 as indices
// outside A to E.
constexpr int kA = 0;
constexpr int kC = 2;
constexpr int kE = 4;

// Every level gets its own value, 10 + level, and its own error, 0.25·level. That way any lift or
// overwrite shows up when a level is compared with its earlier copy.
struct MemoryFixture : CalculatorFixture {
    MemoryFixture() {
        for (int level = 0; level < kStackLevels; ++level) {
            state.StackValue[level] = 10.0 + level;
            state.StackError[level] = 0.25 * level;
        }
    }
    // run returning std::nullopt means the key ended with no message. A failing ASSERT here
    // returns from this helper only, not from the test.
    void store(int index) {
        ASSERT_EQ(run([&](Calculator& c) { c.Memory_Store(index); }), std::nullopt);
    }
    void recall(int index) {
        ASSERT_EQ(run([&](Calculator& c) { c.Memory_Recall(index); }), std::nullopt);
    }
};

TEST(MemoryRecall, OfANeverStoredRegisterDoesNothingAtAll) {
    MemoryFixture f;
    f.store(kA);
    f.frontEnd.events.clear();
    // Register A is stored first so that some MemUsed entry is set. The recall of the never-stored
    // C must still leave the stack and events untouched.
    const CalcState before = f.state;
    f.recall(kC);
    EXPECT_EQ(f.state.StackValue, before.StackValue);
    EXPECT_EQ(f.state.StackError, before.StackError);
    EXPECT_TRUE(f.frontEnd.events.empty()) << "no lift, no refresh, no message";
}

TEST(MemoryStore, CopiesXWithoutTouchingTheStackAndShowsOnlyStoredRegisters) {
    MemoryFixture f;
    // This makes X 1.5 ± 0.25, which is the pair the store should copy.
    f.setYX(7, 0.5, 1.5, 0.25);
    const CalcState before = f.state;
    f.store(kC);
    EXPECT_EQ(f.state.MemValue[kC], 1.5);
    EXPECT_EQ(f.state.MemError[kC], 0.25);
    EXPECT_EQ(f.state.MemUsed[kC], 1);
    EXPECT_EQ(f.state.StackValue, before.StackValue);
    EXPECT_EQ(f.state.StackError, before.StackError);
    EXPECT_EQ(f.frontEnd.events, (Events{"memory 2"})) << "Memory_Show only, no stack refresh";
    EXPECT_EQ(f.frontEnd.memory[kC], "1.5000 ± 0.2500");
}

TEST(MemoryStore, OfZeroPlusMinusZeroCountsAsStored) {
    MemoryFixture f;
    f.setYX(7, 0.5, 0, 0);
    f.store(kE);
    EXPECT_EQ(f.frontEnd.memory[kE], "0.0000 ± 0.0000");
    f.frontEnd.events.clear();
    f.recall(kE);
    EXPECT_EQ(f.state.StackValue[kLevelX], 0);
    EXPECT_EQ(f.state.StackError[kLevelX], 0);
    // Before the recall, X was also 0 ± 0. The recall lifted it into Y and pushed the stored 0
    // into X, so Y reads 0 as well.
    EXPECT_EQ(f.state.StackValue[kLevelY], 0) << "the recall pushed";
    EXPECT_EQ(f.frontEnd.events, (Events{"stack", "gauge"}));
}

TEST(MemoryRecall, PushesTheStoredPairAndRefreshesWithoutRewritingTheTexts) {
    MemoryFixture f;
    f.setYX(7, 0.5, 3, 0.75);
    f.store(kA);
    f.state.StackValue[kLevelX] = 99;  // changing X afterwards leaves the register alone
    f.frontEnd.events.clear();
    const CalcState before = f.state;
    f.recall(kA);
    EXPECT_EQ(f.state.StackValue[kLevelX], 3);
    EXPECT_EQ(f.state.StackError[kLevelX], 0.75);
    // Each level below kLevelX takes what the next higher index held, so the pair that was at
    // index 0 is gone.
    for (int level = 0; level < kLevelX; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(f.state.StackValue[level], before.StackValue[level + 1]) << "lifted";
        EXPECT_EQ(f.state.StackError[level], before.StackError[level + 1]);
    }
    EXPECT_EQ(f.frontEnd.events, (Events{"stack", "gauge"}));
    EXPECT_EQ(f.frontEnd.result, "3.0000 ± 0.7500");
    // The memory text still reads as it did at the store, since no memory event followed the
    // recall.
    EXPECT_EQ(f.frontEnd.memory[kA], "3.0000 ± 0.7500");
    f.recall(kA);
    EXPECT_EQ(f.state.StackValue[kLevelY], 3) << "a second recall pushes the pair again";
    EXPECT_EQ(f.state.StackValue[kLevelX], 3);
}

TEST(MemoryStore, ASecondStoreReplacesThePairAndItsText) {
    MemoryFixture f;
    f.setYX(7, 0.5, 3, 0.75);
    f.store(kA);
    f.setYX(7, 0.5, -2, 0.125);
    f.frontEnd.events.clear();
    f.store(kA);
    EXPECT_EQ(f.state.MemValue[kA], -2);
    EXPECT_EQ(f.state.MemError[kA], 0.125);
    EXPECT_EQ(f.frontEnd.memory[kA], "-2.0000 ± 0.1250");
}

TEST(MemoryShow, RewritesEveryStoredRegisterInTheFormatOfTheLastRefresh) {
    MemoryFixture f;
    f.setYX(7, 0.5, 1.5, 0.25);
    f.store(kA);
    f.setYX(7, 0.5, 12345, 2);
    f.store(kE);
    f.frontEnd.fixed = false;  // the person chooses General: refresh, then Memory_Show
    // General with Precision 4 writes 12345 as 1.235E4, while 1.5 ± 0.25 keeps its short form.
    f.state.Precision = 4;
    f.frontEnd.events.clear();
    ASSERT_EQ(f.run([](Calculator& c) {
        c.Stack_Show();
        c.Memory_Show();
    }),
              std::nullopt);
    // Only A and E were stored, so Memory_Show rewrites just those two. Register 1 gets no text at
    // all.
    EXPECT_EQ(f.frontEnd.events, (Events{"stack", "gauge", "memory 0", "memory 4"}))
        << "never stored registers get no text";
    EXPECT_EQ(f.frontEnd.memory[kA], "1.5 ± 0.25");
    EXPECT_EQ(f.frontEnd.memory[kE], "1.235E4 ± 2");
    EXPECT_FALSE(f.frontEnd.memory[1].has_value());

    f.frontEnd.fixed = true;  // back to Fixed with two decimals
    f.state.Digits = 2;
    f.state.Precision = 15;
    ASSERT_EQ(f.run([](Calculator& c) {
        c.Stack_Show();
        c.Memory_Show();
    }),
              std::nullopt);
    EXPECT_EQ(f.frontEnd.memory[kA], "1.50 ± 0.25");
    EXPECT_EQ(f.frontEnd.memory[kE], "12345.00 ± 2.00");
}

TEST(MemoryShow, ReadsTheFlagNotTheFrontEndsCurrentChoice) {
    MemoryFixture f;
    f.setYX(7, 0.5, 1.5, 0.25);
    f.store(kA);
    f.frontEnd.fixed = false;  // chosen, but no refresh has run yet
    // No refresh has run since the store, so the fixed format of the last refresh still applies.
    ASSERT_EQ(f.run([](Calculator& c) { c.Memory_Show(); }), std::nullopt);
    EXPECT_EQ(f.frontEnd.memory[kA], "1.5000 ± 0.2500");
}

TEST(MemoryRegisters, AnIndexOutsideAToEIsIgnored) {
    MemoryFixture f;
    const CalcState before = f.state;
    // Index 5 lies past E and −1 lies before A. Both stores and the recall change nothing and
    // raise no event.
    f.store(5);
    f.store(-1);
    f.recall(5);
    EXPECT_EQ(f.state.StackValue, before.StackValue);
    EXPECT_EQ(f.state.MemUsed, before.MemUsed);
    EXPECT_TRUE(f.frontEnd.events.empty());
}

}  // namespace
}  // namespace korvan::testing
