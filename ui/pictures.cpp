// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include <QBitmap>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

#include <vector>

namespace {

// The ratios the drawing script draws the pictures for besides 1.
constexpr qreal kFinerRatios[] = {1.25, 1.5, 2, 3};

QString finerPicturePath(const QString& name, qreal ratio) {
    return QStringLiteral(":/bitmaps/hidpi/%1@%2x.png").arg(name).arg(ratio);
}

// A picture at 1x with its finer versions, which are read from the resources only
// when a screen asks for them: on a screen at ratio 1 they would be decoded for
// nothing, and all of them together take more memory than the rest of the window.
class RatioPictureEngine : public QIconEngine {
public:
    // AtRatios: a finer version is the 1x picture at that ratio (a keypad face).
    // AsSizes: every version is a picture of its own size (the window icon, which
    // the desktop reads at every size offered at once and need not be kept).
    enum Versions { AtRatios, AsSizes };

    RatioPictureEngine(QPixmap base, QString name, Versions versions)
        : base_(std::move(base)), name_(std::move(name)), versions_(versions) {
        for (const qreal ratio : kFinerRatios)
            if (QFile::exists(finerPicturePath(name_, ratio))) ratios_.push_back(ratio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap version = versionFor(size);
        const bool plain = mode == QIcon::Normal || mode == QIcon::Active;
        if (plain && version.size() == size) return version;
        // Another size or the disabled look: Qt's own engine scales the version
        // and draws the look as it would have (and keeps the result in its cache).
        return QIcon(version).pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual = sizeAt(bestRatio(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    // The window icon is handed to the desktop at every size offered, each decoded
    // and sent whole, so it offers only what the finest screen present can show
    // (the desktop's menus and switchers take the larger installed theme icons).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes{base_.size()};
        for (const qreal ratio : ratios_)
            if (versions_ == AtRatios || ratio <= qGuiApp->devicePixelRatio())
                sizes << sizeAt(ratio);
        return sizes;
    }

    QIconEngine* clone() const override { return new RatioPictureEngine(*this); }
    QString key() const override { return QStringLiteral("RatioPictureEngine"); }
    bool isNull() override { return base_.isNull(); }

private:
    QSize sizeAt(qreal ratio) const { return base_.size() * ratio; }

    // The smallest version that covers the size, else the largest.
    qreal bestRatio(const QSize& size) const {
        qreal best = 1;
        for (const qreal ratio : ratios_) {
            best = ratio;
            const QSize version = sizeAt(ratio);
            if (version.width() >= size.width() && version.height() >= size.height()) break;
        }
        const QSize one = base_.size();
        if (one.width() >= size.width() && one.height() >= size.height()) return 1;
        return best;
    }

    QPixmap versionFor(const QSize& size) const {
        const qreal ratio = bestRatio(size);
        if (ratio == 1) return base_;
        const QString path = finerPicturePath(name_, ratio);
        QPixmap version;
        if (versions_ == AtRatios && QPixmapCache::find(path, &version)) return version;
        version.load(path);
        version.setDevicePixelRatio(versions_ == AtRatios ? ratio : 1);
        if (versions_ == AtRatios) QPixmapCache::insert(path, version);
        return version;
    }

    QPixmap base_;
    QString name_;
    Versions versions_;
    std::vector<qreal> ratios_;  // the finer ratios drawn for this picture
};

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
    return QIcon(
        new RatioPictureEngine(monochromePicture(name), name, RatioPictureEngine::AtRatios));
}

QIcon programIcon() {
    // The desktop picks a window icon by its size in pixels, so every version is
    // offered as one of its own size rather than as 48 x 48 at a ratio.
    return QIcon(new RatioPictureEngine(QPixmap(QStringLiteral(":/bitmaps/korvan.png")),
                                        QStringLiteral("korvan"), RatioPictureEngine::AsSizes));
}
