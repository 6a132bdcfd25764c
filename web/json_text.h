// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON's string quoting, for what the page's engine hands to the page's script.

#include <string>
#include <string_view>

// Appends text, UTF-8, as one JSON string.
void appendJsonString(std::string& out, std::string_view text);
