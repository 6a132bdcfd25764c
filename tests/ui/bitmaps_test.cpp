// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures reach a program that links the window parts: every keypad face at
// its picture size with strokes on it, the logo and the icon, each also drawn for
// the finer screens.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmapCache>
#include <QTest>

#include <cmath>

#include "ui/pictures.h"

namespace {

// Share of set pixels: a face must show strokes, but not be a solid block.
double inkShare(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return double(ink) / (image.width() * image.height());
}

// The keypad faces and the logo at their picture sizes.
struct Face {
    const char* name;
    int width, height;
};
// clang-format off
const Face kFaces[] = {
    {"Plus", 16, 16},     {"Minus", 16, 16},    {"Times", 16, 16},    {"Divide", 16, 16},
    {"x2", 16, 16},       {"sqrt_B", 16, 16},   {"x3", 16, 16},       {"sqrt3", 16, 16},
    {"Pi_Btn", 16, 16},   {"exBtn", 16, 16},    {"LnBtn", 17, 16},    {"Tenx", 16, 16},
    {"Log10Btn", 31, 16}, {"yxBtn", 22, 16},    {"SinBtn", 20, 12},   {"CosBtn", 21, 9},
    {"TanBtn", 21, 11},   {"ASinBtn", 27, 12},  {"ACosBtn", 29, 9},   {"ATanBtn", 28, 11},
    {"SinhBtn", 26, 12},  {"ASinhBtn", 33, 12}, {"CoshBtn", 31, 12},  {"ACoshBtn", 38, 12},
    {"TanhBtn", 29, 12},  {"ATanhBtn", 34, 12}, {"Image1", 47, 50},
};
// clang-format on

}  // namespace

class BitmapsTest : public QObject {
    Q_OBJECT

private slots:
    void every_face_loads_from_the_resources_at_its_picture_size_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const Face& face : kFaces)
            QTest::newRow(face.name) << QString(face.name) << QSize(face.width, face.height);
    }
    void every_face_loads_from_the_resources_at_its_picture_size() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage image(":/bitmaps/" + name + ".xbm");
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.depth(), 1);
        const double ink = inkShare(image);
        QVERIFY2(ink > 0.05 && ink < 0.6, qPrintable(QString::number(ink)));
    }

    // A picture drawn for a new key needs its row above, with the size it is drawn at.
    void every_picture_in_the_resources_is_checked_here() {
        QStringList inResources =
            QDir(QStringLiteral(":/bitmaps")).entryList({QStringLiteral("*.xbm")});
        QStringList inRows;
        for (const Face& face : kFaces) inRows << QString(face.name) + ".xbm";
        inResources.sort();
        inRows.sort();
        QCOMPARE(inResources, inRows);
    }

    void every_face_is_drawn_for_each_finer_ratio_data() {
        every_face_loads_from_the_resources_at_its_picture_size_data();
    }
    // Black strokes with smooth edges at the 1x size times the ratio, as Qt rounds
    // it, so Qt takes the version as it is instead of scaling another.
    void every_face_is_drawn_for_each_finer_ratio() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QIcon picture = sharpPicture(name);
        for (const qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
            const QString what = QStringLiteral("%1 at %2").arg(name).arg(ratio);
            const QPixmap version = picture.pixmap(size, ratio);
            QCOMPARE(version.size(), size * ratio);
            QCOMPARE(version.devicePixelRatio(), ratio);
            const QImage image = version.toImage().convertToFormat(QImage::Format_ARGB32);
            int ink = 0, edge = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    if (qAlpha(pixel) == 0) continue;
                    QVERIFY2(qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0,
                             qPrintable(what));
                    if (qAlpha(pixel) >= 128) ++ink;
                    if (qAlpha(pixel) < 255) ++edge;
                }
            }
            const double share = double(ink) / (image.width() * image.height());
            QVERIFY2(share > 0.05 && share < 0.6, qPrintable(what + ": " + QString::number(share)));
            QVERIFY2(edge > 0, qPrintable(what + ": no smooth edge"));
        }
    }

    // A screen at ratio 1 never needs the finer versions, so they are not decoded
    // until a finer screen asks for one.
    void a_finer_version_is_read_only_when_a_finer_screen_asks() {
        QPixmapCache::clear();
        const QString finer = QStringLiteral(":/bitmaps/hidpi/Times@2x.png");
        QPixmap kept;
        const QIcon picture = sharpPicture(QStringLiteral("Times"));
        const QSize size = monochromePicture(QStringLiteral("Times")).size();
        QCOMPARE(picture.pixmap(size, 1.0).size(), size);
        QVERIFY(!QPixmapCache::find(finer, &kept));
        QCOMPARE(picture.pixmap(size, 2.0).size(), size * 2);
        QVERIFY(QPixmapCache::find(finer, &kept));
    }

    void the_program_icon_comes_at_every_ratio() {
        const QIcon icon = programIcon();
        for (const int side : {48, 60, 72, 96, 144}) {
            const QPixmap version = icon.pixmap(QSize(side, side));
            QCOMPARE(version.size(), QSize(side, side));
            const QImage image = version.toImage();
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
        }
        // On this screen at ratio 1 the desktop is offered the 1x icon alone.
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
    }

    void the_program_icon_loads_with_a_transparent_surround() {
        const QImage icon(":/bitmaps/korvan.png");
        QCOMPARE(icon.size(), QSize(48, 48));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(24, 24)), 255);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BitmapsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bitmaps_test.moc"
