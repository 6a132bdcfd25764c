// The three boxes as a person sees them: captions, icons, buttons and texts, built
// without being shown; and the full stop of the error box.

#include <QMessageBox>
#include <QPushButton>

#include "tests/support/window_test_main.h"

class MessageBoxesTest : public QObject {
    Q_OBJECT

private:
    static void checkSingleOkButton(QMessageBox& box) {
        const QList<QAbstractButton*> buttons = box.buttons();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(box.standardButton(buttons.front()), QMessageBox::Ok);
        QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
    }

private slots:
    void the_plain_message_box_has_the_application_title_no_icon_and_one_ok() {
        auto box = makePlainMessageBox(QStringLiteral("divide by zero"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Korvan"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->text(), QStringLiteral("divide by zero"));
        checkSingleOkButton(*box);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QVERIFY(box->parentWidget() == nullptr);  // centred on the screen
    }

    void the_error_message_box_is_captioned_error_with_the_stop_icon() {
        auto box = makeErrorMessageBox(QStringLiteral("Non-numeric entry"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QStringLiteral("Non-numeric entry"));
        checkSingleOkButton(*box);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    }

    void the_error_box_shows_the_fault_with_a_full_stop_under_the_application_title() {
        QWidget owner;
        auto box = makeErrorBox(QStringLiteral("Floating point division by zero"), &owner);
        QCOMPARE(box->windowTitle(), QStringLiteral("Korvan"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QStringLiteral("Floating point division by zero."));
        checkSingleOkButton(*box);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    }

    void a_full_stop_is_appended_only_after_a_character_above_the_full_stop() {
        struct Case { const char* why; QString message; QString shown; };
        const Case cases[] = {
            {"the three fault messages", "Floating point overflow", "Floating point overflow."},
            {"a digit lies above the full stop", "code 7", "code 7."},
            {"a slash lies above the full stop", "a/", "a/."},
            {"a letter beyond ASCII", "Überlauf", "Überlauf."},
            {"already a full stop", "Done.", "Done."},
            {"a blank lies below", "Done ", "Done "},
            {"an exclamation mark lies below", "Done!", "Done!"},
            {"a closing parenthesis lies below", "(x)", "(x)"},
            {"a hyphen lies below", "x-", "x-"},
            {"the empty message stays empty", "", ""},
        };
        for (const Case& c : cases) QVERIFY2(errorBoxText(c.message) == c.shown, c.why);
    }
};

KORVAN_WINDOW_TEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
