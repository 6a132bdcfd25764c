// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "engine/digit_image.h"

namespace korvan {

namespace {

// A count of zero or less appends nothing, so callers may pass a difference such as s.exponent −
// s.count without checking its sign.
void appendZeros(std::string& out, int count) {
    if (count > 0) out.append(static_cast<std::size_t>(count), '0');
}

// Both ends are clamped to the digits held, so a range past s.count writes only the digits that
// exist, and an empty range writes nothing.
void appendDigits(std::string& out, const RoundedDigits& s, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, s.count);
    if (from < to) out.append(s.digits.data() + from, static_cast<std::size_t>(to - from));
}

// Twenty-four characters hold any long long with its sign, so the conversion always fits.
void appendWhole(std::string& out, long long number) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, number);
    out.append(text, result.ptr);
}

// General format, step 5; the Fixed format borrows it for magnitudes of 10^P and up.
void appendExponentForm(std::string& out, const RoundedDigits& s, std::string_view mark) {
    // The first digit stands before the mark and the written exponent is one less than s.exponent:
    // digits "1235" with exponent 5 give "1.235E4".
    out.push_back(s.digits[0]);
    if (s.count > 1) {
        out += mark;
        appendDigits(out, s, 1, s.count);
    }
    out.push_back('E');
    appendWhole(out, s.exponent - 1);
}

void appendFixedZero(std::string& out, int places, std::string_view mark) {
    out.push_back('0');
    if (places > 0) {
        out += mark;
        appendZeros(out, places);
    }
}

// π with 4 places and precision 15 rounds to min(1 + 4, 15) = 5 digits "31416" at exponent 1,
// written as "3", the mark, then "1416".
void appendFixed(std::string& out, double value, int precision, int places, std::string_view mark) {
    // 2: zero, and magnitudes below 10^−(D+1), show no sign
    if (value == 0) return appendFixedZero(out, places, mark);
    const DigitImage image = digitImageOf(value);
    // 0.000001 has image exponent −5, and with 4 places −5 + 4 < 0, so it shows "0.0000".
    if (image.exponent + places < 0) return appendFixedZero(out, places, mark);
    // 3
    const RoundedDigits s = roundImage(image, std::min(image.exponent + places, precision));
    // 4
    if (s.exponent > precision) {
        if (std::signbit(value)) out.push_back('-');
        return appendExponentForm(out, s, mark);
    }
    // 5.1: a negative value keeps its sign even when no digit survives the rounding
    if (std::signbit(value)) out.push_back('-');
    // 5.2
    if (s.exponent <= 0) {
        out.push_back('0');
    } else {
        appendDigits(out, s, 0, s.exponent);
        // A rounded run shorter than the whole part is padded: digits "12" at exponent 4 give
        // "1200".
        appendZeros(out, s.exponent - s.count);
    }
    // 5.3
    if (places > 0) {
        out += mark;
        const std::size_t start = out.size();
        // For 0.0012 with 4 places, exponent −2 writes "00" before "12"; the min keeps these zeros
        // within the places.
        if (s.exponent < 0) appendZeros(out, std::min(-s.exponent, places));
        appendDigits(out, s, std::max(s.exponent, 0), s.count);
        // Digits short of the places are padded with zeros: 2.5 with 4 places gives "2.5000".
        const int written = static_cast<int>(out.size() - start);
        appendZeros(out, places - written);
    }
}

void appendGeneral(std::string& out, double value, int precision, std::string_view mark) {
    // 2
    if (value == 0) {
        out.push_back('0');
        return;
    }
    // 3
    const RoundedDigits s = roundImage(digitImageOf(value), precision);
    // 4
    if (std::signbit(value)) out.push_back('-');
    // 5
    if (s.exponent > precision || s.exponent < -3) return appendExponentForm(out, s, mark);
    // 6
    if (s.exponent >= 1) {
        // 12.5 gives exponent 2, so "12" goes before the mark and "5" after it; a whole number
        // shows no mark.
        appendDigits(out, s, 0, s.exponent);
        appendZeros(out, s.exponent - s.count);
        if (s.count > s.exponent) {
            out += mark;
            appendDigits(out, s, s.exponent, s.count);
        }
        return;
    }
    // 7
    out.push_back('0');
    out += mark;
    appendZeros(out, -s.exponent);
    appendDigits(out, s, 0, s.count);
}

void appendNumber(std::string& out, double value, const NumberFormat& format) {
    // 1
    const int precision = std::clamp<int>(format.precision, 2, 18);
    // 2
    if (std::isinf(value)) {
        // Both infinities print "INF", with no sign, and any NaN prints "NAN".
        out += "INF";
        return;
    }
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    // 3
    if (format.general) return appendGeneral(out, value, precision, format.mark.text());
    appendFixed(out, value, precision, std::clamp<int>(format.digits, 0, 18), format.mark.text());
}

}  // namespace

DecimalMark::DecimalMark(std::string_view text) {
    if (text.empty()) return;  // "."
    // Keep the first UTF-8 character: its lead byte and the continuation bytes after it.
    std::size_t length = 1;
    // Bytes of the form 10xxxxxx continue the character; the count stops at four, so bytes_ is
    // never written past its end.
    while (length < text.size() && length < bytes_.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    for (std::size_t i = 0; i < length; ++i) bytes_[i] = text[i];
    size_ = length;
}

std::string FormatNumber(double value, const NumberFormat& format) {
    std::string text;
    text.reserve(40);
    appendNumber(text, value, format);
    return text;
}

std::string FormatPair(double value, double uncertainty, const NumberFormat& format) {
    std::string text;
    text.reserve(80);
    FormatPairInto(text, value, uncertainty, format);
    return text;
}

void FormatPairInto(std::string& text, double value, double uncertainty,
                    const NumberFormat& format) {
    // The text is cleared first, so whatever it held before is replaced, not extended.
    text.clear();
    appendNumber(text, value, format);
    text += " \u00B1 ";
    appendNumber(text, uncertainty, format);
}

std::string FormatInteger(std::int32_t number) {
    std::string text;
    appendWhole(text, number);
    return text;
}

}  // namespace korvan
