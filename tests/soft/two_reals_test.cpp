// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware long double and the software SoftExtended, side by side in one
// program: every step the x87 unit rounds exactly must give the same bits on both,
// and so must the number text, the entry and whole key sequences. For the
// transcendental functions the C library's x87 results are not correctly rounded,
// so there the test measures how often the stored double differs.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "soft/real_probe.h"

namespace {

using korvan_probe::Extended80;
using korvan_probe::Outcome;
using korvan_probe::Step;

#include "number_text_golden.inc"

// Copies the first ten bytes of a long double, taken to be in the x87 layout, into an operand. It
// turns doubles into probe operands and golden values into expected bits.
Extended80 bitsOf(long double value) {
    Extended80 bits;
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof bits.signExponent);
    return bits;
}

// Sign and exponent come first as four hex digits, then the significand. For example, 1.0 prints
// as 3fff:8000000000000000, the biased exponent 16383 with the explicit integer bit set.
std::string describe(Extended80 bits) {
    char text[48];
    std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

std::string describe(const Outcome& outcome) {
    char stored[32];
    // %a prints the stored double exactly, so a one-bit difference shows in the failure message.
    std::snprintf(stored, sizeof stored, "%a", outcome.stored);
    return describe(outcome.value) + " stored " + stored + " fault " +
           std::to_string(outcome.fault);
}

// Operands from every corner of the extended format: doubles (what the stack holds),
// full 64-bit significands over the whole exponent range, subnormals, values near
// the ends of both ranges, zeros and infinities.
class Operands {
public:
    // Seeded so that every run draws the same operands. Each test uses its own offset from kSeed
    // to get its own stream.
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    Extended80 next() {
        // Picks one of eight kinds of operand with about equal chance.
        switch (random_() % 8) {
            // Any double bit pattern except NaN, including subnormals and infinities, widened to
            // extended.
            case 0: return bitsOf(static_cast<long double>(nextDouble()));
            case 1:
                // Multiples of 1/8 from -125 to 125: (0..2000)/8 - 125 gives -125 at 0 and 125 at
                // 2000. These are exact, so sums, products and ties come up often.
                return bitsOf(
                    static_cast<long double>(static_cast<double>(random_() % 2001) / 8 - 125));
            case 2:
                // Bit 63 is set, which is the explicit integer bit of a normal value, and the
                // exponent ranges over every finite normal exponent 1..0x7FFE.
                return withSign({random_() | (std::uint64_t{1} << 63),
                                 static_cast<std::uint16_t>(1 + random_() % 0x7FFE)});
            case 3:
                // Exponent 0 with bit 63 cleared by the first shift. The second shift of 0..63
                // bits spreads the magnitudes over the whole subnormal range, down to zero.
                return withSign({(random_() >> 1) >> (random_() % 64), 0});  // subnormal or zero
            case 4:
                // The 80 largest exponents, near overflow.
                return withSign({random_() | (std::uint64_t{1} << 63),
                                 static_cast<std::uint16_t>(0x7FFE - random_() % 80)});
            case 5:
                // The 80 smallest normal exponents, near underflow.
                return withSign({random_() | (std::uint64_t{1} << 63),
                                 static_cast<std::uint16_t>(1 + random_() % 80)});
            case 6:
                // Exponents within about 70 of 16383, the bias, giving magnitudes around
                // 2^-70..2^69 where results stay ordinary.
                return withSign({random_() | (std::uint64_t{1} << 63),
                                 static_cast<std::uint16_t>(16383 - 70 + random_() % 140)});
            // In order: zero, infinity, one, the least subnormal, the least normal, the largest
            // finite, the largest subnormal and 2^63.
            default: {
                // clang-format off
            static const Extended80 specials[] = {
                {0, 0}, {std::uint64_t{1} << 63, 0x7FFF}, {std::uint64_t{1} << 63, 16383},
                {1, 0}, {std::uint64_t{1} << 63, 1}, {~std::uint64_t{0}, 0x7FFE},
                {~std::uint64_t{0} >> 1, 0}, {std::uint64_t{1} << 63, 16383 + 63}};
                // clang-format on
                return withSign(specials[random_() % std::size(specials)]);
            }
        }
    }

    // Draws bit patterns until one is not a NaN. The two builds' NaN bits are not compared.
    double nextDouble() {
        for (;;) {
            const double value = std::bit_cast<double>(random_());
            if (!std::isnan(value)) return value;
        }
    }

    // Raw draws for tests that make their own choices from the same stream.
    std::uint64_t operator()() { return random_(); }

private:
    Extended80 withSign(Extended80 bits) {
        // One more draw chooses the sign, so every kind appears with both signs.
        if (random_() & 1) bits.signExponent |= 0x8000;
        return bits;
    }

    std::mt19937_64 random_;
};

constexpr std::uint64_t kSeed = 20261217;

struct ExactStep {
    const char* name;
    Step step;
    int count;
};

TEST(TwoRealsTest, ExactStepsGiveTheSameBits) {
    // clang-format off
    const ExactStep steps[] = {
        {"add", Step::Add, 200000},          {"subtract", Step::Subtract, 200000},
        {"multiply", Step::Multiply, 200000}, {"divide", Step::Divide, 200000},
        {"square root", Step::SquareRoot, 100000}, {"to double", Step::ToDouble, 200000},
        {"truncate", Step::Truncate, 50000}, {"nearest even", Step::NearestEven, 50000},
        {"compare", Step::Compare, 100000},
    };
    // clang-format on
    Operands operands(kSeed);
    for (const ExactStep& exact : steps) {
        SCOPED_TRACE(exact.name);
        int mismatches = 0;
        // Stops a step after five mismatches to keep the report short, then goes on with the next
        // step.
        for (int i = 0; i < exact.count && mismatches < 5; ++i) {
            const Extended80 a = operands.next();
            const Extended80 b = operands.next();
            const Outcome hardware = korvan::probeStep(exact.step, a, b);
            const Outcome soft = korvan_soft::probeStep(exact.step, a, b);
            // Outcome equality covers the bits, stored and fault together, so a fault on one side
            // only is a mismatch.
            if (hardware == soft) continue;
            ++mismatches;
            ADD_FAILURE() << describe(a) << ", " << describe(b) << ": hardware "
                          << describe(hardware) << ", software " << describe(soft);
        }
    }
}

TEST(TwoRealsTest, DoublesWidenToTheSameBits) {
    Operands operands(kSeed + 1);
    for (int i = 0; i < 200000; ++i) {
        const double value = operands.nextDouble();
        // Stops at the first difference, showing the double that widened differently.
        ASSERT_EQ(korvan::probeFromDouble(value), korvan_soft::probeFromDouble(value)) << value;
    }
}

void expectSameParse(const std::string& text) {
    const Outcome hardware = korvan::probeParse(text);
    const Outcome soft = korvan_soft::probeParse(text);
    EXPECT_EQ(hardware, soft) << text << ": hardware " << describe(hardware) << ", software "
                              << describe(soft);
}

TEST(TwoRealsTest, TheGoldenTablesReadAndShowAlike) {
    // Besides agreeing with each other, the software build must match the golden value widened by
    // bitsOf. Equality then holds the hardware build to the same bits.
    for (const GoldenParse& golden : kGoldenParses) {
        expectSameParse(golden.text);
        EXPECT_EQ(korvan_soft::probeParse(golden.text).value, bitsOf(golden.value)) << golden.text;
    }
    for (const GoldenText& golden : kGoldenTexts) {
        EXPECT_EQ(korvan_soft::probeFormat(golden.value, golden.setting, golden.general),
                  golden.text);
        EXPECT_EQ(korvan::probeFormat(golden.value, golden.setting, golden.general), golden.text);
    }
}

// Random typed numbers: few and many digits, around the exact-power bounds, the
// subnormal and overflow edges of extended and the ends of the syntax.
TEST(TwoRealsTest, TypedNumbersReadToTheSameBits) {
    Operands random(kSeed + 2);
    // The exponent lands within ±20 of one of these decades, with either sign, so texts cluster
    // around the edges named above.
    const int decades[] = {0,    5,    27,   28,   300,  308,  309,  400, 4931,
                           4932, 4933, 4940, 4950, 4951, 4952, 5119, 5120};
    for (int i = 0; i < 60000; ++i) {
        std::string text;
        if (random() % 4 == 0) text += random() % 2 ? "-" : "+";
        // One draw in eight allows up to 60 digits, otherwise up to 21.
        const int digits = 1 + static_cast<int>(random() % (random() % 8 == 0 ? 60 : 21));
        // The point goes before the digit at index point, and only on a coin flip. When point
        // equals digits, the loop ends before it, and the text has no point.
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && random() % 2) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        const int decade = decades[random() % std::size(decades)];
        const int exponent =
            (random() % 2 ? decade : -decade) + static_cast<int>(random() % 41) - 20;
        text += 'e';
        text += std::to_string(exponent);
        expectSameParse(text);
    }
    // Decimal texts of doubles, written to 17..25 digits.
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        // Between 17 and 25 significant digits of a double, written through its long double
        // widening.
        std::snprintf(text, sizeof text, "%.*Lg", 17 + static_cast<int>(random() % 9),
                      static_cast<long double>(random.nextDouble()));
        expectSameParse(text);
    }
}

