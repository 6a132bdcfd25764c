// SPDX-License-Identifier: GPL-3.0-or-later
// The operation keypad: each button reaches its own operation of the operation
// table, and the boxes and faults of the operations reach the person.

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "engine/operation_table.h"
#include "layouts/keypad_layout.h"

#include "support/recording_front_end.h"
#include "tests/support/window_fixture.h"

namespace {

using korvan::Operation;

// The names a screen reader says, as the window gives them.
struct Key {
    // Object name of the button as the window registers it.
    const char* button;
    // The exact text the button must report as its accessible name.
    const char* accessibleName;
};

// One entry per keypad button; the last test checks that each name is a real operation and that
// the count matches the operation table.
const Key kKeys[] = {
    {"Plus", "plus"},
    {"Minus", "minus"},
    {"Times", "times"},
    {"Divide", "divide"},
    {"yxBtn", "y to the x"},
    {"inv", "reciprocal"},
    {"Csignal", "change sign"},
    {"x2", "square"},
    {"sqrt_B", "square root"},
    {"x3", "cube"},
    {"sqrt3", "cube root"},
    {"Pi_Btn", "pi"},
    {"exBtn", "e to the x"},
    {"LnBtn", "natural logarithm"},
    {"Tenx", "ten to the x"},
    {"Log10Btn", "common logarithm"},
    {"SinBtn", "sine"},
    {"CosBtn", "cosine"},
    {"TanBtn", "tangent"},
    {"ASinBtn", "arcsine"},
    {"ACosBtn", "arccosine"},
    {"ATanBtn", "arctangent"},
    {"SinhBtn", "hyperbolic sine"},
    {"CoshBtn", "hyperbolic cosine"},
    {"TanhBtn", "hyperbolic tangent"},
    {"ASinhBtn", "inverse hyperbolic sine"},
    {"ACoshBtn", "inverse hyperbolic cosine"},
    {"ATanhBtn", "inverse hyperbolic tangent"},
};

// Builds the object name from the table entry with its explicit size, so the name needs no
// terminating zero.
QByteArray nameOf(const korvan::OperationEntry& operation) {
    return QByteArray(operation.name.data(), qsizetype(operation.name.size()));
}

// The state an operation leaves when run straight on a copy of the given state.
korvan::CalcState afterOperation(const korvan::CalcState& start, Operation operation) {
    // A fresh calculator with a recording front end runs the operation outside any window and
    // gives the reference state that a button click must reproduce.
    korvan::testing::RecordingFrontEnd frontEnd;
    korvan::Calculator calculator(frontEnd);
    calculator.state = start;
    // A fault ends the operation early; catching it lets callers compare the state as the fault
    // left it instead of failing the test.
    try {
        (calculator.*operation)();
    } catch (const korvan::CalcFault&) {
        // the state as the fault left it
    }
    return calculator.state;
}

// Operands every operation accepts, except the inverse hyperbolic cosine, which
// needs X >= 1; each operation leaves a different state from them.
void setOperands(korvan::CalcState& state, const char* button) {
    // Each level filled here gets its own value and uncertainty, so operations that read different
    // levels leave different states.
    state.StackValue[7] = 3.0;
    state.StackError[7] = 0.125;
    state.StackValue[korvan::kLevelY] = 2.0;
    state.StackError[korvan::kLevelY] = 0.1;
    // 0.5 lies inside the domains of arcsine, arccosine and inverse hyperbolic tangent; 1.5 meets
    // the inverse hyperbolic cosine's need for X >= 1.
    state.StackValue[korvan::kLevelX] = QByteArray(button) == "ACoshBtn" ? 1.5 : 0.5;
    state.StackError[korvan::kLevelX] = 0.01;
}

}  // namespace

