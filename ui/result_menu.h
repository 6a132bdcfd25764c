// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Result field's context menu. The field is read-only, so of a line edit's
// standard entries it keeps the two that read: Copy and Select All. Below them,
// "Uncertainty budget…" opens the budget window. The menu opens where menus open on
// the desktop: a right click, the Menu key (which the platform turns into the same
// request), and a long press on a touch screen, which no platform turns into one.

#include <QObject>
#include <QPoint>

#include <functional>

class QLineEdit;
class QTimer;

class ResultMenu : public QObject {
public:
    // result owns the menu; showBudget runs when its entry is chosen.
    ResultMenu(QLineEdit* result, std::function<void()> showBudget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popUp(const QPoint& globalPosition);

    QLineEdit* result_;
    std::function<void()> showBudget_;
    QTimer* longPress_;
    QPoint pressedAt_;  // global, of the finger that may be held
};
