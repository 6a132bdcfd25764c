#pragma once

#include <QLocale>
#include <QString>

// The decimal mark of shown numbers as the locale gives it: the first character of
// its decimal symbol, "." when it has none. German -> ",".
QString decimalMarkOf(const QLocale& locale);

// Hands the decimal mark of the application's locale (the desktop's regional
// settings unless the application chose another) to the number formatter.
void applyDesktopDecimalMark();
