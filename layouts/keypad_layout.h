// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classic layout: what the windows alone know about each keypad key, where it
// sits, its place in the tab order, its face and the name a screen reader says.
// The desktop window and the web page both build their keys from this table;
// everything about a key's operation (the handler, the hint, the words) comes from
// the engine's operation table, by the key's name. Plain C++, so the page's engine
// has it too.

#include <span>

struct KeypadKey {
    const char* name;     // the operation's name in the operation table
    const char* caption;  // UTF-8; nullptr: the picture :/bitmaps/<name>.xbm is the face
    int left, top, width, height;
    int tabOrder;
    const char* accessibleName;
};

// The keys in tab order, which is also the order of creation.
std::span<const KeypadKey> keypadKeys();
