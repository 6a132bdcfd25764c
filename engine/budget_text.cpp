// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/budget_text.h"

#include "engine/budget_verdict.h"
#include "engine/directed_text.h"
#include "engine/written_shares.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvan {

namespace {

// Whether value lies on a multiple of 10^−places but for the enclosure's own
// rounding (a millionth of that unit): −0.2 of 3.0 − 0.1 and 2.9 + 0.1 is then
// written −0.200, not −0.201.
bool onTheGrid(double bound, int places) {
    // Works at 128 bits: nearest first holds 10^places, scaled is bound times that, then nearest
    // is reused for the rounded integer. For example, bound −0.2000000000000002 with places 3
    // scales to about −200.0000000000002 against −200, so it is on the grid.
    mpfr_t scaled, nearest;
    mpfr_inits2(128, scaled, nearest, static_cast<mpfr_ptr>(nullptr));
    mpfr_ui_pow_ui(nearest, 10, static_cast<unsigned long>(places), MPFR_RNDN);
    mpfr_mul_d(scaled, nearest, bound, MPFR_RNDN);
    mpfr_rint(nearest, scaled, MPFR_RNDN);
    mpfr_sub(scaled, scaled, nearest, MPFR_RNDN);
    const double off = mpfr_get_d(scaled, MPFR_RNDN);
    // The tolerance is a millionth of one unit in the last written place, on either side.
    const bool onIt = off < 1e-6 && off > -1e-6;
    mpfr_clears(scaled, nearest, static_cast<mpfr_ptr>(nullptr));
    return onIt;
}

// A bound written with `places` decimals, rounded toward −∞ or +∞ unless it lies on
// their grid.
std::string boundText(double bound, int places, bool upward, const DecimalMark& mark) {
    // An infinite bound is written as a signed infinity without any rounding or mark.
    if (std::isinf(bound)) return bound < 0 ? "−∞" : "+∞";
    if (bound == 0) bound = 0;  // a range of 0 − 0 rounded down ends at −0, written 0
    // Fixed notation needs 0 to 20 places and a magnitude below 1e15. Anything else falls to
    // scientific with 6 digits, still rounded outward.
    const bool fixed = places >= 0 && places <= 20 && std::fabs(bound) < 1e15;
    const Rounding outward = upward ? Rounding::Up : Rounding::Down;
    std::string written;
    // A bound on the grid is rounded to nearest so its rounding error cannot push it a whole unit
    // out. Otherwise the low bound rounds down and the high bound up, so the written range
    // contains the computed one: 7.03651 with 4 places becomes 7.0365.
    if (fixed && onTheGrid(bound, places))
        written = FixedText(bound, places, Rounding::Nearest);
    else if (fixed)
        written = FixedText(bound, places, outward);
    else
        written = ScientificText(bound, 6, outward);
    // Only the first '.' is replaced, by the mark's text.
    if (const std::size_t point = written.find('.'); point != std::string::npos)
        written.replace(point, 1, mark.text());
    return written;
}

}  // namespace

std::vector<int> WholePercents(const std::vector<double>& shares) {
    const double whole = std::accumulate(shares.begin(), shares.end(), 0.0);
    // !(whole > 0) also catches a NaN or negative sum, giving as many zeros as there are shares.
    if (shares.empty() || !(whole > 0)) return std::vector<int>(shares.size(), 0);
    std::vector<double> inPercent;
    inPercent.reserve(shares.size());
    // 100 / whole is past the largest double when whole is below about 1e-306.
    const double perShare = 100 / whole;
    // When perShare is infinite, each share is divided first and then scaled, which keeps the
    // quotient finite.
    for (const double share : shares)
        inPercent.push_back(std::isfinite(perShare) ? share * perShare : share / whole * 100);
    // The percents go to ApportionUnitsOneEach with a total of 100, and its long long units are
    // narrowed to int.
    const std::vector<long long> units = ApportionUnitsOneEach(inPercent, 100);
    return {units.begin(), units.end()};
}

// An unnamed input is "#" with its input number and a space, a named one "name = ". The label text
// follows, and " (column n)" only when the column is positive.
std::string BudgetInputText(const BudgetShare& share) {
    std::string text = share.label.name.empty() ? "#" + std::to_string(share.input) + " "
                                                : share.label.name + " = ";
    text += share.label.text;
    if (share.label.column > 0) text += " (column " + std::to_string(share.label.column) + ")";
    return text;
}

BudgetText FormatBudget(const Budget& budget, const DecimalMark& mark) {
    BudgetText text;
    // An unknown budget fills only missing, leaving lines, sum, range and verdict empty.
    if (!budget.known) {
        text.missing = budget.missing;
        return text;
    }
    std::vector<double> shares;
    for (const BudgetShare& share : budget.shares) shares.push_back(share.share);
    const double sigma = budget.uncertainty;
    int places = 4;
    // Lines and a sum are made only for a positive finite σ with at least one share. Otherwise
    // places keeps 4 or comes from the value.
    if (sigma > 0 && std::isfinite(sigma) && !shares.empty()) {
        const WrittenShares written = WriteShares(shares, sigma, mark);
        const std::vector<int> percents = WholePercents(shares);
        for (std::size_t i = 0; i < budget.shares.size(); ++i) {
            BudgetLine line;
            line.input = BudgetInputText(budget.shares[i]);
            line.share = written.shares[i];
            line.percent = std::to_string(percents[i]) + "%";
            // The bar's length is share over σ, clamped to 0..1: 0.0473 of 0.0706 gives about
            // 0.67.
            line.fraction = std::clamp(shares[i] / sigma, 0.0, 1.0);
            text.lines.push_back(std::move(line));
        }
        text.sum = written.sum;
        // The range is then written with the same number of decimals as the shares.
        places = written.places;
    } else if (budget.value != 0 && std::isfinite(budget.value)) {
        // Without shares, six significant digits of the value.
        places = std::clamp(5 - static_cast<int>(std::floor(std::log10(std::fabs(budget.value)))),
                            0, 20);
    }
    // A non-empty breaks text replaces the bounds entirely.
    if (!budget.range.breaks.empty()) {
        text.range = "no range: " + budget.range.breaks;
    } else {
        text.range = "range " + boundText(budget.range.low, places, false, mark) + " … " +
                     boundText(budget.range.high, places, true, mark);
    }
    // The verdict is made in every known case, with or without shares.
    text.verdict = BudgetVerdict(budget);
    return text;
}

}  // namespace korvan
