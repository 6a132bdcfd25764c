// SPDX-License-Identifier: GPL-3.0-or-later
// The memory window on the off-screen platform, driven through its real buttons,
// keys and close box against a real panel.

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/panel.h"
#include "tests/support/recording_panel_front_end.h"
#include "ui/memoryf.h"

namespace {

// The main window's part of the front end that concerns this window: a stored
// register's text goes into its value field.
class WindowFrontEnd : public korvan::testing::RecordingPanelFrontEnd {
public:
    // Stays null until init() wires it and is reset to null in cleanup() before owner is
    // destroyed, so a showMemory call made during teardown leaves the deleted window alone.
    TForm2* window = nullptr;
    // Records the event through the base class first, so tests can check the order of calls, and
    // then forwards the text. The string_view is converted with its explicit size because it need
    // not end in a null byte.
    void showMemory(int index, std::string_view text) override {
        RecordingPanelFrontEnd::showMemory(index, text);
        if (window)
            window->setValueText(index, QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
};

// Row letters by register index: 0 is A and 4 is E. rowControl indexes this array unchecked, so
// the index must be 0 to 4. For example, rowControl(2, "_sto") builds "C_sto".
const char* const kRows[] = {"A", "B", "C", "D", "E"};

QString rowControl(int index, const char* suffix) {
    return QString::fromLatin1(kRows[index]) + QString::fromLatin1(suffix);
}

}  // namespace

// Every test starts from a fresh owner widget, front end, started panel and memory window built in
// init() and torn down in cleanup(), so no register, text or slider position carries over from one
// test to the next.
class MemoryWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> owner;
    std::unique_ptr<WindowFrontEnd> frontEnd;
    // Declared after frontEnd, so it is destroyed before the front end it was built from.
    std::unique_ptr<korvan::Panel> panel;
    // Owned by owner through Qt parenting, not by this pointer; it becomes invalid once owner is
    // reset.
    TForm2* window = nullptr;

    korvan::Calculator& calculator() { return panel->calculator(); }
    // Keeps only the events that begin with "fault: ". The rfind call anchored at position 0 tests
    // for that prefix without scanning the whole string.
    std::vector<std::string> faults() {
        std::vector<std::string> shown;
        for (const std::string& event : frontEnd->events)
            if (event.rfind("fault: ", 0) == 0) shown.push_back(event);
        return shown;
    }

