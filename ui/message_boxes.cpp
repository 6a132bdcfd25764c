// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include "ui/classic_palette.h"

namespace {

// A window manager puts the caption in the title bar beside the window's icon and
// its minimise, maximise and close buttons, in a bold title font; Qt sizes a box
// for its caption in the plain font with 50 px for all of that, so a box with a
// short message showed "Korvan" as "K…". Room for five title-bar buttons and the
// caption in bold holds under the common window managers.
int widthForCaption(const QMessageBox& box) {
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int button = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 5 * button;
}

// One "OK" button that both Return and Escape press.
std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString& caption,
                                     const QString& text, QWidget* owner) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, owner);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    // QMessageBox fixes its own size from its layout's, so the room goes in there.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(
            new QSpacerItem(widthForCaption(*box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    box->setPalette(classicPalette());  // reads like the windows it speaks for
    keepClassicLook(box.get());
    // Modal to every window of the program, not only to an owner.
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

QString applicationTitle() { return QCoreApplication::applicationName(); }

}  // namespace

// Without an owner a box is centred on the screen.
std::unique_ptr<QMessageBox> makePlainMessageBox(const QString& text) {
    return makeBox(QMessageBox::NoIcon, applicationTitle(), text, nullptr);
}

std::unique_ptr<QMessageBox> makeErrorMessageBox(const QString& text) {
    return makeBox(QMessageBox::Critical, QStringLiteral("Error"), text, nullptr);
}

std::unique_ptr<QMessageBox> makeErrorBox(const QString& text, QWidget* owner) {
    return makeBox(QMessageBox::Critical, applicationTitle(), text, owner);
}

void DialogMessageBoxes::showPlainMessage(const QString& text) {
    makePlainMessageBox(text)->exec();
}

void DialogMessageBoxes::showErrorMessage(const QString& text) {
    makeErrorMessageBox(text)->exec();
}

void DialogMessageBoxes::showErrorBox(const QString& text) {
    // Owned by the window the fault came from, which is active again afterwards.
    QWidget* active = QApplication::activeWindow();
    makeErrorBox(text, active ? active : errorBoxOwner_)->exec();
}
