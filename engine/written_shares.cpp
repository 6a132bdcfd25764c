// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/written_shares.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include "engine/stable_sort_few.h"

namespace korvan {

namespace {

// The whole is written to at most this many significant digits; a share too small to
// have two of its own on that grid is a smaller share, pooled in the sum.
constexpr int kMostWholeDigits = 6;

// Shares as near as this are equal but for the roundings of the factors that carried
// them (x·x's two terms, three identical inputs), and are written equally.
constexpr double kEqualShares = 1e-12;

// x in units of 10^exponent. Below 1e-300 in two steps, since 10^−exponent is then
// past the largest double.
double inUnits(double x, int exponent) {
    if (exponent < -300) return x * 1e300 * std::pow(10.0, -exponent - 300);
    return x * std::pow(10.0, -exponent);
}

// The power of ten of x's first significant digit: 0.0473 → −2.
int decimalExponent(double x) {
    int exponent = static_cast<int>(std::floor(std::log10(x)));
    if (inUnits(x, exponent) >= 10) ++exponent;  // log10 just short
    if (inUnits(x, exponent) < 1) --exponent;
    return exponent;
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
std::string unitsOrScientific(long long n, int exponent, const DecimalMark& mark) {
    if (exponent >= -8 && exponent <= 6) return unitsText(n, exponent, mark);
    return std::to_string(n) + "e" + std::to_string(exponent);
}

// A share by itself, to three significant digits.
std::string ownText(double share, const DecimalMark& mark) {
    const int exponent = decimalExponent(share) - 2;
    return unitsOrScientific(std::llround(inUnits(share, exponent)), exponent, mark);
}

// Runs of equal shares, as indices, largest first.
std::vector<std::vector<std::size_t>> equalRuns(const std::vector<double>& shares) {
    std::vector<std::size_t> order(shares.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    StableSortFew(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return shares[a] > shares[b]; });
    std::vector<std::vector<std::size_t>> runs;
    for (const std::size_t i : order) {
        if (!runs.empty() &&
            shares[runs.back().front()] - shares[i] <= kEqualShares * shares[runs.back().front()])
            runs.back().push_back(i);
        else
            runs.push_back({i});
    }
    return runs;
}

// The shares on the grid of 10^exponent.
struct Grid {
    int exponent = 0;
    std::vector<long long> units;  // per share; the smaller shares' pooled in one more
    long long whole = 0;           // the sum of units
    bool holds = false;            // each share and the whole as near as the rules ask
};

Grid onGrid(const std::vector<double>& shares, double whole, int exponent, int wholeExponent,
            bool equalsTogether) {
    Grid grid{exponent, {}, 0, true};
    std::vector<double> parts;
    std::vector<std::size_t> smaller;
    double pooled = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        parts.push_back(inUnits(shares[i], exponent));
        if (shares[i] > 0 && parts.back() < 10) {  // not two significant digits here
            smaller.push_back(i);
            pooled += parts.back();
            parts.back() = 0;
        }
    }
    std::vector<std::vector<std::size_t>> groups;
    for (std::vector<std::size_t>& run : equalRuns(shares)) {
        if (std::find(smaller.begin(), smaller.end(), run.front()) != smaller.end()) continue;
        if (equalsTogether) {
            groups.push_back(std::move(run));
        } else {
            for (const std::size_t i : run) groups.push_back({i});
        }
    }
    if (!smaller.empty()) {
        parts.push_back(pooled);
        groups.push_back({parts.size() - 1});
    }
    const double wholeInUnits = inUnits(whole, exponent);
    grid.units = ApportionUnits(parts, std::llround(wholeInUnits), groups);
    grid.whole = std::accumulate(grid.units.begin(), grid.units.end(), 0LL);
    // The whole as near as three significant digits would put it; each share within a
    // unit of its own second digit.
    const double wholeSlack = 0.5 * inUnits(1, exponent - (wholeExponent - 2));
    grid.holds = std::fabs(static_cast<double>(grid.whole) - wholeInUnits) <= wholeSlack;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (shares[i] <= 0 || parts[i] == 0) continue;
        const double ownSlack = inUnits(1, exponent - (decimalExponent(shares[i]) - 1));
        if (std::fabs(static_cast<double>(grid.units[i]) - parts[i]) > ownSlack) grid.holds = false;
    }
    return grid;
}

std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

namespace {

// ApportionUnits over groups given by groupCount and members(g), a range of indices.
template <typename Members>
std::vector<long long> apportion(const std::vector<double>& partsInUnits, long long total,
                                 std::size_t groupCount, const Members& members) {
    std::vector<long long> units(partsInUnits.size());
    std::vector<std::pair<double, std::size_t>> remainders;  // per group
    remainders.reserve(groupCount);
    long long given = 0;
    for (std::size_t g = 0; g < groupCount; ++g) {
        // A part is clamped to 0…total, so that no part can run the count away; a group's
        // parts all take their mean, so that they fall alike.
        double mean = 0;
        std::size_t size = 0;
        for (const std::size_t i : members(g)) {
            const double part = partsInUnits[i];
            mean += part >= 0 ? std::min(part, static_cast<double>(total)) : 0.0;
            ++size;
        }
        mean /= static_cast<double>(size);
        const double floor = std::floor(mean);
        for (const std::size_t i : members(g)) {
            units[i] = static_cast<long long>(floor);
            given += units[i];
        }
        remainders.push_back({mean - floor, g});
    }
    StableSortFew(remainders.begin(), remainders.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [remainder, g] : remainders) {
        const auto size = static_cast<long long>(std::size(members(g)));
        if (given + size > total) continue;
        for (const std::size_t i : members(g)) ++units[i];
        given += size;
    }
    for (auto k = remainders.rbegin(); k != remainders.rend() && given > total; ++k) {
        const auto group = members(k->second);
        const auto size = static_cast<long long>(std::size(group));
        if (given - size < total) continue;
        if (std::any_of(std::begin(group), std::end(group),
                        [&](std::size_t i) { return units[i] == 0; }))
            continue;
        for (const std::size_t i : group) --units[i];
        given -= size;
    }
    return units;
}

// One index, as a range of one.
struct SingleIndex {
    std::size_t index;
    const std::size_t* begin() const { return &index; }
    const std::size_t* end() const { return &index + 1; }
    std::size_t size() const { return 1; }
};

}  // namespace

std::vector<long long> ApportionUnits(const std::vector<double>& partsInUnits, long long total,
                                      const std::vector<std::vector<std::size_t>>& groups) {
    return apportion(partsInUnits, total, groups.size(),
                     [&](std::size_t g) -> const std::vector<std::size_t>& { return groups[g]; });
}

std::vector<long long> ApportionUnitsOneEach(const std::vector<double>& partsInUnits,
                                             long long total) {
    return apportion(partsInUnits, total, partsInUnits.size(),
                     [](std::size_t g) { return SingleIndex{g}; });
}

WrittenShares WriteShares(const std::vector<double>& shares, double whole,
                          const DecimalMark& mark) {
    int wholeExponent = decimalExponent(whole);
    // 0.09996 to three digits is 0.100: its first digit one place up.
    if (std::llround(inUnits(whole, wholeExponent - 2)) >= 1000) ++wholeExponent;
    const int coarsest = wholeExponent - 2;
    const int finest = wholeExponent - (kMostWholeDigits - 1);
    int start = coarsest;
    // A share that cannot have two digits even on the finest grid does not pull the
    // grid finer: it is a smaller share, written by itself.
    for (const double share : shares)
        if (share > 0 && decimalExponent(share) - 1 >= finest)
            start = std::min(start, decimalExponent(share) - 1);

    // Equal shares written equally, on the coarsest grid where that holds.
    Grid grid;
    for (int exponent = start; exponent >= finest && !grid.holds; --exponent)
        grid = onGrid(shares, whole, exponent, wholeExponent, true);
    const bool equalsApart = !grid.holds;
    if (equalsApart) grid = onGrid(shares, whole, start, wholeExponent, false);

    WrittenShares written;
    written.places = std::max(0, -grid.exponent);
    written.sum = unitsOrScientific(grid.whole, grid.exponent, mark) + " =";
    std::size_t smaller = 0;
    bool first = true;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const bool isSmaller = shares[i] > 0 && inUnits(shares[i], grid.exponent) < 10;
        written.shares.push_back(isSmaller ? ownText(shares[i], mark)
                                           : unitsOrScientific(grid.units[i], grid.exponent, mark));
        if (isSmaller) {
            ++smaller;
            continue;
        }
        written.sum += (first ? " " : " + ") + written.shares.back();
        first = false;
    }
    if (smaller > 0) {
        const long long pooled = grid.units.back();
        if (pooled == 0)
            written.sum += " (+ " + plural(smaller, "smaller share") + ")";
        else
            written.sum += " + " + unitsOrScientific(pooled, grid.exponent, mark) + " (" +
                           plural(smaller, "smaller share") + ")";
    }
    const long long wholeUnits = std::llround(inUnits(whole, grid.exponent));
    if (equalsApart) {
        written.sum += " (equal shares written apart, so that the sum adds up)";
    } else if (grid.whole != wholeUnits) {
        written.sum += " (equal shares written equally: the ± is " +
                       unitsOrScientific(std::llround(inUnits(whole, coarsest)), coarsest, mark) +
                       ")";
    }
    return written;
}

}  // namespace korvan
