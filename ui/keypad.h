#pragma once

#include <QPixmap>
#include <QString>

// A keypad face or the logo from the program's resources, ":/bitmaps/<name>.xbm",
// as black strokes on a transparent ground. A null pixmap when there is none.
QPixmap monochromePicture(const QString& name);
