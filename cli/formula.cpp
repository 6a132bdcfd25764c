// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/formula.h"

#include <algorithm>

#include "cli/number_words.h"
#include "cli/typed_decimal.h"
#include "cli/utf8.h"

namespace korvan::cli {

namespace {

// Nesting beyond this is refused rather than followed: a person never writes it, and
// a reader that recursed without end would run out of stack.
constexpr int kDeepestNesting = 200;
// The most characters of the typed text that EchoText quotes back inside a problem message.
constexpr std::size_t kEchoCharacters = 40;

// The table's entry of a key the notation itself stands for (+, ^, unary minus, π).
const OperationEntry& notationKey(std::string_view name) { return *OperationNamed(name); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// ASCII only: a word starts with a letter or underscore and may go on with digits, so "x2" is one
// word while "2x" is a number followed by a word.
bool isWordPart(char c) { return isWordStart(c) || isDigit(c); }

// Edits from word to candidate, ignoring case.
std::size_t editDistance(std::string_view word, std::string_view candidate) {
    // Levenshtein distance kept in one row: before row[j] is overwritten it holds the previous
    // row's value, and diagonal carries that row's value at j-1. Characters are compared one byte
    // at a time, so a multi-byte character counts as several edits; "sine" to "sin" is 1, a single
    // deletion.
    std::vector<std::size_t> row(candidate.size() + 1);
    for (std::size_t j = 0; j <= candidate.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= word.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= candidate.size(); ++j) {
            const std::size_t above = row[j];
            const bool same =
                SameWordIgnoringCase(word.substr(i - 1, 1), candidate.substr(j - 1, 1));
            // row[j]+1 drops a character of word, row[j-1]+1 inserts one of candidate, and the
            // diagonal term substitutes or keeps one.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[candidate.size()];
}

// The closest function word to a mistyped one: "sine" -> "sin", "means" -> "mean".
std::string_view closestFunctionWord(std::string_view word) {
    std::string_view best;
    // 3 lies above the largest allowed distance of 2, so any accepted candidate beats it; the
    // strict < keeps the first of equally close candidates, in table order, then mean, then
    // spread.
    std::size_t bestDistance = 3;
    const auto consider = [&](std::string_view candidate) {
        // Short words allow one edit, others two.
        const std::size_t allowed = candidate.size() <= 3 ? 1 : 2;
        const std::size_t distance = editDistance(word, candidate);
        // Candidates not starting like a word, such as operator symbols, are never offered. A
        // distance below word.size() refuses a suggestion that would replace every character, so a
        // one-letter word gets none, which is why "e" has its own hint.
        if (isWordStart(candidate[0]) && distance <= allowed && distance < bestDistance &&
            distance < word.size()) {
            best = candidate;
            bestDistance = distance;
        }
    };
    for (const OperationEntry& entry : kOperationTable) consider(entry.word);
    for (const ReadingsRule rule : {ReadingsRule::Mean, ReadingsRule::Spread})
        consider(ReadingsRuleWord(rule));
    return best;
}

}  // namespace

// Recursive descent over text_: each rule returns the index of the node it added to f_.nodes_, or
// -1 once fail has recorded a problem. expression takes term (+|- term)*, term takes unaryMinus
// (*|/ unaryMinus)*, unaryMinus takes a sign or power, and power takes primary [^ unaryMinus].
// Because the exponent goes back through unaryMinus, ^ binds to the right and -2^2 becomes -(2^2).
class Formula::Parser {
public:
    Parser(Formula& formula, std::string_view text, std::span<const FormulaName> names)
        : f_(formula), text_(text), names_(names) {}

    // A full expression that stops before the end of the text is refused, with the message chosen
    // by the character it stopped at.
    int parse() {
        const int root = expression();
        if (root < 0) return -1;
        skipBlanks();
        if (at_ < text_.size()) {
            if (text_[at_] == ')') return fail(at_, "this ) closes no (");
            if (text_[at_] == ',') return fail(at_, "numbers are typed with a point, not a comma");
            return fail(at_, "an operator is missing before " + echoHere());
        }
        return root;
    }

    std::size_t tooDeepAt = std::string_view::npos;  // the first operation needing 11 levels

private:
    // Only the first problem is kept, with its column; every caller then just returns -1 up the
    // chain.
    int fail(std::size_t at, std::string text) {
        if (f_.problem_.empty()) {
            f_.problem_ = std::move(text);
            f_.problemColumn_ = column(at);
        }
        return -1;
    }

    // Numbers ask for their columns left to right, so the count goes on from the last
    // place asked for: a formula of n numbers costs n steps, not n².
    std::size_t column(std::size_t at) const {
        // A place before the last one counted restarts the count from the start of the text, as
        // when an unclosed ( is reported after reading to the end. A byte of the form 10xxxxxx
        // continues a UTF-8 character, so each character adds one to the column.
        if (at < countedTo_) {
            countedTo_ = 0;
            countedColumn_ = 1;
        }
        for (; countedTo_ < at && countedTo_ < text_.size(); ++countedTo_)
            if ((static_cast<unsigned char>(text_[countedTo_]) & 0xC0) != 0x80) ++countedColumn_;
        return countedColumn_;
    }

    std::string echoHere() const {
        if (at_ >= text_.size()) return "the end";
        // The whole UTF-8 character at at_ is quoted, so a multi-byte symbol is never cut in the
        // message.
        const std::size_t length = FirstCharacter(text_.substr(at_)).length;
        std::string echo(1, '"');
        echo += EchoText(text_.substr(at_, length), kEchoCharacters);
        echo += '"';
        return echo;
    }

    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }

    // Matches bytes exactly at at_ without skipping blanks, and advances only on a match.
    bool take(std::string_view symbol) {
        if (text_.substr(at_, symbol.size()) != symbol) return false;
        at_ += symbol.size();
        return true;
    }

    bool atPlusMinus() const {
        // Both spellings of the sign that joins a value to its uncertainty; number() consumes it
        // after a literal, so anywhere else it is an error.
        return text_.substr(at_, 2) == "\xC2\xB1" || text_.substr(at_, 3) == "+/-";
    }

    // Nodes are referred to by index rather than by reference because push_back can reallocate
    // nodes_.
    int add(Node node) {
        f_.nodes_.push_back(node);
        return static_cast<int>(f_.nodes_.size() - 1);
    }

    // at: the operator's place; symbolColumn: its column, asked for when the operator
    // was read, so that columns are still counted left to right.
    int binary(const OperationEntry& operation, int left, int right, std::size_t at,
               std::size_t symbolColumn) {
        Node node;
        node.kind = Node::Kind::Binary;
        node.operation = &operation;
        node.column = symbolColumn;
        node.left = left;
        node.right = right;
        const int a = f_.nodes_[left].need;
        const int b = f_.nodes_[right].need;
        // A node's need is the levels its keys take when the operand needing more is worked out
        // first. Equal needs cost one more level, since one result waits on the stack while the
        // other is built: a+b needs 2 and (a*b)+(c*d) needs 3, but a+(b*c) needs only 2.
        node.need = a == b ? a + 1 : std::max(a, b);
        if (node.need > kFormulaLevels && tooDeepAt == std::string_view::npos) tooDeepAt = at;
        return add(node);
    }

    int unary(const OperationEntry& operation, int operand, std::size_t symbolColumn) {
        Node node;
        node.kind = Node::Kind::Unary;
        node.operation = &operation;
        node.column = symbolColumn;
        node.left = operand;
        // A one-operand key works on X in place, so it needs no more levels than its operand.
        node.need = f_.nodes_[operand].need;
        return add(node);
    }

    int expression() {
        int left = term();
        while (left >= 0) {
            skipBlanks();
            const std::size_t at = at_;
            // Reaching the sign here means it follows something other than a number literal, as in
            // "(1)±2". This check has to precede take("+"), or "+/-" would read as a plus followed
            // by a division.
            if (atPlusMinus())
                return fail(at, "\xC2\xB1 joins two numbers, and stands after a number only");
            std::string_view name;
            if (take("+"))
                name = "Plus";
            else if (take("-"))
                name = "Minus";
            else
                break;
            const std::size_t symbolColumn = column(at);
            const int right = term();
            if (right < 0) return -1;
            left = binary(notationKey(name), left, right, at, symbolColumn);
        }
        return left;
    }

    int term() {
        int left = unaryMinus();
        while (left >= 0) {
            skipBlanks();
            const std::size_t at = at_;
            std::string_view name;
            if (take("*") || take("\xC3\x97") || take("\xC2\xB7"))
                name = "Times";
            else if (take("/") || take("\xC3\xB7"))
                name = "Divide";
            else
                break;
            const std::size_t symbolColumn = column(at);
            const int right = unaryMinus();
            if (right < 0) return -1;
            left = binary(notationKey(name), left, right, at, symbolColumn);
        }
        return left;
    }

    int unaryMinus() {
        skipBlanks();
        // Every level of nesting (parentheses, function calls, signs, exponents) passes through
        // unaryMinus, so this counter bounds the recursion; it is decremented on every path out,
        // failures included.
        if (++depth_ > kDeepestNesting) return fail(at_, "the formula is nested too deeply");
        int result = -1;
        const std::size_t at = at_;
        if (take("-")) {
            const std::size_t symbolColumn = column(at);
            const int operand = unaryMinus();
            // A leading minus becomes the change-sign key on its operand, never a subtraction.
            if (operand >= 0) result = unary(notationKey("Csignal"), operand, symbolColumn);
        } else if (at_ < text_.size() && text_[at_] == '+' && !atPlusMinus()) {
            ++at_;
            result = unaryMinus();
        } else {
            result = power();
        }
        --depth_;
        return result;
    }

    int power() {
        const int base = primary();
        if (base < 0) return -1;
        skipBlanks();
        const std::size_t at = at_;
        if (!take("^")) return base;
        const std::size_t symbolColumn = column(at);
        // The exponent may carry its own sign (2^-1), and 2^3^2 is read as 2^(3^2).
        const int exponent = unaryMinus();
        if (exponent < 0) return -1;
        return binary(notationKey("yxBtn"), base, exponent, at, symbolColumn);
    }

    // open is the place of the "(", used only to name its column when the text ends before the
    // ")".
    int parenthesised(std::size_t open) {
        const int inner = expression();
        if (inner < 0) return -1;
        skipBlanks();
        if (!take(")")) {
            if (at_ < text_.size())
                return fail(at_, "a ) or an operator is missing before " + echoHere());
            return fail(at_,
                        "the ( at column " + std::to_string(column(open)) + " is never closed");
        }
        return inner;
    }

    int primary() {
        skipBlanks();
        const std::size_t at = at_;
        if (at_ >= text_.size())
            return fail(at_, "a number, a function or ( is missing at the end");
        const char c = text_[at_];
        if (c == '(') {
            ++at_;
            return parenthesised(at);
        }
        // A leading point starts a number, so ".5" is read; a point alone is refused in number().
        if (isDigit(c) || c == '.') return number();
        // The one-character symbol for pi enters the same key as the word pi.
        if (take("\xCF\x80")) return constant(notationKey("Pi_Btn"), column(at));
        if (isWordStart(c)) return word();
        if (c == ')') return fail(at_, "a number, a function or ( is missing before )");
        if (atPlusMinus())
            return fail(at_, "\xC2\xB1 joins two numbers, and stands after a number only");
        return fail(at_, "a number, a function or ( is missing before " + echoHere());
    }

    int constant(const OperationEntry& operation, std::size_t symbolColumn) {
        Node node;
        node.kind = Node::Kind::Constant;
        node.operation = &operation;
        node.column = symbolColumn;
        return add(node);
    }

    // A word is tried as a readings word (any case), then as an operation's word, then as one of
    // the caller's names (exact case). A name that is also an operation's word or a readings word
    // is therefore never reached.
    int word() {
        const std::size_t at = at_;
        while (at_ < text_.size() && isWordPart(text_[at_])) ++at_;
        const std::string_view name = text_.substr(at, at_ - at);
        // Readings' words are taken in any case, as the keys' words and the commands are.
        for (const ReadingsRule rule : {ReadingsRule::Mean, ReadingsRule::Spread})
            if (SameWordIgnoringCase(name, ReadingsRuleWord(rule))) return readings(rule, at);
        const OperationEntry* operation = FindOperation(name);
        if (operation == nullptr) {
            for (const FormulaName& bound : names_)
                if (bound.name == name) return namedInput(bound, at);
            // Before "(" the word was meant as a function; anywhere else as a name.
            skipBlanks();
            const bool called = at_ < text_.size() && text_[at_] == '(';
            std::string problem = (called ? "unknown function \"" : "unknown name \"") +
                                  EchoText(name, kEchoCharacters) + "\"";
            const std::string_view closest = closestFunctionWord(name);
            if (!closest.empty())
                problem += " (did you mean \"" + std::string(closest) + "\"?)";
            else if (name == "e")
                problem += " (e is exp(1))";
            return fail(at, problem);
        }
        const std::size_t wordColumn = column(at);
        switch (operation->operands) {
            // A key that takes no operand, such as pi, stands alone and takes no parentheses.
            case Operands::None: return constant(*operation, wordColumn);
            case Operands::YAndX:
                // A two-operand key cannot be written as a function call; it has to be written
                // with its word between the operands.
                return fail(at, std::string(operation->name) +
                                    " is a key between two operands: write Y " +
                                    std::string(operation->word) + " X");
            case Operands::X: break;
        }
        skipBlanks();
        const std::size_t open = at_;
        // Functions need their parentheses: "sqrt 2" is refused rather than read as sqrt(2).
        if (!take("("))
            return fail(at_, std::string(operation->word) + " takes its operand in parentheses: " +
                                 std::string(operation->word) + "(x)");
        const int operand = parenthesised(open);
        if (operand < 0) return -1;
        return unary(*operation, operand, wordColumn);
    }

    // The length of "(digits)" at text_[at], or 0.
    std::size_t concisePart(std::size_t at) const {
        if (at >= text_.size() || text_[at] != '(') return 0;
        std::size_t close = at + 1;
        while (close < text_.size() && isDigit(text_[close])) ++close;
        // At least one digit and a closing parenthesis are required, so "()" and "(12" give 0.
        if (close == at + 1 || close >= text_.size() || text_[close] != ')') return 0;
        return close + 1 - at;
    }

    // The label and name are copied into texts_, so the keys hold offsets into f_ and refer to
    // nothing the caller owns.
    void labelled(FormulaKey& key, std::size_t start, std::string_view label,
                  std::string_view name) {
        key.labelStart = keep(label);
        key.labelLength = label.size();
        key.nameStart = keep(name);
        key.nameLength = name.size();
        key.column = column(start);
    }

    // The node keeps its default kind Number, so emit enters it like a literal; slot carries over,
    // so a sheet column supplies its texts on each run.
    int namedInput(const FormulaName& bound, std::size_t at) {
        Node node;
        FormulaKey& key = node.enter;
        key.valueStart = keep(bound.value);
        key.valueLength = bound.value.size();
        key.uncertaintyStart = keep(bound.uncertainty);
        key.uncertaintyLength = bound.uncertainty.size();
        key.slot = bound.slot;
        labelled(key, at, bound.label, bound.name);
        return add(node);
    }

    // mean(1.2, 1.3, 1.25): readings are numbers with an optional sign, between commas.
    int readings(ReadingsRule rule, std::size_t at) {
        skipBlanks();
        const std::size_t open = at_;
        const std::string word(ReadingsRuleWord(rule));
        if (!take("("))
            return fail(at_,
                        word + " takes its readings in parentheses: " + word + "(x1, x2, ...)");
        // readings_ is reused from one call to the next and holds views into text_, which outlives
        // the parse.
        readings_.clear();
        for (;;) {
            skipBlanks();
            const std::size_t start = at_;
            while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != ')' &&
                   text_[at_] != ' ' && text_[at_] != '\t')
                ++at_;
            if (at_ == text_.size())
                return fail(at_,
                            "the ( at column " + std::to_string(column(open)) + " is never closed");
            const std::string_view reading = text_.substr(start, at_ - start);
            if (!reading.empty() && !LooksLikeNumber(reading))
                return fail(start, word + ": \"" + EchoText(reading, kEchoCharacters) +
                                       "\" is not a number");
            if (!reading.empty()) readings_.push_back(reading);
            skipBlanks();
            if (take(")")) break;
            if (!take(",")) return fail(at_, "a , or a ) is missing before " + echoHere());
        }
        Node node;
        FormulaKey& key = node.enter;
        std::string problem;
        if (!CombineReadings(rule, readings_, scratch_, scratchUncertainty_, problem))
            return fail(at, problem);
        key.valueStart = keep(scratch_);
        key.valueLength = scratch_.size();
        key.uncertaintyStart = keep(scratchUncertainty_);
        key.uncertaintyLength = scratchUncertainty_.size();
        // The name stays empty because a readings input comes from no binding.
        labelled(key, at, ReadingsLabel(rule, readings_.size()), {});
        return add(node);
    }