// Random key sequences of the exactly rounded operations, with entries typed as text:
// the front end sees the same texts, gauge and faults, and the state holds the same
// doubles after every key.
TEST(TwoRealsTest, ExactKeySequencesLeaveTheSameState) {
    const char* keys[] = {"+",       "-",        "*",         "/",           "inv",
                          "chs",     "x2",       "sqrt",      "x3",          "pi",
                          "swap",    "down",     "sto 1",     "rcl 1",       "fixed",
                          "general", "digits 2", "digits 18", "precision 3", "precision 15"};
    // Includes texts past the extended range, a negative zero, a subnormal, an empty field ("_")
    // and a non-number ("x").
    const char* values[] = {"3",        "-2.5",   "0.1", "1e300",  "1e-300",
                            "4.9e-324", "1e6000", "-0",  "7e-310", "123456789.123456789",
                            "1e308",    "2",      "_",   "x"};
    Operands random(kSeed + 3);
    for (int run = 0; run < 400; ++run) {
        std::vector<std::string> sequence;
        for (int k = 0; k < 40; ++k) {
            if (random() % 3 == 0) {
                std::string value = values[random() % std::size(values)];
                // Half of the entries replace the value with a 17-digit random double, while the
                // uncertainty always comes from the list.
                if (random() % 2) {
                    char text[40];
                    std::snprintf(text, sizeof text, "%.17g", random.nextDouble());
                    value = text;
                }
                sequence.push_back("enter " + value + " " + values[random() % std::size(values)]);
            } else {
                sequence.push_back(keys[random() % std::size(keys)]);
            }
        }
        const std::vector<std::string> hardware = korvan::probeKeys(sequence);
        const std::vector<std::string> soft = korvan_soft::probeKeys(sequence);
        // probeKeys writes one line per key, so equal sizes hold unless one build threw.
        ASSERT_EQ(hardware.size(), soft.size());
        for (std::size_t i = 0; i < hardware.size(); ++i)
            ASSERT_EQ(hardware[i], soft[i]) << "run " << run;
    }
}

