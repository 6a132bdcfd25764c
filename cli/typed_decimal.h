// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact arithmetic on numbers as they were typed. A typed number is a decimal
// fraction, so a sum of readings, a difference or a percentage of a value is exact
// in decimal; only the last step, to the double the calculator stores, rounds, and
// it rounds once, to nearest.
//
// Each result is handed back as a text that the entry field reads back to that very
// double, so that entering it is what a person typing it would do.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::cli {

// How repeated readings of one quantity make one measured value.
enum class ReadingsRule {
    Mean,    // the mean, with the standard uncertainty of the mean s/√n (s with n − 1)
    Spread,  // the mean, with half the range (max − min)/2
};

// The rule's word as typed: "mean", "spread".
std::string_view ReadingsRuleWord(ReadingsRule rule);

// What the input of readings is labelled with: "mean of 3 readings".
std::string ReadingsLabel(ReadingsRule rule, std::size_t readings);

// The two field texts of the readings' value and uncertainty, each the correctly
// rounded double of the exact result, written so that the entry reads it back to
// that double: mean of 1.2 1.3 1.25 -> "1.25", "0.02886751345948129".
// False with a problem naming the word for fewer than 2 readings or a reading that
// is not a number (an optional sign, digits with at most one point, an optional
// exponent): `mean: "1,3" is not a number`.
bool CombineReadings(ReadingsRule rule, const std::vector<std::string_view>& readings,
                     std::string& value, std::string& uncertainty, std::string& problem);

// The uncertainty text of value ± percent %: the magnitude of value × percent / 100,
// exact in decimal. PercentUncertainty("23", "10") is "2.3";
// ("-2.54e3", "1") is "25.4". Both texts are numbers as LooksLikeNumber takes them.
std::string PercentUncertainty(std::string_view value, std::string_view percent);

// A text the entry field reads back to number exactly: the shortest decimal that
// does, checked against the engine's own reading ("0.1", "1.2345e-05").
std::string EntryTextOf(double number);

}  // namespace korvan::cli
