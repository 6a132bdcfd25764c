#include "ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/classic_palette.h"

namespace {

// One "OK" button that both Return and Escape press.
std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString& caption,
                                     const QString& text, QWidget* owner) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, owner);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setPalette(classicPalette());  // reads like the windows it speaks for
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
