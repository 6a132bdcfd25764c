// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTimer>

#include "ui/classic_palette.h"

namespace {

// A finger on the field, not a mouse: Qt hands a touch that no control takes to
// the field as a mouse press from the touch screen.
bool fromTouchScreen(const QMouseEvent* event) {
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

}  // namespace

ResultMenu::ResultMenu(QLineEdit* result, std::function<void()> showBudget)
    : QObject(result),
      result_(result),
      showBudget_(std::move(showBudget)),
      longPress_(new QTimer(this)) {
    setObjectName(QStringLiteral("ResultMenu"));
    longPress_->setSingleShot(true);
    connect(longPress_, &QTimer::timeout, this, [this] { popUp(pressedAt_); });
    result->installEventFilter(this);
}

bool ResultMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != result_) return false;
    switch (event->type()) {
        case QEvent::ContextMenu:
            longPress_->stop();
            popUp(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (fromTouchScreen(press) && press->button() == Qt::LeftButton) {
                pressedAt_ = press->globalPosition().toPoint();
                longPress_->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
            }
            return false;
        }
        case QEvent::MouseMove: {
            // A finger that slides is selecting text, not asking for the menu.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (longPress_->isActive() &&
                (move->globalPosition().toPoint() - pressedAt_).manhattanLength() >=
                    QGuiApplication::styleHints()->startDragDistance())
                longPress_->stop();
            return false;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::Hide:
        case QEvent::FocusOut: longPress_->stop(); return false;
        default: return false;
    }
}

void ResultMenu::popUp(const QPoint& globalPosition) {
    // A read-only field's standard menu holds Copy and Select All and nothing that
    // would change it.
    QMenu* menu = result_->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("Result_Menu"));
    menu->setPalette(classicPalette());  // a pop-up is a window and inherits nothing
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* budget = menu->addAction(QStringLiteral("Uncertainty &budget…"));
    budget->setObjectName(QStringLiteral("Budget1"));
    connect(budget, &QAction::triggered, this, [this] { showBudget_(); });
    menu->popup(globalPosition);
}
