// SPDX-License-Identifier: GPL-3.0-or-later
// The up-down arrows: one step per click, no wrap-around, and an event only when a
// click moves the position.

#include <QSignalSpy>
#include <QToolButton>

#include "tests/support/window_test_main.h"
#include "ui/up_down.h"

class UpDownTest : public QObject {
    Q_OBJECT

private:
    // Finds the arrow by its object name, "up" or "down", and clicks it with the left button as a
    // person would.
    static void click(UpDown& spinner, const char* arrow) {
        QTest::mouseClick(spinner.findChild<QToolButton*>(QLatin1String(arrow)), Qt::LeftButton);
    }

private slots:
    void each_arrow_click_moves_one_step_and_reports_it() {
        UpDown spinner;
        spinner.setRange(1, 15);
        // The range and position are set before the spy exists, so only the clicks are counted:
        // one up and two downs make three changes.
        spinner.setPosition(4);
        spinner.resize(16, 21);
        // Given a size and shown so that the arrow buttons have an area that can take the click.
        spinner.show();
        QSignalSpy changes(&spinner, &UpDown::changed);
        click(spinner, "up");
        QCOMPARE(spinner.position(), 5);
        click(spinner, "down");
        click(spinner, "down");
        QCOMPARE(spinner.position(), 3);
        QCOMPARE(changes.count(), 3);
    }

    void a_click_beyond_either_end_neither_wraps_nor_reports() {
        struct Case {
            const char* why;
            int start;
            const char* arrow;
        };
        const Case cases[] = {
            {"up at the top", 15, "up"},
            {"down at the bottom", 1, "down"},
        };
        for (const Case& c : cases) {
            UpDown spinner;
            spinner.setRange(1, 15);
            // Starting at an end of the 1 to 15 range, a click past that end must leave 15 or 1 in
            // place and emit nothing.
            spinner.setPosition(c.start);
            spinner.resize(16, 21);
            spinner.show();
            QSignalSpy changes(&spinner, &UpDown::changed);
            click(spinner, c.arrow);
            QVERIFY2(spinner.position() == c.start, c.why);
            QVERIFY2(changes.isEmpty(), c.why);
        }
    }

    void setting_the_position_from_the_program_reports_nothing_and_stays_in_range() {
        UpDown spinner;
        spinner.setRange(1, 18);
        QSignalSpy changes(&spinner, &UpDown::changed);
        // Out-of-range positions are clamped: 40 becomes 18, the top, and -3 becomes 1, the
        // bottom, all without a changed signal.
        spinner.setPosition(40);
        QCOMPARE(spinner.position(), 18);
        spinner.setPosition(-3);
        QCOMPARE(spinner.position(), 1);
        QVERIFY(changes.isEmpty());
    }

    // With NoFocus, a click on an arrow leaves the keyboard focus on whatever widget held it.
    void the_arrows_never_take_the_keyboard_focus() {
        UpDown spinner;
        for (auto* arrow : spinner.findChildren<QToolButton*>())
            QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
    }
};

KORVAN_WINDOW_TEST_MAIN(UpDownTest)
#include "up_down_test.moc"
