// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/number_words.h"

#include "cli/typed_decimal.h"

namespace korvan::cli {

namespace {

constexpr std::string_view kPlusMinus = "\xC2\xB1";  // ±
constexpr std::string_view kAsciiPlusMinus = "+/-";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view text, std::size_t i) {
    std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
}

// The length of an exponent ("e-11") at the start of text, or 0.
std::size_t exponentLength(std::string_view text) {
    // A sign alone or e alone is no exponent: "e-11" gives 4, while "e-" and "e" give 0, so "2e"
    // is read as the number 2 followed by e.
    if (text.empty() || (text[0] != 'e' && text[0] != 'E')) return 0;
    std::size_t i = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits = digitsFrom(text, i);
    return digits == 0 ? 0 : i + digits;
}

// value(units)exponent: the mantissa without an exponent, then the exponent.
bool readConcise(std::string_view word, std::string& value, std::string& uncertainty) {
    // For "6.67430(15)e-11" the mantissa is "6.67430", the units "15" and the exponent "e-11". The
    // mantissa may carry a sign but no exponent of its own, the units must be digits only, and
    // anything after ")" must be a whole exponent or nothing.
    const std::size_t open = word.find('(');
    const std::size_t close = word.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return false;
    const std::string_view mantissa = word.substr(0, open);
    const std::string_view units = word.substr(open + 1, close - open - 1);
    const std::string_view exponent = word.substr(close + 1);
    if (mantissa.empty() || NumberLength(mantissa, true) != mantissa.size()) return false;
    for (const char c : mantissa)
        if (c == 'e' || c == 'E') return false;
    if (units.empty() || digitsFrom(units, 0) != units.size()) return false;
    if (exponentLength(exponent) != exponent.size()) return false;

    const std::size_t point = mantissa.find('.');
    // The places after the point, 5 in the example, set the size of one unit: the value becomes
    // "6.67430e-11" and the uncertainty "0.00015e-11".
    const std::size_t places = point == std::string_view::npos ? 0 : mantissa.size() - point - 1;
    value.assign(mantissa);
    value.append(exponent);
    ConciseUncertainty(units, places, exponent, uncertainty);
    return true;
}

}  // namespace

std::size_t NumberLength(std::string_view text, bool withSign) {
    std::size_t i = 0;
    // Digits may stand on either side of the point, but at least one must be present: ".5" and
    // "5." give 2, while "." and "-" give 0.
    if (withSign && i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = digitsFrom(text, i);
    i += digits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t after = digitsFrom(text, i + 1);
        digits += after;
        i += 1 + after;
    }
    if (digits == 0) return 0;
    return i + exponentLength(text.substr(i));
}

bool LooksLikeNumber(std::string_view word) {
    return !word.empty() && NumberLength(word, true) == word.size();
}

std::string NegatedValueText(std::string_view value) {
    // An existing minus is dropped and a plus is replaced, so signs never double; "" becomes "-".
    if (!value.empty() && value[0] == '-') return std::string(value.substr(1));
    if (!value.empty() && value[0] == '+') value.remove_prefix(1);
    std::string negated = "-";
    negated += value;
    return negated;
}

void ConciseUncertainty(std::string_view units, std::size_t placesAfterPoint,
                        std::string_view exponent, std::string& uncertainty) {
    uncertainty.clear();
    // Three cases, shown for units "15": with no point the result is "15"; with 5 places it is
    // padded to "0.00015"; with 1 place the digits are split, "1.5". Units "1234" with 2 places
    // give "12.34".
    if (placesAfterPoint == 0) {
        uncertainty.assign(units);
    } else if (units.size() <= placesAfterPoint) {
        uncertainty += "0.";
        uncertainty.append(placesAfterPoint - units.size(), '0');
        uncertainty += units;
    } else {
        const std::size_t whole = units.size() - placesAfterPoint;
        uncertainty.assign(units.substr(0, whole));
        uncertainty += '.';
        uncertainty += units.substr(whole);
    }
    uncertainty += exponent;
}

bool ReadNumberWord(std::string_view word, std::string& value, std::string& uncertainty) {
    // A plain number is tried first, then ±, then +/-, and the concise form last. The first sign
    // found decides: if the texts around it are not numbers, the word is rejected without trying
    // the other forms.
    if (LooksLikeNumber(word)) {
        value.assign(word);
        uncertainty.clear();
        return true;
    }
    for (const std::string_view sign : {kPlusMinus, kAsciiPlusMinus}) {
        const std::size_t at = word.find(sign);
        if (at == std::string_view::npos) continue;
        const std::string_view before = word.substr(0, at);
        std::string_view after = word.substr(at + sign.size());
        // A trailing % makes the uncertainty that percentage of the value, worked out by
        // PercentUncertainty; an empty text from it rejects the word.
        const bool percent = !after.empty() && after.back() == '%';
        if (percent) after.remove_suffix(1);
        if (!LooksLikeNumber(before) || !LooksLikeNumber(after)) return false;
        if (percent) {
            uncertainty = PercentUncertainty(before, after);
            if (uncertainty.empty()) return false;
        } else {
            uncertainty.assign(after);
        }
        value.assign(before);
        return true;
    }
    return readConcise(word, value, uncertainty);
}

}  // namespace korvan::cli
