// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bounds on what a help file may ask of Qt's text layout. Qt parses and lays out a
// page on the one thread that also runs the calculator, so a page that is too large,
// nested too deeply or too heavy with tables would freeze or crash the program.
// The check runs on the decoded text before Qt parses it, in one linear pass.

#include <QString>

#include <cstdint>
#include <optional>

namespace help_markup {

// Largest help file read at all, checked before the file is opened.
inline constexpr std::int64_t kMaxFileBytes = 4 * 1024 * 1024;

// Deepest nesting of elements. Qt's parser and layout take time quadratic in the
// depth (about 0.1 s at 1,000 levels, seconds at 5,000) and overflow the stack
// inside the layout at a few thousand nested tables.
inline constexpr int kMaxDepth = 100;

// Layout weight: every character of text counts kCharWeight and every tag kTagWeight, more
// the deeper it stands (a tag n elements deep counts 1 + n/4 times, as items of
// nested lists take time in proportion to their depth), and each table around it
// doubles the weight, because Qt lays out the contents of a table at least twice to
// find its column widths, so that the time grows as 2^depth of nested tables.
// Measured in CPU time on Qt 6.4 on a busy machine, a page just below
// kMaxLayoutWeight takes 0.1 to 0.4 s to parse and lay out, whatever it is made of;
// the help that ships weighs less than a tenth of it.
inline constexpr std::int64_t kCharWeight = 2;
inline constexpr std::int64_t kTagWeight = 64;
inline constexpr std::int64_t kMaxLayoutWeight = 1024 * 1024;

// Style rules are matched against every element: a style sheet's characters times
// the page's tags, divided by this, is their weight (about 125 ns a rule and
// element in Qt 6.4, a rule being some twenty characters).
inline constexpr std::int64_t kStyleMatchDivisor = 50;

// What one pass over a page found.
struct PageWeight {
    std::optional<QString> refusal;  // why the page must not be handed to Qt, if it must not
    std::int64_t weight = 0;         // layout weight without the style rules
    std::int64_t tags = 0;
    std::int64_t styleCharacters = 0;  // inside <style> elements

    // Whether style sheets of that many more characters still fit the bound.
    bool fitsStyle(std::int64_t moreStyleCharacters) const;
};

// PageWeight of html; its refusal reads "its elements are nested more than 100
// deep" and the like.
PageWeight weigh(const QString& html);

}  // namespace help_markup
