// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random formulas for the tests, each with the keys a person would press for it,
// worked out apart from the formula reader: a tree is written once as formula text
// and once as key lines, by the rule a person follows to stay within the stack
// (the operand that needs more levels first, a swap where the order matters).

#include <random>
#include <string>
#include <vector>

namespace korvan::cli::testing {

struct GeneratedFormula {
    std::string text;               // "(3±0.1) - sqrt(2)"
    std::vector<std::string> keys;  // "enter 3 0.1", "enter 2", "sqrt", "-"
    int levels = 0;
};

class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : random_(seed) {}

    GeneratedFormula next(int depth) {
        const Piece piece = make(depth);
        return {piece.text, piece.keys, piece.need};
    }

private:
    struct Piece {
        std::string text;
        std::vector<std::string> keys;
        int need = 1;
        bool compound = false;  // needs parentheses as an operand
    };

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    Piece number() {
        // Texts of value, formula form and the two field texts. Zero, negative and
        // huge values make the messages and faults come.
        struct Literal {
            const char* formula;
            const char* value;
            const char* uncertainty;
        };
        // clang-format off
        static const Literal kLiterals[] = {
            {"2", "2", ""},
            {"0.5", "0.5", ""},
            {"3\xC2\xB1" "0.1", "3", "0.1"},
            {"3 \xC2\xB1 0.1", "3", "0.1"},
            {"1.25+/-0.05", "1.25", "0.05"},
            {"1.502(5)", "1.502", "0.005"},
            {"6.67430(15)e-11", "6.67430e-11", "0.00015e-11"},
            {"12.3(15)", "12.3", "1.5"},
            {"2e-3", "2e-3", ""},
            {"0", "0", ""},
            {"0\xC2\xB1" "1", "0", "1"},
            {"1e300", "1e300", ""},
            {"45", "45", ""},
            {"1e6000", "1e6000", ""},
            {"7.", "7.", ""},
            {".25", ".25", ""},
        };
        // clang-format on
        const Literal& literal = kLiterals[pick(static_cast<int>(std::size(kLiterals)))];
        Piece piece;
        piece.text = literal.formula;
        std::string key = std::string("enter ") + literal.value;
        if (literal.uncertainty[0] != '\0') key += std::string(" ") + literal.uncertainty;
        piece.keys.push_back(key);
        return piece;
    }

    static std::string operand(const Piece& piece) {
        return piece.compound ? "(" + piece.text + ")" : piece.text;
    }

    Piece make(int depth) {
        const int choice = depth <= 0 ? pick(2) : pick(10);
        if (choice == 0) return number();
        if (choice == 1) {
            Piece piece;
            piece.text = pick(2) == 0 ? "pi" : "\xCF\x80";
            piece.keys.push_back("pi");
            return piece;
        }
        if (choice <= 3) {  // a function, or the change of sign
            static const char* const kFunctions[] = {
                "sqrt", "ln",   "sq",  "exp", "sin",  "cos",   "tan",   "asin", "atan",
                "cbrt", "cube", "log", "inv", "sinh", "acosh", "atanh", "chs",  "Tenx"};
            Piece inner = make(depth - 1);
            Piece piece;
            piece.need = inner.need;
            piece.keys = inner.keys;
            if (pick(4) == 0) {
                piece.text = "-" + operand(inner);
                piece.keys.push_back("chs");
                piece.compound = true;
            } else {
                const char* function = kFunctions[pick(static_cast<int>(std::size(kFunctions)))];
                piece.text = std::string(function) + "(" + inner.text + ")";
                // The words a person types for the keys whose formula word differs.
                const std::string name = function;
                piece.keys.push_back(name == "Tenx" ? "10^x" : name == "inv" ? "1/x" : name);
            }
            return piece;
        }
        struct Binary {
            const char* symbol;
            const char* key;
            bool orderMatters;
        };
        // clang-format off
        static const Binary kBinaries[] = {
            {" + ", "+", false}, {" - ", "-", true}, {" * ", "*", false}, {" / ", "/", true},
            {"^", "^", true},    {" \xC3\x97 ", "*", false}, {" \xC3\xB7 ", "/", true}, {"\xC2\xB7", "*", false},
        };
        // clang-format on
        const Binary& op = kBinaries[pick(static_cast<int>(std::size(kBinaries)))];
        const Piece left = make(depth - 1);
        const Piece right = make(depth - 1);
        Piece piece;
        piece.text = operand(left) + op.symbol + operand(right);
        piece.compound = true;
        piece.need = left.need == right.need ? left.need + 1 : std::max(left.need, right.need);
        const bool rightFirst = right.need > left.need;
        const Piece& first = rightFirst ? right : left;
        const Piece& second = rightFirst ? left : right;
        piece.keys = first.keys;
        piece.keys.insert(piece.keys.end(), second.keys.begin(), second.keys.end());
        if (rightFirst && op.orderMatters) piece.keys.push_back("swap");
        piece.keys.push_back(op.key);
        return piece;
    }

    std::mt19937 random_;
};

}  // namespace korvan::cli::testing
