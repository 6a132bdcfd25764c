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
    if (SameWordIgnoringCase(word, "keys") || SameWordIgnoringCase(word, "operations")) return keys;
    return {};
}

}  // namespace korvan::cli