    // Appends text to the formula's texts and gives its place.
    std::size_t keep(std::string_view text) {
        const std::size_t start = f_.texts_.size();
        f_.texts_.append(text);
        return start;
    }

    int number() {
        const std::size_t start = at_;
        Node node;
        FormulaKey& key = node.enter;
        // The mantissa, then either the concise (U) or an exponent.
        std::size_t mantissa = 0;
        while (start + mantissa < text_.size() && isDigit(text_[start + mantissa])) ++mantissa;
        if (start + mantissa < text_.size() && text_[start + mantissa] == '.') {
            ++mantissa;
            while (start + mantissa < text_.size() && isDigit(text_[start + mantissa])) ++mantissa;
        }
        const std::string_view digits = text_.substr(start, mantissa);
        if (digits == ".") return fail(start, "a number needs a digit");
        at_ = start + mantissa;
        std::string_view units;
        // at_ + 2 < size ensures "(", a digit and at least one more character exist. Without a ")"
        // after the digits, at_ stays before the "(", which the caller then reports as a missing
        // operator.
        if (at_ + 2 < text_.size() && text_[at_] == '(' && isDigit(text_[at_ + 1])) {
            std::size_t close = at_ + 1;
            while (close < text_.size() && isDigit(text_[close])) ++close;
            if (close < text_.size() && text_[close] == ')') {
                units = text_.substr(at_ + 1, close - at_ - 1);
                at_ = close + 1;
            }
        }
        const std::size_t exponentStart = at_;
        std::size_t exponentEnd = exponentStart;
        // The e counts as an exponent only when at least one digit follows it or its sign;
        // otherwise it is left in the text, and "2e" fails as an operator missing before "e".
        if (exponentEnd < text_.size() &&
            (text_[exponentEnd] == 'e' || text_[exponentEnd] == 'E')) {
            std::size_t i = exponentEnd + 1;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
            const std::size_t firstDigit = i;
            while (i < text_.size() && isDigit(text_[i])) ++i;
            if (i > firstDigit) exponentEnd = i;
        }
        const std::string_view exponentText =
            text_.substr(exponentStart, exponentEnd - exponentStart);
        at_ = exponentEnd;

        key.kind = FormulaKey::Kind::Enter;
        key.column = column(start);
        // The mantissa and exponent are stored next to each other, so the value is one span even
        // where (U) stood between them: "1.502(5)e3" gives the value "1.502e3".
        key.valueStart = keep(digits);
        keep(exponentText);
        key.valueLength = digits.size() + exponentText.size();
        if (!units.empty()) {
            // The digits after the point set the place the units count in: 1.502(5) has 3 places.
            const std::size_t point = digits.find('.');
            const std::size_t places =
                point == std::string_view::npos ? 0 : digits.size() - point - 1;
            ConciseUncertainty(units, places, exponentText, scratch_);
            key.uncertaintyStart = keep(scratch_);
            key.uncertaintyLength = scratch_.size();
            labelled(key, start, text_.substr(start, at_ - start), {});
            // Returning here leaves any following ± in the text, where expression refuses it, so a
            // number takes either (U) or ± U, never both.
            return add(node);
        }
        // V ± U: blanks may stand around the sign.
        const std::size_t afterValue = at_;
        skipBlanks();
        const std::size_t sign = at_;
        if (!take("\xC2\xB1") && !take("+/-")) {
            // Going back to afterValue keeps the blanks before a following operator out of the
            // label.
            at_ = afterValue;
            // A concise part after a blank gets its own message rather than being read as a
            // parenthesised operand.
            if (sign > afterValue && concisePart(sign) != 0)
                return fail(sign, "the (U) of a number follows it without a blank: 1.5(2)");
            // No uncertainty is an empty span at the current end of texts_.
            key.uncertaintyStart = f_.texts_.size();
            key.uncertaintyLength = 0;
            labelled(key, start, text_.substr(start, at_ - start), {});
            return add(node);
        }
        skipBlanks();
        const std::size_t length = NumberLength(text_.substr(at_), true);
        if (length == 0)
            return fail(at_ < text_.size() ? at_ : sign, "a number must follow \xC2\xB1");
        const std::string_view uncertaintyText = text_.substr(at_, length);
        at_ += length;
        if (at_ < text_.size() && text_[at_] == '%') {
            ++at_;
            // The percentage is taken of the value as written, without the blanks around the sign;
            // an empty result means the product left every range.
            const std::string uncertainty =
                PercentUncertainty(text_.substr(start, afterValue - start), uncertaintyText);
            // Reported at the start of the number, since it is the whole value ± percentage that
            // fails.
            if (uncertainty.empty()) return fail(start, "this percentage lies beyond every range");
            key.uncertaintyStart = keep(uncertainty);
            key.uncertaintyLength = uncertainty.size();
        } else {
            key.uncertaintyStart = keep(uncertaintyText);
            key.uncertaintyLength = length;
        }
        labelled(key, start, text_.substr(start, at_ - start), {});
        return add(node);
    }

