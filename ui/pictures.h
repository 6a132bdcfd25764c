// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures from its resources: the keypad faces, the logo and the
// icon, each drawn at 1x and again for the finer screens, so that Qt shows the
// version made for the screen's device pixel ratio instead of enlarging the 1x one.

#include <QIcon>
#include <QPixmap>
#include <QString>

// A keypad face or the logo at 1x, ":/bitmaps/<name>.xbm", as black strokes on a
// transparent ground. A null pixmap when there is none.
QPixmap monochromePicture(const QString& name);

// The same picture with its versions for the device pixel ratios 1.25, 1.5, 2 and 3,
// ":/bitmaps/hidpi/<name>@<ratio>x.png", each marked with its ratio. Asked for the
// 1x size at a ratio, the icon gives the version drawn for that ratio.
QIcon sharpPicture(const QString& name);

// The program's icon, 48 x 48 at 1x, with its versions for the same ratios; of those
// it offers the desktop only the ones up to the finest screen's ratio.
QIcon programIcon();
