// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/budget_text.h"

#include "engine/directed_text.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvan {

namespace {

// Whole units that add up to total: each part's floor, then one more unit to the
// largest remainders until they do. A part is clamped to 0…total, so that no part
// can run the count away.
std::vector<long long> apportion(const std::vector<double>& partsInUnits, long long total) {
    std::vector<long long> units(partsInUnits.size());
    std::vector<std::pair<double, std::size_t>> remainders;
    long long given = 0;
    for (std::size_t i = 0; i < partsInUnits.size(); ++i) {
        const double part = partsInUnits[i];
        const double exact = part >= 0 ? std::min(part, static_cast<double>(total)) : 0.0;
        units[i] = static_cast<long long>(std::floor(exact));
        given += units[i];
        remainders.push_back({exact - std::floor(exact), i});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; given < total && !remainders.empty(); ++k, ++given)
        ++units[remainders[k % remainders.size()].second];
    for (std::size_t k = remainders.size(); given > total && k > 0; --k, --given)
        if (units[remainders[k - 1].second] > 0) --units[remainders[k - 1].second];
    return units;
}

// x in units of 10^exponent. Below 1e-300 in two steps, since 10^−exponent is then
// past the largest double.
double inUnits(double x, int exponent) {
    if (exponent < -300) return x * 1e300 * std::pow(10.0, -exponent - 300);
    return x * std::pow(10.0, -exponent);
}

// n units of 10^exponent as decimal text: 473 units of 10^−4 is "0.0473".
std::string unitsText(long long n, int exponent, const DecimalMark& mark) {
    std::string digits = std::to_string(n);
    if (exponent >= 0) return digits + std::string(static_cast<std::size_t>(exponent), '0');
    const std::size_t places = static_cast<std::size_t>(-exponent);
    if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
    digits.insert(digits.size() - places, std::string(mark.text()));
    return digits;
}

// Numbers far from 1 are written as n units times a power of ten, "706e-300".
bool writtenInFixed(int exponent) { return exponent >= -8 && exponent <= 6; }

std::string unitsOrScientific(long long n, int exponent, const DecimalMark& mark) {
    if (writtenInFixed(exponent)) return unitsText(n, exponent, mark);
    return std::to_string(n) + "e" + std::to_string(exponent);
}

// Whether value lies on a multiple of 10^−places but for the enclosure's own
// rounding (a millionth of that unit): −0.2 of 3.0 − 0.1 and 2.9 + 0.1 is then
// written −0.200, not −0.201.
bool onTheGrid(double bound, int places) {
    mpfr_t scaled, nearest;
    mpfr_inits2(128, scaled, nearest, static_cast<mpfr_ptr>(nullptr));
    mpfr_ui_pow_ui(nearest, 10, static_cast<unsigned long>(places), MPFR_RNDN);
    mpfr_mul_d(scaled, nearest, bound, MPFR_RNDN);
    mpfr_rint(nearest, scaled, MPFR_RNDN);
    mpfr_sub(scaled, scaled, nearest, MPFR_RNDN);
    const double off = mpfr_get_d(scaled, MPFR_RNDN);
    const bool onIt = off < 1e-6 && off > -1e-6;
    mpfr_clears(scaled, nearest, static_cast<mpfr_ptr>(nullptr));
    return onIt;
}

// A bound written with `places` decimals, rounded toward −∞ or +∞ unless it lies on
// their grid.
std::string boundText(double bound, int places, bool upward, const DecimalMark& mark) {
    if (std::isinf(bound)) return bound < 0 ? "−∞" : "+∞";
    if (bound == 0) bound = 0;  // a range of 0 − 0 rounded down ends at −0, written 0
    const bool fixed = places >= 0 && places <= 20 && std::fabs(bound) < 1e15;
    const Rounding outward = upward ? Rounding::Up : Rounding::Down;
    std::string written;
    if (fixed && onTheGrid(bound, places))
        written = FixedText(bound, places, Rounding::Nearest);
    else if (fixed)
        written = FixedText(bound, places, outward);
    else
        written = ScientificText(bound, 6, outward);
    if (const std::size_t point = written.find('.'); point != std::string::npos)
        written.replace(point, 1, mark.text());
    return written;
}

std::string wholePercentText(double fraction) {
    const double percent = std::ceil(fraction * 100 - 1e-9);
    if (percent < 1e15) return std::to_string(static_cast<long long>(percent)) + "%";
    return ScientificText(percent, 0, Rounding::Up) + "%";  // a range far wider than ±
}

std::string verdictOf(const Budget& budget) {
    const Range& range = budget.range;
    if (!range.breaks.empty()) return "first order cannot be checked: there is no range";
    const bool unboundedLow = std::isinf(range.low);
    const bool unboundedHigh = std::isinf(range.high);
    if (unboundedLow || unboundedHigh) {
        const char* side = unboundedLow && unboundedHigh ? "on both sides"
                           : unboundedLow                ? "on the low side"
                                                         : "on the high side";
        return std::string("the range is unbounded ") + side + ": first order does not hold";
    }
    const double sigma = budget.uncertainty;
    const double pastHigh = range.high - (budget.value + sigma);
    const double pastLow = (budget.value - sigma) - range.low;
    if (sigma == 0) {
        if (pastHigh <= 0 && pastLow <= 0) return "the range is the value itself";
        return "the range reaches past a ± of 0: first order does not hold";
    }
    const double high = pastHigh / sigma;
    const double low = pastLow / sigma;
    if (high <= 0.01 && low <= 0.01) return "the range lies within ± to 1%";
    std::string verdict = "the range reaches ";
    if (high > 0.01) verdict += wholePercentText(high) + " past + on the high side";
    if (high > 0.01 && low > 0.01) verdict += " and ";
    if (low > 0.01) verdict += wholePercentText(low) + " past − on the low side";
    return verdict;
}

}  // namespace

