// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/script_words.h"

#include "cli/utf8.h"

namespace korvan::cli {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the quoted word that starts at line[i] (the opening quote) into word;
// returns the index after the closing quote, or sets problem.
std::size_t readQuoted(std::string_view line, std::size_t i, std::string& word,
                       std::string& problem) {
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') return i + 1;
        if (c != '\\') {
            word += c;
            continue;
        }
        if (++i == line.size()) break;
        switch (line[i]) {
            case '"': word += '"'; break;
            case '\\': word += '\\'; break;
            case 't': word += '\t'; break;
            case 'n': word += '\n'; break;
            default: {
                const std::string_view escaped = line.substr(i);
                problem = "unknown escape \"\\";
                AppendWellFormed(problem, escaped.substr(0, FirstCharacter(escaped).length));
                problem += "\" in a quoted word";
                return line.size();
            }
        }
    }
    problem = "unterminated quote";
    return line.size();
}

}  // namespace

void SplitWords(std::string_view line, SplitLine& split) {
    std::size_t used = 0;  // words filled so far; the vector keeps its strings' storage
    split.problem.clear();

    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;

    while (i < line.size()) {
        if (line[i] == '#') break;  // a comment to the end of the line
        if (used == split.words.size()) split.words.emplace_back();
        std::string& word = split.words[used++];
        word.clear();
        if (line[i] == '"') {
            i = readQuoted(line, i, word, split.problem);
            if (!split.problem.empty()) break;
            if (i < line.size() && !isBlank(line[i])) {
                split.problem = "a quoted word must be followed by a blank";
                break;
            }
        } else {
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]) && line[i] != '"') ++i;
            if (i < line.size() && line[i] == '"') {
                split.problem = "a quote inside a word";
                break;
            }
            word.assign(line.substr(start, i - start));
        }
        while (i < line.size() && isBlank(line[i])) ++i;
    }
    split.words.resize(split.problem.empty() ? used : 0);
}

}  // namespace korvan::cli
