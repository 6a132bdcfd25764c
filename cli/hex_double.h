// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact text of a double, for dumping the engine's state.

#include <string>

namespace korvan::cli {

// The C99 hexadecimal form that printf("%a") writes, independent of the C locale:
// 3 -> "0x1.8p+1", -0 -> "-0x0p+0", 0.1 -> "0x1.999999999999ap-4",
// the smallest subnormal -> "0x0.0000000000001p-1022", infinities "inf" and "-inf",
// a NaN "nan" or "-nan". Reading the text back gives the same double.
std::string HexDouble(double value);

}  // namespace korvan::cli
