// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help_topics.h"

#include "engine/operation_table.h"

namespace korvan::cli {

namespace {

constexpr std::string_view kOverview =
    "Numbers and keys, RPN-style, several on a line; X is the last stack line:\n"
    "  25.31\xC2\xB1"
    "0.02 1.502(5) 2 / sq pi * 2.010\xC2\xB1"
    "0.005 * /\n"
    "Or a formula after =:\n"
    "  = 25.31\xC2\xB1"
    "0.02 / (pi * (1.502(5)/2)^2 * 2.010\xC2\xB1"
    "0.005)\n"
    "Numbers: 3  3\xC2\xB1"
    "0.1  3+/-0.1  3 \xC2\xB1 0.1  1.502(5) is 1.502 \xC2\xB1 0.005  (help numbers)\n"
    "Keys:    + - * / ^  1/x chs sq sqrt cube cbrt (the cube root) pi\n"
    "         exp ln 10^x log  sin cos tan asin acos atan\n"
    "         sinh cosh tanh asinh acosh atanh            (help keys)\n"
    "Stack:   swap down clear undo      Memory: sto R  rcl R  (R is A to E)\n"
    "Show:    show report dump          Format: fixed digits N  general precision N\n"
    "Angles:  degrees radians           Mark:   mark C (the decimal mark shown)\n"
    "Budget:  budget (which input limits X, and X's true range: help budget)\n"
    "help WORD tells about one word; help formula, help numbers, help keys,\n"
    "help all lists everything. quit or Ctrl-D ends.\n";

constexpr std::string_view kNumbers =
    "A number word enters what its two texts typed into the window's fields enter:\n"
    "  3            3, the uncertainty field left empty (0)\n"
    "  3\xC2\xB1"
    "0.1 3+/-0.1  3 with the uncertainty 0.1 (no blanks inside a word)\n"
    "  3 \xC2\xB1 0.1      the same, alone on its line (also enter 3 0.1)\n"
    "  1.502(5)     concise: (5) counts units of the last digit, 1.502 \xC2\xB1 0.005\n"
    "  6.67430(15)e-11   6.67430e-11 \xC2\xB1 0.00015e-11\n"
    "Numbers are typed with a point whatever the mark: mark , only changes how they\n"
    "are shown.\n";

constexpr std::string_view kFormula =
    "= EXPR, or korvan-cli -e 'EXPR' for one answer:\n"
    "  = (25.31\xC2\xB1"
    "0.02) / (pi * (1.502\xC2\xB1"
    "0.005/2)^2 * 2.010\xC2\xB1"
    "0.005)\n"
    "  + - * / ^ (also \xC3\x97 \xC3\xB7 \xC2\xB7), unary minus, ( ), pi or \xCF\x80, each key of "
    "one operand\n"
    "  as a function: sqrt(x) ln(x) sq(x) exp(x) cbrt(x) sin(x) ...\n"
    "\xC2\xB1 and (U) join two numbers into one measured value and bind tighter than any\n"
    "operator: 1.502\xC2\xB1"
    "0.005/2 is (1.502\xC2\xB1"
    "0.005)/2.\n"
    "Each symbol is always the same key: ^ is the y^x key (also in x^2), -x the\n"
    "chs key; sq(x) and exp(x) ask for those keys.\n"
    "Each appearance of a value is an independent input, as with the keys: x*x is\n"
    "not x^2 but two measurements multiplied; 3\xC2\xB1"
    "0.1 - 3\xC2\xB1"
    "0.1 is 0 \xC2\xB1 0.2.\n"
    "The formula becomes the keys a person would press, within the stack's 10 levels;\n"
    "one that does not read or needs more is refused, naming its column, and changes\n"
    "nothing. undo takes the whole formula back.\n";

constexpr std::string_view kBudget =
    "budget shows where X's uncertainty comes from, and X's true range:\n"
    "  #2 1.502\xC2\xB1"
    "0.005    0.0473  67%  "
    "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96"
    "\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x8D\n"
    "  #4 2.010\xC2\xB1"
    "0.005    0.0177  25%  \xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\n"
    "  #1 25.31\xC2\xB1"
    "0.02     0.0056   8%  \xE2\x96\x88\xE2\x96\x8B\n"
    "  0.0706 = 0.0473 + 0.0177 + 0.0056\n"
    "  range 7.0365 \xE2\x80\xA6 7.1778\n"
    "  the range lies within \xC2\xB1 to 1%\n"
    "Every number entered is an input (#1, #2, \xE2\x80\xA6 in the session). The \xC2\xB1 of a "
    "key's\n"
    "result is a sum of one term per input, |\xE2\x88\x82"
    "f/\xE2\x88\x82x|\xC2\xB7u(x), and those terms are the\n"
    "shares: they add up to the \xC2\xB1 shown. The largest share is the measurement to\n"
    "improve first. An input without uncertainty has no share and is not listed;\n"
    "a value used twice (x - x after rcl) is two terms of the same input.\n"
    "The range is the exact least and greatest X over every input anywhere within\n"
    "its \xC2\xB1, rounded outward; where first order is fair it matches the \xC2\xB1. Near a\n"
    "peak, a pole or the edge of a key's domain it does not, and the last line says\n"
    "by how much; a range across a pole is unbounded (\xE2\x88\x92\xE2\x88\x9E or +\xE2\x88\x9E), "
    "and one that\n"
    "leaves a key's domain (ln below 0) says where it broke.\n"
    "korvan-cli --budget -e EXPR gives the result and its budget in one go.\n";

std::string makeKeys() {
    std::string text = "The keys (X is the last stack line, Y the one above it), word first:\n";
    for (const OperationEntry& entry : kOperationTable) {
        std::string synopsis(entry.word);
        synopsis += ", ";
        synopsis += entry.name;
        text += "  ";
        text += synopsis;
        if (synopsis.size() < 20) text.append(20 - synopsis.size(), ' ');
        text += entry.description;
        text += '\n';
    }
    return text;
}

}  // namespace

std::string_view HelpOverview() { return kOverview; }

std::string_view HelpTopic(std::string_view word) {
    static const std::string keys = makeKeys();
    if (SameWordIgnoringCase(word, "numbers")) return kNumbers;
    if (SameWordIgnoringCase(word, "formula") || word == "=") return kFormula;
    if (SameWordIgnoringCase(word, "budget")) return kBudget;
    if (SameWordIgnoringCase(word, "keys") || SameWordIgnoringCase(word, "operations")) return keys;
    return {};
}

}  // namespace korvan::cli
