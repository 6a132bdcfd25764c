// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help_topics.h"

#include "engine/operation_table.h"

namespace korvan::cli {

namespace {

// What HelpOverview returns; each help WORD it names is matched by HelpTopic below, except all. A
// character outside ASCII is spelled as \x byte escapes, and the literal is closed right after it
// when a hex digit follows. A \x escape takes every hex digit that follows it, so "\xB1" "0.02"
// must stay two literals, joined at compile time, or the 0 would be read into the escape.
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
    "Lab:     mean V1 V2 ...  spread V1 V2 ...  let m = 2.54\xC2\xB1"
    "0.01  report latex\n"
    "Budget:  budget (which input limits X, and X's true range: help budget)\n"
    "help WORD tells about one word; help formula, help numbers, help keys,\n"
    "help readings, help let, help report, help sheet; help all lists everything.\n"
    "quit or Ctrl-D ends.\n";

// Reached by help numbers. The breaks after the escapes keep the digits 0 and 1 that follow them
// out of the escape, by the same rule.
constexpr std::string_view kNumbers =
    "A number word enters what its two texts typed into the window's fields enter:\n"
    "  3            3, the uncertainty field left empty (0)\n"
    "  3\xC2\xB1"
    "0.1 3+/-0.1  3 with the uncertainty 0.1 (no blanks inside a word)\n"
    "  3 \xC2\xB1 0.1      the same, alone on its line (also enter 3 0.1)\n"
    "  1.502(5)     concise: (5) counts units of the last digit, 1.502 \xC2\xB1 0.005\n"
    "  6.67430(15)e-11   6.67430e-11 \xC2\xB1 0.00015e-11\n"
    "  23\xC2\xB1"
    "10%       23 with 10% of it, 2.3, worked out in decimal (also 23+/-10%)\n"
    "  m            a name that let bound (help let)\n"
    "Numbers are typed with a point whatever the mark: mark , only changes how they\n"
    "are shown.\n";

// Reached by help formula, and by help =, the one topic word compared exactly, since it has no
// case. A break such as the one before "one operand" only shortens the source line; the joined
// text runs on unchanged.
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
    "(U) follows its number without a blank: 1.5(2), never 1.5 (2); \xC2\xB1 may stand\n"
    "between blanks. mean(x1, x2, ...) and spread(...) are readings (help readings),\n"
    "a let name stands for its number (help let).\n"
    "The formula becomes the keys a person would press, within the stack's 10 levels:\n"
    "of two operands the one needing more levels first, the left one when both need\n"
    "as many, so in ln(0) - ln(-1) the fault of ln(0) is the one shown.\n"
    "The first message, error or fault ends the formula: its later keys do not run,\n"
    "the stack stays as that key left it. One that does not read or needs more levels\n"
    "is refused, naming its column, and changes nothing. undo takes the whole\n"
    "formula back. A # in a formula line begins a comment: = 2+3 # the sum; so it\n"
    "does in -e: korvan-cli -e '2+3 # the sum'.\n";

// Reached by help readings, and also by mean, spread and percent, the words this text explains.
// After \x9A no break is needed because n is not a hex digit; the break before "1)" only keeps the
// source line short.
constexpr std::string_view kReadings =
    "Repeated readings of one quantity, entered as one input:\n"
    "  mean 9.81 9.79 9.83       the mean \xC2\xB1 s/\xE2\x88\x9An, s the standard deviation (n - "
    "1)\n"
    "  spread 9.81 9.79 9.83     the mean \xC2\xB1 half the range, (max - min)/2\n"
    "  = 2 * mean(9.81, 9.79, 9.83)    the same in a formula\n"
    "The readings are summed exactly as typed, and the mean and its uncertainty are\n"
    "each rounded once, to the nearest double. At least 2 readings; each is a number\n"
    "(an optional sign, digits, a point, an exponent), or the line is refused.\n"
    "The budget labels the input \"mean of 3 readings\".\n"
    "A percentage is a number word: 23\xC2\xB1"
    "10% is 23 \xC2\xB1 2.3, worked out in decimal.\n";

// Reached by help let and by help names.
constexpr std::string_view kLet =
    "let NAME = N binds a name to one number: a number word, mean(...), spread(...):\n"
    "  let m = 25.31\xC2\xB1"
    "0.02\n"
    "  let d = mean(1.502, 1.499, 1.505)\n"
    "  let t = -5.2\xC2\xB1"
    "0.1\n"
    "  = m / (pi * sq(d/2) * 2.010\xC2\xB1"
    "0.005)\n"
    "A name may stand in a formula, on a line of keys (m d 2 / ...) or alone.\n"
    "Each appearance of a name is still an independent input, as the keys make it:\n"
    "with let x = 3\xC2\xB1"
    "0.1, x - x is 0 \xC2\xB1 0.2, not 0 \xC2\xB1 0. The budget sums the shares of a\n"
    "name's appearances into one line, so they still add up to the \xC2\xB1.\n"
    "Names are letters, digits and _, starting with a letter, and may not be the word\n"
    "of a key, a function or a command (sin, mean, show). let alone lists the names;\n"
    "undo takes a let back.\n";

// Reached by help report. The doubled backslashes put a single backslash into the text, so \num
// shows as siunitx expects it.
constexpr std::string_view kReport =
    "report quotes X as a report does; the forms may be combined:\n"
    "  report               3.000 \xC2\xB1 0.043\n"
    "  report concise       3.000(43)\n"
    "  report latex         \\num{3.000 +- 0.043} (siunitx; always with a point)\n"
    "  report up            the uncertainty rounded up, so that a bound stays a bound\n"
    "  report latex up      \\num{1.000 +- 0.043} for 1 \xC2\xB1 0.0421\n"
    "  report digits N      the uncertainty's significant digits, 1 to 4 (2 at start)\n"
    "The value is rounded at the uncertainty's last digit, from the exact double,\n"
    "ties away from zero. korvan-cli --report FORM -e EXPR prints the same; with\n"
    "--json it comes as \"report\" and \"form\" beside the number.\n";

// Reached by help sheet. Its one escape is split from the "0.02" that follows it by the same rule.
constexpr std::string_view kSheet =
    "korvan-cli [--json] [--report FORM] --sheet FILE.csv -e EXPR runs the formula\n"
    "once a row of a table of trials (- reads standard input):\n"
    "  m,d,h,u(h)\n"
    "  25.31\xC2\xB1"
    "0.02,1.502(5),2.010,0.005\n"
    "  $ korvan-cli --sheet trials.csv -e 'm / (pi * sq(d/2) * h)'\n"
    "The header names the columns (blanks around a name are no part of it; two\n"
    "columns that give the formula the same name are refused); the formula uses\n"
    "the names. A cell is a number\n"
    "word; u(NAME) gives NAME's uncertainty where its cells are plain numbers. The\n"
    "separator is , ; or a tab, as the header shows; with ; or a tab a decimal comma\n"
    "is read.\n"
    "Each row runs on a fresh calculator, as -e does. Out comes CSV: the row's cells,\n"
    "result, report, value, uncertainty, share(NAME) in percent for each named input,\n"
    "and problem: a bad cell, or the first message, error or fault of its keys, also\n"
    "named on standard error. The other rows run; the exit status is then 3.\n"
    "--json writes one object a row.\n";

// Reached by help budget. A break in the middle of a byte sequence, as after \xE2\x96 in the first
// bar row, joins back into the same bytes. The break after \xE2\x88\x82 before "f/" is needed
// because f is a hex digit.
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
    "a value used twice (x - x after rcl) is two terms of the same input. The uses\n"
    "of a let name are inputs of their own, shown as one line of the name, their\n"
    "shares summed (help let).\n"
    "The shares are written on one grid, so that the written sum adds up, each to\n"
    "at least two digits of its own and equal ones alike; where the sum is then not\n"
    "the \xC2\xB1 to three digits, or a share is too small for the grid, the line says so.\n"
    "The range is the exact least and greatest X over every input anywhere within\n"
    "its \xC2\xB1, rounded outward; where first order is fair it matches the \xC2\xB1 on both\n"
    "sides to 1%. Elsewhere the last line says, in percent of the \xC2\xB1, how far the\n"
    "range reaches past it on each side (near a peak, x\xC2\xB2 around 0) or stops short\n"
    "of it (where a key levels off: tanh(0\xC2\xB1"
    "3) lies within \xC2\xB1"
    "0.995, and first order\n"
    "overstates the uncertainty). A range across a pole is unbounded (\xE2\x88\x92\xE2\x88\x9E or\n"
    "+\xE2\x88\x9E), and one that leaves a key's domain (ln below 0) says where it broke. A\n"
    "difference within the value's own rounding is none: 0.1 is no double, and its\n"
    "range is the value itself.\n"
    "korvan-cli --budget -e EXPR gives the result and its budget in one go.\n";

// Builds the keys topic from kOperationTable, one line per entry in table order. Each line is two
// blanks, then the word, a comma, a blank and the name, padded to 20 characters so the
// descriptions line up. A word of 2 and a name of 6 characters make a 10-character synopsis and
// get 10 blanks, so the description starts at the line's 23rd character. A synopsis of 20 or more
// characters gets no padding.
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

// A view of a constexpr string with static storage, valid for the whole run.
std::string_view HelpOverview() { return kOverview; }

// The first matching test wins. No word appears in two tests, so the order of the tests does not
// change the answer.
std::string_view HelpTopic(std::string_view word) {
    // Built once, on the first call whatever its word, and kept for the program's life, so the
    // view returned for keys never dangles. The language runs this initialization only once, even
    // with concurrent callers.
    static const std::string keys = makeKeys();
    if (SameWordIgnoringCase(word, "numbers")) return kNumbers;
    if (SameWordIgnoringCase(word, "formula") || word == "=") return kFormula;
    if (SameWordIgnoringCase(word, "budget")) return kBudget;
    // operations is a second word for the same generated text.
    if (SameWordIgnoringCase(word, "keys") || SameWordIgnoringCase(word, "operations")) return keys;
    if (SameWordIgnoringCase(word, "readings") || SameWordIgnoringCase(word, "mean") ||
        SameWordIgnoringCase(word, "spread") || SameWordIgnoringCase(word, "percent"))
        return kReadings;
    if (SameWordIgnoringCase(word, "let") || SameWordIgnoringCase(word, "names")) return kLet;
    if (SameWordIgnoringCase(word, "report")) return kReport;
    if (SameWordIgnoringCase(word, "sheet")) return kSheet;
    // An empty view marks a word that names no topic, all included. No topic text is empty, so
    // emptiness alone tells the two cases apart.
    return {};
}

}  // namespace korvan::cli
