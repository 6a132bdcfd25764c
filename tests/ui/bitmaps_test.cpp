// The pictures reach a program that links the window parts: every keypad face at
// its picture size with strokes on it, the logo and the icon.

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

// Share of set pixels: a face must show strokes, but not be a solid block.
double inkShare(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return double(ink) / (image.width() * image.height());
}

}  // namespace

class BitmapsTest : public QObject {
    Q_OBJECT

private slots:
    void every_face_loads_from_the_resources_at_its_picture_size_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        struct Face {
            const char* name;
            int width, height;
        };
        const Face faces[] = {
            {"Plus", 16, 16},     {"Minus", 16, 16},    {"Times", 16, 16},    {"Divide", 16, 16},
            {"x2", 16, 16},       {"sqrt_B", 16, 16},   {"x3", 16, 16},       {"sqrt3", 16, 16},
            {"Pi_Btn", 16, 16},   {"exBtn", 16, 16},    {"LnBtn", 17, 16},    {"Tenx", 16, 16},
            {"Log10Btn", 31, 16}, {"yxBtn", 22, 16},    {"SinBtn", 20, 12},   {"CosBtn", 21, 9},
            {"TanBtn", 21, 11},   {"ASinBtn", 27, 12},  {"ACosBtn", 29, 9},   {"ATanBtn", 28, 11},
            {"SinhBtn", 26, 12},  {"ASinhBtn", 33, 12}, {"CoshBtn", 31, 12},  {"ACoshBtn", 38, 12},
            {"TanhBtn", 29, 12},  {"ATanhBtn", 34, 12}, {"Image1", 47, 50},
        };
        for (const Face& face : faces)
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