    Formula& f_;
    std::string_view text_;
    std::span<const FormulaName> names_;
    std::size_t at_ = 0;
    // mutable so that column() stays const while it moves its count forward.
    mutable std::size_t countedTo_ = 0;  // column(): the place counted to, and its column
    mutable std::size_t countedColumn_ = 1;
    int depth_ = 0;
    // Scratch buffers reused across numbers and readings, so that reading a formula allocates
    // nothing once they have grown.
    std::string scratch_;
    std::string scratchUncertainty_;
    std::vector<std::string_view> readings_;
};

// Everything is cleared first so the same Formula can compile one text after another. The level
// check comes after the parse: need never falls on the way to the root, so a root above
// kFormulaLevels means tooDeepAt was set.
bool Formula::compile(std::string_view text, std::span<const FormulaName> names) {
    nodes_.clear();
    keys_.clear();
    texts_.clear();
    problem_.clear();
    problemColumn_ = 0;
    levels_ = 0;
    Parser parser(*this, text, names);
    const int root = parser.parse();
    if (root < 0) return false;
    if (nodes_[root].need > kFormulaLevels) {
        problem_ = "the formula needs more than the stack's " + std::to_string(kFormulaLevels) +
                   " levels here";
        std::size_t characters = 1;
        // Counts characters up to tooDeepAt the way column() does, one for each byte that does not
        // continue a UTF-8 character.
        for (std::size_t i = 0; i < parser.tooDeepAt && i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
        problemColumn_ = characters;
        return false;
    }
    levels_ = nodes_[root].need;
    // Keys are produced only for a formula that parsed and fits the stack.
    emit(root);
    return true;
}

// Post-order without recursion, so that a long chain (1+1+1+…) costs no stack.
void Formula::emit(int root) {
    struct Visit {
        int node;
        int stage;  // 0: operands next; 1: the operation's key next
    };
    std::vector<Visit> pending{{root, 0}};
    while (!pending.empty()) {
        // This reference becomes invalid once push_back reallocates pending, so each branch sets
        // stage before pushing and does not touch visit afterwards.
        Visit& visit = pending.back();
        const Node& node = nodes_[visit.node];
        FormulaKey key;
        switch (node.kind) {
            case Node::Kind::Number:
                // A number's Enter key was fully prepared by the parser and is copied as it is.
                keys_.push_back(node.enter);
                pending.pop_back();
                continue;
            case Node::Kind::Constant:
                key.kind = FormulaKey::Kind::Operation;
                key.operation = node.operation;
                key.column = node.column;
                keys_.push_back(key);
                pending.pop_back();
                continue;
            case Node::Kind::Unary:
                if (visit.stage == 0) {
                    visit.stage = 1;
                    pending.push_back({node.left, 0});
                    continue;
                }
                key.kind = FormulaKey::Kind::Operation;
                key.operation = node.operation;
                key.column = node.column;
                keys_.push_back(key);
                pending.pop_back();
                continue;
            case Node::Kind::Binary: {
                // The right operand goes first only when it needs strictly more levels; on a tie
                // the left does. Afterwards the left result sits in X and the right in Y, the
                // reverse of the Y-op-X order the keys work in. Example: 2-3*4 becomes enter 3,
                // enter 4, times, enter 2, swap, minus.
                const bool rightFirst = nodes_[node.right].need > nodes_[node.left].need;
                if (visit.stage == 0) {
                    visit.stage = 1;
                    // Pushed in reverse: the first to be worked out comes last.
                    const int first = rightFirst ? node.right : node.left;
                    const int second = rightFirst ? node.left : node.right;
                    pending.push_back({second, 0});
                    pending.push_back({first, 0});
                    continue;
                }
                // Only the keys that run Calculator::Plus and Calculator::Times skip the swap;
                // every other two-operand key gets one.
                const bool orderMatters = node.operation->run != &Calculator::Plus &&
                                          node.operation->run != &Calculator::Times;
                if (rightFirst && orderMatters) {
                    FormulaKey swap;
                    swap.kind = FormulaKey::Kind::Swap;
                    swap.column = node.column;
                    keys_.push_back(swap);
                }
                key.kind = FormulaKey::Kind::Operation;
                key.operation = node.operation;
                key.column = node.column;
                keys_.push_back(key);
                pending.pop_back();
                continue;
            }
        }
    }
}

std::vector<std::string> Formula::keyLines() const {
    std::vector<std::string> lines;
    for (const FormulaKey& key : keys_) {
        switch (key.kind) {
            case FormulaKey::Kind::Enter: {
                // The uncertainty is appended only when it is not empty, so a plain number prints
                // as "enter 3".
                std::string line = "enter ";
                line += value(key);
                if (key.uncertaintyLength != 0) {
                    line += ' ';
                    line += uncertainty(key);
                }
                lines.push_back(line);
                break;
            }
            // A constant, a function and an operator all print as their operation's word.
            case FormulaKey::Kind::Operation: lines.emplace_back(key.operation->word); break;
            case FormulaKey::Kind::Swap: lines.emplace_back("swap"); break;
        }
    }
    return lines;
}

}  // namespace korvan::cli
