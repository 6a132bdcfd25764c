// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number words: one word that stands for a measured value, as a person writes it in
// a line of several commands or in a formula.
//
//   3          the value 3, the uncertainty field left empty (0)
//   3±0.1      3 with the uncertainty 0.1 (also 3+/-0.1)
//   23±10%     23 with 10 % of it as the uncertainty, 2.3 (also 23+/-10%), worked out
//              in decimal from the two texts
//   1.502(5)   the concise form: the uncertainty counts units of the value's last
//              digit, 1.502 ± 0.005; 6.67430(15)e-11 is 6.67430e-11 ± 0.00015e-11
//
// A number word stands for the two texts a person would type into the value and the
// uncertainty fields; the calculator reads them as it reads those fields. The
// uncertainty of the concise form is written in decimal from the digits as typed,
// so it is the very number the person means, never a double's approximation of it.

#include <string>
#include <string_view>

namespace korvan::cli {

// True when word has the form of a typed number: an optional sign, digits with at
// most one point among them (at least one digit), an optional exponent.
bool LooksLikeNumber(std::string_view word);

// The two field texts of a number word, or false when word is not one.
// ReadNumberWord("1.502(5)") gives "1.502" and "0.005"; "3" gives "3" and "";
// "23±10%" gives "23" and "2.3".
bool ReadNumberWord(std::string_view word, std::string& value, std::string& uncertainty);

// The length of the number at the start of text: an optional sign when withSign,
// digits with at most one point among them (at least one digit), an optional exponent;
// 0 when text does not start with one. NumberLength("2.5e-3*x", false) is 6.
std::size_t NumberLength(std::string_view text, bool withSign);

// The value text with its sign changed, as the change-sign key changes the value it
// reads: "5.2" -> "-5.2", "-1e-05" -> "1e-05", "+0" -> "-0".
std::string NegatedValueText(std::string_view value);

// The uncertainty text of the concise form: units of the last digit of a mantissa
// with placesAfterPoint digits after its point, then the value's exponent text.
// ConciseUncertainty("15", 5, "e-11") is "0.00015e-11".
void ConciseUncertainty(std::string_view units, std::size_t placesAfterPoint,
                        std::string_view exponent, std::string& uncertainty);

}  // namespace korvan::cli
