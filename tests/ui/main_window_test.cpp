// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its state at start-up, entry, the stack buttons, the display
// settings, the width bars, the keyboard, the boxes, the help commands and the
// decimal mark.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include "engine/number_text.h"
#include "tests/support/window_fixture.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "ui/memoryf.h"
#include "ui/up_down.h"

namespace {

// A zero pair in the starting fixed format with four digits, as every untouched stack line shows
// it.
const QString kZeroLine = QStringLiteral("0.0000 ± 0.0000");

// Path of a file in the folder that holds the test program, where the help lookup looks first.
QString besideTheProgram(const QString& fileName) {
    return QCoreApplication::applicationDirPath() + u'/' + fileName;
}

// Creates an empty file; only its existence matters to the lookup.
void putBesideTheProgram(const QString& fileName) {
    QFile file(besideTheProgram(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Removing both help files keeps one test's files from steering the next test's lookup.
void removeHelpFiles() {
    QFile::remove(besideTheProgram(QStringLiteral("korvan.hlp")));
    QFile::remove(besideTheProgram(QStringLiteral("about.hlp")));
}

// Clicks one arrow of an UpDown spinner, found through the object name of its child tool button,
// "up" or "down".
void clickArrow(WindowFixture& window, const char* spinnerName, const char* arrow) {
    QTest::mouseClick(
        window.control<UpDown>(spinnerName)->findChild<QToolButton*>(QLatin1String(arrow)),
        Qt::LeftButton);
}

// A text no refresh writes, to see whether a refresh ran.
void markFirstLine(WindowFixture& window) {
    // Overwrites the first stack line; if the marker survives an action, that action ran no
    // refresh.
    window.control<QListWidget>("Stack_Box")->item(0)->setText(QStringLiteral("marker"));
}

// The position the gauge bar last drew itself at: what the person sees of it.
class PaintedPosition : public QObject {
public:
    // Installs itself as the bar's event filter on construction.
    explicit PaintedPosition(QProgressBar* bar) { bar->installEventFilter(this); }
    // Stays -1 until the bar first paints.
    int position = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Records the bar's value at paint time; returning false lets the paint go ahead.
        if (event->type() == QEvent::Paint) position = static_cast<QProgressBar*>(watched)->value();
        return false;
    }
};

// How often each watched control painted itself, and all it painted.
class PaintCounts : public QObject {
public:
    // One filter watches every given widget.
    explicit PaintCounts(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets) widget->installEventFilter(this);
    }
    // Paint counts keyed by object name, so widgets that share a name share a count.
    QMap<QString, int> paints;
    // The union of all painted regions, keyed by object name.
    QMap<QString, QRegion> areas;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints[watched->objectName()];
        areas[watched->objectName()] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts and ends with no help files beside the program.
    void init() { removeHelpFiles(); }
    void cleanup() { removeHelpFiles(); }

    // The precision controls exist from the start but stay hidden until General is chosen; the
    // digits controls are the visible ones.
    void before_start_up_ends_the_window_shows_the_fixed_format_and_ten_zero_lines() {
        WindowFixture window;
        QCOMPARE(window.form.windowTitle(), QStringLiteral("korvan"));
        QVERIFY(window.control<QRadioButton>("FixedBtn")->isChecked());
        QVERIFY(window.control<QRadioButton>("DegBtn")->isChecked());
        for (const char* shown : {"Dig_Box", "Dig_UpDown", "Label_Dig"})
            QVERIFY2(window.control(shown)->isVisible(), shown);
        for (const char* hidden : {"Prec_Box", "Prec_UpDown", "Label_Prec"})
            QVERIFY2(!window.control(hidden)->isVisible(), hidden);
        QCOMPARE(window.control<QLineEdit>("Dig_Box")->text(), QStringLiteral("4"));
        QCOMPARE(window.state.Digits, 4);
        QCOMPARE(window.state.Precision, 15);
        QCOMPARE(window.state.RadianMode, 0);
        QCOMPARE(window.state.GeneralFormat, 0);
        QCOMPARE(window.lines(), QStringList(10, kZeroLine));
        QCOMPARE(window.result(), kZeroLine);
        QCOMPARE(window.control<QProgressBar>("ErrorBar")->value(), 0);
        // With a zero value and a zero uncertainty the percentage is undefined and shows ndef.
        QCOMPARE(window.control<QLineEdit>("Percent")->text(), QStringLiteral("ndef"));
        QVERIFY(window.control<QLineEdit>("Data_Box")->text().isEmpty());
        QVERIFY(window.control<QLineEdit>("Error_Box")->text().isEmpty());
        // Both fields start 128 wide with their bars at 2.
        QCOMPARE(window.control("Stack_Box")->width(), 128);
        QCOMPARE(window.control("Result")->width(), 128);
        QCOMPARE(window.control<QSlider>("StackWidthBar")->value(), 2);
        QCOMPARE(window.control<QSlider>("ResultWidthBar")->value(), 2);
        QVERIFY(window.boxes.shown.isEmpty());
    }

    void the_window_stands_where_the_form_places_it_with_its_client_area_below_the_menu() {
        WindowFixture window;
        // The client area starts right below the menu bar, so control positions are measured from
        // the menu's lower edge.
        QCOMPARE(window.form.pos(), QPoint(214, 124));
        QCOMPARE(window.form.centralWidget()->size(), QSize(522, 403));
        QCOMPARE(window.form.centralWidget()->y(), window.form.menuBar()->height());
        QCOMPARE(window.control("Data_Box")->geometry(), QRect(22, 329, 121, 21));
        QCOMPARE(window.control("FixedBtn")->geometry(), QRect(13, 22, 60, 17));
        // Radio buttons sit inside their group boxes, and in the angle group Radians sits above
        // Degrees.
        QCOMPARE(window.control("FixedBtn")->parentWidget(), window.control("FormatG"));
        QCOMPARE(window.control("RadBtn")->parentWidget(), window.control("AngleGroup"));
        QVERIFY(window.control("RadBtn")->y() < window.control("DegBtn")->y());
    }

    void every_control_carries_its_name_and_the_kind_of_widget_it_is() {
        struct Case {
            const char* name;
            const char* kind;
        };
        // clang-format off
        const Case cases[] = {
            {"Label3", "QLabel"}, {"Label1", "QLabel"}, {"Label_Prec", "QLabel"},
            {"Label_Dig", "QLabel"}, {"ErrorLabel", "QLabel"}, {"Image1", "QLabel"},
            {"Stack_Box", "QListWidget"}, {"Data_Box", "QLineEdit"}, {"Error_Box", "QLineEdit"},
            {"Enter_Btn", "QPushButton"}, {"Down_Btn", "QPushButton"}, {"Result", "QLineEdit"},
            {"Swap_Btn", "QPushButton"}, {"Prec_UpDown", "UpDown"}, {"Prec_Box", "QLineEdit"},
            {"Dig_UpDown", "UpDown"}, {"Dig_Box", "QLineEdit"}, {"StackWidthBar", "QSlider"},
            {"ResultWidthBar", "QSlider"}, {"ErrorBar", "QProgressBar"}, {"Percent", "QLineEdit"},
            {"MemBtn", "QPushButton"}, {"AngleGroup", "QGroupBox"}, {"RadBtn", "QRadioButton"},
            {"DegBtn", "QRadioButton"}, {"FormatG", "QGroupBox"}, {"FixedBtn", "QRadioButton"},
            {"GeneralBtn", "QRadioButton"}, {"MainMenu1", "QMenuBar"}, {"Help1", "QMenu"},
            {"Help2", "QAction"}, {"About1", "QAction"},
        };
        // clang-format on
        WindowFixture window;
        for (const Case& c : cases) {
            QObject* control = window.form.findChild<QObject*>(QLatin1String(c.name));
            QVERIFY2(control, c.name);
            // className is compared exactly, so a subclass or another widget type under the same
            // name fails.
            QCOMPARE(control->metaObject()->className(), c.kind);
        }
    }

    void the_controls_show_their_captions_colours_and_fonts() {
        WindowFixture window;
        QCOMPARE(window.form.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(window.form.font().pixelSize(), 11);
        QCOMPARE(window.control<QLabel>("Label1")->text(), QStringLiteral("±"));
        QCOMPARE(window.control<QLabel>("Label1")->font().pixelSize(), 19);
        QCOMPARE(window.control<QLabel>("Label3")->font().family(), QStringLiteral("Arial"));
        QVERIFY(window.control<QLabel>("Label3")->font().bold());
        QVERIFY(window.control("Label_Prec")->font().italic());
        QCOMPARE(window.control<QLineEdit>("Result")->palette().color(QPalette::Base),
                 QColor(128, 128, 128));
        // Result and the two spinner boxes are read-only; Percent can be typed into, though the
        // next refresh replaces what was typed.
        QVERIFY(window.control<QLineEdit>("Result")->isReadOnly());
        QVERIFY(window.control<QLineEdit>("Prec_Box")->isReadOnly());
        QVERIFY(window.control<QLineEdit>("Dig_Box")->isReadOnly());
        QVERIFY(!window.control<QLineEdit>("Percent")->isReadOnly());
        QCOMPARE(window.control("Percent")->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(window.control("MemBtn")->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        QVERIFY(window.control("FormatG")->font().italic());
        QVERIFY(window.control("FixedBtn")->font().italic());
        QVERIFY(!window.control("RadBtn")->font().italic());
        // The logo label carries both a picture and a hint.
        QVERIFY(!window.control<QLabel>("Image1")->pixmap().isNull());
        QVERIFY(!window.control("Image1")->toolTip().isEmpty());
        QMenu* help = window.control<QMenu>("Help1");
        QCOMPARE(help->title(), QStringLiteral("Help"));
        // The Help menu holds exactly two items, and neither has a shortcut.
        QCOMPARE(help->actions().size(), 2);
        QCOMPARE(help->actions()[0]->text(), QStringLiteral("Help"));
        QCOMPARE(help->actions()[1]->text(), QStringLiteral("About"));
        for (QAction* item : help->actions()) QVERIFY(item->shortcut().isEmpty());
    }

    void the_fonts_asked_for_by_name_fall_back_to_their_free_look_alikes() {
        const QStringList installed = QFontDatabase::families();
        // Without both free fonts installed the fallbacks cannot resolve, so the test is skipped
        // instead of failed.
        if (!installed.contains(QStringLiteral("Liberation Sans")) ||
            !installed.contains(QStringLiteral("Comic Neue")))
            QSKIP("needs fonts-liberation2 and fonts-comic-neue");
        struct Case {
            const char* asked;
            const char* shown;
        };
        const Case cases[] = {
            {"MS Sans Serif", "Liberation Sans"},
            {"Arial", "Liberation Sans"},
            {"Comic Sans MS", "Comic Neue"},
        };
        for (const Case& c : cases) {
            // QFontInfo reports the family actually matched, not the one asked for, so this checks
            // the fallback; the pixel size must stay 11.
            const QFontInfo shown(pixelFont(QString::fromLatin1(c.asked), 11));
            QVERIFY2(shown.family() == QLatin1String(c.shown), c.asked);
            QCOMPARE(shown.pixelSize(), 11);
        }
    }

    void the_fields_the_stack_and_the_gauge_tell_assistive_tools_what_they_are() {
        struct Case {
            const char* name;
            const char* accessibleName;
        };
        // clang-format off
        const Case cases[] = {
            {"Data_Box", "value"}, {"Error_Box", "uncertainty"}, {"Stack_Box", "stack"},
            {"Result", "result"}, {"ErrorBar", "relative uncertainty"},
        };
        // clang-format on
        WindowFixture window;
        // Each field, the stack and the gauge must report the listed accessible name.
        for (const Case& c : cases)
            QCOMPARE(window.control(c.name)->accessibleName(), QString::fromUtf8(c.accessibleName));
    }

    void tab_cycles_through_the_two_fields_and_enter_and_reaches_nothing_else() {
        WindowFixture window;
        // Key events move focus only in the active window, so the form is activated and waited on
        // first.
        QApplication::setActiveWindow(&window.form);
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        window.control("Data_Box")->setFocus();
        // Focus wraps from Enter_Btn back to Data_Box; the fourth step shows that the cycle
        // repeats.
        const char* expected[] = {"Error_Box", "Enter_Btn", "Data_Box", "Error_Box"};
        for (const char* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
        // Counting the visible widgets that accept tab focus shows that nothing besides the two
        // fields and Enter_Btn is a tab stop.
        int tabStops = 0;
        for (QWidget* widget : window.form.findChildren<QWidget*>())
            if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus)) ++tabStops;
        QCOMPARE(tabStops, 3);
    }

    void return_or_escape_in_an_entry_field_enters_nothing() {
        WindowFixture window;
        window.type("Data_Box", QStringLiteral("3"));
        window.type("Error_Box", QStringLiteral("0.1"));
        for (const char* field : {"Data_Box", "Error_Box"}) {
            // Return, Enter and Escape in either field must push nothing and raise no box.
            QTest::keyClick(window.control(field), Qt::Key_Return);
            QTest::keyClick(window.control(field), Qt::Key_Enter);
            QTest::keyClick(window.control(field), Qt::Key_Escape);
        }
        QCOMPARE(window.lines(), QStringList(10, kZeroLine));
        QCOMPARE(window.state.StackValue[korvan::kLevelX], 0.0);
        QCOMPARE(window.control<QLineEdit>("Data_Box")->text(), QStringLiteral("3"));
        QVERIFY(window.boxes.shown.isEmpty());
    }

    void enter_lifts_the_stack_and_shows_the_magnitude_of_the_typed_uncertainty() {
        WindowFixture window;
        window.enter(QStringLiteral("3"), QStringLiteral("0.1"));
        // A negative uncertainty is stored and shown as its magnitude, 0.3, while the field keeps
        // the typed -0.3.
        window.enter(QStringLiteral("12.5"), QStringLiteral("-0.3"));
        QCOMPARE(window.state.StackValue[korvan::kLevelX], 12.5);
        QCOMPARE(window.state.StackError[korvan::kLevelX], 0.3);
        QCOMPARE(window.state.StackValue[korvan::kLevelY], 3.0);
        // lines()[9] shows the same pair as the result field, X; lines()[8] shows Y.
        QCOMPARE(window.lines()[9], QStringLiteral("12.5000 ± 0.3000"));
        QCOMPARE(window.lines()[8], QStringLiteral("3.0000 ± 0.1000"));
        QCOMPARE(window.result(), QStringLiteral("12.5000 ± 0.3000"));
        QCOMPARE(window.control<QLineEdit>("Data_Box")->text(), QStringLiteral("12.5"));
        QCOMPARE(window.control<QLineEdit>("Error_Box")->text(), QStringLiteral("-0.3"));
    }

    void enter_twice_without_editing_enters_the_same_pair_twice() {
        WindowFixture window;
        window.enter(QStringLiteral("7"), QStringLiteral("1"));
        // A second click with unchanged fields enters 7 ± 1 again, so X and Y both hold 7.
        window.click("Enter_Btn");
        QCOMPARE(window.state.StackValue[korvan::kLevelX], 7.0);
        QCOMPARE(window.state.StackValue[korvan::kLevelY], 7.0);
        QCOMPARE(window.state.StackValue[7], 0.0);
    }

    void down_and_swap_move_the_pairs_and_refresh() {
        WindowFixture window;
        window.enter(QStringLiteral("1"), QStringLiteral("0.5"));
        window.enter(QStringLiteral("2"), QStringLiteral("0.5"));
        // Swap exchanges whole pairs, each value together with its uncertainty.
        window.click("Swap_Btn");
        QCOMPARE(window.state.StackValue[korvan::kLevelX], 1.0);
        QCOMPARE(window.state.StackError[korvan::kLevelX], 0.5);
        QCOMPARE(window.state.StackValue[korvan::kLevelY], 2.0);
        QCOMPARE(window.result(), QStringLiteral("1.0000 ± 0.5000"));
        window.click("Down_Btn");
        QCOMPARE(window.state.StackValue[korvan::kLevelX], 2.0);
        QCOMPARE(window.state.StackError[korvan::kLevelX], 0.5);
        QCOMPARE(window.lines()[9], QStringLiteral("2.0000 ± 0.5000"));
        // After Down, X is 2 ± 0.5, so the percentage is 0.5 / 2 = 25%.
        QCOMPARE(window.control<QLineEdit>("Percent")->text(), QStringLiteral("25%"));
    }

    void the_gauge_bar_is_drawn_again_at_every_new_position() {
        WindowFixture window;
        auto* bar = window.control<QProgressBar>("ErrorBar");
        PaintedPosition painted(bar);
        struct Case {
            const char* why;
            QString value;
            QString uncertainty;
            int position;
        };
        // Positions follow the relative uncertainty in percent: 0.195 / 3.14159 ≈ 6.2 gives 6,
        // 0.39 / 3 gives 13, 0.3 / 3 gives 10, 2 / 1 is 200 and fills the bar at 100, and 0.94 / 1
        // gives 94.
        const Case cases[] = {
            {"from the empty bar up by six", "3.14159", "0.195", 6},
            {"up to 13", "3", "0.39", 13},
            {"down by three", "3", "0.3", 10},
            {"a full bar", "1", "2", 100},
            {"down from the full bar by six", "1", "0.94", 94},
        };
        for (const Case& c : cases) {
            window.enter(c.value, c.uncertainty);
            QVERIFY2(bar->value() == c.position, c.why);
            // The value is set at once but the paint comes later, so QTRY waits until the bar has
            // drawn itself at the new position.
            QTRY_VERIFY2(painted.position == c.position, c.why);
        }
    }

    void a_refresh_paints_again_only_the_fields_whose_text_changed() {
        WindowFixture window;
        window.enter(QStringLiteral("3"), QStringLiteral("0.3"));
        // Paints still pending from the entry are flushed before the counters are installed, so
        // only the refresh's paints are counted.
        QApplication::processEvents();
        PaintCounts counts(
            {window.control("Result"), window.control("Percent"), window.control("ErrorBar")});
        window.click("Csignal");  // X and Result change, the gauge stays at 10 %
        QTRY_COMPARE(counts.paints.value("Result"), 1);
        QCOMPARE(window.result(), QStringLiteral("-3.0000 ± 0.3000"));
        // The percentage and the gauge did not change, so neither paints again.
        QCOMPARE(counts.paints.value("Percent"), 0);
        QCOMPARE(counts.paints.value("ErrorBar"), 0);
    }

    void a_refresh_paints_again_only_the_stack_lines_whose_text_changed() {
        WindowFixture window;
        window.enter(QStringLiteral("3"), QStringLiteral("0.3"));
        window.enter(QStringLiteral("5"), QStringLiteral("0.1"));
        QApplication::processEvents();
        auto* stack = window.control<QListWidget>("Stack_Box");
        PaintCounts painted({stack->viewport()});
        // The viewport's own object name is the key under which PaintCounts files its paints.
        const QString viewport = stack->viewport()->objectName();
        window.click("Csignal");  // only the X line changes
        QTRY_VERIFY(!painted.areas.value(viewport).isEmpty());
        QApplication::processEvents();
        QCOMPARE(stack->item(korvan::kLevelX)->text(), QStringLiteral("-5.0000 ± 0.1000"));
        // The painted region must be exactly the X item's rectangle, so unchanged lines are not
        // painted again.
        QCOMPARE(painted.areas.value(viewport),
                 QRegion(stack->visualItemRect(stack->item(korvan::kLevelX))));
    }

    void text_typed_into_the_percentage_field_is_replaced_by_the_next_refresh() {
        WindowFixture window;
        window.enter(QStringLiteral("3"), QStringLiteral("0.3"));
        auto* percent = window.control<QLineEdit>("Percent");
        QCOMPARE(percent->text(), QStringLiteral("10%"));
        percent->setFocus();
        QTest::keyClicks(percent, QStringLiteral("typed"));
        QVERIFY(percent->text() != QStringLiteral("10%"));
        window.click("Csignal");  // the same gauge as before
        // The refresh rewrites the field even though its value, 10% from 0.3 / 3, is the same, and
        // it puts the cursor at the start.
        QCOMPARE(percent->text(), QStringLiteral("10%"));
        QCOMPARE(percent->cursorPosition(), 0);
    }

    void a_rejected_entry_shows_the_error_message_box_once_per_field_and_moves_nothing() {
        struct Case {
            const char* why;
            QString value;
            QString uncertainty;
            int boxes;
        };
        // A rejected value and a rejected uncertainty each raise their own box; with both wrong,
        // two boxes appear, the value field's first.
        const Case cases[] = {
            {"letters in the value", "abc", "1", 1},
            {"letters in the uncertainty", "1", "x", 1},
            {"blanks only in the uncertainty", "1", "  ", 1},
            {"both rejected, the value field's first", "1,5", "?", 2},
        };
        for (const Case& c : cases) {
            WindowFixture window;
            window.enter(c.value, c.uncertainty);
            QVERIFY2(window.boxes.shown ==
                         QStringList(c.boxes, QStringLiteral("error: Non-numeric entry")),
                     c.why);
            // A rejected entry moves no line, leaves the stack at its default and keeps both
            // fields as typed.
            QVERIFY2(window.lines() == QStringList(10, kZeroLine), c.why);
            QVERIFY2(window.state.StackValue == korvan::CalcState{}.StackValue, c.why);
            QVERIFY2(window.control<QLineEdit>("Data_Box")->text() == c.value, c.why);
            QVERIFY2(window.control<QLineEdit>("Error_Box")->text() == c.uncertainty, c.why);
        }
    }

    void a_value_beyond_the_double_range_shows_the_overflow_error_box_and_nothing_else() {
        WindowFixture window;
        // An out-of-range value shows only the overflow fault; the rejected uncertainty raises no
        // second box.
        window.enter(QStringLiteral("1e400"), QStringLiteral("bad"));
        QCOMPARE(window.boxes.shown,
                 QStringList{QStringLiteral("fault: Floating point overflow.")});
        QCOMPARE(window.lines(), QStringList(10, kZeroLine));
        QVERIFY(window.state.StackValue == korvan::CalcState{}.StackValue);
    }

    void choosing_general_shows_the_precision_spinner_and_takes_its_position() {
        WindowFixture window;
        // General takes the precision spinner's position, 4 at start, and the result must match
        // FormatPair with the same settings.
        window.enter(QStringLiteral("12345.678"), QStringLiteral("0"));
        window.click("GeneralBtn");
        for (const char* shown : {"Prec_Box", "Prec_UpDown", "Label_Prec"})
            QVERIFY2(window.control(shown)->isVisible(), shown);
        for (const char* hidden : {"Dig_Box", "Dig_UpDown", "Label_Dig"})
            QVERIFY2(!window.control(hidden)->isVisible(), hidden);
        QCOMPARE(window.state.Precision, 4);
        QCOMPARE(window.state.Digits, 4);
        QCOMPARE(window.state.GeneralFormat, 1);
        QCOMPARE(window.control<QLineEdit>("Prec_Box")->text(), QStringLiteral("4"));
        QCOMPARE(window.result(),
                 QString::fromStdString(korvan::FormatPair(12345.678, 0, {4, 4, true})));
    }

    void choosing_fixed_again_restores_precision_and_digits_and_each_spinner_keeps_its_place() {
        WindowFixture window;
        // Digits goes to 5 in fixed; in General the precision spinner then reaches 6 while digits
        // keeps 5.
        clickArrow(window, "Dig_UpDown", "up");  // digits 5
        window.click("GeneralBtn");
        clickArrow(window, "Prec_UpDown", "up");  // precision 5
        clickArrow(window, "Prec_UpDown", "up");  // precision 6
        QCOMPARE(window.state.Precision, 6);
        QCOMPARE(window.state.Digits, 5);
        window.click("FixedBtn");
        // Fixed resets precision to 15 and keeps digits, so the X line shows five decimals.
        QCOMPARE(window.state.Precision, 15);
        QCOMPARE(window.state.Digits, 5);
        QCOMPARE(window.control<QLineEdit>("Dig_Box")->text(), QStringLiteral("5"));
        QCOMPARE(window.state.GeneralFormat, 0);
        QCOMPARE(window.lines()[9], QStringLiteral("0.00000 ± 0.00000"));
        window.click("GeneralBtn");
        // Going back to General restores 6 from the precision spinner's own place, not from its
        // start.
        QCOMPARE(window.state.Precision, 6);
        QCOMPARE(window.control<QLineEdit>("Prec_Box")->text(), QStringLiteral("6"));
    }

    void clicking_the_format_already_chosen_runs_nothing() {
        WindowFixture window;
        // Clicking the format already chosen must run no refresh, which the surviving marker
        // shows, and must not reset precision from the spinner.
        markFirstLine(window);
        window.click("FixedBtn");
        QCOMPARE(window.lines()[0], QStringLiteral("marker"));
        window.click("GeneralBtn");
        clickArrow(window, "Prec_UpDown", "up");
        markFirstLine(window);
        window.click("GeneralBtn");
        QCOMPARE(window.lines()[0], QStringLiteral("marker"));
        QCOMPARE(window.state.Precision, 5);  // not reset to the spinner's start
    }

    void each_move_of_the_digits_spinner_sets_digits_resets_precision_and_refreshes() {
        WindowFixture window;
        // Precision is set by hand to 9 so that the digits spinner's reset to 15 can be seen.
        window.state.Precision = 9;
        clickArrow(window, "Dig_UpDown", "down");
        QCOMPARE(window.state.Digits, 3);
        QCOMPARE(window.state.Precision, 15);
        QCOMPARE(window.control<QLineEdit>("Dig_Box")->text(), QStringLiteral("3"));
        // The first line shows three decimals once digits drops from 4 to 3.
        QCOMPARE(window.lines()[0], QStringLiteral("0.000 ± 0.000"));
    }

    // korvan-cli's "enter 1e6000 1e6000" and "digits 6" show the same three boxes.
    void each_arrow_click_runs_its_own_refresh_and_shows_its_own_fault() {
        WindowFixture window;
        // Three fault boxes come from three refreshes, one after the entry and one for each arrow
        // click, while digits still steps from 4 to 5 to 6.
        window.enter(QStringLiteral("1e6000"), QStringLiteral("1e6000"));
        clickArrow(window, "Dig_UpDown", "up");
        clickArrow(window, "Dig_UpDown", "up");
        QCOMPARE(window.boxes.shown,
                 QStringList(3, QStringLiteral("fault: Invalid floating point operation.")));
        QCOMPARE(window.state.Digits, 6);
        QCOMPARE(window.control<QLineEdit>("Dig_Box")->text(), QStringLiteral("6"));
    }

    void the_spinners_stop_at_the_ends_of_their_ranges_and_a_further_click_runs_nothing() {
        struct Case {
            const char* spinner;
            const char* box;
            const char* arrow;
            int end;
            bool general;
        };
        const Case cases[] = {
            {"Dig_UpDown", "Dig_Box", "up", 18, false},
            {"Dig_UpDown", "Dig_Box", "down", 1, false},
            {"Prec_UpDown", "Prec_Box", "up", 15, true},
            {"Prec_UpDown", "Prec_Box", "down", 1, true},
        };
        // Twenty clicks outnumber the steps from the start to either end (digits 1 to 18,
        // precision 1 to 15), so the spinner must stop at the end.
        for (const Case& c : cases) {
            WindowFixture window;
            if (c.general) window.click("GeneralBtn");
            for (int i = 0; i < 20; ++i) clickArrow(window, c.spinner, c.arrow);
            QCOMPARE(window.control<UpDown>(c.spinner)->position(), c.end);
            QCOMPARE(window.control<QLineEdit>(c.box)->text(), QString::number(c.end));
            markFirstLine(window);
            // One more click at the end must not refresh, as the marker shows.
            clickArrow(window, c.spinner, c.arrow);
            QVERIFY2(window.lines()[0] == QStringLiteral("marker"), c.spinner);
        }
    }

    void the_format_handlers_show_the_memory_registers_again_even_while_hidden() {
        WindowFixture window;
        // The memory window is attached but never shown.
        TForm2 memory(window.form.panel());
        window.form.setMemoryWindow(&memory);
        window.enter(QStringLiteral("2.5"), QStringLiteral("0.1"));
        // The register stored here is the one whose pair B_value shows.
        window.form.calculator().Memory_Store(1);
        auto* value = memory.findChild<QLineEdit*>(QStringLiteral("B_value"));
        QVERIFY(value);
        QCOMPARE(value->text(), QStringLiteral("2.5000 ± 0.1000"));
        QVERIFY(!memory.isVisible());
        struct Step {
            const char* why;
            std::function<void()> act;
            QString shown;
        };
        const Step steps[] = {
            {"General", [&] { window.click("GeneralBtn"); }, "2.5 ± 0.1"},
            {"precision spinner", [&] { clickArrow(window, "Prec_UpDown", "down"); }, "2.5 ± 0.1"},
            {"Fixed", [&] { window.click("FixedBtn"); }, "2.5000 ± 0.1000"},
            {"digits spinner", [&] { clickArrow(window, "Dig_UpDown", "down"); }, "2.500 ± 0.100"},
        };
        for (const Step& step : steps) {
            // Each step starts from stale text, so a matching text shows that the step's handler
            // rewrote the hidden memory window.
            value->setText(QStringLiteral("stale"));
            step.act();
            QVERIFY2(value->text() == step.shown, step.why);
        }
        value->setText(QStringLiteral("stale"));
        // Choosing radians and clicking Down leave the memory window untouched.
        window.click("RadBtn");
        window.click("Down_Btn");
        QCOMPARE(value->text(), QStringLiteral("stale"));
    }

    void choosing_radians_or_degrees_sets_the_angle_and_changes_no_line() {
        WindowFixture window;
        markFirstLine(window);
        window.click("RadBtn");
        QCOMPARE(window.state.RadianMode, 1);
        window.click("DegBtn");
        QCOMPARE(window.state.RadianMode, 0);
        // Clicking the Degrees button that is already chosen changes nothing, and no click in this
        // test refreshes any line.
        window.click("DegBtn");  // the chosen one again
        QCOMPARE(window.lines()[0], QStringLiteral("marker"));
        // None of the four radio buttons is a tab stop.
        for (const char* radio : {"RadBtn", "DegBtn", "FixedBtn", "GeneralBtn"})
            QVERIFY2(!(window.control(radio)->focusPolicy() & Qt::TabFocus), radio);
    }

    void the_width_bars_set_their_fields_width_from_their_position_when_moved() {
        struct Case {
            const char* bar;
            const char* field;
        };
        const Case cases[] = {{"StackWidthBar", "Stack_Box"}, {"ResultWidthBar", "Result"}};
        for (const Case& c : cases) {
            WindowFixture window;
            auto* bar = window.control<QSlider>(c.bar);
            QWidget* field = window.control(c.field);
            // The starting width of 128 at position 2 comes from the form; moving back to 2 gives
            // 104, so the bar sets the width only when it moves: 126 one step up, 60 at the
            // minimum and 280 at the maximum, while a page step from the minimum lands on 2.
            const int left = field->x();
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCOMPARE(field->width(), 126);
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            QCOMPARE(field->width(), 104);
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            QCOMPARE(field->width(), 60);
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QCOMPARE(bar->value(), 2);
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            QCOMPARE(field->width(), 280);
            // Resizing keeps the field's left edge where it was.
            QCOMPARE(field->x(), left);
        }
    }

    void mem_shows_the_memory_window_and_leaves_it_be_when_it_is_already_shown() {
        WindowFixture window;
        TForm2 memory(window.form.panel());
        window.form.setMemoryWindow(&memory);
        QVERIFY(!memory.isVisible());
        window.click("MemBtn");
        QVERIFY(memory.isVisible());
        // A second click on a window already shown must not move or resize it.
        const QRect placed = memory.geometry();
        window.click("MemBtn");
        QVERIFY(memory.isVisible());
        QCOMPARE(memory.geometry(), placed);
        QVERIFY(window.boxes.shown.isEmpty());
    }

    // In the middle case Help finds no korvan.hlp and sends the default, About finds about.hlp,
    // and the later Help keeps that path because a failed lookup leaves the setting as it stands.
    void the_help_items_name_the_file_the_lookup_finds_or_the_setting_as_it_stands() {
        const QString help = besideTheProgram(QStringLiteral("korvan.hlp"));
        const QString about = besideTheProgram(QStringLiteral("about.hlp"));
        struct Case {
            const char* why;
            bool korvanBeside;
            bool aboutBeside;
            QStringList items;
            QStringList sent;
        };
        // clang-format off
        const Case cases[] = {
            {"both files beside the program", true, true, {"Help2", "About1", "Help2"},
             {"contents: " + help, "contents: " + about, "contents: " + help}},
            {"only about.hlp: Help after About keeps its path", false, true, {"Help2", "About1", "Help2"},
             {"contents: " + kDefaultHelpFile, "contents: " + about, "contents: " + about}},
            {"neither file: the fixed default", false, false, {"Help2", "About1"},
             {"contents: " + kDefaultHelpFile, "contents: " + kDefaultHelpFile}},
        };
        // clang-format on
        for (const Case& c : cases) {
            // Files are set up before the window is made, since the window looks up the help file
            // when it is created.
            removeHelpFiles();
            if (c.korvanBeside) putBesideTheProgram(QStringLiteral("korvan.hlp"));
            if (c.aboutBeside) putBesideTheProgram(QStringLiteral("about.hlp"));
            WindowFixture window;
            // Each triggered item sends a contents command that names the path the lookup settled
            // on.
            for (const QString& item : c.items) window.control<QAction>(item.toLatin1())->trigger();
            QVERIFY2(window.help.sent == c.sent, c.why);
        }
    }

    void creating_the_window_looks_for_the_help_file_beside_the_program() {
        putBesideTheProgram(QStringLiteral("korvan.hlp"));
        WindowFixture window;
        // Creating the window only looks up the path; no command is sent until an item is
        // triggered.
        QCOMPARE(window.helpFile.path(), besideTheProgram(QStringLiteral("korvan.hlp")));
        QVERIFY(window.help.sent.isEmpty());
    }

    void the_lookup_looks_beside_the_program_first_then_in_the_installed_data_folder() {
        // The data folder is found from where the program lies, never from the
        // prefix the build was configured for.
        const QString programFile = QCoreApplication::applicationFilePath();
        // The last of helpFolders is taken as the installed data folder, and it must lie under the
        // program's parent folder.
        const QString dataFolder = helpFolders(programFile).last();
        QVERIFY2(
            dataFolder.startsWith(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..")),
            qPrintable(dataFolder));
        QCOMPARE(installedHelpFile(programFile, QStringLiteral("korvan.hlp")),
                 dataFolder + "korvan.hlp");
        // The folder is removed afterwards only if the test made it, so an existing folder is left
        // in place.
        const bool madeFolder = !QDir(dataFolder).exists();
        QVERIFY(QDir().mkpath(dataFolder));
        const QString installedAbout = dataFolder + "about.hlp";
        QVERIFY(QFile(installedAbout).open(QIODevice::WriteOnly));

        HelpFileSetting setting(programFile, kDefaultHelpFile);
        setting.lookUp(QStringLiteral("about.hlp"));
        // With about.hlp only in the data folder the lookup finds it there; once a copy lies
        // beside the program that copy wins; a name found in neither folder leaves the previous
        // path.
        QCOMPARE(setting.path(), installedAbout);
        putBesideTheProgram(QStringLiteral("about.hlp"));
        setting.lookUp(QStringLiteral("about.hlp"));
        QCOMPARE(setting.path(), besideTheProgram(QStringLiteral("about.hlp")));
        setting.lookUp(QStringLiteral("korvan.hlp"));  // in neither folder
        QCOMPARE(setting.path(), besideTheProgram(QStringLiteral("about.hlp")));

        QFile::remove(installedAbout);
        if (madeFolder) QDir(dataFolder).removeRecursively();
    }

    void closing_sends_the_quit_command_for_the_setting_as_it_then_stands() {
        {
            WindowFixture window;
            // With no item triggered, closing sends quit for the default file; after About has
            // found about.hlp, quit names that path instead.
            window.form.close();
            QCOMPARE(window.help.sent, QStringList{"quit: " + kDefaultHelpFile});
        }
        putBesideTheProgram(QStringLiteral("about.hlp"));
        WindowFixture window;
        window.control<QAction>("About1")->trigger();
        window.form.close();
        QCOMPARE(window.help.sent.last(), "quit: " + besideTheProgram(QStringLiteral("about.hlp")));
    }

    void the_help_items_open_the_window_s_own_help_viewer_and_closing_closes_it() {
        putBesideTheProgram(QStringLiteral("about.hlp"));
        HelpFileSetting helpFile(QCoreApplication::applicationFilePath(), kDefaultHelpFile);
        TForm1 form(helpFile);  // the real help viewer; no box is opened here
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.findChildren<HelpViewer*>().isEmpty());  // not made before it is needed
        form.findChild<QAction*>(QStringLiteral("About1"))->trigger();
        const QList<HelpViewer*> viewers = form.findChildren<HelpViewer*>();
        QCOMPARE(viewers.size(), 1);
        // The viewer opens the path that About found.
        QCOMPARE(viewers.front()->currentFile(), besideTheProgram(QStringLiteral("about.hlp")));
        QVERIFY(viewers.front()->isVisible());
        form.close();
        // Closing the form hides the viewer it owns.
        QVERIFY(!viewers.front()->isVisible());
    }

    // decimalMarkOf takes the first character of the locale's decimal symbol, whether that is a
    // point, a comma or a mark outside ASCII; the C locale gives a point.
    void the_decimal_mark_is_the_first_character_of_the_locale_s_decimal_symbol() {
        struct Case {
            const char* why;
            QLocale locale;
            QString mark;
        };
        // clang-format off
        const Case cases[] = {
            {"a point", QLocale(QLocale::English, QLocale::UnitedStates), "."},
            {"a comma", QLocale(QLocale::German, QLocale::Germany), ","},
            {"a mark beyond ASCII", QLocale(QLocale::Arabic, QLocale::Egypt), QString(QChar(0x066B))},
            {"the C locale", QLocale::c(), "."},
        };
        // clang-format on
        for (const Case& c : cases) QVERIFY2(decimalMarkOf(c.locale) == c.mark, c.why);
    }

    void a_locale_change_sets_the_decimal_mark_for_the_next_refresh_without_refreshing() {
        WindowFixture window;
        window.enter(QStringLiteral("1.5"), QStringLiteral("0.25"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QEvent change(QEvent::LocaleChange);
        // A LocaleChange event updates the panel's mark but does not refresh, so the result keeps
        // its point until the next refresh.
        QApplication::sendEvent(&window.form, &change);
        QCOMPARE(window.form.panel().decimalMark(), ",");
        QCOMPARE(window.result(), QStringLiteral("1.5000 ± 0.2500"));
        // Two swaps leave the stack as it was but force a refresh that uses the comma.
        window.click("Swap_Btn");
        window.click("Swap_Btn");
        QCOMPARE(window.result(), QStringLiteral("1,5000 ± 0,2500"));
        // The default locale is restored and announced again so that later tests see a point.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::sendEvent(&window.form, &change);
        QCOMPARE(window.form.panel().decimalMark(), ".");
    }

    void the_window_starts_with_the_desktop_s_decimal_mark() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        WindowFixture window;
        // The default is restored right after construction; the comma still shown proves that the
        // mark was taken when the window was made.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(window.result(), QStringLiteral("0,0000 ± 0,0000"));
    }
};

KORVAN_WINDOW_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
