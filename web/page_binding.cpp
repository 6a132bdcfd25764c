// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's front end: the panel (engine/panel.h) driven from the page's
// script. A click comes in with the control's name and the entry fields' texts as
// they stand; what the panel shows in answer goes back as one JSON array of events
// in the order a person sees them, which the page plays (a box holds back the
// events after it until it is closed). The rules are all the panel's.

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "engine/budget_text.h"
#include "engine/number_text.h"
#include "engine/operation_table.h"
#include "engine/panel.h"
#include "web/json_text.h"
#include "web/layout_json.h"
#include "web/page_state.h"

namespace {

using korvan::Calculator;
using korvan::Panel;
using korvan::Spinner;
using korvan::SpinnerMove;

std::string_view spinnerName(Spinner spinner) {
    return spinner == Spinner::Digits ? "digits" : "precision";
}

// Collects what the panel shows during one click.
class PageFrontEnd : public korvan::PanelFrontEnd {
public:
    void begin() { events_ = "["; }
    const std::string& end() {
        events_ += ']';
        return events_;
    }

    void showPlainMessage(std::string_view text) override { box("plain", text); }
    void showErrorMessage(std::string_view text) override { box("error", text); }
    void showErrorBox(std::string_view text) override { box("fault", text); }

    void showStack(const korvan::StackLines& lines, std::string_view result) override {
        shown_.lines = lines;
        next();
        events_ += "{\"stack\":[";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i) events_ += ',';
            appendJsonString(events_, lines[i]);
        }
        events_ += "],\"result\":";
        appendJsonString(events_, result);
        events_ += '}';
    }
    void showGauge(int bar, std::string_view percent) override {
        shown_.bar = bar;
        shown_.percent = percent;
        next();
        events_ += "{\"gauge\":" + std::to_string(bar) + ",\"percent\":";
        appendJsonString(events_, percent);
        events_ += '}';
    }
    void showMemory(int index, std::string_view text) override {
        shown_.memory.at(index) = std::string(text);
        next();
        events_ += "{\"memory\":" + std::to_string(index) + ",\"text\":";
        appendJsonString(events_, text);
        events_ += '}';
    }
    void showSpinner(Spinner shown) override {
        next();
        events_ += "{\"spinner\":";
        appendJsonString(events_, spinnerName(shown));
        events_ += '}';
    }
    void showSpinnerText(Spinner spinner, std::string_view text) override {
        next();
        events_ += "{\"spinnerText\":";
        appendJsonString(events_, spinnerName(spinner));
        events_ += ",\"text\":";
        appendJsonString(events_, text);
        events_ += '}';
    }

    // Which radio button of each group is chosen: the browser checks a radio button
    // on every click, the panel only when its rules say so.
    void showChosen(bool fixed, bool radians) {
        next();
        events_ += std::string("{\"chosen\":{\"fixed\":") + (fixed ? "true" : "false") +
                   ",\"radians\":" + (radians ? "true" : "false") + "}}";
    }

    const ShownDisplay& shown() const { return shown_; }

    // Shows again what was shown: the ten lines, the gauge and the registers' fields.
    void showAgain(const ShownDisplay& display) {
        showStack(display.lines, display.lines[korvan::kLevelX]);
        showGauge(display.bar, display.percent);
        for (int i = 0; i < korvan::kRegisters; ++i)
            if (display.memory[i]) showMemory(i, *display.memory[i]);
    }

private:
    void next() {
        if (events_.size() > 1) events_ += ',';
    }
    void box(std::string_view kind, std::string_view text) {
        next();
        events_ += "{\"box\":";
        appendJsonString(events_, kind);
        events_ += ",\"text\":";
        appendJsonString(events_, text);
        events_ += '}';
    }

    std::string events_;
    ShownDisplay shown_;
};

constexpr std::string_view kUnreadableState =
    "The calculator kept from the last visit could not be read. It starts afresh.";

PageFrontEnd& frontEnd() {
    static PageFrontEnd instance;
    return instance;
}

Panel& panel() {
    static Panel instance(frontEnd());
    return instance;
}

