// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keypad's layouts (layouts/) as JSON, for the page's script and for the help
// pages' list of shortcuts, which scripts/web writes from the same text.

#include <string>

// The keypad's operations in the operation table's order: each key's name, where
// the classic window has it (left, top, width, height), its accessible name and its
// caption (null: its picture is the face), its hint (the operation and its
// propagation rule), its shortcut, and korvan-cli's words for it, with which the
// page's tests translate the console's scripts into clicks.
std::string KeysJson();

// The large-key layout: {"columns": N, "order": [names...], "shortcuts": {name:
// shortcut, ...}}, the grid's keys in reading order and the shortcuts of the grid's
// keys and of the registers' store and recall.
std::string LargeLayoutJson();
