// SPDX-License-Identifier: GPL-3.0-or-later
// The number and pair texts over any double and any setting: never longer than the
// formats allow, only the characters they use, and read back by the number reader
// they give the value they show within the rounding of their digits.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/checked.h"
#include "engine/number_text.h"
#include "fuzz_check.h"

namespace {

using korvan::fuzz::require;

constexpr std::string_view kMarks[] = {".", ",", "\xC2\xB7", "'"};  // '·' is two bytes

template <typename T>
T take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

std::string describe(double value, const korvan::NumberFormat& format, std::string_view text) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%a (%.17g) precision %d digits %d %s -> ", value, value,
                  format.precision, format.digits, format.general ? "general" : "fixed");
    return buffer + std::string(text);
}

void checkNumber(double value, const korvan::NumberFormat& format, std::string_view mark) {
    const std::string text = korvan::FormatNumber(value, format);
    const std::string what = describe(value, format, text);
    require(korvan::fuzz::IsWellFormedUtf8(text), "well-formed UTF-8", what);
    if (std::isnan(value)) return require(text == "NAN", "a NaN reads NAN", what);
    if (std::isinf(value)) return require(text == "INF", "an infinity reads INF", what);

    // Back to the typed form: the mark becomes the point.
    std::string typed = text;
    if (const std::size_t at = typed.find(mark); at != std::string::npos)
        typed.replace(at, mark.size(), 1, '.');
    require(typed.find_first_not_of("0123456789.E-") == std::string::npos,
            "only digits, mark, E and minus", what);
    // Sign, P digits, mark and 18 places in Fixed (35 characters with the program's
    // P = 15); sign, P digits, mark and an exponent down to E-324 in General (22).
    const int precision = std::clamp(format.precision, 2, 18);
    const std::size_t longest = format.general ? precision + 7 : precision + 20;
    require(typed.size() <= longest, "no longer than the format allows", what);

    const std::optional<korvan::Real> read = korvan::ParseNumber(typed);
    require(read.has_value(), "the text reads as a number", what);
    const long double shown = *read;
    const long double magnitude = std::fabs(static_cast<long double>(value));
    // Rounded to precision significant digits of an 18-digit image, and in Fixed to
    // the decimal places as well: the text is within half a unit of its last place,
    // and a little more for the image's own rounding.
    long double allowed = magnitude * std::pow(10.0L, 1 - precision);
    if (!format.general && typed.find('E') == std::string::npos)
        allowed = std::fmax(allowed, std::pow(10.0L, -format.digits));
    require(std::fabs(shown - value) <= allowed, "the text shows the value", what);
    if (shown != 0) require(std::signbit(shown) == std::signbit(value), "the sign", what);
    if (format.general && precision == 18)
        require(static_cast<double>(shown) == value, "eighteen digits give the double back", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double value = take<double>(data, size);
    const double uncertainty = take<double>(data, size);
    korvan::NumberFormat format;
    format.precision = take<std::int32_t>(data, size);
    format.digits =
        static_cast<std::int32_t>(take<std::uint8_t>(data, size) % 19);  // the formatter's 0..18
    const std::uint8_t choices = take<std::uint8_t>(data, size);
    format.general = (choices & 1) != 0;
    const std::string_view mark = kMarks[(choices >> 1) % std::size(kMarks)];
    format.mark = korvan::DecimalMark(mark);

    checkNumber(value, format, mark);
    const std::string pair = korvan::FormatPair(value, uncertainty, format);
    const std::string expected = korvan::FormatNumber(value, format) + " \xC2\xB1 " +
                                 korvan::FormatNumber(uncertainty, format);
    require(pair == expected, "a pair is the value, \" ± \" and the uncertainty", pair);
    return 0;
}
