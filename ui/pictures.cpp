#include "ui/pictures.h"

#include <QBitmap>

namespace {

// The ratios the drawing script draws the pictures for besides 1.
constexpr qreal kFinerRatios[] = {1.25, 1.5, 2, 3};

QString finerPicturePath(const QString& name, qreal ratio) {
    return QStringLiteral(":/bitmaps/hidpi/%1@%2x.png").arg(name).arg(ratio);
}

}  // namespace

QPixmap monochromePicture(const QString& name) {
    const QBitmap strokes(QStringLiteral(":/bitmaps/%1.xbm").arg(name));
    if (strokes.isNull()) return {};
    QPixmap face(strokes.size());
    face.fill(Qt::black);
    face.setMask(strokes);  // the set bits are the strokes; the rest shows the button
    return face;
}

QIcon sharpPicture(const QString& name) {
    QIcon picture(monochromePicture(name));
    for (const qreal ratio : kFinerRatios) {
        QPixmap finer(finerPicturePath(name, ratio));
        if (finer.isNull()) continue;
        finer.setDevicePixelRatio(ratio);
        picture.addPixmap(finer);
    }
    return picture;
}

QIcon programIcon() {
    QIcon icon(QStringLiteral(":/bitmaps/korvan.png"));
    // The desktop picks a window icon by its size in pixels, so every version is
    // kept as one of its own size rather than as 48 x 48 at a ratio.
    for (const qreal ratio : kFinerRatios) {
        QPixmap finer(finerPicturePath(QStringLiteral("korvan"), ratio));
        finer.setDevicePixelRatio(1);
        icon.addPixmap(finer);
    }
    return icon;
}
