// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the calculator puts in a box, and the error box's full-stop rule: the
// window, the console and any later front end show exactly these.

#include <string>
#include <string_view>

namespace korvan {

// The error message box, for a rejected entry field (Stack_In).
inline constexpr const char* kNonNumericEntry = "Non-numeric entry";

// The plain message box, where an operation's guard speaks.
inline constexpr const char* kDivideByZero = "divide by zero";
inline constexpr const char* kNegativeBase = "ERROR: Negative base not allowed";
inline constexpr const char* kInfiniteUncertainty = "ERROR: result with infinite uncertainty";

// The messages of the three CalcFault kinds.
inline constexpr std::string_view kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr std::string_view kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

// The error box's text for a fault's message: a full stop is appended when the
// message is not empty and its last character's code lies above the full stop's.
// "Floating point overflow" -> "Floating point overflow."; "Done.", "Oops!" and ""
// stay as they are. The last UTF-8 byte decides: every byte of a character beyond
// ASCII lies above the full stop, as the character's code does.
std::string ErrorBoxText(std::string_view faultMessage);

}  // namespace korvan
