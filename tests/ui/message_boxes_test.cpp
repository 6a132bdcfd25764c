// SPDX-License-Identifier: GPL-3.0-or-later
// The three boxes as a person sees them: captions, icons, buttons and texts, built
// without being shown. The error box's full stop is the engine's (messages_test).

#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include "engine/messages.h"
#include "tests/support/window_test_main.h"

class MessageBoxesTest : public QObject {
    Q_OBJECT

private:
    // Requires exactly one button, that it is the Ok standard button, and that its label reads
    // "OK", so both the button's role and the text a person sees are checked.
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
        // Qt presses the default button on Enter and the escape button on Escape, so with both set
        // to OK, either key dismisses the box.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QVERIFY(box->parentWidget() == nullptr);  // centred on the screen
    }

    // A window manager draws the caption in bold beside the window's icon and its
    // minimise, maximise and close buttons: a box with a short message must still be
    // that wide, or the caption shows cut short ("K…"), and longer captions need more.
    void every_box_is_wide_enough_for_its_caption_in_the_title_bar() {
        // Declared before the boxes so it is destroyed after them; the error box is given this
        // widget as its parent and must not outlive it.
        QWidget owner;
        for (const QString& title :
             {QStringLiteral("Korvan"), QStringLiteral("Korvan, a calculator of uncertainties")}) {
            // Set before the boxes are made, so a box whose caption follows the application name
            // is built with this title.
            QApplication::setApplicationName(title);
            std::unique_ptr<QMessageBox> boxes[] = {makePlainMessageBox(QStringLiteral("x")),
                                                    makeErrorMessageBox(QStringLiteral("x")),
                                                    makeErrorBox(QStringLiteral("x"), &owner)};
            for (const auto& box : boxes) {
                // Shown and exposed so that width() is the width after layout and the window
                // manager have settled, not the size before showing.
                box->show();
                QVERIFY(QTest::qWaitForWindowExposed(box.get()));
                // The font Qt gives its MDI title bars stands in for the caption font, made bold
                // as the window manager draws it.
                QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
                titleFont.setBold(true);
                const int caption = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle());
                // Four title-bar heights leave room for the window icon and the minimise, maximise
                // and close buttons, each as a square as high as the bar; at a 20 px bar that is
                // 80 px beyond the caption.
                const int buttons =
                    4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box.get());
                QVERIFY2(box->width() >= caption + buttons,
                         qPrintable(QStringLiteral(
                                        "\"%1\": %2 px for a %3 px caption and %4 px of buttons")
                                        .arg(box->windowTitle())
                                        .arg(box->width())
                                        .arg(caption)
                                        .arg(buttons)));
                box->hide();
            }
        }
        // Puts back the name the other tests expect as the caption; without it, a test run later
        // would see the long title instead of "Korvan".
        QApplication::setApplicationName(QStringLiteral("Korvan"));
    }

    // Unlike the plain box, this box carries the caption "Error" and the Critical icon, and it has
    // the same single OK button for Enter and Escape.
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
        // The text is built by the engine, as a caller would build it, so this checks that the box
        // shows that text unchanged under the application title.
        const std::string text = korvan::ErrorBoxText(korvan::kDivisionByZeroMessage);
        auto box = makeErrorBox(QString::fromStdString(text), &owner);
        QCOMPARE(box->windowTitle(), QStringLiteral("Korvan"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QStringLiteral("Floating point division by zero."));
        checkSingleOkButton(*box);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    }
};

KORVAN_WINDOW_TEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
