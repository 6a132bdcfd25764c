// SPDX-License-Identifier: GPL-3.0-or-later
// The hints: every keypad key names its operation and its uncertainty rule when the
// mouse rests on it and to a screen reader; the width bars and spinners say what
// they set; nothing else about the controls changes.

#include <QSlider>

#include "engine/operation_table.h"
#include "tests/support/window_fixture.h"
#include "ui/hints.h"
#include "ui/memoryf.h"
#include "ui/up_down.h"

namespace {

// Builds the object name from the table entry with its explicit size, so the name needs no
// terminating zero.
QByteArray nameOf(const korvan::OperationEntry& operation) {
    return QByteArray(operation.name.data(), qsizetype(operation.name.size()));
}

// A hinted control must carry a non-empty tooltip on a single line, and the same text must reach
// assistive tools as its accessible description.
void checkHint(QWidget* control) {
    const QString hint = control->toolTip();
    QVERIFY2(!hint.isEmpty(), qPrintable(control->objectName()));
    QVERIFY2(!hint.contains(u'\n'), qPrintable(hint));
    QCOMPARE(control->accessibleDescription(), hint);
}

}  // namespace

class HintsTest : public QObject {
    Q_OBJECT

private slots:
    // Each key's hint must read as a name, a colon, a description and then its uncertainty rule;
    // gathering the hints in a set and comparing its size with the operation count shows that no
    // two keys share a hint.
    void every_key_names_its_operation_and_uncertainty_rule() {
        WindowFixture window;
        QSet<QString> hints;
        for (const korvan::OperationEntry& key : korvan::kOperationTable) {
            auto* button = window.control<QPushButton>(nameOf(key).constData());
            checkHint(button);
            const QString hint = button->toolTip();
            QVERIFY2(hint.contains(QStringLiteral(": ")) &&
                         hint.contains(QStringLiteral("; uncertainty ")),
                     qPrintable(hint));
            hints.insert(hint);
        }
        QCOMPARE(hints.size(), int(korvan::kOperationCount));
        // The power key's hint is checked word for word up to where its rule begins.
        const QString power = window.control("yxBtn")->toolTip();
        QVERIFY2(power.startsWith(QStringLiteral("yˣ: Y raised to the power X; uncertainty ")),
                 qPrintable(power));
        // The circular keys say how the angle unit enters their rule.
        QVERIFY(window.control("SinBtn")->toolTip().contains(QStringLiteral("π/180 in degrees")));
        QVERIFY(window.control("ATanBtn")->toolTip().contains(QStringLiteral("180/π in degrees")));
        // Hyperbolic keys take no angle, so their hints must not mention degrees.
        QVERIFY(!window.control("SinhBtn")->toolTip().contains(QStringLiteral("degrees")));
    }

    void the_width_bars_and_spinners_say_what_they_set() {
        WindowFixture window;
        // Both width bars and both spinners of the main window each need a hint of their own.
        for (const char* name : {"StackWidthBar", "ResultWidthBar", "Dig_UpDown", "Prec_UpDown"})
            checkHint(window.control(name));
        QCOMPARE(window.control("StackWidthBar")->toolTip(),
                 QStringLiteral("widen the stack list"));
        QCOMPARE(window.control("Dig_UpDown")->toolTip(), QStringLiteral("decimal places"));
        // The memory window is built on the main form's panel so that its width bar can be found
        // and checked in the same way.
        TForm2 memory(window.form.panel(), &window.form);
        checkHint(memory.findChild<QSlider*>(QStringLiteral("MemWidthBar")));
    }

    // Giving keys hints must not give them keyboard shortcuts or focus: every key in the table
    // stays shortcut-free and NoFocus.
    void the_hints_change_no_caption_shortcut_or_focus() {
        WindowFixture window;
        for (const korvan::OperationEntry& key : korvan::kOperationTable) {
            const QByteArray name = nameOf(key);
            auto* button = window.control<QPushButton>(name.constData());
            QVERIFY2(button->shortcut().isEmpty(), name.constData());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        // Plus shows a picture face, so its text stays empty, while inv keeps its caption.
        QCOMPARE(window.control<QPushButton>("Plus")->text(), QString());
        QCOMPARE(window.control<QPushButton>("inv")->text(), QStringLiteral("1/x"));
        // A control without a hint of its own gets none.
        QVERIFY(hintFor(QStringLiteral("Enter_Btn")).isEmpty());
        QVERIFY(window.control("Enter_Btn")->toolTip().isEmpty());
    }
};

KORVAN_WINDOW_TEST_MAIN(HintsTest)
#include "hints_test.moc"
