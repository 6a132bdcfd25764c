// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The digit image of a double: the eighteen significant decimal digits from which
// every shown digit is taken, and their rounding to fewer places.

#include <array>

namespace korvan {

// 0.d1 d2 … d18 × 10^exponent is |value| rounded to 18 significant digits, to
// nearest, ties to even, from the exact binary value. digits holds the characters
// '0'..'9' and digits[0] is never '0'. 3.14159… -> "314159265358979312", 1;
// 0.00012 -> exponent −3; 1000 -> exponent 4.
struct DigitImage {
    std::array<char, 18> digits;
    int exponent;
};

// Only for a finite nonzero value; the sign is ignored.
DigitImage digitImageOf(double value);

// The image rounded to a number of places: a digit string that never ends in '0'
// (empty when nothing is left) and its exponent, the image's or one more.
struct RoundedDigits {
    std::array<char, 18> digits;
    int count;
    int exponent;
};

// Rounds at place `places` (0..18) deciding on the image alone: a dropped digit of 5
// or more rounds the magnitude up, so ties go away from zero.
// 125000000000000000 (E 0) to 2 places -> "13", E 0; 999…9 (E 1) to 3 places -> "1", E 2.
RoundedDigits roundImage(const DigitImage& image, int places);

}  // namespace korvan
