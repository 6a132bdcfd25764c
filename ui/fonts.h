// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// Registers the free look-alikes for the fonts the windows ask for by name, used
// where a desktop lacks the originals: "MS Sans Serif" and "Arial" -> Liberation
// Sans, "Comic Sans MS" -> Comic Neue. Run once before the first window is built.
void registerFontSubstitutes();

// A font by family and character height in pixels (independent of the screen's dpi).
QFont pixelFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);
