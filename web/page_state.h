// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text the page keeps in the browser's storage between visits: the panel's state
// and what the window showed of it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/front_end.h"
#include "engine/panel.h"

// What the window shows, as last written. It is not always what a refresh of the
// state would write: a fault leaves the display of the last refresh (the gauge of
// INF ± INF keeps the bar before it, a register's field the format it was written
// in), so a reload brings back these texts, not a refresh.
struct ShownDisplay {
    korvan::StackLines lines;  // the Result field shows line 9
    int bar = 0;
    std::string percent;
    std::array<std::optional<std::string>, korvan::kRegisters> memory;  // empty until stored
};

// Version 2: every number as the bits of its double, so that -0, the infinities and
// NaN come back as they were; then the settings and spinners; then each shown text
// as its length in bytes, a colon and its UTF-8 bytes ("-" for a register's field
// never written).
std::string StateText(const korvan::PanelSnapshot& snapshot, const ShownDisplay& shown);

// Reads what StateText wrote, or version 1's text (the state without what was shown:
// `shown` then stays empty). False for any other text; snapshot and shown are then
// partly overwritten and must not be used.
bool ReadStateText(std::string_view text, korvan::PanelSnapshot& snapshot,
                   std::optional<ShownDisplay>& shown);
