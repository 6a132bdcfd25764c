#pragma once

#include <QPalette>

// The light system colours the windows were laid out for: black text on light grey
// faces, white fields, blue selection, pale yellow hints. Every role of every colour
// group is set, so a window that takes this palette reads the same on any desktop
// theme, light or dark; a window or control then sets its own named colours on top.
QPalette classicPalette();
