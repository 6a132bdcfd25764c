// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/layout_json.h"

#include <cstdlib>
#include <string_view>

#include "engine/operation_table.h"
#include "layouts/keypad_layout.h"
#include "layouts/large_layout.h"
#include "web/json_text.h"

namespace {

// Searches the keypad's keys by operation name, one by one. A name with no key aborts the program
// instead of returning a reference to nothing.
const KeypadKey& keyNamed(std::string_view name) {
    for (const KeypadKey& key : keypadKeys())
        if (key.name == name) return key;
    std::abort();  // the layout has a key for every operation: checked where it is built
}

// The shortcut comes from the large grid's table, so KeysJson needs every operation to be in the
// grid as well as on the keypad.
std::string_view shortcutOf(std::string_view name) {
    for (const LargeKey& key : largeKeys())
        if (key.name == name) return key.shortcut;
    std::abort();  // the grid has every key: checked where it is built
}

}  // namespace

std::string KeysJson() {
    std::string keys = "[";
    for (const korvan::OperationEntry& entry : korvan::kOperationTable) {
        // A comma goes before every entry but the first: until one entry is written, the text
        // holds only the opening bracket.
        if (keys.size() > 1) keys += ',';
        const KeypadKey& key = keyNamed(entry.name);
        keys += "{\"name\":";
        appendJsonString(keys, entry.name);
        keys += ",\"at\":[" + std::to_string(key.left) + ',' + std::to_string(key.top) + ',' +
                std::to_string(key.width) + ',' + std::to_string(key.height) +
                "],\"accessibleName\":";
        appendJsonString(keys, key.accessibleName);
        keys += ",\"caption\":";
        // A null caption is written as JSON null, which the page takes as a key whose picture is
        // its face.
        if (key.caption)
            appendJsonString(keys, key.caption);
        else
            keys += "null";
        keys += ",\"shortcut\":";
        appendJsonString(keys, shortcutOf(entry.name));
        keys += ",\"word\":";
        appendJsonString(keys, entry.word);
        keys += ",\"aliases\":[";
        for (std::size_t i = 0; i < entry.aliases.size(); ++i) {
            if (i) keys += ',';
            appendJsonString(keys, entry.aliases[i]);
        }
        keys += "],\"hint\":";
        // The hint joins three of the entry's texts as "symbol: wording; uncertainty rule".
        appendJsonString(keys, std::string(entry.symbol) + ": " + std::string(entry.wording) +
                                   "; uncertainty " + std::string(entry.uncertainty));
        keys += '}';
    }
    keys += ']';
    return keys;
}

std::string LargeLayoutJson() {
    std::string json = "{\"columns\":" + std::to_string(kLargeKeyColumns) + ",\"order\":[";
    for (const LargeKey& key : largeKeys()) {
        if (json.back() != '[') json += ',';
        appendJsonString(json, key.name);
    }
    json += "],\"shortcuts\":{";
    // The grid's shortcuts come first, then those of the registers' store and recall, all in one
    // object. As in the order list, the comma test looks at the text's last character.
    for (const auto& table : {largeKeys(), registerShortcuts()}) {
        for (const LargeKey& key : table) {
            if (json.back() != '{') json += ',';
            appendJsonString(json, key.name);
            json += ':';
            appendJsonString(json, key.shortcut);
        }
    }
    json += "}}";
    return json;
}
