// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_markup.h"

#include <QStringView>

#include <vector>

namespace help_markup {
namespace {

// Elements that never hold others, or that Qt closes by itself when the next one of
// their kind starts: they add no depth. Every other start tag counts as open until
// its end tag, as Qt's parser keeps it.
bool addsNoDepth(QStringView name) {
    // clang-format off
    static const char* const kNames[] = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
        "param", "source", "track", "wbr", "p", "li", "dt", "dd", "tr", "td", "th",
        "thead", "tbody", "tfoot", "option", "colgroup", "html", "head", "body"};
    // clang-format on
    for (const char* known : kNames)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':'; }

// The weight of one unit at the given table depth; past 40 tables it only needs to
// stay above the bound.
std::int64_t weightAt(int tableDepth) { return std::int64_t{1} << std::min(tableDepth, 40); }

}  // namespace

bool PageWeight::fitsStyle(std::int64_t moreStyleCharacters) const {
    const std::int64_t style = styleCharacters + moreStyleCharacters;
    // Past this the product could overflow; it is far beyond the bound anyway.
    if (style > kMaxLayoutWeight || tags > kMaxLayoutWeight) return tags == 0 || style == 0;
    return weight + style * tags / kStyleMatchDivisor <= kMaxLayoutWeight;
}

PageWeight weigh(const QString& html) {
    PageWeight page;
    std::vector<QString> open;  // names of the elements open at this point, lower case
    int tableDepth = 0;
    int styleDepth = 0;  // open <style> elements; their text is style rules
    const qsizetype length = html.size();
    const QString tooHeavy =
        QStringLiteral("it holds more text, tags or nested tables than can be laid out quickly");

    for (qsizetype at = 0; at < length;) {
        if (html[at] != u'<') {
            page.weight += kCharWeight * weightAt(tableDepth);
            if (styleDepth > 0) ++page.styleCharacters;
            ++at;
        } else {
            // A tag ends at the first '>', quotes or not: where Qt reads a quoted '>'
            // as part of a value, the rest merely counts as more tags and text here.
            const qsizetype end = html.indexOf(u'>', at + 1);
            const qsizetype tagEnd = end < 0 ? length : end;
            const QStringView tag = QStringView(html).mid(at + 1, tagEnd - at - 1);
            at = tagEnd + 1;
            ++page.tags;
            page.weight += kTagWeight * (1 + static_cast<std::int64_t>(open.size()) / 4) *
                           weightAt(tableDepth);

            const bool closing = tag.startsWith(u'/');
            const QStringView rest = closing ? tag.mid(1) : tag;
            qsizetype nameLength = 0;
            while (nameLength < rest.size() && isNameChar(rest[nameLength])) ++nameLength;
            if (nameLength == 0) continue;  // <!DOCTYPE>, comments, a stray '<'
            const QString name = rest.first(nameLength).toString().toLower();

            if (closing) {
                // Closes the nearest open element of that name and all inside it.
                for (auto it = open.rbegin(); it != open.rend(); ++it) {
                    if (*it != name) continue;
                    const auto first = std::prev(it.base());
                    for (auto closed = first; closed != open.end(); ++closed) {
                        if (*closed == QLatin1String("table")) --tableDepth;
                        if (*closed == QLatin1String("style")) --styleDepth;
                    }
                    open.erase(first, open.end());
                    break;
                }
            } else if (!addsNoDepth(name) && !tag.endsWith(u'/')) {
                open.push_back(name);
                if (name == QLatin1String("table")) ++tableDepth;
                if (name == QLatin1String("style")) ++styleDepth;
                if (static_cast<int>(open.size()) > kMaxDepth) {
                    page.refusal =
                        QStringLiteral("its elements are nested more than %1 deep").arg(kMaxDepth);
                    return page;
                }
            }
        }
        if (page.weight > kMaxLayoutWeight) {
            page.refusal = tooHeavy;
            return page;
        }
    }
    if (!page.fitsStyle(0)) page.refusal = tooHeavy;
    return page;
}

}  // namespace help_markup