    // Searches the window's children by object name. qFatal stops the whole run, so a renamed or
    // missing control shows up at once instead of failing later as a null dereference.
    template <typename T>
    T* control(const QString& name) {
        T* found = window->findChild<T*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit* valueField(int index) { return control<QLineEdit>(rowControl(index, "_value")); }

    // X := value ± uncertainty, as typed into the main window and entered.
    void enter(std::string value, std::string uncertainty) {
        // Goes through the panel's own text fields and its enter(), as a user of the main window
        // would. Clearing the events afterwards means later checks see only what the following
        // click produces.
        panel->setValueText(value);
        panel->setUncertaintyText(uncertainty);
        panel->enter();
        frontEnd->events.clear();
    }

    void click(const QString& button) {
        // A real mouse click on the button, so the store or recall runs through the button's
        // clicked signal rather than a direct call.
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

private slots:
    // The order matters. The panel needs the front end, and the window needs a started panel. The
    // front end is pointed at the window only after the window exists, and the events from
    // start-up and construction are then discarded.
    void init() {
        owner = std::make_unique<QWidget>();
        frontEnd = std::make_unique<WindowFrontEnd>();
        panel = std::make_unique<korvan::Panel>(*frontEnd);
        panel->start();
        window = new TForm2(*panel, owner.get());
        frontEnd->window = window;
        frontEnd->events.clear();
    }

    // The front end is unhooked first. Resetting owner then deletes the memory window as its
    // child.
    void cleanup() {
        frontEnd->window = nullptr;
        owner.reset();  // takes the memory window with it
        window = nullptr;
    }

    void the_window_is_created_hidden_as_a_fixed_size_window_of_the_main_window() {
        QVERIFY(window->isWindow());
        QVERIFY(window->isHidden());
        QCOMPARE(window->parentWidget(), owner.get());
        QCOMPARE(window->windowTitle(), QString("Memory"));
        QCOMPARE(window->objectName(), QString("Form2"));
        QCOMPARE(window->pos(), QPoint(390, 116));
        QCOMPARE(window->size(), QSize(349, 194));
        // The window counts as fixed-size when its minimum and maximum sizes are equal.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Without delete-on-close, closing only hides the window; without quit-on-close, closing
        // it cannot end the application.
        QVERIFY(!window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(window->font().pixelSize(), 13);
    }

    // Each row is named after its control, so a failure report says which control moved. The
    // positions are not all aligned: some x values differ by a pixel from row to row.
    void controls_sit_where_the_layout_puts_them_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        struct Row {
            const char* name;
            QRect geometry;
        };
        // clang-format off
        const Row rows[] = {
            {"ALbl", {5, 23, 9, 16}},       {"A_mnm", {21, 21, 120, 21}},   {"A_sto", {146, 21, 30, 20}},
            {"A_rcl", {185, 21, 30, 20}},   {"A_value", {223, 21, 120, 21}},
            {"BLbl", {4, 54, 9, 16}},       {"B_mnm", {22, 52, 120, 21}},   {"B_sto", {147, 52, 30, 20}},
            {"B_rcl", {184, 52, 30, 20}},   {"B_value", {223, 53, 120, 21}},
            {"CLbl", {4, 84, 9, 16}},       {"C_mnm", {22, 82, 120, 21}},   {"C_sto", {146, 82, 30, 20}},
            {"C_rcl", {184, 82, 30, 20}},   {"C_value", {223, 82, 120, 21}},
            {"DLbl", {4, 115, 9, 16}},      {"D_mnm", {21, 113, 120, 21}},  {"D_sto", {146, 113, 30, 20}},
            {"D_rcl", {184, 113, 30, 20}},  {"D_value", {224, 113, 120, 21}},
            {"ELbl", {4, 144, 8, 16}},      {"E_mnm", {21, 142, 120, 21}},  {"E_sto", {146, 142, 30, 20}},
            {"E_rcl", {184, 142, 30, 20}},  {"E_value", {225, 142, 120, 21}},
            {"Label1", {52, 0, 55, 15}},    {"Label2", {264, 2, 32, 15}},   {"MemWidthBar", {218, 171, 135, 20}},
        };
        // clang-format on
        for (const Row& row : rows) QTest::newRow(row.name) << QString(row.name) << row.geometry;
    }
    void controls_sit_where_the_layout_puts_them() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* widget = control<QWidget>(name);
        // The parent must be the window itself, which rules out nesting the controls in
        // intermediate layout containers.
        QCOMPARE(widget->parentWidget(), static_cast<QWidget*>(window));
        QCOMPARE(widget->geometry(), geometry);
    }

    void controls_carry_their_captions_fonts_and_colours() {
        for (int index = 0; index < 5; ++index) {
            auto* label = control<QLabel>(rowControl(index, "Lbl"));
            QCOMPARE(label->text(), QString(kRows[index]));
            QCOMPARE(label->font().pixelSize(), 13);
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().families().value(0), QString("Arial"));

            for (const char* suffix : {"_sto", "_rcl"}) {
                auto* button = control<QPushButton>(rowControl(index, suffix));
                // The suffix is compared through std::string, because comparing two const char*
                // values would compare their addresses.
                QCOMPARE(button->text(), QString(suffix == std::string("_sto") ? "STO" : "RCL"));
                QCOMPARE(button->font().pixelSize(), 11);
                QCOMPARE(button->font().families().value(0), QString("Arial"));
                QVERIFY(!button->autoDefault());
                QVERIFY(!button->isDefault());
            }

            auto* value = valueField(index);
            QVERIFY(value->isReadOnly());
            QVERIFY(value->text().isEmpty());
            QCOMPARE(value->font().pixelSize(), 11);

            auto* mnemonic = control<QLineEdit>(rowControl(index, "_mnm"));
            QVERIFY(!mnemonic->isReadOnly());
            QVERIFY(!mnemonic->hasFrame());
            QVERIFY(mnemonic->text().isEmpty());
            QCOMPARE(mnemonic->font().pixelSize(), 11);
            // The mnemonic fields are frameless and drawn on a yellow (255, 255, 0) base.
            QCOMPARE(mnemonic->palette().color(QPalette::Base), QColor(255, 255, 0));
        }
        for (const char* name : {"Label1", "Label2"}) {
            auto* heading = control<QLabel>(name);
            QCOMPARE(heading->font().pixelSize(), 11);
            QCOMPARE(heading->font().families().value(0), QString("Comic Sans MS"));
        }
        QCOMPARE(control<QLabel>("Label1")->text(), QString("mnemonics"));
        QCOMPARE(control<QLabel>("Label2")->text(), QString("values"));

        auto* bar = control<QSlider>("MemWidthBar");
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        QCOMPARE(bar->tickPosition(), QSlider::NoTicks);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 10);
        QCOMPARE(bar->singleStep(), 1);
        QCOMPARE(bar->pageStep(), 2);
        QCOMPARE(bar->value(), 0);
    }

