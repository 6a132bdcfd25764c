// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's three kinds of modal box. The window layer talks to them through
// MessageBoxes, so the window tests can record boxes instead of waiting for a person.

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // The plain message box: "divide by zero".
    virtual void showPlainMessage(const QString& text) = 0;
    // The error message box: "Non-numeric entry".
    virtual void showErrorMessage(const QString& text) = 0;
    // The error box of an arithmetic fault, given its text with the full stop
    // (korvan::ErrorBoxText): "Floating point overflow.".
    virtual void showErrorBox(const QString& text) = 0;
};

// The boxes as a person sees them; each returns when its box is dismissed.
class DialogMessageBoxes : public MessageBoxes {
public:
    explicit DialogMessageBoxes(QWidget* errorBoxOwner) : errorBoxOwner_(errorBoxOwner) {}
    void showPlainMessage(const QString& text) override;
    void showErrorMessage(const QString& text) override;
    void showErrorBox(const QString& text) override;

private:
    QWidget* errorBoxOwner_;
};

// The boxes themselves, built but not yet shown; captioned with the application
// title where the box calls for it.
std::unique_ptr<QMessageBox> makePlainMessageBox(const QString& text);
std::unique_ptr<QMessageBox> makeErrorMessageBox(const QString& text);
std::unique_ptr<QMessageBox> makeErrorBox(const QString& text, QWidget* owner);
