// SPDX-License-Identifier: GPL-3.0-or-later
// The window's rules on the panel: what each click stores and shows, in which order,
// which clicks run nothing, and how a fault ends one handler but not the next click.

#include "engine/panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/recording_panel_front_end.h"

namespace korvan {
namespace {

using testing::RecordingPanelFrontEnd;
using Events = std::vector<std::string>;
using Click = std::function<void(Panel&)>;

const char* const kInvalid = "fault: Invalid floating point operation.";

struct PanelFixture {
    RecordingPanelFrontEnd frontEnd;
    Panel panel{frontEnd};

    PanelFixture() { panel.start(); }

    void enter(std::string_view value, std::string_view uncertainty) {
        panel.setValueText(value);
        panel.setUncertaintyText(uncertainty);
        panel.enter();
    }

    // The events of the clicks alone.
    Events clicks(const std::vector<Click>& steps) {
        frontEnd.events.clear();
        for (const Click& step : steps) step(panel);
        return frontEnd.events;
    }

    const CalcState& state() const { return panel.state(); }
};

// X and σX both infinite: every refresh shows the lines and then faults in the gauge.
void makeEveryRefreshFault(PanelFixture& f) { f.enter("1e6000", "1e6000"); }

TEST(PanelTest, StartsAsTheMainWindowIsCreated) {
    PanelFixture f;
    EXPECT_EQ(f.frontEnd.events, (Events{"digits 4", "stack", "gauge"}));
    EXPECT_TRUE(f.panel.fixedChosen());
    EXPECT_FALSE(f.panel.radiansChosen());
    EXPECT_EQ(f.panel.digitsPosition(), 4);
    EXPECT_EQ(f.panel.precisionPosition(), 4);
    EXPECT_EQ(f.state().Digits, 4);
    EXPECT_EQ(f.state().Precision, 15);
    EXPECT_EQ(f.state().GeneralFormat, 0);
    EXPECT_EQ(f.frontEnd.result, "0.0000 \xC2\xB1 0.0000");
}

TEST(PanelTest, ClicksThatChangeNothingRunNothing) {
    struct Case {
        const char* why;
        Click click;
        SpinnerMove move;  // what a spinner move reports; Unchanged for the others
    };
    const auto moveDigits = [](int position) {
        return [position](Panel& p) { p.moveDigitsSpinner(position); };
    };
    // clang-format off
    const Case kCases[] = {
        {"Fixed is already chosen", [](Panel& p) { p.chooseFixed(); }, SpinnerMove::Unchanged},
        {"Degrees is already chosen", [](Panel& p) { p.chooseDegrees(); }, SpinnerMove::Unchanged},
        {"the angle buttons never refresh", [](Panel& p) { p.chooseRadians(); },
         SpinnerMove::Unchanged},
        {"a register never stored recalls nothing", [](Panel& p) { p.recall(2); },
         SpinnerMove::Unchanged},
        {"the digits spinner is already at 4", moveDigits(4), SpinnerMove::Unchanged},
        {"the digits spinner stops at 1", moveDigits(0), SpinnerMove::OutOfRange},
        {"the digits spinner stops at 18", moveDigits(19), SpinnerMove::OutOfRange},
        {"the precision spinner is hidden with Fixed",
         [](Panel& p) { p.movePrecisionSpinner(5); }, SpinnerMove::NotShown},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        PanelFixture f;
        const CalcState before = f.state();
        EXPECT_EQ(f.clicks({c.click}), Events{});
        EXPECT_EQ(f.state().Digits, before.Digits);
        EXPECT_EQ(f.state().Precision, before.Precision);
        EXPECT_EQ(f.state().StackValue, before.StackValue);
    }
    // What the spinners report for a move they cannot make.
    PanelFixture f;
    EXPECT_EQ(f.panel.moveDigitsSpinner(4), SpinnerMove::Unchanged);
    EXPECT_EQ(f.panel.moveDigitsSpinner(19), SpinnerMove::OutOfRange);
    EXPECT_EQ(f.panel.movePrecisionSpinner(5), SpinnerMove::NotShown);
    f.panel.chooseGeneral();
    EXPECT_EQ(f.panel.moveDigitsSpinner(5), SpinnerMove::NotShown);
    EXPECT_EQ(f.panel.movePrecisionSpinner(16), SpinnerMove::OutOfRange);
    EXPECT_EQ(f.panel.movePrecisionSpinner(0), SpinnerMove::OutOfRange);
    EXPECT_EQ(f.panel.movePrecisionSpinner(4), SpinnerMove::Unchanged);
    EXPECT_EQ(f.clicks({[](Panel& p) { p.chooseGeneral(); }}), Events{});
}

// Each click sets what the window's handler sets: the precision spinner's position
// is used first when General is chosen, Fixed puts Precision back to 15, and each
// spinner keeps its position across the format changes.
TEST(PanelTest, FormatChoicesAndSpinnersSetPrecisionAndDigits) {
    struct Step {
        const char* why;
        Click click;
        std::int32_t precision;
        std::int32_t digits;
        std::int32_t general;
    };
    // clang-format off
    const Step kSteps[] = {
        {"digits 7", [](Panel& p) { p.moveDigitsSpinner(7); }, 15, 7, 0},
        {"general: the precision spinner starts at 4", [](Panel& p) { p.chooseGeneral(); }, 4, 7, 1},
        {"precision 9", [](Panel& p) { p.movePrecisionSpinner(9); }, 9, 7, 1},
        {"fixed", [](Panel& p) { p.chooseFixed(); }, 15, 7, 0},
        {"digits 2", [](Panel& p) { p.moveDigitsSpinner(2); }, 15, 2, 0},
        {"general: the spinner's last position comes back", [](Panel& p) { p.chooseGeneral(); },
         9, 2, 1},
        {"fixed again", [](Panel& p) { p.chooseFixed(); }, 15, 2, 0},
    };
    // clang-format on
    PanelFixture f;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.why);
        step.click(f.panel);
        EXPECT_EQ(f.state().Precision, step.precision);
        EXPECT_EQ(f.state().Digits, step.digits);
        EXPECT_EQ(f.state().GeneralFormat, step.general);
    }
}

