// The keypad on a screen with two device pixels per point: a key's face is the
// version drawn for that ratio, not its 1x picture with every pixel doubled, and
// its strokes stay black on the button's face.

#include "tests/ui/window_fixture.h"

namespace {

// The button as the screen shows it at a ratio, cut to the area of its face.
QImage renderedFace(QPushButton* button, qreal ratio) {
    QImage image(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    button->render(&image);
    const QSize face = button->iconSize() * ratio;
    const QPoint corner((image.width() - face.width()) / 2, (image.height() - face.height()) / 2);
    QImage area = image.copy(QRect(corner, face));
    area.setDevicePixelRatio(1);
    return area;
}

bool nearlySame(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <= 24;
}

}  // namespace

class SharpKeysTest : public QObject {
    Q_OBJECT

private slots:
    void a_key_at_ratio_2_is_drawn_for_it_not_doubled_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"yxBtn", "Times", "sqrt3", "ACoshBtn", "Log10Btn"})
            QTest::newRow(key) << QString(key);
    }
    void a_key_at_ratio_2_is_drawn_for_it_not_doubled() {
        QFETCH(QString, key);
        WindowFixture window;
        auto* button = window.control<QPushButton>(qPrintable(key));
        const QImage fine = renderedFace(button, 2);
        const QImage doubled =
            renderedFace(button, 1).scaled(fine.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(fine.size(), doubled.size());

        int differing = 0, splitBlocks = 0;
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = 0; y < fine.height(); ++y) {
            for (int x = 0; x < fine.width(); ++x) {
                const QRgb pixel = fine.pixel(x, y);
                if (!nearlySame(pixel, doubled.pixel(x, y))) ++differing;
                if (qGray(pixel) < qGray(darkest)) darkest = pixel;
            }
        }
        // A doubled picture repeats each pixel in a 2 x 2 block; a picture drawn at
        // ratio 2 puts its edges inside the blocks.
        for (int y = 0; y + 1 < fine.height(); y += 2) {
            for (int x = 0; x + 1 < fine.width(); x += 2) {
                const QRgb first = fine.pixel(x, y);
                if (!nearlySame(first, fine.pixel(x + 1, y)) ||
                    !nearlySame(first, fine.pixel(x, y + 1)) ||
                    !nearlySame(first, fine.pixel(x + 1, y + 1)))
                    ++splitBlocks;
            }
        }
        const int pixels = fine.width() * fine.height();
        QVERIFY2(differing * 20 >= pixels, qPrintable(QString::number(differing)));
        QVERIFY2(splitBlocks * 20 >= pixels / 4, qPrintable(QString::number(splitBlocks)));
        QCOMPARE(QColor(darkest), QColor(Qt::black));
    }
};

KORVAN_WINDOW_TEST_MAIN(SharpKeysTest)
#include "sharp_keys_test.moc"
