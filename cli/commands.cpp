// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "cli/budget_by_name.h"
#include "cli/formula.h"
#include "cli/help_topics.h"
#include "cli/number_words.h"
#include "cli/printable.h"
#include "cli/typed_decimal.h"
#include "cli/utf8.h"
#include "engine/number_text.h"
#include "engine/operation_table.h"

namespace korvan::cli {

namespace {

// The most characters of a typed word that a problem message echoes back, through EchoText.
constexpr std::size_t kEchoCharacters = 40;
// As mostWordsAfter, this sets no upper limit on the words after the command; mean, spread and let
// use it.
constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kPlusMinus = "\xC2\xB1";  // ±

// One message covers every malformed enter. enter uses it itself, and wordCountProblem uses it
// when enter has the wrong number of words.
constexpr const char* kEnterWords = "enter: needs V, V U, V \xC2\xB1 U or V +/- U after it";

using Words = std::vector<std::string>;

// Holds what one command run sees and gives back. A handler reports failure by setting
// outcome.usageProblem, and a non-empty usageProblem also keeps withUndo from committing a
// snapshot.
struct Context {
    ConsoleSession& session;
    ConsoleWindow& window;
    Events& events;
    const Words& words;     // words[0] is the command as typed
    std::string_view name;  // the command as the table spells it
    CommandOutcome outcome;
};

// RunCommand checks that words.size() - 1 lies between fewestWordsAfter and mostWordsAfter before
// it calls run. A handler can therefore index words up to the minimum without a check.
struct CommandEntry {
    std::string_view name;
    std::size_t fewestWordsAfter;
    std::size_t mostWordsAfter;
    bool mayChange;  // may change the window: undo keeps what was before it
    void (*run)(Context&);
    std::string_view synopsis;
    std::string_view help;
};

// Lowers ASCII letters only, so the bytes of UTF-8 characters pass through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string quoted(std::string_view word) {
    std::string text(1, '"');
    text += EchoText(word, kEchoCharacters);
    text += '"';
    return text;
}

// Accepts the UTF-8 plus-minus sign or its ASCII spelling "+/-".
bool isPlusMinus(std::string_view word) { return word == kPlusMinus || word == "+/-"; }

// The register index of "A".."E" (either case), or -1.
int registerIndex(std::string_view word) {
    // For example, "c" or "C" gives 'c' - 'a' = 2. Words of more than one byte, such as "AB", give
    // -1.
    if (word.size() != 1) return -1;
    const char letter = lower(word[0]);
    return letter >= 'a' && letter <= 'e' ? letter - 'a' : -1;
}

// A whole number word: its value (clamped to int) or false.
bool wholeNumber(const std::string& word, int& number) {
    // std::from_chars takes no leading '+', so "+5" is rejected. Trailing characters such as "5x"
    // are rejected because stop does not reach the end.
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    if (word.empty() || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return false;
    // A number beyond int is beyond every range too.
    if (error == std::errc::result_out_of_range)
        number = word[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return true;
}

// The member pointer picks which spinner moves. The range is used only to word the out-of-range
// message, and shownWith names the format that must be chosen.
void moveSpinner(Context& context, SpinnerMove (ConsoleWindow::*move)(int), SpinnerRange range,
                 std::string_view shownWith) {
    const std::string& word = context.words[1];
    const std::string_view name = context.name;
    int position = 0;
    if (!wholeNumber(word, position)) {
        context.outcome.usageProblem =
            std::string(name) + ": needs a whole number, not " + quoted(word);
        return;
    }
    // The window still decides first whether the spinner is shown at all.
    switch ((context.window.*move)(position)) {
        // Moving to the value the spinner already has counts as success, just like a real move.
        case SpinnerMove::Moved:
        case SpinnerMove::Unchanged: break;
        case SpinnerMove::NotShown:
            context.outcome.usageProblem =
                std::string(name) + ": only while " + std::string(shownWith) + " is chosen";
            // Fixed shows decimal places, not significant digits: say both ways on.
            if (name == "precision")
                context.outcome.usageProblem +=
                    " (type general first, or digits N for N decimal places)";
            break;
        // The word is echoed as typed, not as the clamped int, so "99999999999" shows as the user
        // wrote it.
        case SpinnerMove::OutOfRange:
            context.outcome.usageProblem =
                std::string(name) + ": " + EchoText(word, kEchoCharacters) + " is outside " +
                std::to_string(range.low) + " to " + std::to_string(range.high);
            break;
    }
}

// The letter is checked before the member call, so the store or recall button is only called with
// an index from 0 to 4.
void memoryButton(Context& context, void (ConsoleWindow::*button)(int)) {
    const int index = registerIndex(context.words[1]);
    if (index < 0) {
        context.outcome.usageProblem =
            std::string(context.name) + ": no register " + quoted(context.words[1]) + " (A to E)";
        return;
    }
    (context.window.*button)(index);
}

void setMark(Context& context) {
    const std::string& mark = context.words[1];
    // The one-character check comes first, so "mark ab" gets its own message before printability
    // is tested.
    if (!IsOneCharacter(mark)) {
        context.outcome.usageProblem = "mark: needs one character, not " + quoted(mark);
        return;
    }
    // Every shown number carries the mark to the terminal: a control, a
    // bidirectional override or a lone combining mark would act on what surrounds it.
    if (!IsPrintableCharacter(mark)) {
        context.outcome.usageProblem = "mark: only a printable character can be the decimal mark";
        return;
    }
    context.window.setDecimalMark(mark);
}

// The table allows one to three words after enter. For example, "enter 1.5 0.1" and "enter 1.5 ±
// 0.1" both enter the value "1.5" with the uncertainty "0.1".
void enter(Context& context) {
    const Words& words = context.words;
    switch (words.size()) {
        case 2:  // enter V: the uncertainty field left empty, as the window takes it
            context.window.enter(words[1], "");
            return;
        case 3: context.window.enter(words[1], words[2]); return;
        default:
            // Here the line has four words, so the third word must be the plus-minus sign.
            if (!isPlusMinus(words[2])) {
                context.outcome.usageProblem = kEnterWords;
                return;
            }
            context.window.enter(words[1], words[3]);
    }
}

// Undo restores both the window and the let names, then prints the display so the restored state
// is seen. The table marks undo as not changing, so undo takes no snapshot of itself.
void undo(Context& context) {
    if (!context.session.undo.undo(context.window, context.session.names)) {
        context.outcome.usageProblem = "undo: nothing to undo";
        return;
    }
    context.events.display(context.window.display());
    context.outcome.displayShown = true;
}

constexpr const char* kReportWords = "report: takes nothing, or digits N";
constexpr const char* kReportForms = "report: its forms are concise, latex and up";

// There are three forms: no words prints X with the session's digits; words that are all report
// forms print X in that form; "digits N" only stores N for later reports and prints nothing.
void report(Context& context) {
    const CalcState& state = context.window.state();
    const double x = state.StackValue[kLevelX];
    const double sigmaX = state.StackError[kLevelX];
    if (context.words.size() == 1) {
        context.events.report(
            ReportText(x, sigmaX, context.session.reportDigits, context.window.decimalMark()), x,
            sigmaX);
        return;
    }
    ReportForm form;
    bool formWords = true;
    // AddReportForm collects each form into form. Once a word fails, && stops calling it for the
    // words after.
    for (std::size_t i = 1; i < context.words.size(); ++i)
        formWords = formWords && AddReportForm(context.words[i], form);
    if (formWords) {
        context.events.formReport(
            ReportText(x, sigmaX, context.session.reportDigits, context.window.decimalMark(), form),
            ReportFormWords(form), x, sigmaX);
        return;
    }
    int digits = 0;
    if (context.words.size() != 3 || !SameWordIgnoringCase(context.words[1], "digits") ||
        !wholeNumber(context.words[2], digits)) {
        // Words of letters only were meant as forms.
        bool letters = true;
        // For example, "report latx" is all letters and gets the forms message, but "report digits
        // x" gets the digits message.
        for (std::size_t i = 1; i < context.words.size(); ++i)
            letters =
                letters && !SameWordIgnoringCase(context.words[i], "digits") &&
                context.words[i].find_first_not_of(
                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        context.outcome.usageProblem = letters ? kReportForms : kReportWords;
        return;
    }
    // A number clamped by wholeNumber fails here, because INT_MAX and INT_MIN lie outside every
    // report range.
    if (digits < kReportDigitsLow || digits > kReportDigitsHigh) {
        context.outcome.usageProblem =
            "report digits: " + EchoText(context.words[2], kEchoCharacters) + " is outside " +
            std::to_string(kReportDigitsLow) + " to " + std::to_string(kReportDigitsHigh);
        return;
    }
    context.session.reportDigits = digits;
}

// A let name's uses are one line of the budget: their shares summed.
void budget(Context& context) {
    // The budget's decimal mark follows the window's current mark.
    const Budget budget = GroupedByName(context.window.budget());
    context.events.budget(budget, FormatBudget(budget, DecimalMark(context.window.decimalMark())));
}

void help(Context& context);

// mean V1 V2 ... Vn, spread V1 ... Vn: the readings' value and uncertainty entered as
// one input.
void readings(Context& context, ReadingsRule rule) {
    // The views point into context.words, which outlive this call.
    std::vector<std::string_view> typed(context.words.begin() + 1, context.words.end());
    // CombineReadings writes the combined value and uncertainty as text into these session
    // buffers, and enter then reads them.
    std::string& value = context.session.wordValue;
    std::string& uncertainty = context.session.wordUncertainty;
    if (!CombineReadings(rule, typed, value, uncertainty, context.outcome.usageProblem)) return;
    context.window.enter(value, uncertainty, {ReadingsLabel(rule, typed.size()), "", 0});
}

constexpr const char* kLetWords =
    "let: needs NAME = a number word, mean(...) or spread(...); or nothing to list the names";

// let NAME = WORD: the words after let are one text again, so that mean(1.2, 1.3)
// may hold blanks; what follows = must come to one number.
void let(Context& context) {
    // let on its own lists the current bindings and changes nothing.
    if (context.words.size() == 1) {
        context.events.names(context.session.names.bindings());
        return;
    }
    std::string text;
    // The words are joined again with single spaces. For example, "let x = mean(1.2, 1.3)" comes
    // back as "x = mean(1.2, 1.3)".
    for (std::size_t i = 1; i < context.words.size(); ++i) {
        if (i > 1) text += ' ';
        text += context.words[i];
    }
    // The first '=' splits the name from the value, so any '=' after it belongs to the value text.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        context.outcome.usageProblem = kLetWords;
        return;
    }
    // Only spaces are trimmed. An all-blank part becomes an empty view, so NameProblem sees an
    // empty name.
    const auto trimmed = [](std::string_view part) {
        const std::size_t first = part.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::string_view();
        return part.substr(first, part.find_last_not_of(' ') - first + 1);
    };
    const std::string_view name = trimmed(std::string_view(text).substr(0, equals));
    const std::string_view given = trimmed(std::string_view(text).substr(equals + 1));
    // The name is checked before the value, so "let 3 = 5" reports a name problem.
    if (std::string problem = NameProblem(name); !problem.empty()) {
        context.outcome.usageProblem = std::move(problem);
        return;
    }
    if (given.empty()) {
        context.outcome.usageProblem = kLetWords;
        return;
    }
    Formula formula;
    // The value compiles against the names already bound, so a let may use names bound earlier.
    if (!formula.compile(given, context.session.names.formulaNames())) {
        context.outcome.usageProblem = "let: " + std::string(name) + " cannot be " +
                                       EchoText(given, kEchoCharacters) + ": " + formula.problem();
        return;
    }
    // One number, or one number with the sign changed (-5.2±0.1 is a number word:
    // a temperature, a charge): the formula reads the sign as the change-sign key.
    const std::vector<FormulaKey>& keys = formula.keys();
    // A negated value is exactly two keys: an Enter, then the change-sign operation.
    const bool negated = keys.size() == 2 && keys[1].kind == FormulaKey::Kind::Operation &&
                         keys[1].operation->run == &Calculator::Csignal;
    // Any other key sequence is rejected. For example, "1+2" compiles to more keys than one Enter,
    // and a bare operation does not start with Enter.
    if (keys.empty() || keys.size() > (negated ? 2u : 1u) ||
        keys[0].kind != FormulaKey::Kind::Enter) {
        context.outcome.usageProblem =
            "let: a name stands for one number: a number word, mean(...) or spread(...)";
        return;
    }
    const FormulaKey& key = keys[0];
    // The binding keeps the name, the value text (with the sign changed when negated), the
    // uncertainty, the text as given, and the label used when the name is entered.
    const std::string_view value = formula.value(key);
    // A negated input is labelled as written: "-5.2±0.1", "-t".
    context.session.names.bind({std::string(name),
                                negated ? NegatedValueText(value) : std::string(value),
                                std::string(formula.uncertainty(key)), std::string(given),
                                std::string(negated ? given : formula.label(key))});
}

// clang-format off
const CommandEntry kCommands[] = {
    {"enter", 1, 3, true, enter, "enter V [U]",
     "enters V with the uncertainty U (none: 0); also V \xC2\xB1 U and V +/- U"},
    {"down", 0, 0, true, [](Context& c) { c.window.click(&Calculator::Stack_Down); }, "down",
     "drops X: the stack moves up, level 0 is repeated"},
    {"swap", 0, 0, true, [](Context& c) { c.window.click(&Calculator::Stack_Swap); }, "swap",
     "exchanges X and Y"},
    {"fixed", 0, 0, true, [](Context& c) { c.window.chooseFixed(); }, "fixed",
     "the Fixed number format: digits gives the decimal places"},
    {"general", 0, 0, true, [](Context& c) { c.window.chooseGeneral(); }, "general",
     "the General number format: precision gives the significant digits"},
    {"digits", 1, 1, true,
     [](Context& c) { moveSpinner(c, &ConsoleWindow::moveDigitsSpinner, kDigitsSpinnerRange, "Fixed"); },
     "digits N", "N decimal places, 1 to 18, while Fixed is chosen"},
    {"precision", 1, 1, true,
     [](Context& c) {
         moveSpinner(c, &ConsoleWindow::movePrecisionSpinner, kPrecisionSpinnerRange, "General");
     },
     "precision N", "N significant digits, 1 to 15, while General is chosen"},
    {"degrees", 0, 0, true, [](Context& c) { c.window.chooseDegrees(); }, "degrees",
     "angles in degrees"},
    {"radians", 0, 0, true, [](Context& c) { c.window.chooseRadians(); }, "radians",
     "angles in radians"},
    {"sto", 1, 1, true, [](Context& c) { memoryButton(c, &ConsoleWindow::store); }, "sto R",
     "stores X into register R (A to E)"},
    {"rcl", 1, 1, true, [](Context& c) { memoryButton(c, &ConsoleWindow::recall); }, "rcl R",
     "recalls register R (A to E) onto the stack"},
    {"mark", 1, 1, true, setMark, "mark C", "shown numbers use the character C as decimal mark"},
    {"show", 0, 0, false,
     [](Context& c) {
         // Prints the display and records in the outcome that it was printed.
         c.events.display(c.window.display());
         c.outcome.displayShown = true;
     },
     "show", "prints the whole display"},
    {"dump", 0, 0, false, [](Context& c) { c.events.state(c.window.state()); }, "dump",
     "prints the exact engine state"},
    {"report", 0, 3, false, report, "report [FORM]",
     "prints X as a report quotes it; FORM: concise, latex, up; digits N: 1 to 4"},
    {"mean", 0, kAnyNumber, true, [](Context& c) { readings(c, ReadingsRule::Mean); },
     "mean V1 V2 ...", "enters the mean of readings \xC2\xB1 the standard uncertainty s/\xE2\x88\x9An"},
    {"spread", 0, kAnyNumber, true, [](Context& c) { readings(c, ReadingsRule::Spread); },
     "spread V1 V2 ...", "enters the mean of readings \xC2\xB1 half their range"},
    {"let", 0, kAnyNumber, true, let, "let NAME = N",
     "binds NAME to a number word, mean(...) or spread(...); let alone lists them"},
    {"report", 0, 2, false, report, "report [digits N]",
     "prints X as a report quotes it; digits N: the uncertainty's digits, 1 to 4"},
    {"budget", 0, 0, false, budget, "budget",
     "which inputs X's uncertainty comes from, their shares, and X's true range"},
    // help's own topics are in help_topics.cpp.
    {"undo", 0, 0, false, undo, "undo", "takes back the last command that changed something"},
    {"clear", 0, 0, true, [](Context& c) { c.window.clearStack(); }, "clear",
     "sets the stack to ten levels of 0 (registers and settings stay)"},
    {"help", 0, 1, false, help, "help [WORD]",
     "an overview, or one word; numbers, formula, keys, all"},
    {"quit", 0, 0, false, [](Context& c) { c.outcome.quit = true; }, "quit", "ends the session"},
    {"exit", 0, 0, false, [](Context& c) { c.outcome.quit = true; }, "exit", "ends the session"},
};
// clang-format on

void appendHelpLine(std::string& text, std::string_view synopsis, std::string_view help) {
    // Pads the synopsis to 20 bytes. A synopsis of 20 bytes or more gets no padding, and its help
    // text follows it directly.
    text += "  ";
    text += synopsis;
    if (synopsis.size() < 20) text.append(20 - synopsis.size(), ' ');
    text += help;
    text += '\n';
}

// "sqrt, sqrt_B": the word first, then any further aliases, then the button's name.
std::string operationSynopsis(const OperationEntry& entry) {
    // For example, an entry with the word "sqrt", no aliases and the name "sqrt_B" gives "sqrt,
    // sqrt_B".
    std::string synopsis(entry.word);
    for (const std::string_view alias : entry.aliases) {
        synopsis += ", ";
        synopsis += alias;
    }
    synopsis += ", ";
    synopsis += entry.name;
    return synopsis;
}

// Lookup goes in this order: the overview, a help topic, "all", a command, then an operation. A
// topic therefore wins over a command of the same word, and an unknown word gets a problem with a
// possible suggestion.
void help(Context& context) {
    std::string text;
    if (context.words.size() == 1) {
        context.events.help(HelpOverview());
        return;
    }
    if (const std::string_view topic = HelpTopic(context.words[1]); !topic.empty()) {
        context.events.help(topic);
        return;
    }
    if (SameWordIgnoringCase(context.words[1], "all")) {
        text = "Commands (in any case; a word that starts with # begins a comment):\n";
        appendHelpLine(text, "V, V \xC2\xB1 U, V +/- U", "a number alone is entered as with enter");
        appendHelpLine(text, "V\xC2\xB1U, V(U) ...",
                       "numbers and keys, several on a line (help numbers)");
        appendHelpLine(text, "= EXPR", "a formula: the keys a person would press (help formula)");
        // The commands are listed in table order, followed by every operation.
        for (const CommandEntry& command : kCommands)
            appendHelpLine(text, command.synopsis, command.help);
        text += "Operations (X is the last stack line, Y the one above it):\n";
        for (const OperationEntry& entry : kOperationTable)
            appendHelpLine(text, operationSynopsis(entry), entry.description);
        context.events.help(text);
        return;
    }
    const std::string& word = context.words[1];
    for (const CommandEntry& command : kCommands) {
        if (!SameWordIgnoringCase(word, command.name)) continue;
        appendHelpLine(text, command.synopsis, command.help);
        context.events.help(text);
        return;
    }
    if (const OperationEntry* entry = FindOperation(word)) {
        appendHelpLine(text, operationSynopsis(*entry), entry->description);
        context.events.help(text);
        return;
    }
    context.outcome.usageProblem = "help: no command " + quoted(word);
    const std::string closest = ClosestCommand(word);
    if (!closest.empty()) context.outcome.usageProblem += " (did you mean \"" + closest + "\"?)";
}

// Commands that have several forms get their own full message, chosen by name. The others are
// worded by how many words they take.
std::string wordCountProblem(const CommandEntry& command) {
    const std::string name(command.name);
    if (command.mostWordsAfter == 0) return name + ": takes no words after it";
    if (command.name == "enter") return kEnterWords;
    if (command.name == "report") return kReportWords;
    if (command.name == "let") return kLetWords;
    if (command.name == "help") return "help: takes nothing, or one word";
    if (command.mostWordsAfter == 1) return name + ": needs one word after it";
    return name + ": needs two words after it";
}

// The distance between a and b in edits of one character (insert, delete, replace,
// swap of neighbours), ignoring ASCII case.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j characters of b.
    // Row 0 and column 0 count pure insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapping two neighbouring characters costs one edit. For example, "swpa" to "swap"
            // has a distance of 1, not 2.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The events know the operation only while its click runs; it is reset to nullptr afterwards,
// whatever the click did.
void runOperation(Context& context, const OperationEntry& entry) {
    if (context.words.size() != 1) {
        context.outcome.usageProblem = std::string(entry.name) + ": takes no words after it";
        return;
    }
    context.events.setOperation(&entry);
    context.window.click(entry.run);
    context.events.setOperation(nullptr);
}

// A line that is only a number word, V ± U or V +/- U.
bool runNumberLine(Context& context) {
    const Words& words = context.words;
    std::string& value = context.session.wordValue;
    std::string& uncertainty = context.session.wordUncertainty;
    // A line that is a number word alone is read into the session buffers and entered with the
    // word itself as its label.
    if (words.size() == 1 && ReadNumberWord(words[0], value, uncertainty)) {
        context.window.enter(value, uncertainty, {words[0], "", 0});
        return true;
    }
    // A bound name counts only when it stands alone, and it is entered with its stored text and
    // its name as the label.
    if (const NameBinding* bound = context.session.names.find(words[0]);
        bound != nullptr && words.size() == 1) {
        context.window.enter(bound->value, bound->uncertainty, {bound->inputText, bound->name, 0});
        return true;
    }
    // Returning false lets RunCommand report the word as an unknown command.
    if (!LooksLikeNumber(words[0])) return false;
    if (words.size() == 3 && isPlusMinus(words[1])) {
        context.window.enter(words[0], words[2]);
    } else {
        // Returning true still claims the line, so this problem replaces the unknown-command
        // message.
        context.outcome.usageProblem = "a number line is V, V \xC2\xB1 U or V +/- U";
    }
    return true;
}

// Runs the command with a snapshot before it when it may change the window.
template <typename Run>
void withUndo(Context& context, bool mayChange, Run run) {
    // Commands that cannot change the window take no snapshot. The others save a snapshot before
    // they run, and it is committed only when no usage problem was set.
    if (!mayChange) {
        run();
        return;
    }
    context.session.undo.saveBefore(context.window, context.session.names);
    run();
    if (context.outcome.usageProblem.empty())
        context.session.undo.commitIfChanged(context.window, context.session.names);
}

}  // namespace

// The allowed distance is 1 for candidates of up to three characters and 2 for longer ones. The
// distance must also be less than the word's length, so a word is never suggested by replacing all
// of it.
std::string ClosestCommand(std::string_view word) {
    // Beyond a few slips a suggestion helps no one, and a long word costs time.
    constexpr std::size_t kLongestLikelySlip = 16;
    if (word.size() > kLongestLikelySlip) return "";
    std::string_view best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    const auto consider = [&](std::string_view candidate) {
        const std::size_t distance = editDistance(word, candidate);
        const std::size_t allowed = candidate.size() <= 3 ? 1 : 2;
        // Because the comparison is strict, the first candidate at the best distance stays.
        // Commands are tried first, then operation words, aliases and names, so a command wins a
        // tie.
        if (distance <= allowed && distance < bestDistance && distance < word.size()) {
            best = candidate;
            bestDistance = distance;
        }
    };
    for (const CommandEntry& command : kCommands) consider(command.name);
    for (const OperationEntry& entry : kOperationTable) consider(entry.word);
    for (const OperationEntry& entry : kOperationTable)
        for (const std::string_view alias : entry.aliases) consider(alias);
    for (const OperationEntry& entry : kOperationTable) consider(entry.name);
    return std::string(best);
}

CommandOutcome PressKey(ConsoleSession& session, const OperationEntry& operation) {
    // This holds one empty word, so runOperation's check that words.size() == 1 passes for a
    // pressed key.
    static const Words kNoWords(1);
    Context context{session, session.window, session.events, kNoWords, {}, {}};
    // A key press is always treated as a possible change, so a snapshot is taken before it.
    withUndo(context, true, [&] { runOperation(context, operation); });
    return context.outcome;
}

CommandOutcome EnterNumber(ConsoleSession& session, std::string_view value,
                           std::string_view uncertainty, const InputLabel& label) {
    static const Words kNoWords(1);
    Context context{session, session.window, session.events, kNoWords, {}, {}};
    // The value and uncertainty go straight to the window, bypassing word parsing, with the
    // caller's label.
    withUndo(context, true, [&] { session.window.enter(value, uncertainty, label); });
    return context.outcome;
}

// A line is matched against commands first, then operations, then number lines; only after all
// three fail is it an unknown command. words must not be empty, because words[0] is read
// unchecked.
CommandOutcome RunCommand(ConsoleSession& session, const Words& words) {
    Context context{session, session.window, session.events, words, {}, {}};
    const std::string_view name = words[0];
    const std::size_t wordsAfter = words.size() - 1;

    for (const CommandEntry& command : kCommands) {
        if (!SameWordIgnoringCase(name, command.name)) continue;
        context.name = command.name;
        if (wordsAfter < command.fewestWordsAfter || wordsAfter > command.mostWordsAfter) {
            // A word count outside the entry's range stops the command before it runs or takes a
            // snapshot.
            context.outcome.usageProblem = wordCountProblem(command);
        } else {
            withUndo(context, command.mayChange, [&] { command.run(context); });
        }
        return context.outcome;
    }
    if (const OperationEntry* entry = FindOperation(name)) {
        withUndo(context, true, [&] { runOperation(context, *entry); });
        return context.outcome;
    }
    bool numberLine = false;
    // A number line is run under a snapshot because it may enter a number into the window.
    withUndo(context, true, [&] { numberLine = runNumberLine(context); });
    if (numberLine) return context.outcome;

    context.outcome.usageProblem = UnknownCommandProblem(name, context.window.decimalMark());
    return context.outcome;
}

bool IsCommandName(std::string_view word) {
    for (const CommandEntry& command : kCommands)
        if (SameWordIgnoringCase(word, command.name)) return true;
    return false;
}

// A close command or operation name is suggested first. Only when there is none is a decimal comma
// checked for.
std::string UnknownCommandProblem(std::string_view word, std::string_view shownMark) {
    std::string problem = "unknown command " + quoted(word);
    const std::string closest = ClosestCommand(word);
    if (!closest.empty()) return problem + " (did you mean \"" + closest + "\"?)";
    // A decimal comma where a point is meant: 1,5.
    std::string withPoint(word);
    // For example, "1,5" becomes "1.5", which looks like a number and so earns the hint. When the
    // shown mark is ".", the hint also says how to show numbers with a comma.
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    if (withPoint != word && LooksLikeNumber(withPoint)) {
        problem += " (numbers are typed with a point: " + EchoText(withPoint, kEchoCharacters);
        if (shownMark == ".") problem += "; mark , shows them with a comma";
        problem += ')';
    }
    return problem;
}

}  // namespace korvan::cli
