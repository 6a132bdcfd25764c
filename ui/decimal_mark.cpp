#include "ui/decimal_mark.h"

#include "engine/number_text.h"

QString decimalMarkOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    if (symbol.isEmpty()) return QStringLiteral(".");
    // One character, which may take two UTF-16 units.
    return symbol.left(symbol.front().isHighSurrogate() ? 2 : 1);
}

void applyDesktopDecimalMark() {
    korvan::SetDecimalMark(decimalMarkOf(QLocale()).toStdString());
}
