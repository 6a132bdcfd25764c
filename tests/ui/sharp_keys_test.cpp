// SPDX-License-Identifier: GPL-3.0-or-later
// The keypad and the logo on a screen with two device pixels per point: a key's
// face is the version drawn for that ratio, neither its 1x picture with every pixel
// doubled nor the 1x picture enlarged with smoothing, and its strokes stay black on
// the button's face.

#include <QBitmap>
#include <QLabel>

#include <cmath>

#include "tests/support/window_fixture.h"
#include "ui/pictures.h"

namespace {

using Darkness = std::vector<std::vector<double>>;  // 0 face .. 1 black, by row

// How dark each pixel of an image is against the lightest pixel of its row, which
// is the button's face there (the face may be shaded from top to bottom).
Darkness darknessOf(const QImage& image) {
    Darkness rows(image.height(), std::vector<double>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        int face = 0;
        for (int x = 0; x < image.width(); ++x) face = std::max(face, qGray(image.pixel(x, y)));
        for (int x = 0; x < image.width(); ++x)
            rows[y][x] = face == 0 ? 1.0 : 1.0 - double(qGray(image.pixel(x, y))) / face;
    }
    return rows;
}

// The 1x picture's strokes enlarged twice, as darkness.
Darkness enlarged(const QString& name, Qt::TransformationMode mode) {
    QImage strokes = QBitmap(QStringLiteral(":/bitmaps/%1.xbm").arg(name)).toImage();
    strokes = strokes.convertToFormat(QImage::Format_Grayscale8);  // set bits are black
    return darknessOf(strokes.scaled(strokes.size() * 2, Qt::IgnoreAspectRatio, mode));
}

// The share of the picture's pixels that the rendered button shows noticeably
// otherwise, at the placement where the two agree best.
double shareUnlike(const Darkness& rendered, const Darkness& picture) {
    const int height = int(picture.size()), width = int(picture[0].size());
    double best = 1.0;
    for (int top = 0; top + height <= int(rendered.size()); ++top) {
        for (int left = 0; left + width <= int(rendered[0].size()); ++left) {
            int unlike = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (std::abs(rendered[top + y][left + x] - picture[y][x]) > 0.25) ++unlike;
            best = std::min(best, double(unlike) / (width * height));
        }
    }
    return best;
}

}  // namespace

class SharpKeysTest : public QObject {
    Q_OBJECT

private slots:
    void a_key_at_ratio_2_is_drawn_for_it_not_enlarged_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"yxBtn", "Times", "sqrt3", "ACoshBtn", "Log10Btn", "Pi_Btn"})
            QTest::newRow(key) << QString(key);
    }
    void a_key_at_ratio_2_is_drawn_for_it_not_enlarged() {
        QFETCH(QString, key);
        WindowFixture window;
        auto* button = window.control<QPushButton>(qPrintable(key));
        const QImage shown = button->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.size(), button->size() * 2);
        // The face's area with a margin of two device pixels for the placement.
        const QSize face = button->iconSize() * 2 + QSize(4, 4);
        const QRect area(
            QPoint((shown.width() - face.width()) / 2, (shown.height() - face.height()) / 2), face);
        const Darkness rendered = darknessOf(shown.copy(area));

        const double unlikeDoubled = shareUnlike(rendered, enlarged(key, Qt::FastTransformation));
        const double unlikeSmoothed =
            shareUnlike(rendered, enlarged(key, Qt::SmoothTransformation));
        // A drawn version differs from the doubled picture at its slopes and rounded
        // corners (3 to 9 % of the pixels for these keys) and from the smoothed one
        // along every edge (6 to 15 %); the 1x picture enlarged by Qt matches one of
        // the two exactly.
        QVERIFY2(unlikeDoubled >= 0.02, qPrintable(QString::number(unlikeDoubled)));
        QVERIFY2(unlikeSmoothed >= 0.04, qPrintable(QString::number(unlikeSmoothed)));

        QRgb darkest = qRgb(255, 255, 255);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(shown.pixel(x, y)) < qGray(darkest)) darkest = shown.pixel(x, y);
        QCOMPARE(QColor(darkest), QColor(Qt::black));
    }

    void the_logo_is_the_version_drawn_for_ratio_2() {
        WindowFixture window;
        const QPixmap logo = window.control<QLabel>("Image1")->pixmap();
        QCOMPARE(logo.devicePixelRatio(), 2.0);
        QCOMPARE(logo.size(), QSize(94, 100));
    }

    void the_desktop_is_offered_the_icon_up_to_ratio_2() {
        const QList<QSize> sizes = programIcon().availableSizes();
        QCOMPARE(sizes, (QList<QSize>{QSize(48, 48), QSize(60, 60), QSize(72, 72), QSize(96, 96)}));
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");  // every window at two device pixels per point
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);
    registerFontSubstitutes();
    SharpKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sharp_keys_test.moc"
