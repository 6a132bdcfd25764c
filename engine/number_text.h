// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number text: every number the calculator shows or reads passes through here.
// Nothing depends on the process's C locale.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/checked.h"

namespace korvan {

// The decimal mark of shown numbers: one character (UTF-8), the first of the text it
// is made from. DecimalMark(",.") is ","; DecimalMark("") and DecimalMark() are ".".
// The front end takes it from the desktop's regional settings and hands it on.
class DecimalMark {
public:
    DecimalMark() = default;
    explicit DecimalMark(std::string_view text);
    std::string_view text() const { return {bytes_.data(), size_}; }
    bool operator==(const DecimalMark&) const = default;

private:
    std::array<char, 4> bytes_{'.'};  // the unused bytes stay 0, so == compares the text
    std::size_t size_ = 1;
};

// Display settings handed to the formatter (members of CalcState) and the mark:
// NumberFormat{15, 4, false} is Fixed with 4 places and the point.
struct NumberFormat {
    NumberFormat(std::int32_t precisionSetting = 15, std::int32_t digitsSetting = 4,
                 bool generalChosen = false, DecimalMark decimalMark = DecimalMark())
        : precision(precisionSetting),
          digits(digitsSetting),
          general(generalChosen),
          mark(decimalMark) {}

    std::int32_t precision;  // significant digits, clamped to 2..18
    std::int32_t digits;     // Fixed: decimal places, 0..18
    bool general;
    DecimalMark mark;
    bool operator==(const NumberFormat&) const = default;
};

// FormatNumber(π, {15, 4, false}) -> "3.1416"; FormatNumber(12345, {4, 4, true}) ->
// "1.235E4"; infinities give "INF", a NaN "NAN". Never fails.
std::string FormatNumber(double value, const NumberFormat& format);

// FormatNumber(value) + " ± " + FormatNumber(uncertainty), UTF-8.
std::string FormatPair(double value, double uncertainty, const NumberFormat& format);
// The same text written over `text`, reusing its storage.
void FormatPairInto(std::string& text, double value, double uncertainty,
                    const NumberFormat& format);

// The value of a typed number: "  -12.5e-3" -> −0.0125; "-." -> −0; "1e6000" -> ∞.
// Returns nullopt for a text that breaks the syntax (the empty text included).
// Raises the overflow CalcFault for a finite number beyond the extended range
// ("1e5000", "1.19e4932").
std::optional<Real> ParseNumber(std::string_view text);

// FormatInteger(-12) -> "-12".
std::string FormatInteger(std::int32_t number);

}  // namespace korvan
