// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger on generated formulas, checked against mathematics worked out here at
// 256 bits, apart from the engine. Seeded random trees of keys over fresh entries
// (so every input appears once), typed into a panel in either angle unit, with Swap,
// Down and unit changes between them; for every key of a formula:
//   - each input's share is |∂f/∂xᵢ|·σᵢ, the derivative a central difference of the
//     reference functions over the same keys, and the shares add up to σ;
//   - the range holds every value of the keys over the box of their inputs within
//     ± their uncertainties (its corners and random points inside), and it is the
//     exact range: within a few ulps of the extremes that the reference finds at the
//     ends, peaks and troughs of each key's operand range;
//   - a range that breaks or is unbounded has really left the domain or met a pole.
// A formula that a key refuses or faults on is left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/ledger.h"
#include "engine/operation_table.h"
#include "engine/panel.h"
#include "ledger_reference.h"
#include "support/recording_panel_front_end.h"

namespace korvan::testing {
namespace {

// The standard fixes mt19937_64's numbers but not what its distributions make of
// them, so draws of our own give every platform (libstdc++ natively, libc++ under
// WebAssembly) the same formulas to check.
double UnitDraw(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1p-53; }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------
// A formula: its entries, its keys as a tree, and the steps that type it.

struct FormulaInput {
    std::string valueText;
    std::string uncertaintyText;
    int number = 0;    // #n in the session
    double value = 0;  // as the calculator holds it
    double sigma = 0;
    Big low;  // the box: the pair as held and as typed
    Big high;
};

struct FormulaNode {
    int input = -1;                       // an entry, or
    const OperationEntry* key = nullptr;  // a key
    const KeyReference* reference = nullptr;
    int y = -1;  // its operands' nodes
    int x = -1;
    bool radians = false;
    std::vector<int> inputs;   // the entries below
    std::vector<int> subtree;  // the nodes below and itself, operands first
    int step = -1;             // the step that made it
    // What the calculator and the ledger made of it.
    double value = 0;
    double sigma = 0;
    Budget budget;
};

struct Step {
    enum class Kind { Enter, Spare, Down, Swap, Press, Degrees, Radians };
    Kind kind;
    int node = -1;
};

struct Formula {
    std::vector<FormulaInput> inputs;
    std::vector<FormulaNode> nodes;  // operands before the keys that take them
    std::vector<Step> steps;
    int root = -1;

    // The steps as typed, with the node's step marked: "90±5 deg sin [*]".
    std::string describe(int node = -1) const {
        std::string text;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            if (!text.empty()) text += ' ';
            const bool marked = node >= 0 && nodes[node].step == static_cast<int>(i);
            if (marked) text += '[';
            switch (step.kind) {
                case Step::Kind::Enter: {
                    const FormulaInput& input = inputs[nodes[step.node].input];
                    text += input.valueText + "±" + input.uncertaintyText;
                    break;
                }
                case Step::Kind::Spare: text += "7±0.5"; break;
                case Step::Kind::Down: text += "down"; break;
                case Step::Kind::Swap: text += "swap"; break;
                case Step::Kind::Press: text += nodes[step.node].key->word; break;
                case Step::Kind::Degrees: text += "deg"; break;
                case Step::Kind::Radians: text += "rad"; break;
            }
            if (marked) text += ']';
        }
        return text;
    }
};

std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Random trees of the table's keys. An operand that is an entry is often put where
// its key does something particular (a peak, a pole, the edge of the domain), with an
// uncertainty that reaches it or not.
class FormulaGenerator {
public:
    explicit FormulaGenerator(std::uint64_t seed) : rng_(seed) {}

    Formula next() {
        formula_ = {};
        formula_.root = grow(3, {});
        return std::move(formula_);
    }

private:
    struct Operand {
        const KeyReference* of = nullptr;  // the key that takes it
        bool isY = false;
        bool radians = false;
    };

    bool chance(double p) { return UnitDraw(rng_) < p; }
    double uniform(double low, double high) { return low + (high - low) * UnitDraw(rng_); }
    std::size_t pick(std::size_t count) { return rng_() % count; }

    int add(FormulaNode node, Step::Kind kind) {
        const int index = static_cast<int>(formula_.nodes.size());
        for (const int operand : {node.y, node.x}) {
            if (operand < 0) continue;
            const FormulaNode& below = formula_.nodes[static_cast<std::size_t>(operand)];
            node.inputs.insert(node.inputs.end(), below.inputs.begin(), below.inputs.end());
            node.subtree.insert(node.subtree.end(), below.subtree.begin(), below.subtree.end());
        }
        std::sort(node.subtree.begin(), node.subtree.end());
        node.subtree.push_back(index);
        node.step = static_cast<int>(formula_.steps.size());
        formula_.nodes.push_back(std::move(node));
        formula_.steps.push_back({kind, index});
        return index;
    }

