#include "cli/exact_decimal.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvan::cli {

namespace {

constexpr std::uint32_t kLimbBase = 1'000'000'000;  // nine decimal digits a limb

// A natural number in limbs of nine decimal digits, least significant first.
class Natural {
public:
    explicit Natural(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kLimbBase));
            value /= kLimbBase;
        } while (value != 0);
    }

    void multiplyBy(std::uint32_t factor) {  // factor below 2^32
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kLimbBase);
            carry = product / kLimbBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
            carry /= kLimbBase;
        }
    }

    // Multiplies by base^count, taking chunk = base^chunkPower at a time.
    void multiplyByPower(std::uint32_t base, int count, std::uint32_t chunk, int chunkPower) {
        for (; count >= chunkPower; count -= chunkPower) multiplyBy(chunk);
        std::uint32_t rest = 1;
        for (; count > 0; --count) rest *= base;
        multiplyBy(rest);
    }

    std::string digits() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

}  // namespace

ExactDecimal ExactDecimalOf(double value) {
    ExactDecimal number;
    if (value == 0 || !std::isfinite(value)) return number;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int binaryExponent = -1074;  // subnormal: mantissa × 2^-1074
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        binaryExponent = biased - 1075;
    }

    Natural whole(mantissa);
    int decimalShift = 0;  // |value| = whole × 10^decimalShift
    if (binaryExponent >= 0) {
        whole.multiplyByPower(2, binaryExponent, std::uint32_t{1} << 30, 30);
    } else {
        // m × 2^-k = m × 5^k × 10^-k
        whole.multiplyByPower(5, -binaryExponent, 1'220'703'125, 13);
        decimalShift = binaryExponent;
    }
    number.digits = whole.digits();
    number.exponent = static_cast<int>(number.digits.size()) + decimalShift;
    while (number.digits.back() == '0') number.digits.pop_back();
    return number;
}

std::string RoundedAt(const ExactDecimal& number, int place) {
    const long long kept = static_cast<long long>(number.exponent) - place;  // digits above the place
    const auto size = static_cast<long long>(number.digits.size());
    if (number.digits.empty() || kept < 0) return "0";
    if (kept == 0) return number.digits[0] >= '5' ? "1" : "0";
    if (kept >= size) return number.digits + std::string(static_cast<std::size_t>(kept - size), '0');

    std::string rounded = number.digits.substr(0, static_cast<std::size_t>(kept));
    // The first dropped digit decides; a 5 rounds up whatever follows it, which is
    // "ties away from zero" for an exact tie and plain rounding up above it.
    if (number.digits[static_cast<std::size_t>(kept)] >= '5') {
        auto i = rounded.size();
        while (i > 0 && rounded[i - 1] == '9') rounded[--i] = '0';
        if (i == 0) {
            rounded.insert(rounded.begin(), '1');
        } else {
            ++rounded[i - 1];
        }
    }
    return rounded;
}

}  // namespace korvan::cli
