// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one engine build exposes to the comparison of the two Reals: plain values in,
// the x87 bits and faults out. real_probe.cpp is compiled once against the hardware
// engine (namespace korvan) and once against the software one (korvan_soft).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan_probe {

// An extended value in the x87 layout, whichever Real produced it.
struct Extended80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    bool operator==(const Extended80&) const = default;
};

enum class Step {
    Add,
    Subtract,
    Multiply,
    Divide,
    SquareRoot,
    ToDouble,
    Truncate,
    NearestEven,
    Compare,
    // The transcendental primitives: the C library's x87 functions and MPFR's correctly
    // rounded ones may differ in the last bit.
    NaturalLog,
    Log10,
    Exponential,
    LnOnePlus,
    Sine,
    Cosine,
    Tangent,
    ArcTangent2,
    Power,
};

// The step's extended result (or the double, for ToDouble; the ordering, for
// Compare), or the fault it raised (0, 1, 2 for invalid, division by zero, overflow).
struct Outcome {
    Extended80 value;
    double stored = 0;
    int fault = -1;
    bool operator==(const Outcome&) const = default;
};

#define KORVAN_PROBE_DECLARATIONS                                                        \
    korvan_probe::Outcome probeStep(korvan_probe::Step step, korvan_probe::Extended80 a, \
                                    korvan_probe::Extended80 b);                         \
    korvan_probe::Outcome probeParse(std::string_view text);                             \
    korvan_probe::Outcome probeFromDouble(double value);                                 \
    std::string probeFormat(double value, int setting, bool general);                    \
    std::vector<std::string> probeKeys(const std::vector<std::string>& keys);

}  // namespace korvan_probe

namespace korvan {
KORVAN_PROBE_DECLARATIONS
}
namespace korvan_soft {
KORVAN_PROBE_DECLARATIONS
}
