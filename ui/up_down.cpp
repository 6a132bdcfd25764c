// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/up_down.h"

#include <QToolButton>

#include <algorithm>

namespace {

// Builds one arrow as a child of parent, so the widget owns it; auto-repeat stays off, so holding
// an arrow down still gives a single step.
QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& objectName,
                       const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setArrowType(arrow);
    button->setAccessibleName(accessibleName);
    // The arrows are worked with the mouse; the box beside them shows the position.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(false);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      up_(makeArrow(this, Qt::UpArrow, QStringLiteral("up"), QStringLiteral("increase"))),
      down_(makeArrow(this, Qt::DownArrow, QStringLiteral("down"), QStringLiteral("decrease"))) {
    // Each click steps by one, and step emits changed() only if the clamped position differs from
    // the old one.
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A maximum below the minimum collapses the range to the minimum: setRange(5, 3) gives 5..5.
    // The position is pulled into the new range without emitting changed().
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDown::setPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::step(int by) {
    const int next = std::clamp(position_ + by, minimum_, maximum_);
    if (next == position_) return;  // at an end: no wrap-around, no event
    position_ = next;
    emit changed();
}

void UpDown::resizeEvent(QResizeEvent*) {
    // The upper arrow takes the odd pixel: a height of 21 gives 11 above and 10 below.
    const int upperHeight = height() / 2 + height() % 2;
    up_->setGeometry(0, 0, width(), upperHeight);
    down_->setGeometry(0, upperHeight, width(), height() - upperHeight);
}
