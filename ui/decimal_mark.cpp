// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/decimal_mark.h"

QString decimalMarkOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    if (symbol.isEmpty()) return QStringLiteral(".");
    // One character, which may take two UTF-16 units.
    return symbol.left(symbol.front().isHighSurrogate() ? 2 : 1);
}

std::string desktopDecimalMark() { return decimalMarkOf(QLocale()).toStdString(); }