class KeypadTest : public QObject {
    Q_OBJECT

private slots:
    // For every key a fresh window is clicked; its state must equal that key's operation run
    // directly and differ from every other operation run on the same operands, so a button wired
    // to the wrong operation shows up as a mismatch.
    void each_button_runs_its_own_operation_and_no_other() {
        for (const korvan::OperationEntry& key : korvan::kOperationTable) {
            const QByteArray button = nameOf(key);
            WindowFixture window;
            setOperands(window.state, button.constData());
            const korvan::CalcState start = window.state;
            window.click(button.constData());
            QVERIFY2(korvan::SameState(window.state, afterOperation(start, key.run)),
                     button.constData());
            for (const korvan::OperationEntry& other : korvan::kOperationTable) {
                // Entries with the same member function cannot be told apart by their state, so
                // they are skipped.
                if (other.run == key.run) continue;
                const bool same = korvan::SameState(window.state, afterOperation(start, other.run));
                QVERIFY2(!same,
                         qPrintable(QStringLiteral("%1 acts like %2")
                                        .arg(QLatin1String(button), QLatin1String(nameOf(other)))));
            }
            // The chosen operands must raise no message box for any key.
            QVERIFY2(window.boxes.shown.isEmpty(), button.constData());
        }
    }

    // The window's own part of each key (place, face) covers exactly the operations
    // of the table; each picture face is in the resources, and no picture is left
    // over besides the logo.
    void every_operation_has_one_key_with_a_place_and_a_face_and_no_key_is_extra() {
        WindowFixture window;
        QSet<QString> operations;
        for (const korvan::OperationEntry& operation : korvan::kOperationTable)
            operations.insert(QString::fromLatin1(nameOf(operation)));
        QSet<QString> keys;
        // Image1 is the window's logo picture; it is seeded here so the resource folder may hold
        // it without a matching key.
        QSet<QString> pictureFaces{QStringLiteral("Image1")};
        for (const KeypadKey& key : keypadKeys()) {
            const QString name = QString::fromLatin1(key.name);
            // Key names in the layout must be unique.
            QVERIFY2(!keys.contains(name), key.name);
            keys.insert(name);
            QVERIFY2(key.width > 0 && key.height > 0, key.name);
            auto* button = window.control<QPushButton>(key.name);
            // The button must sit exactly at the layout's left, top, width and height.
            QCOMPARE(button->geometry(), QRect(key.left, key.top, key.width, key.height));
            // A key has either a non-empty caption or a picture face, and a picture face's XBM
            // bitmap must exist under :/bitmaps.
            if (key.caption) {
                QVERIFY2(*key.caption != 0, key.name);
            } else {
                QVERIFY2(QFile::exists(":/bitmaps/" + name + ".xbm"), key.name);
                pictureFaces.insert(name);
            }
        }
        // The layout's key names must equal the operation names, with none missing and none extra.
        QCOMPARE(keys, operations);
        QSet<QString> pictures;
        for (const QString& file :
             QDir(QStringLiteral(":/bitmaps")).entryList({QStringLiteral("*.xbm")}))
            pictures.insert(QFileInfo(file).completeBaseName());
        // Every XBM in the resources must be a face in use or the logo.
        QCOMPARE(pictures, pictureFaces);
        QCOMPARE(int(std::size(kKeys)), int(korvan::kOperationCount));
    }

    void an_operation_refreshes_the_display_from_the_state() {
        WindowFixture window;
        window.enter(QStringLiteral("3"), QStringLiteral("0.1"));
        window.enter(QStringLiteral("2"), QStringLiteral("0.2"));
        window.click("Times");
        // Traced: 2 × 3 = 6 and 2 × 0.1 + 3 × 0.2 = 0.8; the percentage 0.8 / 6 ≈ 13.3 shows as
        // 13%.
        QCOMPARE(window.lines()[9], QStringLiteral("6.0000 ± 0.8000"));
        QCOMPARE(window.result(), QStringLiteral("6.0000 ± 0.8000"));
        QCOMPARE(window.control<QLineEdit>("Percent")->text(), QStringLiteral("13%"));
    }

    void the_circular_buttons_use_the_angle_chosen_at_the_click() {
        // sin 90 in the starting degree mode is exactly 1; after switching to radians, cos of pi
        // is -1, so the unit is read at each click.
        WindowFixture window;
        window.enter(QStringLiteral("90"), QStringLiteral("0"));
        window.click("SinBtn");
        QCOMPARE(window.state.StackValue[korvan::kLevelX], 1.0);
        window.click("RadBtn");
        window.click("Pi_Btn");
        window.click("CosBtn");
        QCOMPARE(window.state.StackValue[korvan::kLevelX], -1.0);
    }