// The transcendental primitives over the arguments the operations give them. Their
// results may differ in the last extended bit; what counts is how often that reaches
// the double the operation stores.
struct TranscendentalStep {
    const char* name;
    Step step;
    double low;
    double high;
};

TEST(TwoRealsTest, TranscendentalResultsRarelyDifferInTheStoredDouble) {
    // clang-format off
    const TranscendentalStep steps[] = {
        {"ln", Step::NaturalLog, -300, 300},       {"log10", Step::Log10, -300, 300},
        {"exp", Step::Exponential, -750, 750},     {"exp wide", Step::Exponential, -11400, 11357},
        {"ln(1+y)", Step::LnOnePlus, -20, 5},      {"sin", Step::Sine, -8, 12},
        {"cos", Step::Cosine, -8, 12},             {"tan", Step::Tangent, -8, 12},
        {"atan2", Step::ArcTangent2, -20, 20},     {"power", Step::Power, -5, 5},
    };
    // clang-format on
    Operands random(kSeed + 4);
    // Arguments come from engine, while the Operands stream only decides the shift for ln(1+y).
    std::uniform_real_distribution<double> unit(0, 1);
    std::mt19937_64 engine(kSeed + 5);
    long long total = 0;
    long long extendedDifferences = 0;
    long long doubleDifferences = 0;
    for (const TranscendentalStep& t : steps) {
        long long differ = 0;
        long long differDouble = 0;
        long long faultsDiffer = 0;
        const int count = 40000;
        for (int i = 0; i < count; ++i) {
            // ln, log10 and ln(1+y) take magnitudes spread over decades (10^low..10^high);
            // the others take plain arguments in [low, high], as doubles like X.
            double a = t.low + (t.high - t.low) * unit(engine);
            double b = 1;
            if (t.step == Step::NaturalLog || t.step == Step::Log10) a = std::pow(10.0, a);
            // A quarter of the arguments are shifted by -0.5, so ln(1+y) also sees arguments down
            // to just above -0.5.
            if (t.step == Step::LnOnePlus) a = std::pow(10.0, a) - (random() % 4 == 0 ? 0.5 : 0);
            // Equals |a|/sqrt(1+a²), in [0, 1). For example, a = 1 gives about 0.707.
            if (t.step == Step::ArcTangent2) b = std::sqrt(std::fabs(1 - 1 / (1 + a * a)));
            // The exponent keeps the drawn a in [-5, 5], and the base becomes 10^(-1.5..1.5).
            if (t.step == Step::Power) {
                b = a;
                a = std::pow(10.0, 3 * unit(engine) - 1.5);
            }
            const Outcome hardware = korvan::probeStep(t.step, bitsOf(a), bitsOf(b));
            const Outcome soft = korvan_soft::probeStep(t.step, bitsOf(a), bitsOf(b));
            // A fault on one side only is counted apart and must never happen. Such pairs add
            // nothing to the bit counts.
            if (hardware.fault != soft.fault) {
                ++faultsDiffer;
                continue;
            }
            // Pairs that both faulted or gave identical bits are skipped, so differ counts
            // last-bit disagreements only.
            if (hardware.fault >= 0 || hardware.value == soft.value) continue;
            ++differ;
            // Each build rounds its own extended result to double. A last-bit difference reaches
            // the double only when the two results straddle a rounding boundary.
            const Outcome hardwareStored = korvan::probeStep(Step::ToDouble, hardware.value, {});
            const Outcome softStored = korvan_soft::probeStep(Step::ToDouble, soft.value, {});
            if (!(hardwareStored == softStored)) ++differDouble;
        }
        std::printf("%-9s extended results differ %6.3f%%, stored doubles %7.4f%% (%lld of %d)\n",
                    t.name, 100.0 * differ / count, 100.0 * differDouble / count, differDouble,
                    count);
        EXPECT_EQ(faultsDiffer, 0) << t.name;
        total += count;
        extendedDifferences += differ;
        doubleDifferences += differDouble;
    }
    // Pooled over all steps: 10 steps of 40000 pairs give a total of 400000.
    const double rate = static_cast<double>(doubleDifferences) / static_cast<double>(total);
    std::printf(
        "all       extended results differ %6.3f%%, stored doubles %7.4f%% (%lld of %lld)\n",
        100.0 * extendedDifferences / total, 100.0 * rate, doubleDifferences, total);
    ::testing::Test::RecordProperty("stored_double_difference_rate", std::to_string(rate));
    // Fewer than one stored double in a thousand may differ.
    EXPECT_LT(rate, 1e-3);
}