std::vector<int> WholePercents(const std::vector<double>& shares) {
    const double whole = std::accumulate(shares.begin(), shares.end(), 0.0);
    if (shares.empty() || !(whole > 0)) return std::vector<int>(shares.size(), 0);
    std::vector<double> inPercent;
    // 100 / whole is past the largest double when whole is below about 1e-306.
    const double perShare = 100 / whole;
    for (const double share : shares)
        inPercent.push_back(std::isfinite(perShare) ? share * perShare : share / whole * 100);
    const std::vector<long long> units = apportion(inPercent, 100);
    return {units.begin(), units.end()};
}

std::string BudgetInputText(const BudgetShare& share) {
    std::string text = share.label.name.empty() ? "#" + std::to_string(share.input) + " "
                                                : share.label.name + " = ";
    text += share.label.text;
    if (share.label.column > 0) text += " (column " + std::to_string(share.label.column) + ")";
    return text;
}

BudgetText FormatBudget(const Budget& budget, const DecimalMark& mark) {
    BudgetText text;
    if (!budget.known) {
        text.missing = budget.missing;
        return text;
    }
    std::vector<double> shares;
    for (const BudgetShare& share : budget.shares) shares.push_back(share.share);
    // The whole in three significant digits; its last digit's place fixes every share's.
    const double sigma = budget.uncertainty;
    int places = 4;
    if (sigma > 0 && std::isfinite(sigma) && !shares.empty()) {
        int exponent = static_cast<int>(std::floor(std::log10(sigma))) - 2;
        long long total = std::llround(inUnits(sigma, exponent));
        if (total >= 1000) total = std::llround(inUnits(sigma, ++exponent));  // log10 just short
        const int placeOfUnit = exponent;
        std::vector<double> sharesInUnits;
        for (const double share : shares) sharesInUnits.push_back(inUnits(share, exponent));
        const std::vector<long long> units = apportion(sharesInUnits, total);
        const std::vector<int> percents = WholePercents(shares);
        text.sum = unitsOrScientific(total, placeOfUnit, mark) + " =";
        for (std::size_t i = 0; i < budget.shares.size(); ++i) {
            BudgetLine line;
            line.input = BudgetInputText(budget.shares[i]);
            line.share = unitsOrScientific(units[i], placeOfUnit, mark);
            line.percent = std::to_string(percents[i]) + "%";
            line.fraction = std::clamp(shares[i] / sigma, 0.0, 1.0);
            text.lines.push_back(std::move(line));
            text.sum += (i == 0 ? " " : " + ") + text.lines.back().share;
        }
        places = std::max(0, -placeOfUnit);
    } else if (budget.value != 0 && std::isfinite(budget.value)) {
        // Without shares, six significant digits of the value.
        places = std::clamp(5 - static_cast<int>(std::floor(std::log10(std::fabs(budget.value)))),
                            0, 20);
    }
    if (!budget.range.breaks.empty()) {
        text.range = "no range: " + budget.range.breaks;
    } else {
        text.range = "range " + boundText(budget.range.low, places, false, mark) + " … " +
                     boundText(budget.range.high, places, true, mark);
    }
    text.verdict = verdictOf(budget);
    return text;
}

}  // namespace korvan