// One click on the control the window names `control`.
void click(std::string_view control) {
    Panel& p = panel();
    if (control == "Enter_Btn") return p.enter();
    if (control == "Down_Btn") return p.press(&Calculator::Stack_Down);
    if (control == "Swap_Btn") return p.press(&Calculator::Stack_Swap);
    if (control == "FixedBtn") return p.fixedChosen() ? void() : p.chooseFixed();
    if (control == "GeneralBtn") return p.fixedChosen() ? p.chooseGeneral() : void();
    if (control == "DegBtn") return p.radiansChosen() ? p.chooseDegrees() : void();
    if (control == "RadBtn") return p.radiansChosen() ? void() : p.chooseRadians();
    if (control == "Dig_UpDown.up") return void(p.moveDigitsSpinner(p.digitsPosition() + 1));
    if (control == "Dig_UpDown.down") return void(p.moveDigitsSpinner(p.digitsPosition() - 1));
    if (control == "Prec_UpDown.up") return void(p.movePrecisionSpinner(p.precisionPosition() + 1));
    if (control == "Prec_UpDown.down")
        return void(p.movePrecisionSpinner(p.precisionPosition() - 1));
    // "A_sto" … "E_rcl"
    if (control.size() == 5 && control[0] >= 'A' && control[0] <= 'E' && control[1] == '_') {
        const int index = control[0] - 'A';
        if (control.substr(2) == "sto") return p.store(index);
        if (control.substr(2) == "rcl") return p.recall(index);
    }
    for (const korvan::OperationEntry& entry : korvan::kOperationTable)
        if (entry.name == control) return p.press(entry.run);
}

// X's budget as the Budget window shows it: FormatBudget's texts, and each line's
// fraction for its bar.
std::string budgetJson() {
    const korvan::BudgetText text = korvan::FormatBudget(panel().budget());
    std::string json = "{\"missing\":";
    appendJsonString(json, text.missing);
    json += ",\"lines\":[";
    for (const korvan::BudgetLine& line : text.lines) {
        if (json.back() != '[') json += ',';
        json += "{\"input\":";
        appendJsonString(json, line.input);
        json += ",\"share\":";
        appendJsonString(json, line.share);
        json += ",\"percent\":";
        appendJsonString(json, line.percent);
        json += ",\"fraction\":" + std::to_string(line.fraction) + '}';
    }
    json += "],\"sum\":";
    appendJsonString(json, text.sum);
    json += ",\"range\":";
    appendJsonString(json, text.range);
    json += ",\"verdict\":";
    appendJsonString(json, text.verdict);
    json += '}';
    return json;
}

}  // namespace

extern "C" {

// The keypad's keys and its large-key layout (web/layout_json.h).
EMSCRIPTEN_KEEPALIVE const char* korvan_keys() {
    static std::string keys;
    keys = KeysJson();
    return keys.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* korvan_large_layout() {
    static std::string layout;
    layout = LargeLayoutJson();
    return layout.c_str();
}

// The main window's creation and its first refresh.
EMSCRIPTEN_KEEPALIVE const char* korvan_start() {
    frontEnd().begin();
    panel().start();
    frontEnd().showChosen(panel().fixedChosen(), panel().radiansChosen());
    return frontEnd().end().c_str();
}

// The window's creation with the state kept from an earlier visit (korvan_state),
// shown as it was. A text that is not such a state (kept by a later version, or
// damaged) is said in a box, and the window starts as korvan_start's.
EMSCRIPTEN_KEEPALIVE const char* korvan_resume(const char* state) {
    frontEnd().begin();
    panel().start();
    korvan::PanelSnapshot snapshot;
    panel().save(snapshot);
    std::optional<ShownDisplay> shown;
    if (ReadStateText(state, snapshot, shown)) {
        panel().restore(snapshot);
        // The ledger does not travel with the kept state: the ledger takes the restored
        // pairs as it takes any it did not see made (a budget only for what comes next).
        panel().run([](korvan::Calculator&) {});
        // The hidden spinner keeps its place for when its format is chosen again.
        frontEnd().showSpinnerText(Spinner::Digits, korvan::FormatInteger(snapshot.digitsPosition));
        frontEnd().showSpinnerText(Spinner::Precision,
                                   korvan::FormatInteger(snapshot.precisionPosition));
        if (shown) frontEnd().showAgain(*shown);
    } else {
        frontEnd().showPlainMessage(kUnreadableState);
    }
    frontEnd().showChosen(panel().fixedChosen(), panel().radiansChosen());
    return frontEnd().end().c_str();
}

// X's uncertainty budget, for the Budget window after each refresh.
EMSCRIPTEN_KEEPALIVE const char* korvan_budget() {
    static std::string json;
    json = budgetJson();
    return json.c_str();
}

// What the page keeps between visits, after each click.
EMSCRIPTEN_KEEPALIVE const char* korvan_state() {
    static std::string text;
    korvan::PanelSnapshot snapshot;
    panel().save(snapshot);
    text = StateText(snapshot, frontEnd().shown());
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* korvan_click(const char* control, const char* valueText,
                                              const char* uncertaintyText) {
    frontEnd().begin();
    panel().setValueText(valueText);
    panel().setUncertaintyText(uncertaintyText);
    click(control);
    frontEnd().showChosen(panel().fixedChosen(), panel().radiansChosen());
    return frontEnd().end().c_str();
}

}  // extern "C"
