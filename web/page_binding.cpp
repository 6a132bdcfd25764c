// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's front end: the panel (engine/panel.h) driven from the page's
// script. A click comes in with the control's name and the entry fields' texts as
// they stand; what the panel shows in answer goes back as one JSON array of events
// in the order a person sees them, which the page plays (a box holds back the
// events after it until it is closed). The rules are all the panel's.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/operation_table.h"
#include "engine/panel.h"

#include "ui/keypad_layout.h"

namespace {

using korvan::Calculator;
using korvan::Panel;
using korvan::Spinner;
using korvan::SpinnerMove;

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;  // UTF-8 passes as it is
        }
    }
    out += '"';
}

const KeypadKey& keyNamed(std::string_view name) {
    for (const KeypadKey& key : keypadKeys())
        if (key.name == name) return key;
    std::abort();  // the layout has a key for every operation: checked where it is built
}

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
        next();
        events_ += "{\"gauge\":" + std::to_string(bar) + ",\"percent\":";
        appendJsonString(events_, percent);
        events_ += '}';
    }
    void showMemory(int index, std::string_view text) override {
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
};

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

}  // namespace

extern "C" {

// The keypad's operations in the table's order: each key's name, where the window
// has it (left, top, width, height), its accessible name and its caption (null:
// its picture is the face), its hint (the operation and its propagation rule), and
// korvan-cli's words for it, with which the page's tests translate the console's
// scripts into clicks.
EMSCRIPTEN_KEEPALIVE const char* korvan_keys() {
    static std::string keys;
    keys = "[";
    for (const korvan::OperationEntry& entry : korvan::kOperationTable) {
        if (keys.size() > 1) keys += ',';
        const KeypadKey& key = keyNamed(entry.name);
        keys += "{\"name\":";
        appendJsonString(keys, entry.name);
        keys += ",\"at\":[" + std::to_string(key.left) + ',' + std::to_string(key.top) + ',' +
                std::to_string(key.width) + ',' + std::to_string(key.height) +
                "],\"accessibleName\":";
        appendJsonString(keys, key.accessibleName);
        keys += ",\"caption\":";
        if (key.caption)
            appendJsonString(keys, key.caption);
        else
            keys += "null";
        keys += ",\"word\":";
        appendJsonString(keys, entry.word);
        keys += ",\"aliases\":[";
        for (std::size_t i = 0; i < entry.aliases.size(); ++i) {
            if (i) keys += ',';
            appendJsonString(keys, entry.aliases[i]);
        }
        keys += "],\"hint\":";
        appendJsonString(keys, std::string(entry.symbol) + ": " + std::string(entry.wording) +
                                   "; uncertainty " + std::string(entry.uncertainty));
        keys += '}';
    }
    keys += ']';
    return keys.c_str();
}

// The main window's creation and its first refresh.
EMSCRIPTEN_KEEPALIVE const char* korvan_start() {
    frontEnd().begin();
    panel().start();
    frontEnd().showChosen(panel().fixedChosen(), panel().radiansChosen());
    return frontEnd().end().c_str();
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
