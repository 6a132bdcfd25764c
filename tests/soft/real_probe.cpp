// SPDX-License-Identifier: GPL-3.0-or-later
// Built twice: against the hardware engine, and against the software one with the
// namespace korvan renamed korvan_soft, so one program holds both.

#include "soft/real_probe.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "engine/calculator.h"
#include "engine/circular.h"
#include "engine/operation_table.h"
#include "support/recording_front_end.h"

namespace korvan {

namespace {

using korvan_probe::Extended80;
using korvan_probe::Outcome;
using korvan_probe::Step;

// Rebuilds a Real from the x87 layout. The software build takes the two fields directly. The
// hardware build copies the significand into the first eight bytes and the sign and exponent into
// the next two, so realOf and bitsOf round-trip the same ten bytes.
Real realOf(Extended80 bits) {
#ifdef KORVAN_SOFT_EXTENDED
    return Real::fromBits(bits.significand, bits.signExponent);
#else
    Real value = 0;
    std::memcpy(&value, &bits.significand, sizeof bits.significand);
    // In the x87 layout the sign and the 15-bit exponent sit directly after the 64-bit
    // significand, at byte offset 8.
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signExponent, sizeof bits.signExponent);
    return value;
#endif
}

// The inverse of realOf. Tests compare outcomes through these bits, so two values that compare
// equal but differ in bits, such as 0 and -0, still count as different.
Extended80 bitsOf(Real value) {
#ifdef KORVAN_SOFT_EXTENDED
    return {value.significand(), value.signExponent()};
#else
    Extended80 bits;
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof bits.signExponent);
    return bits;
#endif
}

// Turns a CalcFault into an outcome that carries only the fault kind: the value bits stay zero and
// stored stays 0. Two builds raising the same fault therefore compare equal. Any other exception
// passes through.
Outcome outcomeOf(const std::function<Outcome()>& step) {
    try {
        return step();
    } catch (const CalcFault& fault) {
        Outcome faulted;
        faulted.fault = static_cast<int>(fault.kind());
        return faulted;
    }
}

// Leaves stored at 0 and fault at -1, so outcomes of extended steps differ only by their bits.
Outcome extendedOutcome(Real value) {
    Outcome outcome;
    outcome.value = bitsOf(value);
    return outcome;
}

// Sixteen hex digits of the double's bits, so a transcript line tells apart values that print
// alike or compare equal.
std::string hexOf(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

}  // namespace

// Both operands are decoded before the step, and one-operand steps ignore b. Every step runs
// inside outcomeOf, so a fault becomes part of the outcome instead of ending the test.
Outcome probeStep(Step step, Extended80 aBits, Extended80 bBits) {
    const Real a = realOf(aBits);
    const Real b = realOf(bBits);
    return outcomeOf([&]() -> Outcome {
        switch (step) {
            case Step::Add: return extendedOutcome(add(a, b));
            case Step::Subtract: return extendedOutcome(sub(a, b));
            case Step::Multiply: return extendedOutcome(mul(a, b));
            case Step::Divide: return extendedOutcome(div(a, b));
            case Step::SquareRoot: return extendedOutcome(squareRoot(a));
            case Step::ToDouble: {
                Outcome outcome;
                outcome.stored = toDouble(a);
                return outcome;
            }
            case Step::Truncate: return extendedOutcome(extended::trunc(a));
            case Step::NearestEven: return extendedOutcome(extended::nearbyint(a));
            case Step::Compare: {
                Outcome outcome;
                // Packs the six comparisons into one number as bit flags. For example, a = 1 and b
                // = 2 gives 1 + 2 + 32 = 35, while a == b gives 2 + 4 + 16 = 22.
                outcome.stored = (a < b ? 1 : 0) + (a <= b ? 2 : 0) + (a == b ? 4 : 0) +
                                 (a > b ? 8 : 0) + (a >= b ? 16 : 0) + (a != b ? 32 : 0);
                return outcome;
            }
            case Step::NaturalLog: return extendedOutcome(naturalLog(a));
            case Step::Log10: return extendedOutcome(log10Real(a));
            case Step::Exponential: return extendedOutcome(exponential(a));
            case Step::LnOnePlus: return extendedOutcome(CalcLnOnePlus(a));
            case Step::Sine: return extendedOutcome(sine(a));
            case Step::Cosine: return extendedOutcome(cosine(a));
            case Step::Tangent: return extendedOutcome(tangent(a));
            case Step::ArcTangent2: return extendedOutcome(arcTangent2(a, b));
            case Step::Power: return extendedOutcome(CalcPower(a, b));
        }
        // Reached only for a value outside the listed steps, and gives the default outcome.
        return {};
    });
}

