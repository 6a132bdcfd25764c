// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace korvan {

// How the last written digit of a double is rounded: to nearest (ties to even), or
// outward for a range's low and high bounds, so that the text never claims less
// than the bound encloses.
enum class Rounding { Nearest, Down, Up };

// value with `places` decimals, as C's "%.*f" writes it but exactly and rounded as
// asked: 0.1 with 20 places is "0.10000000000000000555"; −0.0004 to 3 places upward
// is "-0.000". places is 0 to 20 and |value| below 1e15.
std::string FixedText(double value, int places, Rounding rounding);

// value with one digit before the point and `places` after, as C's "%.*e" writes
// it: 1.234568e+20. places is 0 to 20.
std::string ScientificText(double value, int places, Rounding rounding);

}  // namespace korvan
