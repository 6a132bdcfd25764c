// SPDX-License-Identifier: GPL-3.0-or-later
// The budget window: the Result field's menu that opens it, the window following X
// through the keypad, its text without a budget, its look and its close box.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPointingDevice>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>

#include <cmath>
#include <functional>

#include "engine/budget_text.h"
#include "tests/support/window_fixture.h"
#include "ui/budgetf.h"
#include "ui/classic_palette.h"

namespace {

// The menu's entries as they read, without their mnemonics and shortcuts.
QStringList entries(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
    return texts;
}

// Through the window, as the platform delivers it: Qt asks for the context menu on
// the way to the control. (A mouse event sent to the control itself would skip that.)
void rightClick(QWidget* control) {
    QTest::mouseClick(control->window()->windowHandle(), Qt::RightButton, {},
                      control->mapTo(control->window(), control->rect().center()));
}

QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void closeMenu() {
    if (QMenu* menu = openMenu()) menu->close();
}

// The Menu key as a desktop delivers it: the platform turns it into a context-menu
// request, which Qt gives the focused control at its text cursor. The off-screen
// platform passes on only the key itself.
void pressMenuKey(QWidget* focused) {
    QTest::keyClick(focused, Qt::Key_Menu);
    const QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
    QApplication::sendEvent(focused, &request);
}

QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// A finger held on the control for `held` ms (or a mouse button, without a touch screen).
void holdOn(QWidget* control, int held, bool finger) {
    const QPoint middle = control->rect().center();
    if (finger) {
        QTest::touchEvent(control->window(), touchScreen()).press(0, middle, control);
        QTest::qWait(held);
        QTest::touchEvent(control->window(), touchScreen()).release(0, middle, control);
    } else {
        QTest::mousePress(control, Qt::LeftButton, {}, middle);
        QTest::qWait(held);
        QTest::mouseRelease(control, Qt::LeftButton, {}, middle);
    }
}

constexpr int kHoldInterval = 150;  // ms: short, so that the tests wait little

struct BudgetFixture : WindowFixture {
    BudgetFixture() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(kHoldInterval); }

    QLineEdit* resultField() { return control<QLineEdit>("Result"); }

    // Right click on the Result, then "Uncertainty budget…" in its menu.
    BudgetWindow* openBudget() {
        rightClick(resultField());
        QMenu* menu = openMenu();
        if (!menu) qFatal("the Result field's menu did not open");
        QAction* budget = menu->findChild<QAction*>(QStringLiteral("Budget1"));
        if (!budget) qFatal("no budget entry");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(budget).center());
        BudgetWindow* window = budgetWindow();
        if (!window || !QTest::qWaitForWindowExposed(window)) qFatal("no budget window shown");
        return window;
    }

    BudgetWindow* budgetWindow() { return form.findChild<BudgetWindow*>(); }

    template <typename Widget = QWidget>
    Widget* part(const char* name) {
        auto* widget = budgetWindow()->findChild<Widget*>(QLatin1String(name));
        if (!widget) qFatal("no part %s", name);
        return widget;
    }

    QString text(const char* name) {
        if (auto* field = budgetWindow()->findChild<QLineEdit*>(QLatin1String(name)))
            return field->text();
        return part<QLabel>(name)->text();
    }

    // Each step an entry ("1.502±0.005", "2") or a key's object name ("Divide").
    void work(const QStringList& steps) {
        for (const QString& step : steps) {
            if (step.front().isDigit())
                enter(step.section(u'±', 0, 0), step.section(u'±', 1, 1));
            else
                click(step.toLatin1().constData());
        }
    }

    // The cylinder's density ρ = m / (π (d/2)² h): the diameter's share dominates.
    void densityOfTheCylinder() {
        work({"25.31±0.02", "Pi_Btn", "1.502±0.005", "2", "Divide", "x2", "Times", "2.010±0.005",
              "Times", "Divide"});
    }

    // The rows the window shows: input, share, percent and the bar's position.
    QStringList rows() {
        QStringList shown;
        for (int row = 1;; ++row) {
            const QByteArray number = QByteArray::number(row);
            auto* input = budgetWindow()->findChild<QLabel*>("Budget_Input" + number);
            if (!input || !input->isVisible()) break;
            shown << input->text() + " | " + text("Budget_Share" + number) + " | " +
                         text("Budget_Percent" + number);
        }
        return shown;
    }

    int barOf(int row) {
        return part<QProgressBar>(("Budget_Bar" + QByteArray::number(row)).constData())->value();
    }
};

}  // namespace

class BudgetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeMenu(); }

    void the_result_menu_opens_by_right_click_menu_key_and_long_press_data() {
        QTest::addColumn<std::function<void(QLineEdit*)>>("open");
        QTest::newRow("right click")
            << std::function<void(QLineEdit*)>([](QLineEdit* result) { rightClick(result); });
        QTest::newRow("Menu key") << std::function<void(QLineEdit*)>([](QLineEdit* result) {
            QTest::mouseClick(result, Qt::LeftButton);  // the field takes the focus by click
            pressMenuKey(QApplication::focusWidget());
        });
        QTest::newRow("long press") << std::function<void(QLineEdit*)>(
            [](QLineEdit* result) { holdOn(result, kHoldInterval * 2, true); });
    }

    // A read-only field reads: Copy and Select All, nothing that would change it.
    void the_result_menu_opens_by_right_click_menu_key_and_long_press() {
        QFETCH(std::function<void(QLineEdit*)>, open);
        BudgetFixture window;
        QApplication::setActiveWindow(&window.form);
        open(window.resultField());
        QTRY_VERIFY(openMenu());
        QCOMPARE(entries(openMenu()),
                 QStringList({"Copy", "Select All", QStringLiteral("Uncertainty budget…")}));
        QVERIFY(openMenu()->findChild<QAction*>(QStringLiteral("Budget1")));
        QVERIFY(!window.budgetWindow());  // made only when asked for
    }

    void a_tap_or_a_held_mouse_button_opens_no_menu() {
        BudgetFixture window;
        holdOn(window.resultField(), 10, true);
        QTest::qWait(kHoldInterval * 2);
        QVERIFY(!openMenu());
        holdOn(window.resultField(), kHoldInterval * 2, false);
        QVERIFY(!openMenu());
    }

    void the_menu_s_select_all_and_copy_put_the_result_on_the_clipboard() {
        BudgetFixture window;
        window.enter(QStringLiteral("3"), QStringLiteral("0.1"));
        const auto choose = [&](const QString& entry) {
            rightClick(window.resultField());
            QMenu* menu = openMenu();
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (action->text().remove(u'&').startsWith(entry)) action->trigger();
            closeMenu();
        };
        choose(QStringLiteral("Select All"));
        QCOMPARE(window.resultField()->selectedText(), QStringLiteral("3.0000 ± 0.1000"));
        choose(QStringLiteral("Copy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3.0000 ± 0.1000"));
    }

    void the_window_opens_as_a_window_of_the_main_window_with_the_budget_of_x() {
        BudgetFixture window;
        window.densityOfTheCylinder();
        BudgetWindow* budget = window.openBudget();
        QVERIFY(budget->isWindow());
        QCOMPARE(budget->parentWidget(), &window.form);
        QCOMPARE(budget->windowTitle(), QStringLiteral("Uncertainty budget"));
        QVERIFY(!budget->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(!budget->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(window.text("Budget_Sum"), QStringLiteral("0.0706 = 0.0473 + 0.0177 + 0.0056"));
        // Outside the main window, where the screen has room.
        QVERIFY(!budget->frameGeometry().intersects(window.form.frameGeometry()));
        QVERIFY(budget->screen()->availableGeometry().contains(budget->frameGeometry()));
    }

    // The window gives korvan-cli's texts: the diameter, entered second, limits ρ.
    void the_window_follows_x_through_the_keys() {
        BudgetFixture window;
        BudgetWindow* budget = window.openBudget();
        window.densityOfTheCylinder();
        QTRY_COMPARE(window.text("Budget_Sum"),
                     QStringLiteral("0.0706 = 0.0473 + 0.0177 + 0.0056"));
        const korvan::BudgetText cli = korvan::FormatBudget(window.form.panel().budget());
        QCOMPARE(window.text("Budget_Range"), QString::fromStdString(cli.range));
        QCOMPARE(window.text("Budget_Verdict"), QString::fromStdString(cli.verdict));
        QVERIFY(window.text("Budget_Range").startsWith(QStringLiteral("range 7.03")));
        // The bars are as long as the shares' fractions of the whole, in thousandths.
        for (int row = 1; row <= 3; ++row) {
            const double fraction = cli.lines[std::size_t(row - 1)].fraction;
            QCOMPARE(window.barOf(row), int(std::lround(fraction * 1000)));
        }
        QCOMPARE(window.barOf(1), 670);
        QVERIFY(!window.part("Budget_Missing")->isVisible());

        // An entry brings its own budget to X, and a key adds it to ρ's.
        window.enter(QStringLiteral("1"), QStringLiteral("0.5"));
        QTRY_COMPARE(window.rows(), QStringList({QStringLiteral("#5 1±0.5 | 0.500 | 100%")}));
        QVERIFY(!window.part("Budget_Input2")->isVisible());
        window.click("Plus");
        QTRY_COMPARE(window.rows().size(), 4);
        // Every share keeps two digits of its own, so the largest is written to the
        // smallest's grid.
        QCOMPARE(window.rows()[0], QStringLiteral("#5 1±0.5 | 0.5000 | 88%"));
        QCOMPARE(window.text("Budget_Sum"),
                 QStringLiteral("0.5706 = 0.5000 + 0.0473 + 0.0177 + 0.0056"));
        QVERIFY(budget->isVisible());
    }

    void each_worked_example_shows_its_budget_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("ρ = m / (π (d/2)² h)")
            << QStringList{"25.31±0.02", "Pi_Btn", "1.502±0.005", "2",     "Divide",
                           "x2",         "Times",  "2.010±0.005", "Times", "Divide"}
            << QStringLiteral("0.0706 = 0.0473 + 0.0177 + 0.0056")
            << QStringList{"#2 1.502±0.005 | 0.0473 | 67%", "#4 2.010±0.005 | 0.0177 | 25%",
                           "#1 25.31±0.02 | 0.0056 | 8%"};
        // The help's worked example, whose text quotes this sum.
        QTest::newRow("ρ = 4m / (π d² h)")
            << QStringList{"25.3±0.1", "4",     "Times",     "1.52±0.01", "x2",
                           "Pi_Btn",   "Times", "5.04±0.02", "Times",     "Divide"}
            << QStringLiteral("0.0583 = 0.0364 + 0.0110 + 0.0109")
            << QStringList{"#3 1.52±0.01 | 0.0364 | 62%", "#4 5.04±0.02 | 0.0110 | 19%",
                           "#1 25.3±0.1 | 0.0109 | 19%"};
        // x − x: one value entered twice is two inputs, and their shares add up.
        QTest::newRow("x − x") << QStringList{"3±0.1", "3±0.1", "Minus"}
                               << QStringLiteral("0.200 = 0.100 + 0.100")
                               << QStringList{"#1 3±0.1 | 0.100 | 50%", "#2 3±0.1 | 0.100 | 50%"};
    }

    void each_worked_example_shows_its_budget() {
        QFETCH(QStringList, steps);
        QFETCH(QString, sum);
        QFETCH(QStringList, rows);
        BudgetFixture window;
        window.openBudget();
        window.work(steps);
        QTRY_COMPARE(window.text("Budget_Sum"), sum);
        QCOMPARE(window.rows(), rows);
    }

    void a_number_without_uncertainty_shows_its_range_and_no_rows() {
        BudgetFixture window;
        window.openBudget();
        window.enter(QStringLiteral("2"), QString());
        QTRY_VERIFY(window.text("Budget_Range").startsWith(QStringLiteral("range 2")));
        const korvan::BudgetText cli = korvan::FormatBudget(window.form.panel().budget());
        QCOMPARE(window.text("Budget_Range"), QString::fromStdString(cli.range));
        QCOMPARE(window.text("Budget_Verdict"), QString::fromStdString(cli.verdict));
        QCOMPARE(window.rows(), QStringList());
        QVERIFY(!window.part("Budget_Rows")->isVisible());
        QVERIFY(!window.part("Budget_Sum")->isVisible());
        QVERIFY(window.part("Budget_Verdict")->isVisible());
    }

    // asin in degrees stores the angle into X, then d·K overflows.
    void a_fault_that_stored_into_x_leaves_it_without_a_budget() {
        BudgetFixture window;
        window.openBudget();
        window.enter(QStringLiteral("0.5"), QStringLiteral("0.1"));
        QTRY_VERIFY(window.part("Budget_Sum")->isVisible());
        window.enter(QStringLiteral("0.5"), QStringLiteral("1e307"));
        window.click("ASinBtn");
        QCOMPARE(window.boxes.shown.last(), QStringLiteral("fault: Floating point overflow."));
        QTRY_COMPARE(window.text("Budget_Missing"),
                     QString::fromUtf8(korvan::kNoBudgetAfterFault.data(),
                                       qsizetype(korvan::kNoBudgetAfterFault.size())));
        QVERIFY(window.part("Budget_Missing")->isVisible());
        for (const char* part : {"Budget_Rows", "Budget_Sum", "Budget_Range", "Budget_Verdict"})
            QVERIFY2(!window.part(part)->isVisible(), part);
        // Down brings the earlier entry back to X, and its budget with it.
        window.click("Down_Btn");
        QTRY_VERIFY(window.part("Budget_Sum")->isVisible());
        QCOMPARE(window.text("Budget_Sum"), QStringLiteral("0.100 = 0.100"));
        QVERIFY(!window.part("Budget_Missing")->isVisible());
    }

    void the_close_box_and_escape_hide_the_window_which_catches_up_when_opened_again() {
        BudgetFixture window;
        BudgetWindow* budget = window.openBudget();
        const QPointer<BudgetWindow> kept(budget);
        const QPoint placed = budget->pos();
        QVERIFY(budget->close());
        QVERIFY(kept);
        QVERIFY(budget->isHidden());
        window.densityOfTheCylinder();  // followed by nobody while hidden
        QCOMPARE(window.openBudget(), budget);
        QCOMPARE(budget->pos(), placed);
        QCOMPARE(window.text("Budget_Sum"), QStringLiteral("0.0706 = 0.0473 + 0.0177 + 0.0056"));
        QTest::keyClick(budget, Qt::Key_Escape);
        QVERIFY(kept);
        QVERIFY(budget->isHidden());
        QVERIFY(window.form.isVisible());
    }

    // More inputs than the window shows at once scroll; the window stays its size.
    void many_inputs_scroll_in_a_window_that_keeps_its_height() {
        BudgetFixture window;
        BudgetWindow* budget = window.openBudget();
        window.enter(QStringLiteral("1"), QStringLiteral("0.1"));
        QTRY_COMPARE(window.rows().size(), 1);
        QTest::qWait(0);  // the window takes its size from its layout once asked
        const int oneRowHeight = budget->height();
        for (int i = 2; i <= 30; ++i) {
            window.enter(QString::number(i), QStringLiteral("0.1"));
            window.click("Plus");
        }
        QTRY_COMPARE(window.rows().size(), 30);
        auto* rows = window.part<QScrollArea>("Budget_Rows");
        QVERIFY(rows->verticalScrollBar()->isVisible());
        QVERIFY(rows->height() < 15 * 19);
        QTRY_VERIFY(budget->height() > oneRowHeight);
        window.enter(QStringLiteral("1"), QStringLiteral("0.1"));
        QTRY_COMPARE(window.rows().size(), 1);
        QTRY_COMPARE(budget->height(), oneRowHeight);
        QVERIFY(!rows->verticalScrollBar()->isVisible());
    }

    void every_part_tells_assistive_tools_what_it_is() {
        BudgetFixture window;
        BudgetWindow* budget = window.openBudget();
        window.densityOfTheCylinder();
        QTRY_COMPARE(window.rows().size(), 3);
        QVERIFY(!budget->accessibleName().isEmpty());
        int parts = 0;
        for (QWidget* part : budget->findChildren<QWidget*>()) {
            if (!part->isVisible() || part->objectName().startsWith(QLatin1String("qt_")) ||
                part->objectName().isEmpty())
                continue;
            ++parts;
            QVERIFY2(!part->accessibleName().isEmpty(), qPrintable(part->objectName()));
        }
        QVERIFY(parts >= 3 * 4 + 4);
        QCOMPARE(window.part("Budget_Bar1")->accessibleName(),
                 QStringLiteral("bar of #2 1.502±0.005: 67%"));
        QCOMPARE(window.part("Budget_Share1")->accessibleName(),
                 QStringLiteral("share of #2 1.502±0.005: 0.0473"));
    }

    void it_takes_the_classic_look_of_the_memory_window() {
        BudgetFixture window;
        BudgetWindow* budget = window.openBudget();
        QCOMPARE(budget->palette().color(QPalette::Window),
                 classicPalette().color(QPalette::Window));
        QCOMPARE(budget->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(budget->font().pixelSize(), 11);
        QCOMPARE(window.part("Budget_InputsHeading")->font().family(),
                 QStringLiteral("Comic Sans MS"));
        QVERIFY(window.part("Budget_Sum")->font().bold());
        QVERIFY(window.part<QLineEdit>("Budget_Sum")->isReadOnly());
        QCOMPARE(budget->minimumSize(), budget->maximumSize());
    }
};

KORVAN_WINDOW_TEST_MAIN(BudgetWindowTest)
#include "budget_window_test.moc"