    int grow(int depth, const Operand& operand) {
        if (depth == 0 || chance(0.25)) return entry(operand);
        const OperationEntry& key = kOperationTable[pick(kOperationCount)];
        FormulaNode node;
        node.key = &key;
        node.reference = ReferenceFor(key.name);
        if (node.reference == nullptr) return entry(operand);  // the coverage test says which
        node.radians = chance(0.5);
        const Operand ofX{node.reference, false, node.radians};
        const Operand ofY{node.reference, true, node.radians};
        switch (key.operands) {
            case Operands::None: break;
            case Operands::X: node.x = grow(depth - 1, ofX); break;
            case Operands::YAndX:
                if (chance(0.3)) {  // X first, then Y, then Swap
                    node.x = grow(depth - 1, ofX);
                    node.y = grow(depth - 1, ofY);
                    formula_.steps.push_back({Step::Kind::Swap});
                } else {
                    node.y = grow(depth - 1, ofY);
                    node.x = grow(depth - 1, ofX);
                }
                break;
        }
        if (node.reference->angleArgument || node.reference->angleResult)
            formula_.steps.push_back({node.radians ? Step::Kind::Radians : Step::Kind::Degrees});
        return add(std::move(node), Step::Kind::Press);
    }

    int entry(const Operand& operand) {
        const KeyReference* of = operand.of;
        const double unit = of && of->angleArgument && operand.radians ? M_PI / 180 : 1;
        double low = -kInfinity;
        double high = kInfinity;
        if (of && operand.isY && of->shape == TwoOperandShape::Power) low = 0;
        if (of && !operand.isY) low = of->domainLow, high = of->domainHigh;
        const std::vector<double>* specials =
            of ? (operand.isY ? &of->specialsOfY : &of->specialsOfX) : nullptr;

        double value = 0;
        double sigma = 0;
        if (specials && !specials->empty() && chance(0.5)) {
            const double special = (*specials)[pick(specials->size())] * unit;
            const double reach = std::max(std::fabs(special), 1.0) * std::pow(10, uniform(-6, -1));
            const double offset = chance(0.3) ? 0 : uniform(-reach, reach);
            value = special + offset;
            sigma = offset != 0 && chance(0.5) ? std::fabs(offset) * uniform(0.3, 3)
                                               : reach * uniform(0.1, 1);
        } else if (std::isfinite(low) && std::isfinite(high)) {
            value = uniform(low, high);
            sigma = (high - low) * std::pow(10, uniform(-4, -0.7));
        } else if (std::isfinite(low)) {
            value = low + std::pow(10, uniform(-2, 1.3));
            sigma = (value - low) * std::pow(10, uniform(-4, 0.2));
        } else {
            value = (chance(0.5) ? -1 : 1) * std::pow(10, uniform(-2, 2));
            sigma = std::fabs(value) * std::pow(10, uniform(-5, -0.3));
        }
        if (chance(0.1)) sigma = 0;

        static const char* const kValueFormats[] = {"%.4g", "%.6g", "%.17g"};
        static const char* const kSigmaFormats[] = {"%.1g", "%.2g", "%.3g"};
        FormulaInput input;
        input.valueText = printed(kValueFormats[pick(std::size(kValueFormats))], value);
        input.uncertaintyText = printed(kSigmaFormats[pick(std::size(kSigmaFormats))], sigma);
        FormulaNode node;
        node.input = static_cast<int>(formula_.inputs.size());
        node.inputs = {node.input};
        formula_.inputs.push_back(std::move(input));
        const int index = add(std::move(node), Step::Kind::Enter);
        if (chance(0.05)) {  // an entry that Down takes away again
            formula_.steps.push_back({Step::Kind::Spare});
            formula_.steps.push_back({Step::Kind::Down});
        }
        return index;
    }