    void an_operation_does_not_enter_the_typed_number_and_leaves_the_fields_as_typed() {
        WindowFixture window;
        // The typed 9 ± 1 is not pushed: the square root acts on the entered 4, Y stays 0, and
        // both fields keep their text.
        window.enter(QStringLiteral("4"), QStringLiteral("0"));
        window.type("Data_Box", QStringLiteral("9"));
        window.type("Error_Box", QStringLiteral("1"));
        window.click("sqrt_B");
        QCOMPARE(window.state.StackValue[korvan::kLevelX], 2.0);
        QCOMPARE(window.state.StackValue[korvan::kLevelY], 0.0);
        QCOMPARE(window.control<QLineEdit>("Data_Box")->text(), QStringLiteral("9"));
        QCOMPARE(window.control<QLineEdit>("Error_Box")->text(), QStringLiteral("1"));
    }

    void divide_by_zero_shows_the_plain_message_box() {
        WindowFixture window;
        window.enter(QStringLiteral("5"), QStringLiteral("0"));
        window.enter(QStringLiteral("0"), QStringLiteral("0"));
        window.click("Divide");
        // Dividing by zero is recorded as a plain box, not as a fault box like the overflow case
        // below.
        QCOMPARE(window.boxes.shown, QStringList{QStringLiteral("plain: divide by zero")});
    }

    void a_fault_shows_the_error_box_and_the_display_keeps_the_previous_refresh() {
        WindowFixture window;
        // Squaring 1e300 goes past the largest double (about 1.8e308) and raises an overflow
        // fault.
        window.enter(QStringLiteral("1e300"), QStringLiteral("0"));
        const QStringList before = window.lines();
        const korvan::CalcState start = window.state;
        window.click("x2");
        QCOMPARE(window.boxes.shown,
                 QStringList{QStringLiteral("fault: Floating point overflow.")});
        // The display keeps the lines from before the click, while the state matches what the
        // faulting operation leaves when run directly.
        QCOMPARE(window.lines(), before);
        QVERIFY(korvan::SameState(window.state, afterOperation(start, &korvan::Calculator::x2)));
        // Down raises no new box and refreshes normally: the X line now shows what was the Y line
        // before the fault.
        window.click("Down_Btn");  // the next operation runs normally
        QCOMPARE(window.boxes.shown.size(), 1);
        QCOMPARE(window.lines()[9], before[8]);
    }

    void picture_buttons_show_their_face_and_captioned_buttons_their_caption() {
        WindowFixture window;
        QSet<QString> names;
        for (const Key& key : kKeys) {
            // Each name in the accessible-name table must resolve to a real operation.
            QVERIFY2(korvan::OperationNamed(key.button), key.button);
            auto* button = window.control<QPushButton>(key.button);
            const QByteArray name(key.button);
            // Only inv and Csignal show bold text captions; every other key shows an icon and no
            // text.
            if (name == "inv" || name == "Csignal") {
                QCOMPARE(button->text(),
                         name == "inv" ? QStringLiteral("1/x") : QStringLiteral("±"));
                QVERIFY(button->font().bold());
            } else {
                QVERIFY2(button->text().isEmpty(), key.button);
                QVERIFY2(!button->icon().isNull(), key.button);
            }
            QCOMPARE(button->accessibleName(), QString::fromUtf8(key.accessibleName));
            // No key is a tab stop, an auto-default button or the default button.
            QVERIFY2(!(button->focusPolicy() & Qt::TabFocus), key.button);
            QVERIFY2(!button->autoDefault() && !button->isDefault(), key.button);
            names.insert(button->accessibleName());
        }
        // Accessible names must be distinct across all keys.
        QCOMPARE(names.size(), int(korvan::kOperationCount));
        QCOMPARE(window.control<QPushButton>("Log10Btn")->iconSize(), QSize(31, 16));
        QCOMPARE(window.control<QPushButton>("SinBtn")->geometry(), QRect(6, 5, 39, 20));
    }
};

KORVAN_WINDOW_TEST_MAIN(KeypadTest)
#include "keypad_test.moc"