    // Checks one of each kind of control instead of all twenty-eight: two value fields, a store
    // button, a recall button, a mnemonic field and the bar.
    void every_control_tells_a_screen_reader_what_it_holds_or_does() {
        struct Case {
            const char* name;
            const char* accessibleName;
        };
        const Case cases[] = {
            {"A_value", "register A"},
            {"E_value", "register E"},
            {"C_sto", "store X into register C"},
            {"D_rcl", "recall register D"},
            {"B_mnm", "note for register B"},
            {"MemWidthBar", "width of the register fields"},
        };
        for (const Case& c : cases)
            QCOMPARE(window->findChild<QWidget*>(c.name)->accessibleName(),
                     QString(c.accessibleName));
    }

    // Walks Qt's circular focus chain from A_value back to A_value. It collects every widget that
    // accepts Tab focus, skipping the window itself. The expected order is value, STO, RCL,
    // mnemonic for each row A to E, then the bar: 21 stops in all.
    void tab_runs_through_each_row_and_ends_at_the_width_bar() {
        QStringList expected;
        for (int index = 0; index < 5; ++index)
            expected << rowControl(index, "_value") << rowControl(index, "_sto")
                     << rowControl(index, "_rcl") << rowControl(index, "_mnm");
        expected << "MemWidthBar";

        QStringList tabStops;
        QWidget* widget = control<QWidget>("A_value");
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget != window)
                tabStops << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != control<QWidget>("A_value"));
        QCOMPARE(tabStops, expected);
        for (int index = 0; index < 5; ++index)
            QCOMPARE(control<QLabel>(rowControl(index, "Lbl"))->focusPolicy(), Qt::NoFocus);
    }

    // Stores a new X into each register in turn. Memory_Show redraws every used register in order,
    // so storing into C (index 2) gives the events "memory 0", "memory 1", "memory 2".
    void each_store_button_stores_x_into_its_own_register_and_shows_it() {
        const char* values[] = {"2.5", "-7", "0", "1e3", "0.125"};
        for (int index = 0; index < 5; ++index) {
            enter(values[index], "0.1");
            const korvan::StackLines stackBefore = frontEnd->lines;
            click(rowControl(index, "_sto"));

            // One Memory_Show: each stored register's field once, A first.
            std::vector<std::string> shown;
            for (int stored = 0; stored <= index; ++stored)
                shown.push_back("memory " + std::to_string(stored));
            QVERIFY(frontEnd->events == shown);
            QCOMPARE(calculator().state.MemUsed[index], 1);
            QCOMPARE(calculator().state.MemValue[index],
                     calculator().state.StackValue[korvan::kLevelX]);
            QCOMPARE(calculator().state.MemError[index], 0.1);
            // The expected text comes from the same FormatPair call and number format the engine
            // uses, so the test does not depend on a particular digit setting.
            const QString expected = QString::fromStdString(korvan::FormatPair(
                calculator().state.MemValue[index], 0.1, calculator().numberFormat()));
            QCOMPARE(valueField(index)->text(), expected);
            // A store shows the registers only: the main window's display stays.
            for (const std::string& event : frontEnd->events)
                QVERIFY(event.rfind("memory ", 0) == 0);
            // The stack lines recorded by the front end must be identical to those before the
            // store, which shows the store redrew nothing in the main display.
            QVERIFY(frontEnd->lines == stackBefore);
            // Registers stored earlier keep their texts.
            for (int earlier = 0; earlier < index; ++earlier)
                QVERIFY(!valueField(earlier)->text().isEmpty());
            for (int later = index + 1; later < 5; ++later)
                QVERIFY(valueField(later)->text().isEmpty());
        }
        QVERIFY(faults().empty());
    }

    // B holds 2.5 ± 0.1 and then 9 ± 0.5 is entered. The recall lifts 9 ± 0.5 into Y and puts 2.5
    // ± 0.1 into X. The register keeps its value and its text, and the only refreshes are the
    // stack and the gauge.
    void recall_lifts_the_stack_and_puts_the_register_into_x() {
        enter("2.5", "0.1");
        click("B_sto");
        const QString storedText = valueField(1)->text();
        enter("9", "0.5");
        frontEnd->events.clear();

        click("B_rcl");

        const korvan::CalcState& state = calculator().state;
        QCOMPARE(state.StackValue[korvan::kLevelX], 2.5);
        QCOMPARE(state.StackError[korvan::kLevelX], 0.1);
        QCOMPARE(state.StackValue[korvan::kLevelY], 9.0);
        QCOMPARE(state.StackError[korvan::kLevelY], 0.5);
        QCOMPARE(state.StackValue[korvan::kLevelY - 1], 2.5);
        QCOMPARE(state.MemUsed[1], 1);
        QCOMPARE(state.MemValue[1], 2.5);
        QCOMPARE(valueField(1)->text(), storedText);
        QVERIFY(frontEnd->events == std::vector<std::string>({"stack", "gauge"}));
    }

    // With MemUsed clear, a recall makes no events and leaves the stack values and errors exactly
    // as they were.
    void recall_of_a_register_never_stored_does_nothing() {
        enter("4", "0.2");
        const korvan::CalcState before = calculator().state;
        for (int index = 0; index < 5; ++index) {
            click(rowControl(index, "_rcl"));
            QVERIFY(valueField(index)->text().isEmpty());
        }
        QVERIFY(frontEnd->events.empty());
        QVERIFY(calculator().state.StackValue == before.StackValue);
        QVERIFY(calculator().state.StackError == before.StackError);
    }

    // Stores 1 to 5 into A to E with zero uncertainty. Each recall then lifts the stack, so X
    // shows index + 1 after each RCL click, regardless of the earlier recalls.
    void each_recall_button_recalls_its_own_register() {
        const char* values[] = {"1", "2", "3", "4", "5"};
        for (int index = 0; index < 5; ++index) {
            enter(values[index], "0");
            click(rowControl(index, "_sto"));
        }
        enter("0", "0");
        for (int index = 0; index < 5; ++index) {
            click(rowControl(index, "_rcl"));
            QCOMPARE(calculator().state.StackValue[korvan::kLevelX], double(index + 1));
        }
    }

    // Sets the register state directly because typed input would not give an infinite value and
    // error. The recall still copies both infinities into X, and the refresh that follows reports
    // exactly one fault through the front end.
    void a_fault_in_the_refresh_after_a_recall_shows_the_error_box() {
        // The one refresh that faults: X and its uncertainty both infinite.
        const double infinity = std::numeric_limits<double>::infinity();
        korvan::CalcState& state = calculator().state;
        state.MemUsed[0] = 1;
        state.MemValue[0] = infinity;
        state.MemError[0] = infinity;
        click("A_rcl");
        QVERIFY(faults() == std::vector<std::string>({"fault: Invalid floating point operation."}));
        QCOMPARE(state.StackValue[korvan::kLevelX], infinity);
        QCOMPARE(state.StackError[korvan::kLevelX], infinity);
    }

    // Hiding the window does not stop updates, since the text travels through the front end's
    // showMemory. After Digits is set to 2, calling Memory_Show directly reformats 3.14159 ± 0.01
    // from "3.1416 ± 0.0100" to "3.14 ± 0.01". Register A stays empty because it was never stored.
    void value_fields_follow_memory_show_while_the_window_is_hidden() {
        QVERIFY(window->isHidden());
        enter("3.14159", "0.01");
        click("C_sto");
        QCOMPARE(valueField(2)->text(), QString("3.1416 ± 0.0100"));
        calculator().state.Digits = 2;
        calculator().Memory_Show();
        QCOMPARE(valueField(2)->text(), QString("3.14 ± 0.01"));
        QVERIFY(valueField(0)->text().isEmpty());
    }

    // Showing the window alone keeps the designed positions: Label2 at x 264, the window 349 wide
    // and each value field 120 wide. Compare the data table, where any move of the bar, even back
    // to 0, puts Label2 at 276.
    void the_layout_holds_until_the_width_bar_first_moves() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(control<QLabel>("Label2")->x(), 264);
        QCOMPARE(window->width(), 349);
        for (int index = 0; index < 5; ++index) QCOMPARE(valueField(index)->width(), 120);
    }

    // Each bar step adds 15 to the value fields and to the window: value width = 120 + 15·position
    // and window width = 368 + 15·position. For example, position 5 gives 195 and 443, and Label2
    // moves 37.5 → 38 to 314.
    void the_width_bar_sets_the_widths_of_the_table_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("valueWidth");
        QTest::addColumn<int>("valuesLeft");
        QTest::addColumn<int>("windowWidth");
        struct Row {
            int position, valueWidth, valuesLeft, windowWidth;
        };
        // The heading follows half the added width, a half going to the even
        // neighbour: 7.5 -> 8 at 1, 22.5 -> 22 at 3.
        // clang-format off
        const Row rows[] = {
            {0, 120, 276, 368}, {1, 135, 284, 383}, {2, 150, 291, 398}, {3, 165, 298, 413},
            {4, 180, 306, 428}, {5, 195, 314, 443}, {6, 210, 321, 458}, {7, 225, 328, 473},
            {8, 240, 336, 488}, {9, 255, 344, 503}, {10, 270, 351, 518},
        };
        // clang-format on
        for (const Row& row : rows)
            QTest::addRow("position %d", row.position)
                << row.position << row.valueWidth << row.valuesLeft << row.windowWidth;
    }
    // The bar is always moved with the keys, End and then Left, so every position, including 10
    // and 0, counts as a first move. The fields widen to the right from their designed left edges,
    // while the window's left edge, its height and its fixed width stay as they were.
    void the_width_bar_sets_the_widths_of_the_table() {
        QFETCH(int, position);
        QFETCH(int, valueWidth);
        QFETCH(int, valuesLeft);
        QFETCH(int, windowWidth);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* bar = control<QSlider>("MemWidthBar");
        bar->setFocus();
        // Moved by the keys a person would use: to the far end and back.
        QTest::keyClick(bar, Qt::Key_End);
        // Starting from 10, this takes 10 - position Left presses. For example, position 3 needs 7
        // presses.
        for (int step = 10; step > position; --step) QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(bar->value(), position);

        const QList<int> valueLefts = {223, 223, 223, 224, 225};
        for (int index = 0; index < 5; ++index) {
            QCOMPARE(valueField(index)->width(), valueWidth);
            QCOMPARE(valueField(index)->x(), valueLefts[index]);
        }
        QCOMPARE(control<QLabel>("Label2")->pos(), QPoint(valuesLeft, 2));
        QCOMPARE(window->frameGeometry().width(), windowWidth);
        QCOMPARE(window->frameGeometry().left(), 390);
        QCOMPARE(window->height(), 194);
        QCOMPARE(window->minimumWidth(), window->maximumWidth());
    }

    void page_keys_move_the_width_bar_two_steps() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* bar = control<QSlider>("MemWidthBar");
        bar->setFocus();
        // PageUp moves the bar by pageStep, 2, giving a width of 150. The Right key then adds one
        // singleStep to reach position 3, matching that row of the data table: 165 wide with
        // Label2 at 298.
        QTest::keyClick(bar, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 2);
        QCOMPARE(valueField(0)->width(), 150);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(valueField(4)->width(), 165);
        QCOMPARE(control<QLabel>("Label2")->x(), 298);
    }

    void closing_hides_the_window_and_keeps_everything_it_shows() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The QPointer becomes null if the window is deleted. processEvents runs any deferred
        // deletion first, so the check sees whether close only hid the window.
        QPointer<TForm2> guard(window);
        QTest::keyClicks(control<QLineEdit>("D_mnm"), "length of rod");
        enter("1.5", "0.05");
        click("D_sto");
        auto* bar = control<QSlider>("MemWidthBar");
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        const QString stored = valueField(3)->text();

        QVERIFY(window->close());
        QCoreApplication::processEvents();
        QVERIFY(guard);
        QVERIFY(window->isHidden());

        // After hiding and showing again, the typed mnemonic, the stored value text, the bar
        // position 1 and the 135-pixel width it set are all still there, along with the register
        // itself.
        window->show();  // what the main window's Mem button does
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(control<QLineEdit>("D_mnm")->text(), QString("length of rod"));
        QCOMPARE(valueField(3)->text(), stored);
        QCOMPARE(bar->value(), 1);
        QCOMPARE(valueField(3)->width(), 135);
        QCOMPARE(calculator().state.MemUsed[3], 1);
    }

    void set_value_text_writes_one_field_and_shows_its_start() {
        const QString longText =
            QString::fromUtf8("-1.23456789012345E-300 ± 9.87654321098765E-301");
        window->setValueText(2, longText);
        QCOMPARE(valueField(2)->text(), longText);
        // A cursor at position 0 scrolls the read-only field to the start of a text longer than
        // the field.
        QCOMPARE(valueField(2)->cursorPosition(), 0);
        for (int index : {0, 1, 3, 4}) QVERIFY(valueField(index)->text().isEmpty());
        window->setValueText(2, "5.0000 ± 0.0000");
        QCOMPARE(valueField(2)->text(), QString("5.0000 ± 0.0000"));
        // Indexes outside A..E are ignored rather than trusted.
        window->setValueText(5, "x");
        window->setValueText(-1, "x");
        // Neither out-of-range write touched any field, including C, which was not rechecked here
        // and still holds its earlier text.
        for (int index : {0, 1, 3, 4}) QVERIFY(valueField(index)->text().isEmpty());
    }
};

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is constructed, so the environment variable
    // must be set before that. Passing argc and argv to qExec lets single test functions or data
    // rows be selected from the command line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MemoryWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "memory_window_test.moc"