    std::mt19937_64 rng_;
    Formula formula_;
};

// The box of an entry: the texts as typed, and the value as the calculator holds it.
void setBox(FormulaInput& input) {
    Big typedValue;
    Big typedSigma;
    mpfr_strtofr(typedValue.get(), input.valueText.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_strtofr(typedSigma.get(), input.uncertaintyText.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_abs(typedSigma.get(), typedSigma.get(), MPFR_RNDN);
    const Big held(input.value);
    mpfr_sub(input.low.get(), typedValue.get(), typedSigma.get(), MPFR_RNDN);
    mpfr_min(input.low.get(), input.low.get(), held.get(), MPFR_RNDN);
    mpfr_add(input.high.get(), typedValue.get(), typedSigma.get(), MPFR_RNDN);
    mpfr_max(input.high.get(), input.high.get(), held.get(), MPFR_RNDN);
}

// Types the formula into a panel and keeps what each entry and key left in X and
// its budget. False when a key refused it (a message) or faulted, or X left the doubles.
bool typeIn(Formula& formula) {
    RecordingPanelFrontEnd frontEnd;
    Panel panel(frontEnd);
    panel.start();
    int entries = 0;
    for (const Step& step : formula.steps) {
        frontEnd.events.clear();
        switch (step.kind) {
            case Step::Kind::Enter: {
                FormulaInput& input = formula.inputs[formula.nodes[step.node].input];
                panel.setValueText(input.valueText);
                panel.setUncertaintyText(input.uncertaintyText);
                panel.enter();
                input.number = ++entries;
                break;
            }
            case Step::Kind::Spare:
                panel.setValueText("7");
                panel.setUncertaintyText("0.5");
                panel.enter();
                ++entries;
                break;
            case Step::Kind::Down: panel.press(&Calculator::Stack_Down); break;
            case Step::Kind::Swap: panel.press(&Calculator::Stack_Swap); break;
            case Step::Kind::Press: panel.press(formula.nodes[step.node].key->run); break;
            case Step::Kind::Degrees: panel.chooseDegrees(); break;
            case Step::Kind::Radians: panel.chooseRadians(); break;
        }
        for (const std::string& event : frontEnd.events)
            if (event.starts_with("plain: ") || event.starts_with("error: ") ||
                event.starts_with("fault: "))
                return false;
        const double x = panel.state().StackValue[kLevelX];
        const double sigmaX = panel.state().StackError[kLevelX];
        if (!std::isfinite(x) || !std::isfinite(sigmaX)) return false;
        if (step.kind != Step::Kind::Enter && step.kind != Step::Kind::Press) continue;
        FormulaNode& node = formula.nodes[step.node];
        node.value = x;
        node.sigma = sigmaX;
        node.budget = panel.budget();
        if (node.input >= 0) {
            FormulaInput& input = formula.inputs[node.input];
            input.value = x;
            input.sigma = sigmaX;
            setBox(input);
        }
    }
    return true;
}

// Every node of `nodes` (operands first) at the point; with `scaled`, each node's
// value times 1 + its factor there.
void evaluate(const Formula& formula, const std::vector<int>& nodes, const std::vector<Big>& point,
              std::vector<Big>& values, const std::vector<double>* scaled = nullptr) {
    const Big zero;
    for (const int k : nodes) {
        const FormulaNode& node = formula.nodes[k];
        if (node.input >= 0) {
            values[k] = point[node.input];
        } else {
            node.reference->evaluate(values[k].get(),
                                     node.y >= 0 ? values[node.y].get() : zero.get(),
                                     node.x >= 0 ? values[node.x].get() : zero.get(), node.radians);
        }
        if (scaled) mpfr_mul_d(values[k].get(), values[k].get(), 1 + (*scaled)[k], MPFR_RNDN);
    }
}

// What the checks found over all formulas.
struct Findings {
    std::vector<std::string> shareFaults;
    std::vector<std::string> rangeFaults;
    int formulas = 0;
    int typedIn = 0;
    int sharesCompared = 0;
    int sharesIllConditioned = 0;
    std::set<std::string> sharesChecked;  // key names, with " in radians" for angle keys
    std::set<std::string> rangesChecked;
    std::set<std::string> reachesSeen;  // "finite", "pole", "domain"

    void fault(std::vector<std::string>& to, const Formula& formula, int node,
               const std::string& what) {
        if (to.size() < 20) to.push_back(formula.describe(node) + ": " + what);
    }
};

std::string covered(const FormulaNode& node) {
    std::string name(node.key->name);
    if (node.reference->angleArgument || node.reference->angleResult)
        name += node.radians ? " in radians" : " in degrees";
    return name;
}

// ---------------------------------------------------------------------------------
// Shares against derivatives.

// |∂f/∂xᵢ|·σᵢ of the node at the point, by a central difference of step σᵢ·2⁻ˢᵗᵉᵖ.
double referenceShare(const Formula& formula, int node, std::vector<Big> point, int input,
                      const std::vector<double>* scaled, int stepExponent = 80) {
    const double sigma = formula.inputs[input].sigma;
    const std::vector<int>& nodes = formula.nodes[node].subtree;
    std::vector<Big> values(formula.nodes.size());
    Big step(sigma);
    mpfr_mul_2si(step.get(), step.get(), -stepExponent, MPFR_RNDN);
    const Big centre = point[input];
    Big up;
    mpfr_add(point[input].get(), centre.get(), step.get(), MPFR_RNDN);
    evaluate(formula, nodes, point, values, scaled);
    up = values[node];
    mpfr_sub(point[input].get(), centre.get(), step.get(), MPFR_RNDN);
    evaluate(formula, nodes, point, values, scaled);
    Big difference;
    mpfr_sub(difference.get(), up.get(), values[node].get(), MPFR_RNDN);
    mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
    mpfr_mul_2si(difference.get(), difference.get(), stepExponent - 1, MPFR_RNDN);
    return difference.toDouble();
}

// The relative error of the key's value as the calculator holds it, against the
// reference function of the operands it held.
double localError(const Formula& formula, int k) {
    const FormulaNode& node = formula.nodes[k];
    if (node.input >= 0) return 0;
    Big y(node.y >= 0 ? formula.nodes[node.y].value : 0);
    Big x(node.x >= 0 ? formula.nodes[node.x].value : 0);
    Big exact;
    node.reference->evaluate(exact.get(), y.get(), x.get(), node.radians);
    const double error = std::fabs((node.value - exact.toDouble()) / exact.toDouble());
    return std::isfinite(error) ? error : 1;
}

// The relative error of the factor a one-operand key applied (what it stored over
// the uncertainty it found) against the reference |f'|. The ledger follows the stored
// uncertainty to the last rounding, so a key that forms its uncertainty with a loss
// of digits (cosh near 0, whose sinh is eˣ/2 − 0.25/(eˣ/2)) hands that loss to every
// share above it.
double factorError(const Formula& formula, int k) {
    const FormulaNode& node = formula.nodes[k];
    if (node.input >= 0 || node.x < 0 || node.y >= 0) return 0;
    const FormulaNode& operand = formula.nodes[node.x];
    if (operand.sigma == 0 || node.sigma == 0) return 0;
    const Big zero;
    Big step(operand.value == 0 ? 1 : std::fabs(operand.value));
    mpfr_mul_2si(step.get(), step.get(), -100, MPFR_RNDN);
    Big x(operand.value);
    Big up;
    Big down;
    mpfr_add(x.get(), x.get(), step.get(), MPFR_RNDN);
    node.reference->evaluate(up.get(), zero.get(), x.get(), node.radians);
    mpfr_sub(x.get(), x.get(), step.get(), MPFR_RNDN);
    mpfr_sub(x.get(), x.get(), step.get(), MPFR_RNDN);
    node.reference->evaluate(down.get(), zero.get(), x.get(), node.radians);
    mpfr_sub(up.get(), up.get(), down.get(), MPFR_RNDN);
    mpfr_div(up.get(), up.get(), step.get(), MPFR_RNDN);
    mpfr_div_2si(up.get(), up.get(), 1, MPFR_RNDN);
    const double slope = std::fabs(up.toDouble());
    const double applied = node.sigma / operand.sigma;
    const double error = std::fabs(applied - slope) / slope;
    return std::isfinite(error) ? error : 0;
}

void checkShares(const Formula& formula, int k, std::mt19937_64& rng, Findings& findings) {
    const FormulaNode& node = formula.nodes[k];
    const auto fault = [&](const std::string& what) {
        findings.fault(findings.shareFaults, formula, k, what);
    };
    if (!node.budget.known) return fault("no budget: " + node.budget.missing);

    double sum = 0;
    std::map<int, double> listed;
    for (const BudgetShare& share : node.budget.shares) {
        sum += share.share;
        if (!listed.emplace(share.input, share.share).second)
            fault("#" + std::to_string(share.input) + " is listed twice");
    }
    if (std::fabs(sum - node.sigma) > 1e-12 * node.sigma)
        fault(printed("the shares add up to %.17g", sum) + printed(", σ is %.17g", node.sigma));

    // The perturbed runs tell how far the calculator's own error in each value (its
    // rounding to a double, an angle's to radians, a function's loss of digits) can
    // move a derivative: each value is moved by 2¹² times that error, at least 2⁻⁴⁰,
    // and where that moves the derivative by more than 5e-7, the comparison says
    // nothing about the ledger (a sine's derivative at its peak, after a cancellation).
    std::vector<std::vector<double>> perturbations(2, std::vector<double>(formula.nodes.size()));
    for (const int n : node.subtree) {
        const double size = std::max(std::ldexp(1.0, -40), 4096 * localError(formula, n));
        for (auto& perturbation : perturbations) perturbation[n] = (rng() & 1 ? 1 : -1) * size;
    }

    double factorErrors = 0;
    for (const int n : node.subtree) factorErrors += factorError(formula, n);

    std::vector<Big> point;
    for (const FormulaInput& input : formula.inputs) point.emplace_back(input.value);
    bool compared = false;
    for (const int i : node.inputs) {
        const FormulaInput& input = formula.inputs[i];
        const auto found = listed.find(input.number);
        const bool isListed = found != listed.end();
        const double share = isListed ? found->second : 0;
        if (isListed) listed.erase(found);
        if (input.sigma == 0) {
            if (isListed) fault("an input without uncertainty is listed");
            continue;
        }
        const double expected = referenceShare(formula, k, point, i, nullptr);
        if (!std::isfinite(expected)) continue;
        // A difference of a longer step that disagrees: the derivative is near 0 and
        // the difference measures the curvature.
        const double longer = referenceShare(formula, k, point, i, nullptr, 70);
        bool conditioned = expected > 0 && std::fabs(longer - expected) <= 1e-12 * expected;
        for (const auto& perturbation : perturbations) {
            const double moved = referenceShare(formula, k, point, i, &perturbation);
            conditioned = conditioned && std::fabs(moved - expected) <= 5e-7 * expected;
        }
        if (!conditioned) {
            ++findings.sharesIllConditioned;
            continue;
        }
        ++findings.sharesCompared;
        compared = true;
        if (!(std::fabs(share - expected) <= (1e-9 + factorErrors) * expected))
            fault("#" + std::to_string(input.number) + printed(" has the share %.17g", share) +
                  printed(", |∂f/∂x|·σ is %.17g", expected));
    }
    for (const auto& [number, share] : listed)
        fault("#" + std::to_string(number) + printed(" (share %g) is not below this key", share));
    if (compared && node.key) findings.sharesChecked.insert(covered(node));
}

// ---------------------------------------------------------------------------------
// Ranges against the box.

enum class Reach {
    Finite,   // the range is [min, max]
    Pole,     // an operand range holds a pole of the key inside it
    Domain,   // an operand range leaves the key's domain
    Unknown,  // below a pole: the reference says nothing
};

struct ReferenceRange {
    Reach reach = Reach::Unknown;
    // An operand range ends within rounding of a pole or of the domain's edge: the
    // ledger, which rounds outward at 128 bits, may break or be unbounded there.
    bool edge = false;
    Big min;
    Big max;
    Big scale;  // the largest magnitude below: what the ledger's rounding is relative to
};

Big marginOf(const Big& scale) {
    Big margin = scale;
    mpfr_mul_2si(margin.get(), margin.get(), -100, MPFR_RNDN);
    return margin;
}

bool within(mpfr_srcptr value, mpfr_srcptr low, mpfr_srcptr high) {
    return mpfr_lessequal_p(low, value) && mpfr_lessequal_p(value, high);
}

// Some point of the set within [low, high], in radians where `radians`; false for none.
bool pointWithin(const PointSet& set, bool radians, mpfr_srcptr low, mpfr_srcptr high, Big& point) {
    Big unit(1.0);
    if (radians) {
        mpfr_const_pi(unit.get(), MPFR_RNDN);
        mpfr_div_ui(unit.get(), unit.get(), 180, MPFR_RNDN);
    }
    Big from;
    mpfr_div(from.get(), low, unit.get(), MPFR_RNDN);
    if (set.period == 0) {
        mpfr_set_d(point.get(), set.offset, MPFR_RNDN);
    } else {
        Big turns;
        mpfr_sub_d(turns.get(), from.get(), set.offset, MPFR_RNDN);
        mpfr_div_d(turns.get(), turns.get(), set.period, MPFR_RNDN);
        mpfr_ceil(turns.get(), turns.get());
        mpfr_mul_d(point.get(), turns.get(), set.period, MPFR_RNDN);
        mpfr_add_d(point.get(), point.get(), set.offset, MPFR_RNDN);
    }
    mpfr_mul(point.get(), point.get(), unit.get(), MPFR_RNDN);
    return mpfr_number_p(point.get()) && within(point.get(), low, high);
}

// A key of one operand over its operand's range.
struct Pieces {
    double domainLow = -kInfinity;
    double domainHigh = kInfinity;
    std::vector<PointSet> poles;
    std::vector<PointSet> peaks;
    std::vector<PointSet> troughs;
    bool radians = false;  // the points are angles in radians
};

template <typename Apply>
ReferenceRange oneOperandRange(const ReferenceRange& operand, const Pieces& pieces, Apply apply) {
    ReferenceRange range;
    if (operand.reach == Reach::Domain) range.reach = Reach::Domain;
    if (operand.reach != Reach::Finite) return range;
    range.edge = operand.edge;
    const Big margin = marginOf(operand.scale);
    Big low;
    Big high;
    Big edge;
    // The domain, widened and narrowed by the margin.
    mpfr_set_d(edge.get(), pieces.domainLow, MPFR_RNDN);
    mpfr_sub(low.get(), edge.get(), margin.get(), MPFR_RNDN);
    mpfr_add(high.get(), edge.get(), margin.get(), MPFR_RNDN);
    if (mpfr_less_p(operand.min.get(), low.get())) return range.reach = Reach::Domain, range;
    if (within(operand.min.get(), low.get(), high.get())) range.edge = true;
    mpfr_set_d(edge.get(), pieces.domainHigh, MPFR_RNDN);
    mpfr_sub(low.get(), edge.get(), margin.get(), MPFR_RNDN);
    mpfr_add(high.get(), edge.get(), margin.get(), MPFR_RNDN);
    if (mpfr_greater_p(operand.max.get(), high.get())) return range.reach = Reach::Domain, range;
    if (within(operand.max.get(), low.get(), high.get())) range.edge = true;
    // A pole well inside, or one within rounding of an end.
    mpfr_add(low.get(), operand.min.get(), margin.get(), MPFR_RNDN);
    mpfr_sub(high.get(), operand.max.get(), margin.get(), MPFR_RNDN);
    Big point;
    for (const PointSet& pole : pieces.poles)
        if (pointWithin(pole, pieces.radians, low.get(), high.get(), point))
            return range.reach = Reach::Pole, range;
    mpfr_sub(low.get(), operand.min.get(), margin.get(), MPFR_RNDN);
    mpfr_add(high.get(), operand.max.get(), margin.get(), MPFR_RNDN);
    for (const PointSet& pole : pieces.poles)
        if (pointWithin(pole, pieces.radians, low.get(), high.get(), point)) range.edge = true;
    // The extremes: at the ends of the operand's range, or where the key turns inside.
    std::vector<Big> candidates{operand.min, operand.max};
    for (const auto* turns : {&pieces.peaks, &pieces.troughs})
        for (const PointSet& turn : *turns)
            if (pointWithin(turn, pieces.radians, operand.min.get(), operand.max.get(), point))
                candidates.push_back(point);
    mpfr_set_inf(range.min.get(), 1);
    mpfr_set_inf(range.max.get(), -1);
    Big value;
    for (const Big& candidate : candidates) {
        apply(value.get(), candidate.get());
        if (mpfr_nan_p(value.get())) return ReferenceRange{};
        mpfr_min(range.min.get(), range.min.get(), value.get(), MPFR_RNDN);
        mpfr_max(range.max.get(), range.max.get(), value.get(), MPFR_RNDN);
    }
    range.reach = Reach::Finite;
    return range;
}

ReferenceRange twoOperandRange(const FormulaNode& node, const ReferenceRange& y,
                               const ReferenceRange& x) {
    ReferenceRange range;
    if (y.reach == Reach::Domain || x.reach == Reach::Domain) range.reach = Reach::Domain;
    if (y.reach != Reach::Finite || x.reach != Reach::Finite) return range;
    range.edge = y.edge || x.edge;
    // Monotone in each operand over the box (once the poles and the domain are out):
    // the extremes lie at its corners.
    const auto fromCorners = [&](const ReferenceRange& ys, const ReferenceRange& xs) {
        mpfr_set_inf(range.min.get(), 1);
        mpfr_set_inf(range.max.get(), -1);
        Big value;
        for (const Big* a : {&ys.min, &ys.max}) {
            for (const Big* b : {&xs.min, &xs.max}) {
                node.reference->evaluate(value.get(), a->get(), b->get(), node.radians);
                if (mpfr_nan_p(value.get())) return ReferenceRange{};
                mpfr_min(range.min.get(), range.min.get(), value.get(), MPFR_RNDN);
                mpfr_max(range.max.get(), range.max.get(), value.get(), MPFR_RNDN);
            }
        }
        range.reach = Reach::Finite;
        return range;
    };
    switch (node.reference->shape) {
        case TwoOperandShape::Corners: return fromCorners(y, x);
        case TwoOperandShape::Quotient: {
            if (mpfr_zero_p(y.min.get()) && mpfr_zero_p(y.max.get())) {
                range.reach = Reach::Finite;  // 0 over anything, but for 0 / 0
                mpfr_set_zero(range.min.get(), 1);
                mpfr_set_zero(range.max.get(), 1);
                return range;
            }
            const Big margin = marginOf(x.scale);
            Big low;
            Big high;
            mpfr_add(low.get(), x.min.get(), margin.get(), MPFR_RNDN);
            mpfr_sub(high.get(), x.max.get(), margin.get(), MPFR_RNDN);
            if (mpfr_sgn(low.get()) < 0 && mpfr_sgn(high.get()) > 0)
                return range.reach = Reach::Pole, range;
            mpfr_sub(low.get(), x.min.get(), margin.get(), MPFR_RNDN);
            mpfr_add(high.get(), x.max.get(), margin.get(), MPFR_RNDN);
            if (mpfr_sgn(low.get()) <= 0 && mpfr_sgn(high.get()) >= 0) range.edge = true;
            return fromCorners(y, x);
        }
        case TwoOperandShape::Power: {
            const Big margin = marginOf(y.scale);
            Big negative;
            mpfr_neg(negative.get(), margin.get(), MPFR_RNDN);
            if (mpfr_less_p(y.min.get(), negative.get())) return range.reach = Reach::Domain, range;
            if (mpfr_lessequal_p(y.min.get(), margin.get())) range.edge = true;
            return fromCorners(y, x);
        }
    }
    return range;
}

ReferenceRange referenceRange(const Formula& formula, int k,
                              const std::vector<ReferenceRange>& ranges) {
    const FormulaNode& node = formula.nodes[k];
    ReferenceRange range;
    if (node.input >= 0) {
        const FormulaInput& input = formula.inputs[node.input];
        range.reach = Reach::Finite;
        range.min = input.low;
        range.max = input.high;
    } else if (node.key->operands == Operands::None) {
        range.reach = Reach::Finite;
        node.reference->evaluate(range.min.get(), range.min.get(), range.min.get(), false);
        range.max = range.min;
    } else if (node.key->operands == Operands::X) {
        const KeyReference& reference = *node.reference;
        Pieces pieces{reference.domainLow, reference.domainHigh, reference.poles,
                      reference.peaks,     reference.troughs,    false};
        pieces.radians = reference.angleArgument && node.radians;
        range = oneOperandRange(ranges[node.x], pieces, [&node](mpfr_ptr r, mpfr_srcptr x) {
            node.reference->evaluate(r, x, x, node.radians);
        });
    } else {
        range = twoOperandRange(node, ranges[node.y], ranges[node.x]);
    }
    if (range.reach != Reach::Finite) return range;
    // The scale of what lies below, for the margin of the keys above.
    mpfr_set_zero(range.scale.get(), 1);
    for (const int operand : {node.y, node.x})
        if (operand >= 0)
            mpfr_max(range.scale.get(), range.scale.get(), ranges[operand].scale.get(), MPFR_RNDN);
    Big magnitude;
    for (const Big* bound : {&range.min, &range.max}) {
        mpfr_abs(magnitude.get(), bound->get(), MPFR_RNDN);
        if (mpfr_number_p(magnitude.get()))
            mpfr_max(range.scale.get(), range.scale.get(), magnitude.get(), MPFR_RNDN);
    }
    return range;
}

// How far a bound of the ledger may lie outside the extreme: a few ulps of the double,
// and the ledger's 128-bit rounding of what lies below.
double slack(const Big& extreme, const Big& scale) {
    const double magnitude = std::fabs(extreme.toDouble());
    const double ulp = std::nextafter(magnitude, kInfinity) - magnitude;
    return 4 * ulp + std::ldexp(scale.toDouble(), -100);
}

// 20 significant digits, 0.d…d times a power of ten.
std::string bigText(const Big& value) {
    if (!mpfr_number_p(value.get()))
        return mpfr_nan_p(value.get()) ? "nan" : mpfr_sgn(value.get()) < 0 ? "-inf" : "inf";
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 20, value.get(), MPFR_RNDN);
    std::string text(digits);
    mpfr_free_str(digits);
    text.insert(text[0] == '-' ? 1 : 0, "0.");
    return text + "e" + std::to_string(exponent);
}

void checkRange(const Formula& formula, int k, const ReferenceRange& reference,
                Findings& findings) {
    const FormulaNode& node = formula.nodes[k];
    const Range& range = node.budget.range;
    const auto fault = [&](const std::string& what) {
        findings.fault(findings.rangeFaults, formula, k,
                       what + printed(" (the range is [%.17g", range.low) +
                           printed(", %.17g]", range.high) +
                           (range.breaks.empty() ? "" : " breaking: " + range.breaks) + ")");
    };
    if (!node.budget.known) return fault("no budget: " + node.budget.missing);
    const bool broken = !range.breaks.empty();
    const bool unbounded = range.low == -kInfinity || range.high == kInfinity;
    const auto checked = [&](const char* reach) {
        findings.reachesSeen.insert(reach);
        if (node.key) findings.rangesChecked.insert(covered(node));
    };
    switch (reference.reach) {
        case Reach::Unknown: return;
        case Reach::Domain:
            if (!broken)
                fault("the keys leave their domain in the box, and the range does not break");
            return checked("domain");
        case Reach::Pole:
            if (broken)
                fault("the range breaks, but the operands stay in the domain (a pole)");
            else if (!unbounded)
                fault("a pole lies inside the box, and the range is bounded");
            return checked("pole");
        case Reach::Finite: break;
    }
    if (broken) {
        if (!reference.edge)
            fault("the range breaks, but the box stays clear of the domain's edges: [" +
                  bigText(reference.min) + ", " + bigText(reference.max) + "]");
        return;
    }
    // An extreme beyond the doubles is an infinite bound, rounded outward.
    const bool lowInfinite = mpfr_get_d(reference.min.get(), MPFR_RNDD) == -kInfinity;
    const bool highInfinite = mpfr_get_d(reference.max.get(), MPFR_RNDU) == kInfinity;
    if ((range.low == -kInfinity && !lowInfinite) || (range.high == kInfinity && !highInfinite)) {
        if (!reference.edge)
            fault("the range is unbounded, but no pole lies in the box: [" +
                  bigText(reference.min) + ", " + bigText(reference.max) + "]");
        return;
    }
    checked("finite");
    Big distance;
    if (mpfr_cmp_d(reference.min.get(), range.low) < 0)
        fault("the least value " + bigText(reference.min) + " lies below the range");
    mpfr_sub_d(distance.get(), reference.min.get(), range.low, MPFR_RNDN);
    if (!lowInfinite && mpfr_cmp_d(distance.get(), slack(reference.min, reference.scale)) > 0)
        fault("the least value " + bigText(reference.min) + " lies well inside the range");
    if (mpfr_cmp_d(reference.max.get(), range.high) > 0)
        fault("the greatest value " + bigText(reference.max) + " lies above the range");
    mpfr_d_sub(distance.get(), range.high, reference.max.get(), MPFR_RNDN);
    if (!highInfinite && mpfr_cmp_d(distance.get(), slack(reference.max, reference.scale)) > 0)
        fault("the greatest value " + bigText(reference.max) + " lies well inside the range");
}

// The keys at the corners of the box and at random points inside it: every value lies
// in the range; a value beyond the domain or at a pole only where the range breaks or
// is unbounded.
void checkSamples(const Formula& formula, std::mt19937_64& rng, Findings& findings) {
    const FormulaNode& root = formula.nodes[formula.root];
    const std::vector<int>& inputs = root.inputs;
    std::vector<Big> centre;
    for (const FormulaInput& input : formula.inputs) centre.emplace_back(input.value);
    std::vector<std::vector<Big>> points;
    const std::size_t corners = inputs.size() <= 5 ? std::size_t{1} << inputs.size() : 32;
    for (std::size_t c = 0; c < corners; ++c) {
        const std::uint64_t bits = inputs.size() <= 5 ? c : rng();
        std::vector<Big> point = centre;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const FormulaInput& input = formula.inputs[inputs[i]];
            point[inputs[i]] = bits >> i & 1 ? input.high : input.low;
        }
        points.push_back(std::move(point));
    }
    for (int r = 0; r < 24; ++r) {
        std::vector<Big> point = centre;
        for (const int i : inputs) {
            const FormulaInput& input = formula.inputs[i];
            Big& coordinate = point[i];
            mpfr_sub(coordinate.get(), input.high.get(), input.low.get(), MPFR_RNDN);
            mpfr_mul_d(coordinate.get(), coordinate.get(), UnitDraw(rng), MPFR_RNDN);
            mpfr_add(coordinate.get(), coordinate.get(), input.low.get(), MPFR_RNDN);
        }
        points.push_back(std::move(point));
    }

    std::vector<Big> values(formula.nodes.size());
    std::vector<bool> reported(formula.nodes.size());
    for (const std::vector<Big>& point : points) {
        evaluate(formula, root.subtree, point, values);
        for (const int k : root.subtree) {
            const FormulaNode& node = formula.nodes[k];
            const Range& range = node.budget.range;
            if (reported[k] || !range.breaks.empty()) continue;
            const Big& value = values[k];
            const bool unbounded = range.low == -kInfinity || range.high == kInfinity;
            std::string what;
            if (mpfr_nan_p(value.get())) {
                bool operandsDefined = true;
                for (const int operand : {node.y, node.x})
                    if (operand >= 0 && mpfr_nan_p(values[operand].get())) operandsDefined = false;
                if (operandsDefined && !unbounded)
                    what = "a point of the box leaves the key's domain, and the range is bounded";
            } else if (mpfr_inf_p(value.get())) {
                if (!unbounded) what = "a point of the box meets a pole, and the range is bounded";
            } else if (mpfr_cmp_d(value.get(), range.low) < 0 ||
                       mpfr_cmp_d(value.get(), range.high) > 0) {
                what = "the value " + bigText(value) + " lies outside the range";
            }
            if (what.empty()) continue;
            reported[k] = true;
            std::string at = " at";
            for (const int i : node.inputs)
                at += " #" + std::to_string(formula.inputs[i].number) + " = " + bigText(point[i]);
            findings.fault(findings.rangeFaults, formula, k,
                           what + at + printed(" (the range is [%.17g", range.low) +
                               printed(", %.17g])", range.high));
        }
    }
}

// Every formula of the seeded runs, generated, typed in and checked once.
const Findings& findings() {
    static const Findings all = [] {
        Findings findings;
        for (const std::uint64_t seed : {0x6c6564676572ull, 20260322ull, 11ull}) {
            FormulaGenerator generator(seed);
            std::mt19937_64 rng(seed + 1);
            for (int i = 0; i < 700; ++i) {
                Formula formula = generator.next();
                ++findings.formulas;
                if (!typeIn(formula)) continue;
                ++findings.typedIn;
                std::vector<ReferenceRange> ranges;
                for (std::size_t k = 0; k < formula.nodes.size(); ++k) {
                    const int node = static_cast<int>(k);
                    ranges.push_back(referenceRange(formula, node, ranges));
                    checkRange(formula, node, ranges.back(), findings);
                    checkShares(formula, node, rng, findings);
                }
                checkSamples(formula, rng, findings);
            }
        }
        return findings;
    }();
    return all;
}

TEST(LedgerPropertyTest, SharesAreTheDerivativesTimesTheUncertaintiesAndAddUpToSigma) {
    const Findings& found = findings();
    for (const std::string& fault : found.shareFaults) ADD_FAILURE() << fault;
    RecordProperty("formulas", found.formulas);
    RecordProperty("typedIn", found.typedIn);
    RecordProperty("sharesCompared", found.sharesCompared);
    RecordProperty("sharesIllConditioned", found.sharesIllConditioned);
}

TEST(LedgerPropertyTest, RangesHoldTheBoxAndReachItsExtremes) {
    for (const std::string& fault : findings().rangeFaults) ADD_FAILURE() << fault;
}

// The generator draws its keys from the operation table, so a new key is generated
// as soon as it is added; it is checked once the reference knows it.
TEST(LedgerPropertyTest, EveryKeyOfTheTableIsChecked) {
    const Findings& found = findings();
    for (const OperationEntry& entry : kOperationTable) {
        SCOPED_TRACE(std::string(entry.name));
        const KeyReference* reference = ReferenceFor(entry.name);
        ASSERT_NE(reference, nullptr) << "the tests' reference does not know this key";
        std::vector<std::string> names{std::string(entry.name)};
        if (reference->angleArgument || reference->angleResult)
            names = {names[0] + " in degrees", names[0] + " in radians"};
        for (const std::string& name : names) {
            if (entry.operands != Operands::None) {
                EXPECT_TRUE(found.sharesChecked.contains(name)) << name << ": no share compared";
            }
            EXPECT_TRUE(found.rangesChecked.contains(name)) << name << ": no range checked";
        }
    }
    for (const char* reach : {"finite", "pole", "domain"})
        EXPECT_TRUE(found.reachesSeen.contains(reach)) << "no formula's range was " << reach;
}

}  // namespace
}  // namespace korvan::testing
