// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the keypad's layouts as the page's engine hands them to the page, for
// scripts/web to write the help pages' list of shortcuts from: run under node.

#include <cstdio>

#include "web/layout_json.h"

int main() {
    std::printf("{\"keys\":%s,\"large\":%s}\n", KeysJson().c_str(), LargeLayoutJson().c_str());
}
