// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report_text.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "cli/exact_decimal.h"

namespace korvan::cli {

namespace {

constexpr std::string_view kPlusMinus = " \xC2\xB1 ";  // " ± "

// Decimal digits of a whole number N (no leading zeros) as N × 10^-decimals.
std::string withDecimals(std::string digits, int decimals, std::string_view mark) {
    if (decimals <= 0) return digits;
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, mark);
    return digits;
}

bool factoredOut(int powerOfTen) { return powerOfTen < -3 || powerOfTen >= 6; }

std::string factored(std::string_view value, std::string_view uncertainty, int powerOfTen) {
    std::string text = "(";
    text += value;
    text += kPlusMinus;
    text += uncertainty;
    text += ")e";
    text += std::to_string(powerOfTen);
    return text;
}

// The shortest decimal that reads back to the same double: its digits and the power
// of ten of the first of them.
struct ShortestDecimal {
    std::string digits;  // "58934"; "0" for zero
    int powerOfTen = 0;  // -7
};

ShortestDecimal shortestOf(double value) {
    char text[40];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    ShortestDecimal shortest;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') shortest.digits += *p;
    if (p != end) {
        const char* exponent = p + 1;
        if (*exponent == '+') ++exponent;  // from_chars takes a minus sign only
        std::from_chars(exponent, end, shortest.powerOfTen);
    }
    return shortest;
}

std::string signOf(double value, std::string_view digits) {
    return std::signbit(value) && digits.find_first_not_of("0.") != std::string_view::npos ? "-"
                                                                                           : "";
}

// A value written alone with its shortest digits, the power of ten of its first
// digit set apart by the caller.
std::string shortestText(const ShortestDecimal& shortest, int powerOfTen, std::string_view mark) {
    // The digits as a whole number times 10^(powerOfTen - (size - 1)) relative to
    // 10^powerOfTen, that is with size - 1 - powerOfTen decimals.
    const int decimals = static_cast<int>(shortest.digits.size()) - 1 - powerOfTen;
    std::string digits = shortest.digits;
    if (decimals < 0) digits.append(static_cast<std::size_t>(-decimals), '0');
    return withDecimals(digits, decimals, mark);
}

std::string plainNumber(double number, std::string_view mark) {
    if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
    const ShortestDecimal shortest = shortestOf(number);
    const std::string digits = shortestText(shortest, shortest.powerOfTen, mark);
    return signOf(number, digits) + digits;
}

// The rounded numbers of a report, written with the mark, before a form puts
// them together.
struct Quoted {
    std::string value;        // sign and digits
    std::string uncertainty;  // digits
    std::string units;        // the uncertainty in units of the value's last digit
    bool factored = false;    // the power of ten set apart
    int powerOfTen = 0;
};

Quoted exactQuoted(double value, std::string_view mark) {
    Quoted quoted;
    quoted.uncertainty = "0";
    quoted.units = "0";
    const ShortestDecimal shortest = shortestOf(value);
    if (value != 0 && factoredOut(shortest.powerOfTen)) {
        quoted.value = signOf(value, "1") + shortestText(shortest, 0, mark);
        quoted.factored = true;
        quoted.powerOfTen = shortest.powerOfTen;
        return quoted;
    }
    quoted.value = plainNumber(value, mark);
    return quoted;
}

// value and uncertainty finite, uncertainty not 0.
Quoted roundedQuoted(double value, double uncertainty, int significantDigits, std::string_view mark,
                     bool roundUp) {
    // The uncertainty's first digit stands at 10^(exponent - 1); the last kept one at
    // 10^place. A carry into a new first digit (0.0996 -> 0.100) keeps one digit less.
    // Rounding up starts from the shortest decimal that reads back to the double, not
    // from its last binary digits: 0.042 stays 0.042 rather than becoming 0.043 for the
    // 1.8e-18 that its double lies above it.
    int place = 0;
    std::string roundedUncertainty;
    if (roundUp) {
        const ShortestDecimal shortest = shortestOf(uncertainty);
        ExactDecimal shortestUncertainty;
        shortestUncertainty.digits = shortest.digits;
        shortestUncertainty.exponent = shortest.powerOfTen + 1;
        while (shortestUncertainty.digits.size() > 1 && shortestUncertainty.digits.back() == '0')
            shortestUncertainty.digits.pop_back();
        place = shortestUncertainty.exponent - significantDigits;
        roundedUncertainty = RoundedUpAt(shortestUncertainty, place);
    } else {
        place = DecimalExponentOf(uncertainty) - significantDigits;
        roundedUncertainty = RoundedAt(uncertainty, place);
    }
    if (static_cast<int>(roundedUncertainty.size()) > significantDigits) {
        roundedUncertainty.pop_back();
        ++place;
    }
    const std::string roundedValue = RoundedAt(value, place);
    const std::string sign = roundedValue != "0" && std::signbit(value) ? "-" : "";

    Quoted quoted;
    quoted.units = roundedUncertainty;
    if (roundedValue != "0") {
        const int powerOfTen = static_cast<int>(roundedValue.size()) - 1 + place;
        if (factoredOut(powerOfTen)) {
            const int decimals = powerOfTen - place;
            quoted.value = sign + withDecimals(roundedValue, decimals, mark);
            quoted.uncertainty = withDecimals(roundedUncertainty, decimals, mark);
            quoted.factored = true;
            quoted.powerOfTen = powerOfTen;
            return quoted;
        }
    }
    const int decimals = -place;
    std::string valueDigits = roundedValue;
    std::string uncertaintyDigits = roundedUncertainty;
    if (place > 0) {
        if (valueDigits != "0") valueDigits.append(static_cast<std::size_t>(place), '0');
        uncertaintyDigits.append(static_cast<std::size_t>(place), '0');
        quoted.units = uncertaintyDigits;
    }
    quoted.value = sign + withDecimals(valueDigits, decimals, mark);
    quoted.uncertainty = withDecimals(uncertaintyDigits, decimals, mark);
    return quoted;
}

std::string plainText(const Quoted& quoted) {
    if (quoted.factored) return factored(quoted.value, quoted.uncertainty, quoted.powerOfTen);
    return quoted.value + std::string(kPlusMinus) + quoted.uncertainty;
}

std::string conciseText(const Quoted& quoted) {
    std::string text = quoted.value;
    text += '(';
    text += quoted.units;
    text += ')';
    if (quoted.factored) {
        text += 'e';
        text += std::to_string(quoted.powerOfTen);
    }
    return text;
}

// siunitx's \num reads "3.000 +- 0.043", "5.8934 +- 0.0052 e-7" and the concise
// "5.8934(52)e-7" alike.
std::string latexText(const Quoted& quoted, bool concise) {
    std::string text = "\\num{";
    if (concise) {
        text += conciseText(quoted);
    } else {
        text += quoted.value + " +- " + quoted.uncertainty;
        if (quoted.factored) {
            text += " e";
            text += std::to_string(quoted.powerOfTen);
        }
    }
    text += '}';
    return text;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWord(std::string_view word, std::string_view lowerName) {
    if (word.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(word[i]) != lowerName[i]) return false;
    return true;
}

}  // namespace

std::string ReportText(double value, double uncertainty, int significantDigits,
                       std::string_view mark) {
    return ReportText(value, uncertainty, significantDigits, mark, ReportForm{});
}

std::string ReportText(double value, double uncertainty, int significantDigits,
                       std::string_view mark, const ReportForm& form) {
    if (!std::isfinite(value) || !std::isfinite(uncertainty))
        return plainNumber(value, mark) + std::string(kPlusMinus) + plainNumber(uncertainty, mark);
    // LaTeX reads its own input: the point, whatever the display's mark.
    const std::string_view shownMark = form.latex ? "." : mark;
    const Quoted quoted =
        uncertainty == 0 ? exactQuoted(value, shownMark)
                         : roundedQuoted(value, uncertainty, significantDigits, shownMark, form.up);
    if (form.latex) return latexText(quoted, form.concise);
    if (form.concise) return conciseText(quoted);
    return plainText(quoted);
}

bool AddReportForm(std::string_view word, ReportForm& form) {
    if (sameWord(word, "concise")) {
        form.concise = true;
    } else if (sameWord(word, "latex")) {
        form.latex = true;
    } else if (sameWord(word, "up")) {
        form.up = true;
    } else {
        return false;
    }
    return true;
}

std::string ReportFormWords(const ReportForm& form) {
    std::string words;
    for (const auto& [on, word] : {std::pair{form.concise, "concise"},
                                   std::pair{form.latex, "latex"}, std::pair{form.up, "up"}}) {
        if (!on) continue;
        if (!words.empty()) words += ' ';
        words += word;
    }
    return words;
}

}  // namespace korvan::cli
