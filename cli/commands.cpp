#include "cli/commands.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "cli/utf8.h"

namespace korvan::cli {

namespace {

constexpr std::size_t kEchoCharacters = 40;

struct OperationEntry {
    std::string_view name;  // the keypad button's
    std::string_view alias;
    Operation operation;
};

const OperationEntry kOperations[] = {
    {"Plus", "+", &Calculator::Plus},
    {"Minus", "-", &Calculator::Minus},
    {"Times", "*", &Calculator::Times},
    {"Divide", "/", &Calculator::Divide},
    {"yxBtn", "^", &Calculator::yxBtn},
    {"inv", "1/x", &Calculator::inv},
    {"Csignal", "chs", &Calculator::Csignal},
    {"x2", "sq", &Calculator::x2},
    {"sqrt_B", "sqrt", &Calculator::sqrt_B},
    {"x3", "cube", &Calculator::x3},
    {"sqrt3", "cbrt", &Calculator::sqrt3},
    {"Pi_Btn", "pi", &Calculator::Pi_Btn},
    {"exBtn", "exp", &Calculator::exBtn},
    {"LnBtn", "ln", &Calculator::LnBtn},
    {"Tenx", "10^x", &Calculator::Tenx},
    {"Log10Btn", "log", &Calculator::Log10Btn},
    {"SinBtn", "sin", &Calculator::SinBtn},
    {"CosBtn", "cos", &Calculator::CosBtn},
    {"TanBtn", "tan", &Calculator::TanBtn},
    {"ASinBtn", "asin", &Calculator::ASinBtn},
    {"ACosBtn", "acos", &Calculator::ACosBtn},
    {"ATanBtn", "atan", &Calculator::ATanBtn},
    {"SinhBtn", "sinh", &Calculator::SinhBtn},
    {"CoshBtn", "cosh", &Calculator::CoshBtn},
    {"TanhBtn", "tanh", &Calculator::TanhBtn},
    {"ASinhBtn", "asinh", &Calculator::ASinhBtn},
    {"ACoshBtn", "acosh", &Calculator::ACoshBtn},
    {"ATanhBtn", "atanh", &Calculator::ATanhBtn},
};

using Words = std::vector<std::string>;

struct Context {
    ConsoleWindow& window;
    Events& events;
    const Words& words;     // words[0] is the command as typed
    std::string_view name;  // the command as the table spells it
    CommandOutcome outcome;
};

struct CommandEntry {
    std::string_view name;
    std::size_t wordsAfter;
    void (*run)(Context&);
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string quoted(std::string_view word) {
    std::string text(1, '"');
    text += EchoText(word, kEchoCharacters);
    text += '"';
    return text;
}

// The register index of "A".."E" (either case), or -1.
int registerIndex(std::string_view word) {
    if (word.size() != 1) return -1;
    const char letter = word[0];
    if (letter >= 'A' && letter <= 'E') return letter - 'A';
    if (letter >= 'a' && letter <= 'e') return letter - 'a';
    return -1;
}

void moveSpinner(Context& context, SpinnerMove (ConsoleWindow::*move)(int),
                 SpinnerRange range, std::string_view shownWith) {
    const std::string& word = context.words[1];
    const std::string_view name = context.name;
    int position = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, position);
    if (word.empty() || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        context.outcome.usageProblem = std::string(name) + ": needs a whole number, not " + quoted(word);
        return;
    }
    // A number beyond int is beyond the spinner too; the window still decides first
    // whether the spinner is shown at all.
    if (error == std::errc::result_out_of_range)
        position = word[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    switch ((context.window.*move)(position)) {
        case SpinnerMove::Moved:
        case SpinnerMove::Unchanged:
            break;
        case SpinnerMove::NotShown:
            context.outcome.usageProblem = std::string(name) + ": only while " +
                                           std::string(shownWith) + " is chosen";
            break;
        case SpinnerMove::OutOfRange:
            context.outcome.usageProblem = std::string(name) + ": " + EchoText(word, kEchoCharacters) +
                                           " is outside " + std::to_string(range.low) + " to " +
                                           std::to_string(range.high);
            break;
    }
}

void memoryButton(Context& context, void (ConsoleWindow::*button)(int)) {
    const int index = registerIndex(context.words[1]);
    if (index < 0) {
        context.outcome.usageProblem = std::string(context.name) + ": no register " +
                                       quoted(context.words[1]) + " (A to E)";
        return;
    }
    (context.window.*button)(index);
}

void setMark(Context& context) {
    const std::string& mark = context.words[1];
    if (!IsOneCharacter(mark)) {
        context.outcome.usageProblem = "mark: needs one character, not " + quoted(mark);
        return;
    }
    const auto first = static_cast<unsigned char>(mark[0]);
    if (first < 0x20 || first == 0x7F) {
        context.outcome.usageProblem = "mark: a control character cannot be the decimal mark";
        return;
    }
    context.window.setDecimalMark(mark);
}

const CommandEntry kCommands[] = {
    {"enter", 2, [](Context& c) { c.window.enter(c.words[1], c.words[2]); }},
    {"down", 0, [](Context& c) { c.window.click(&Calculator::Stack_Down); }},
    {"swap", 0, [](Context& c) { c.window.click(&Calculator::Stack_Swap); }},
    {"fixed", 0, [](Context& c) { c.window.chooseFixed(); }},
    {"general", 0, [](Context& c) { c.window.chooseGeneral(); }},
    {"digits", 1,
     [](Context& c) { moveSpinner(c, &ConsoleWindow::moveDigitsSpinner, kDigitsSpinnerRange, "Fixed"); }},
    {"precision", 1,
     [](Context& c) {
         moveSpinner(c, &ConsoleWindow::movePrecisionSpinner, kPrecisionSpinnerRange, "General");
     }},
    {"degrees", 0, [](Context& c) { c.window.chooseDegrees(); }},
    {"radians", 0, [](Context& c) { c.window.chooseRadians(); }},
    {"sto", 1, [](Context& c) { memoryButton(c, &ConsoleWindow::store); }},
    {"rcl", 1, [](Context& c) { memoryButton(c, &ConsoleWindow::recall); }},
    {"mark", 1, setMark},
    {"show", 0,
     [](Context& c) {
         c.events.display(c.window.display());
         c.outcome.displayShown = true;
     }},
    {"dump", 0, [](Context& c) { c.events.state(c.window.state()); }},
};

std::string wordCountProblem(std::string_view name, std::size_t expected) {
    if (expected == 0) return std::string(name) + ": takes no words after it";
    if (expected == 1) return std::string(name) + ": needs one word after it";
    return std::string(name) + ": needs two words after it";
}

}  // namespace

CommandOutcome RunCommand(ConsoleWindow& window, Events& events, const Words& words) {
    Context context{window, events, words, {}, {}};
    const std::string_view name = words[0];
    const std::size_t wordsAfter = words.size() - 1;

    for (const CommandEntry& command : kCommands) {
        if (!sameIgnoringCase(name, command.name)) continue;
        context.name = command.name;
        if (wordsAfter != command.wordsAfter) {
            context.outcome.usageProblem = wordCountProblem(command.name, command.wordsAfter);
        } else {
            command.run(context);
        }
        return context.outcome;
    }
    for (const OperationEntry& entry : kOperations) {
        if (!sameIgnoringCase(name, entry.name) && name != entry.alias) continue;
        if (wordsAfter != 0) {
            context.outcome.usageProblem = wordCountProblem(entry.name, 0);
        } else {
            window.click(entry.operation);
        }
        return context.outcome;
    }
    context.outcome.usageProblem = "unknown command " + quoted(name);
    return context.outcome;
}

}  // namespace korvan::cli
