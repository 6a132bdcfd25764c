// The operation keypad: each of the 28 buttons reaches its own operation, and the
// boxes and faults of the operations reach the person.

#include <QSet>

#include "support/recording_front_end.h"
#include "tests/support/window_fixture.h"

namespace {

using Operation = void (korvan::Calculator::*)();

struct Key {
    const char* button;
    Operation operation;
    const char* accessibleName;
};

const Key kKeys[] = {
    {"Plus", &korvan::Calculator::Plus, "plus"},
    {"Minus", &korvan::Calculator::Minus, "minus"},
    {"Times", &korvan::Calculator::Times, "times"},
    {"Divide", &korvan::Calculator::Divide, "divide"},
    {"yxBtn", &korvan::Calculator::yxBtn, "y to the x"},
    {"inv", &korvan::Calculator::inv, "reciprocal"},
    {"Csignal", &korvan::Calculator::Csignal, "change sign"},
    {"x2", &korvan::Calculator::x2, "square"},
    {"sqrt_B", &korvan::Calculator::sqrt_B, "square root"},
    {"x3", &korvan::Calculator::x3, "cube"},
    {"sqrt3", &korvan::Calculator::sqrt3, "cube root"},
    {"Pi_Btn", &korvan::Calculator::Pi_Btn, "pi"},
    {"exBtn", &korvan::Calculator::exBtn, "e to the x"},
    {"LnBtn", &korvan::Calculator::LnBtn, "natural logarithm"},
    {"Tenx", &korvan::Calculator::Tenx, "ten to the x"},
    {"Log10Btn", &korvan::Calculator::Log10Btn, "common logarithm"},
    {"SinBtn", &korvan::Calculator::SinBtn, "sine"},
    {"CosBtn", &korvan::Calculator::CosBtn, "cosine"},
    {"TanBtn", &korvan::Calculator::TanBtn, "tangent"},
    {"ASinBtn", &korvan::Calculator::ASinBtn, "arcsine"},
    {"ACosBtn", &korvan::Calculator::ACosBtn, "arccosine"},
    {"ATanBtn", &korvan::Calculator::ATanBtn, "arctangent"},
    {"SinhBtn", &korvan::Calculator::SinhBtn, "hyperbolic sine"},
    {"CoshBtn", &korvan::Calculator::CoshBtn, "hyperbolic cosine"},
    {"TanhBtn", &korvan::Calculator::TanhBtn, "hyperbolic tangent"},
    {"ASinhBtn", &korvan::Calculator::ASinhBtn, "inverse hyperbolic sine"},
    {"ACoshBtn", &korvan::Calculator::ACoshBtn, "inverse hyperbolic cosine"},
    {"ATanhBtn", &korvan::Calculator::ATanhBtn, "inverse hyperbolic tangent"},
};

bool sameState(const korvan::CalcState& a, const korvan::CalcState& b) {
    return a.StackValue == b.StackValue && a.StackError == b.StackError &&
           a.MemValue == b.MemValue && a.MemError == b.MemError && a.Precision == b.Precision &&
           a.Digits == b.Digits && a.GeneralFormat == b.GeneralFormat &&
           a.RadianMode == b.RadianMode && a.MemUsed == b.MemUsed;
}

// The state an operation leaves when run straight on a copy of the given state.
korvan::CalcState afterOperation(const korvan::CalcState& start, Operation operation) {
    korvan::testing::RecordingFrontEnd frontEnd;
    korvan::Calculator calculator(frontEnd);
    calculator.state = start;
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
    state.StackValue[7] = 3.0;
    state.StackError[7] = 0.125;
    state.StackValue[korvan::kLevelY] = 2.0;
    state.StackError[korvan::kLevelY] = 0.1;
    state.StackValue[korvan::kLevelX] = QByteArray(button) == "ACoshBtn" ? 1.5 : 0.5;
    state.StackError[korvan::kLevelX] = 0.01;
}

}  // namespace

class KeypadTest : public QObject {
    Q_OBJECT

private slots:
    void each_of_the_28_buttons_runs_its_own_operation_and_no_other() {
        for (const Key& key : kKeys) {
            WindowFixture window;
            setOperands(window.state, key.button);
            const korvan::CalcState start = window.state;
            window.click(key.button);
            QVERIFY2(sameState(window.state, afterOperation(start, key.operation)), key.button);
            for (const Key& other : kKeys) {
                if (other.operation == key.operation) continue;
                const bool same = sameState(window.state, afterOperation(start, other.operation));
                QVERIFY2(!same, qPrintable(QStringLiteral("%1 acts like %2").arg(key.button, other.button)));
            }
            QVERIFY2(window.boxes.shown.isEmpty(), key.button);
        }
    }

    void an_operation_refreshes_the_display_from_the_state() {
        WindowFixture window;
        window.enter(QStringLiteral("3"), QStringLiteral("0.1"));
        window.enter(QStringLiteral("2"), QStringLiteral("0.2"));
        window.click("Times");
        QCOMPARE(window.lines()[9], QStringLiteral("6.0000 ± 0.8000"));
        QCOMPARE(window.result(), QStringLiteral("6.0000 ± 0.8000"));
        QCOMPARE(window.control<QLineEdit>("Percent")->text(), QStringLiteral("13%"));
    }

    void the_circular_buttons_use_the_angle_chosen_at_the_click() {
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
        QCOMPARE(window.boxes.shown, QStringList{QStringLiteral("plain: divide by zero")});
    }

    void a_fault_shows_the_error_box_and_the_display_keeps_the_previous_refresh() {
        WindowFixture window;
        window.enter(QStringLiteral("1e300"), QStringLiteral("0"));
        const QStringList before = window.lines();
        const korvan::CalcState start = window.state;
        window.click("x2");
        QCOMPARE(window.boxes.shown, QStringList{QStringLiteral("fault: Floating point overflow")});
        QCOMPARE(window.lines(), before);
        QVERIFY(sameState(window.state, afterOperation(start, &korvan::Calculator::x2)));
        window.click("Down_Btn");  // the next operation runs normally
        QCOMPARE(window.boxes.shown.size(), 1);
        QCOMPARE(window.lines()[9], before[8]);
    }

    void picture_buttons_show_their_face_and_captioned_buttons_their_caption() {
        WindowFixture window;
        QSet<QString> names;
        for (const Key& key : kKeys) {
            auto* button = window.control<QPushButton>(key.button);
            const QByteArray name(key.button);
            if (name == "inv" || name == "Csignal") {
                QCOMPARE(button->text(), name == "inv" ? QStringLiteral("1/x") : QStringLiteral("±"));
                QVERIFY(button->font().bold());
            } else {
                QVERIFY2(button->text().isEmpty(), key.button);
                QVERIFY2(!button->icon().isNull(), key.button);
            }
            QCOMPARE(button->accessibleName(), QString::fromUtf8(key.accessibleName));
            QVERIFY2(!(button->focusPolicy() & Qt::TabFocus), key.button);
            QVERIFY2(!button->autoDefault() && !button->isDefault(), key.button);
            names.insert(button->accessibleName());
        }
        QCOMPARE(names.size(), 28);
        QCOMPARE(window.control<QPushButton>("Log10Btn")->iconSize(), QSize(31, 16));
        QCOMPARE(window.control<QPushButton>("SinBtn")->geometry(), QRect(6, 5, 39, 20));
    }
};

KORVAN_WINDOW_TEST_MAIN(KeypadTest)
#include "keypad_test.moc"