Outcome probeParse(std::string_view text) {
    return outcomeOf([&]() -> Outcome {
        const std::optional<Real> number = ParseNumber(text);
        if (!number) {
            Outcome rejected;
            // Rejection gets 9, apart from the fault kinds, so an unreadable text never matches an
            // arithmetic fault.
            rejected.fault = 9;
            return rejected;
        }
        return extendedOutcome(*number);
    });
}

// Not wrapped in outcomeOf, so a CalcFault raised here would propagate to the caller.
Outcome probeFromDouble(double value) { return extendedOutcome(Real{value}); }

std::string probeFormat(double value, int setting, bool general) {
    NumberFormat format;
    // One setting serves both modes: in general mode it is the precision, otherwise the digit
    // count. All other NumberFormat fields keep their defaults.
    if (general) {
        format.precision = setting;
        format.general = true;
    } else {
        format.digits = setting;
    }
    return FormatNumber(value, format);
}

// Runs the keys on a fresh calculator: "enter VALUE UNCERTAINTY", an operation's
// word or name as korvan-cli takes it ("sqrt", "x2"), "swap", "down", "sto N",
// "rcl N", "fixed", "general", "digits N", "precision N", "radians", "degrees".
// After each key: the front end's events and texts, any fault, and the
// bits of every stored number.
std::vector<std::string> probeKeys(const std::vector<std::string>& keys) {
    // Each call starts from a new fixture, so the two builds replay a sequence from the same
    // initial state.
    testing::CalculatorFixture fixture;
    std::vector<std::string> transcript;
    for (const std::string& key : keys) {
        std::istringstream words(key);
        std::string name;
        words >> name;
        std::optional<FaultKind> fault;
        if (name == "enter") {
            std::string value;
            std::string uncertainty;
            words >> value >> uncertainty;
            // "_" stands for an empty field, so a sequence can enter a blank value or uncertainty.
            fault = fixture.enter(value == "_" ? "" : value, uncertainty == "_" ? "" : uncertainty);
        } else if (name == "sto" || name == "rcl") {
            int index = 0;
            words >> index;
            fault = fixture.run([&](Calculator& c) {
                name == "sto" ? c.Memory_Store(index) : c.Memory_Recall(index);
            });
        } else if (name == "fixed" || name == "general") {
            // The mode is set on the front end, then the stack is refreshed, so the transcript
            // shows the texts in the new format.
            fixture.frontEnd.fixed = name == "fixed";
            fault = fixture.run([](Calculator& c) { c.Stack_Show(); });
        } else if (name == "digits" || name == "precision") {
            // Reads the number straight into Digits or Precision before the refresh.
            words >> (name == "digits" ? fixture.state.Digits : fixture.state.Precision);
            fault = fixture.run([](Calculator& c) { c.Stack_Show(); });
        } else if (name == "radians" || name == "degrees") {
            // Changes the angle mode without a refresh, so fault stays empty and this key adds no
            // events.
            fixture.state.RadianMode = name == "radians" ? 1 : 0;
        } else if (name == "swap" || name == "down") {
            fault = fixture.run(
                [&](Calculator& c) { name == "swap" ? c.Stack_Swap() : c.Stack_Down(); });
        } else {
            const OperationEntry* operation = FindOperation(name);
            // An unknown key throws instead of being skipped, so a mistyped sequence fails loudly
            // rather than comparing shorter transcripts.
            if (!operation) throw std::out_of_range("no key " + name);
            fault = fixture.run([operation](Calculator& c) { (c.*operation->run)(); });
        }
        std::ostringstream line;
        line << key << " ->";
        for (const std::string& event : fixture.frontEnd.events) line << " [" << event << "]";
        // Cleared here so each line lists only the events of its own key.
        fixture.frontEnd.events.clear();
        if (fault) line << " fault " << FaultMessage(*fault);
        // Stack levels and registers are written as raw bits, value then error, making the
        // comparison between builds exact to the bit.
        for (int i = 0; i < kStackLevels; ++i) {
            line << ' ' << hexOf(fixture.state.StackValue[i]) << '/'
                 << hexOf(fixture.state.StackError[i]);
        }
        for (int i = 0; i < kRegisters; ++i) {
            line << ' ' << hexOf(fixture.state.MemValue[i]) << '/'
                 << hexOf(fixture.state.MemError[i]);
        }
        line << " | " << fixture.frontEnd.result << " | " << fixture.frontEnd.bar << ' '
             << fixture.frontEnd.percent;
        transcript.push_back(line.str());
    }
    return transcript;
}

}  // namespace korvan