// What each display-setting click shows, in order: the spinners switch and the box
// shows its position before the refresh, and the memory fields follow the stack.
TEST(PanelTest, DisplaySettingClicksShowTheirStepsInOrder) {
    struct Case {
        const char* why;
        std::vector<Click> setup;
        Click click;
        Events events;
    };
    // clang-format off
    const Case kCases[] = {
        {"General switches the spinners, then refreshes", {}, [](Panel& p) { p.chooseGeneral(); },
         {"spinner precision", "precision 4", "stack", "gauge", "memory 1"}},
        {"Fixed switches them back", {[](Panel& p) { p.chooseGeneral(); }},
         [](Panel& p) { p.chooseFixed(); },
         {"spinner digits", "digits 4", "stack", "gauge", "memory 1"}},
        {"a digits click", {}, [](Panel& p) { p.moveDigitsSpinner(5); },
         {"digits 5", "stack", "gauge", "memory 1"}},
        {"a precision click", {[](Panel& p) { p.chooseGeneral(); }},
         [](Panel& p) { p.movePrecisionSpinner(3); },
         {"precision 3", "stack", "gauge", "memory 1"}},
        {"STO shows the memory fields only", {}, [](Panel& p) { p.store(3); },
         {"memory 1", "memory 3"}},
        {"RCL refreshes the stack only", {}, [](Panel& p) { p.recall(1); }, {"stack", "gauge"}},
        {"an operation refreshes the stack only", {},
         [](Panel& p) { p.press(&Calculator::Csignal); }, {"stack", "gauge"}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        PanelFixture f;
        f.enter("2.5", "0.1");
        f.panel.store(1);
        for (const Click& step : c.setup) step(f.panel);
        EXPECT_EQ(f.clicks({c.click}), c.events);
    }
}

// Moving a spinner several positions runs its handler once per position passed, as
// the arrow clicks would: with every refresh faulting, each position has its box.
TEST(PanelTest, ASpinnerRunsItsHandlerOncePerPositionPassed) {
    struct Case {
        const char* why;
        std::vector<Click> setup;
        Click click;
        Events events;
        std::int32_t digits;
        std::int32_t precision;
    };
    // clang-format off
    const Case kCases[] = {
        {"digits up two positions", {}, [](Panel& p) { p.moveDigitsSpinner(6); },
         {"digits 5", "stack", kInvalid, "digits 6", "stack", kInvalid}, 6, 15},
        {"digits down three positions", {}, [](Panel& p) { p.moveDigitsSpinner(1); },
         {"digits 3", "stack", kInvalid, "digits 2", "stack", kInvalid, "digits 1", "stack",
          kInvalid},
         1, 15},
        {"precision up two positions", {[](Panel& p) { p.chooseGeneral(); }},
         [](Panel& p) { p.movePrecisionSpinner(6); },
         {"precision 5", "stack", kInvalid, "precision 6", "stack", kInvalid}, 4, 6},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        PanelFixture f;
        makeEveryRefreshFault(f);
        for (const Click& step : c.setup) step(f.panel);
        EXPECT_EQ(f.clicks({c.click}), c.events);
        EXPECT_EQ(f.state().Digits, c.digits);
        EXPECT_EQ(f.state().Precision, c.precision);
    }
}

// The window shows three error boxes in all for an entry of ∞ ± ∞ and the digits
// spinner moved from 4 to 6: the entry's refresh and one per click.
TEST(PanelTest, EveryFaultingRefreshHasItsOwnErrorBox) {
    PanelFixture f;
    makeEveryRefreshFault(f);
    f.panel.moveDigitsSpinner(6);
    EXPECT_EQ(f.panel.faultsShown(), 3u);
}

// A fault on General comes after the spinners have switched, and ends the handler
// before Memory_Show.
TEST(PanelTest, TheSpinnersSwitchBeforeAFaultsErrorBox) {
    PanelFixture f;
    f.enter("2.5", "0.1");
    f.panel.store(0);
    makeEveryRefreshFault(f);
    EXPECT_EQ(f.clicks({[](Panel& p) { p.chooseGeneral(); }}),
              (Events{"spinner precision", "precision 4", "stack", kInvalid}));
    EXPECT_EQ(f.state().GeneralFormat, 1);
    EXPECT_EQ(f.frontEnd.memory[0], "2.5000 \xC2\xB1 0.1000");  // Memory_Show did not run
}

TEST(PanelTest, EntryAndOperationsShowTheirBoxes) {
    struct Case {
        const char* why;
        const char* value;
        const char* uncertainty;
        void (Calculator::*operation)();  // after the entry, when not null
        Events events;
    };
    // clang-format off
    const Case kCases[] = {
        {"each rejected field has its message, the value's first", "abc", "xyz", nullptr,
         {"error: Non-numeric entry", "error: Non-numeric entry"}},
        {"an overflowing value ends the entry", "1e400", "xyz", nullptr,
         {"fault: Floating point overflow."}},
        {"an operation's fault", "1e300", "0", &Calculator::x2, {"fault: Floating point overflow."}},
        {"an operation's guard", "0", "0", &Calculator::Divide, {"plain: divide by zero"}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        PanelFixture f;
        f.panel.setValueText(c.value);
        f.panel.setUncertaintyText(c.uncertainty);
        Events events = f.clicks({[](Panel& p) { p.enter(); }});
        if (c.operation) events = f.clicks({[&](Panel& p) { p.press(c.operation); }});
        EXPECT_EQ(events, c.events);
    }
}

TEST(PanelTest, TheEntryTextsAreTakenAsTyped) {
    PanelFixture f;
    f.enter(" 12.5", "-0.25");
    EXPECT_EQ(f.panel.valueText(), " 12.5");
    EXPECT_EQ(f.state().StackValue[kLevelX], 12.5);
    EXPECT_EQ(f.state().StackError[kLevelX], 0.25);
    f.panel.enter();  // the fields are never cleared
    EXPECT_EQ(f.state().StackValue[kLevelY], 12.5);
}

TEST(PanelTest, AnglesFollowTheRadioButtons) {
    PanelFixture f;
    f.panel.chooseRadians();
    EXPECT_EQ(f.state().RadianMode, 1);
    EXPECT_TRUE(f.panel.radiansChosen());
    f.enter("90", "0");
    f.panel.chooseDegrees();
    f.panel.press(&Calculator::SinBtn);
    EXPECT_EQ(f.state().RadianMode, 0);
    EXPECT_EQ(f.state().StackValue[kLevelX], 1.0);
}

TEST(PanelTest, TheMarkChangesTheNextRefreshOnly) {
    PanelFixture f;
    f.enter("1.5", "0.25");
    f.panel.setDecimalMark(",");
    EXPECT_EQ(f.frontEnd.result, "1.5000 \xC2\xB1 0.2500");
    f.panel.press(&Calculator::Stack_Swap);
    f.panel.press(&Calculator::Stack_Swap);
    EXPECT_EQ(f.frontEnd.result, "1,5000 \xC2\xB1 0,2500");
    f.panel.setDecimalMark(".");
}

TEST(PanelTest, ARestoredSnapshotIsUnchangedAndShownAgainSilently) {
    PanelFixture f;
    f.enter("2.5", "0.1");
    PanelSnapshot snapshot;
    f.panel.save(snapshot);
    EXPECT_TRUE(f.panel.unchangedSince(snapshot));

    // clang-format off
    const std::vector<Click> kChanges = {
        [](Panel& p) { p.chooseGeneral(); },  [](Panel& p) { p.moveDigitsSpinner(9); },
        [](Panel& p) { p.chooseRadians(); },  [](Panel& p) { p.setDecimalMark(","); },
        [](Panel& p) { p.store(4); },         [](Panel& p) { p.press(&Calculator::Csignal); },
    };
    // clang-format on
    for (std::size_t i = 0; i < kChanges.size(); ++i) {
        SCOPED_TRACE(i);
        kChanges[i](f.panel);
        EXPECT_FALSE(f.panel.unchangedSince(snapshot));
        f.panel.restore(snapshot);
        EXPECT_TRUE(f.panel.unchangedSince(snapshot));
    }
    EXPECT_EQ(f.frontEnd.result, "2.5000 \xC2\xB1 0.1000");

    // A state whose refresh faults comes back without an error box.
    makeEveryRefreshFault(f);
    f.panel.save(snapshot);
    f.panel.press(&Calculator::Stack_Down);
    f.frontEnd.events.clear();
    f.panel.restore(snapshot);
    EXPECT_EQ(f.frontEnd.events, (Events{"spinner digits", "digits 4", "stack"}));
}

// A front end that also finds the state beside each refresh's lines, as the console's does.
class StateReadingFrontEnd : public RecordingPanelFrontEnd {
public:
    const CalcState* state = nullptr;
    double shownX = 0;
    double shownSigmaX = 0;

    void showStack(const StackLines& stackLines, std::string_view resultText) override {
        RecordingPanelFrontEnd::showStack(stackLines, resultText);
        shownX = state->StackValue[kLevelX];
        shownSigmaX = state->StackError[kLevelX];
    }
};

// An entry (operation null) or a key.
struct Step {
    const char* value = "";
    const char* uncertainty = "";
    void (Calculator::*operation)() = nullptr;
};
Step entry(const char* value, const char* uncertainty) { return {value, uncertainty, nullptr}; }
Step key(void (Calculator::*operation)()) { return {"", "", operation}; }

struct StepsRun {
    StateReadingFrontEnd frontEnd;
    Panel panel{frontEnd};

    StepsRun(const std::vector<Step>& steps, bool held) {
        frontEnd.state = &panel.state();
        panel.start();
        if (held) panel.holdRefreshes();
        for (const Step& step : steps) {
            if (step.operation != nullptr) {
                panel.press(step.operation);
                continue;
            }
            panel.setValueText(step.value);
            panel.setUncertaintyText(step.uncertainty);
            panel.enter();
        }
        if (held) panel.showHeldRefresh();
    }

    // The boxes, in order, without the refreshes.
    Events boxes() const {
        Events shown;
        for (const std::string& event : frontEnd.events)
            if (event != "stack" && event != "gauge") shown.push_back(event);
        return shown;
    }
};

// Held refreshes leave what the same clicks leave refreshing one by one: the lines,
// the Result and the X found beside them, the gauge, every box in its order, the
// state and the ledger's budget of X.
TEST(PanelTest, HeldRefreshesLeaveTheDisplayAsShownOnesDo) {
    struct Case {
        const char* why;
        std::vector<Step> steps;
    };
    // clang-format off
    const Case kCases[] = {
        {"a formula's keys", {entry("3", "0.1"), entry("2", "0.2"), key(&Calculator::Times),
                              key(&Calculator::Pi_Btn), key(&Calculator::Divide),
                              key(&Calculator::Stack_Swap)}},
        {"a fault after Y was stored: the display shows the pairs before it",
         {entry("1", "1e308"), entry("2", "1e308"), key(&Calculator::Plus)}},
        {"a refresh that faults in its gauge after one that did not",
         {entry("2", "0.1"), entry("1e6000", "1e6000")}},
        {"a refresh that faults in its gauge, then one that does not",
         {entry("1e6000", "1e6000"), key(&Calculator::x2), entry("4", "0.5")}},
        {"messages, and keys that refresh after them",
         {entry("abc", "xyz"), entry("0", "0"), key(&Calculator::Divide), entry("4", "0.5"),
          key(&Calculator::sqrt_B)}},
        {"a fault, then keys that refresh again",
         {entry("1e300", "0"), key(&Calculator::x2), entry("2", "0"), key(&Calculator::Plus)}},
        {"nothing that refreshes", {entry("abc", "0")}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        const StepsRun shown(c.steps, false);
        const StepsRun held(c.steps, true);
        EXPECT_EQ(held.boxes(), shown.boxes());
        EXPECT_EQ(held.frontEnd.lines, shown.frontEnd.lines);
        EXPECT_EQ(held.frontEnd.result, shown.frontEnd.result);
        EXPECT_EQ(held.frontEnd.bar, shown.frontEnd.bar);
        EXPECT_EQ(held.frontEnd.percent, shown.frontEnd.percent);
        EXPECT_EQ(held.frontEnd.shownX, shown.frontEnd.shownX);
        EXPECT_EQ(held.frontEnd.shownSigmaX, shown.frontEnd.shownSigmaX);
        EXPECT_TRUE(SameState(held.panel.state(), shown.panel.state()));
        const Budget heldBudget = held.panel.budget();
        const Budget shownBudget = shown.panel.budget();
        EXPECT_EQ(heldBudget.known, shownBudget.known);
        EXPECT_EQ(heldBudget.missing, shownBudget.missing);
        ASSERT_EQ(heldBudget.shares.size(), shownBudget.shares.size());
        for (std::size_t i = 0; i < heldBudget.shares.size(); ++i) {
            EXPECT_EQ(heldBudget.shares[i].input, shownBudget.shares[i].input);
            EXPECT_EQ(heldBudget.shares[i].share, shownBudget.shares[i].share);
        }
    }
}

// Only the refreshes between the hold and the showing are held.
TEST(PanelTest, RefreshesAreShownAgainAfterTheHeldOne) {
    PanelFixture f;
    f.panel.holdRefreshes();
    f.enter("2", "0.1");
    EXPECT_EQ(f.clicks({[](Panel& p) { p.showHeldRefresh(); }}), (Events{"stack", "gauge"}));
    EXPECT_EQ(f.frontEnd.result, "2.0000 \xC2\xB1 0.1000");
    EXPECT_EQ(f.clicks({[](Panel& p) { p.press(&Calculator::x2); }}), (Events{"stack", "gauge"}));
}

}  // namespace
}  // namespace korvan
