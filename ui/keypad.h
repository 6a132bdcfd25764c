#pragma once

#include <QPixmap>
#include <QString>

// A face picture from the program's resources, ":/bitmaps/<name>.xbm", as black
// strokes on a transparent ground. A null pixmap when there is none.
QPixmap keypadFace(const QString& name);
