// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Doubles as the text std::to_chars writes for them, for standard libraries that have
// no floating-point to_chars (libc++ before 14, which the WebAssembly build uses).
// Every digit the calculator shows passes through here on the page, so nothing is
// approximated: the value's exact decimal expansion is computed with GMP and the
// digits are chosen from it. Only the forms the program uses are provided: the
// shortest text in the plain and the scientific form, and the scientific form with a
// precision.

#include <charconv>

namespace korvan::compat {

std::to_chars_result doubleToChars(char* first, char* last, double value);
std::to_chars_result doubleToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result doubleToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision);

}  // namespace korvan::compat
