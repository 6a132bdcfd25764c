#pragma once

#include <string>
#include <string_view>

namespace korvan::cli {

// The text of the error box for a fault's message: a full stop is appended when the
// message is not empty and its last character's code lies above the full stop's.
// "Floating point overflow" -> "Floating point overflow."; "Done." and "Oops!" and
// "" stay as they are.
std::string ErrorBoxText(std::string_view message);

}  // namespace korvan::cli
