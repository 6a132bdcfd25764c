#pragma once
// Number text: every number the calculator shows or reads passes through here.
// Nothing depends on the process's C locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/checked.h"

namespace korvan {

// The decimal mark of shown numbers: one character (UTF-8), "." until the front end
// sets it from the desktop's regional settings. Only FormatNumber uses it. An empty
// text sets ".". Set only from the engine's thread, between operations.
void SetDecimalMark(std::string_view mark);
const std::string& DecimalMark();

// Display settings handed to the formatter (members of CalcState).
struct NumberFormat {
    std::int32_t precision = 15;  // significant digits, clamped to 2..18
    std::int32_t digits = 4;      // Fixed: decimal places, 0..18
    bool general = false;
};

// FormatNumber(π, {15, 4, false}) -> "3.1416"; FormatNumber(12345, {4, 4, true}) ->
// "1.235E4"; infinities give "INF", a NaN "NAN". Never fails.
std::string FormatNumber(double value, const NumberFormat& format);

// FormatNumber(value) + " ± " + FormatNumber(uncertainty), UTF-8.
std::string FormatPair(double value, double uncertainty, const NumberFormat& format);
// The same text written over `text`, reusing its storage.
void FormatPairInto(std::string& text, double value, double uncertainty, const NumberFormat& format);

// The value of a typed number: "  -12.5e-3" -> −0.0125; "-." -> −0; "1e6000" -> ∞.
// Returns nullopt for a text that breaks the syntax (the empty text included).
// Raises the overflow CalcFault for a finite number beyond the extended range
// ("1e5000", "1.19e4932").
std::optional<Real> ParseNumber(std::string_view text);

// FormatInteger(-12) -> "-12".
std::string FormatInteger(std::int32_t number);

}  // namespace korvan
