// SPDX-License-Identifier: GPL-3.0-or-later
// A keypad click as a person makes it: the press and release on the button, the
// handler with its engine operation and refresh, and the painting of everything the
// click changed, on the offscreen platform. Each case also reports how many widgets
// were painted for one click.
//
//   korvan_keypad_click_bench [-iterations N | -callgrind] [click:Csignal | click:Swap_Btn]

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include "tests/support/window_fixture.h"

namespace {

// Counts the paint events of every widget of the application; with
// KORVAN_SHOW_PAINTS set it also lists each widget and the rectangle it painted.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        if (qEnvironmentVariableIsSet("KORVAN_SHOW_PAINTS")) {
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            qInfo("painted %s %s: %d,%d %dx%d", watched->metaObject()->className(),
                  qPrintable(watched->objectName()), area.x(), area.y(), area.width(),
                  area.height());
        }
        return false;
    }
};

// Typical levels: measured values with two-digit uncertainties.
void fillTypicalStack(korvan::CalcState& state) {
    const double values[] = {9.81, -273.15, 6.02214076e23, 1.602e-19, 299792458,
                             0.5,  42,      -1.5e-3,       3.14159,   2.718281828};
    for (int i = 0; i < korvan::kStackLevels; ++i) {
        state.StackValue[i] = values[i];
        state.StackError[i] = (values[i] < 0 ? -values[i] : values[i]) * (i % 2 ? 0.013 : 0.0021);
    }
}

}  // namespace

class KeypadClickBench : public QObject {
    Q_OBJECT

private slots:
    void click_data() {
        QTest::addColumn<QString>("button");
        // Only X and the Result change; the gauge stays.
        QTest::newRow("Csignal") << QStringLiteral("Csignal");
        // X and Y, the Result and the gauge change.
        QTest::newRow("Swap_Btn") << QStringLiteral("Swap_Btn");
    }

    void click() {
        QFETCH(QString, button);
        WindowFixture window;
        fillTypicalStack(window.state);
        window.form.calculator().Stack_Show();
        auto* key = window.control<QPushButton>(button.toLatin1().constData());
        QApplication::processEvents();

        const QString before = window.result();
        {
            PaintCounter counter;
            QTest::mouseClick(key, Qt::LeftButton);
            QApplication::processEvents();
            QVERIFY(window.result() != before);
            static QStringList reported;  // Qt Test runs the function again to calibrate
            if (!reported.contains(button)) {
                reported << button;
                qInfo("%s: %d widgets painted for one click", qPrintable(button), counter.paints);
            }
        }

        QBENCHMARK {
            QTest::mouseClick(key, Qt::LeftButton);
            QApplication::processEvents();  // the update requests: the painting
        }
    }
};

KORVAN_WINDOW_TEST_MAIN(KeypadClickBench)
#include "keypad_click_bench.moc"
