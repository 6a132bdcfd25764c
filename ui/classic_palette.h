// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

class QWidget;

// The light system colours the windows were laid out for: black text on light grey
// faces, white fields, blue selection, pale yellow hints. Every role of every colour
// group is set, so a window that takes this palette reads the same on any desktop
// theme, light or dark; a window or control then sets its own named colours on top.
QPalette classicPalette();

// Keeps the colours window and its controls have now, through any later change of
// the desktop's theme. A new application palette leaves a palette the program set
// alone, but a platform theme may also hand every widget its palette directly (qt6ct
// does when its settings change); whatever is handed to a kept widget from outside
// is replaced at once by the colours it had. Controls added later are kept from
// when they are first shown. Call it once the window has set all its colours.
void keepClassicLook(QWidget* window);
