// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <string>

// The decimal mark of shown numbers as the locale gives it: the first character of
// its decimal symbol, "." when it has none. German -> ",".
QString decimalMarkOf(const QLocale& locale);

// The decimal mark of the application's locale (the desktop's regional settings
// unless the application chose another), UTF-8, as the panel takes it.
std::string desktopDecimalMark();