// Whole transcendental operations in both angle modes: the stored doubles differ
// at most as rarely as their primitives' do.
TEST(TwoRealsTest, TranscendentalKeysRarelyDiffer) {
    const char* keys[] = {"sin",   "cos",   "tan",   "asin", "acos", "atan", "sinh", "cosh", "tanh",
                          "asinh", "acosh", "atanh", "exp",  "ln",   "10^x", "log",  "cbrt", "^"};
    Operands random(kSeed + 6);
    std::mt19937_64 engine(kSeed + 7);
    std::uniform_real_distribution<double> unit(-1, 1);
    int operations = 0;
    int differing = 0;
    for (const char* key : keys) {
        for (int i = 0; i < 1500; ++i) {
            char value[40];
            // exp and 10^x get arguments up to ±300, the others up to ±20.
            const double scale = std::string(key) == "exp" || std::string(key) == "10^x" ? 300 : 20;
            // The first draw decides the range: above 0.5 in magnitude, the second draw is scaled;
            // otherwise the argument stays in (-1, 1).
            std::snprintf(value, sizeof value, "%.17g",
                          std::fabs(unit(engine)) > 0.5 ? scale * unit(engine) : unit(engine));
            // clang-format off
            const std::vector<std::string> sequence = {
                i % 2 ? "radians" : "degrees", "enter 2.5 0.01", std::string("enter ") + value + " 0.001", key};
            // clang-format on
            const auto hardware = korvan::probeKeys(sequence);
            const auto soft = korvan_soft::probeKeys(sequence);
            ++operations;
            // Only the last line is compared, which is the state and texts after the operation
            // key.
            if (hardware.back() != soft.back()) ++differing;
        }
    }
    std::printf("operations whose results differ: %d of %d\n", differing, operations);
    // Fewer than two in a thousand: with 18 keys of 1500 runs, 27000 operations, fewer than 54 may
    // differ.
    EXPECT_LT(differing * 1000, operations * 2);
}

}  // namespace
