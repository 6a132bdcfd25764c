// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/hex_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace korvan::cli {
namespace {

// Gives the C library's %a form of the value, the reference HexDouble is held to; 64 bytes hold
// the longest finite form, "-0x1.fffffffffffffp+1023", which has 24 characters.
std::string printfHex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// One value, the exact text HexDouble must write for it, and a reason that SCOPED_TRACE shows when
// the case fails.
struct HexCase {
    const char* why;
    double value;
    const char* text;
};

// Subnormals are written with a leading 0 and the fixed exponent -1022, while normal values start
// with 1 and drop any trailing zero digits.
const HexCase kHexCases[] = {
    {"negative zero keeps its sign", -0.0, "-0x0p+0"},
    {"positive zero", 0.0, "0x0p+0"},
    {"a power of two has no fraction digits", 1.0, "0x1p+0"},
    {"trailing zero digits are dropped", 3.0, "0x1.8p+1"},
    {"all thirteen digits", 0.1, "0x1.999999999999ap-4"},
    {"smallest subnormal keeps the leading 0", std::numeric_limits<double>::denorm_min(),
     "0x0.0000000000001p-1022"},
    {"largest subnormal", 0x0.fffffffffffffp-1022, "0x0.fffffffffffffp-1022"},
    {"smallest normal", std::numeric_limits<double>::min(), "0x1p-1022"},
    {"largest finite", std::numeric_limits<double>::max(), "0x1.fffffffffffffp+1023"},
    {"infinity", std::numeric_limits<double>::infinity(), "inf"},
    {"minus infinity", -std::numeric_limits<double>::infinity(), "-inf"},
};

TEST(HexDoubleTest, WritesPrintfsHexadecimalForm) {
    for (const HexCase& c : kHexCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(HexDouble(c.value), c.text);
        EXPECT_EQ(HexDouble(c.value), printfHex(c.value));  // the process runs in the C locale
    }
}

TEST(HexDoubleTest, AgreesWithPrintfAndReadsBackOnRandomBitPatterns) {
    // A fixed seed gives the same 20000 bit patterns on every run. Each text must match printf's,
    // and strtod must read it back to the very same 64 bits.
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(random());
        // NaNs have their own test below, which compares them with printf only and does not read
        // them back.
        if (std::isnan(value)) continue;
        const std::string text = HexDouble(value);
        ASSERT_EQ(text, printfHex(value));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)),
                  std::bit_cast<std::uint64_t>(value));
    }
}

TEST(HexDoubleTest, NaNsAreWrittenAsPrintfDoes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(HexDouble(nan), printfHex(nan));
    EXPECT_EQ(HexDouble(-nan), printfHex(-nan));
}

}  // namespace
}  // namespace korvan::cli
