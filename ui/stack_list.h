// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stack's list: ten lines of one fixed size whose texts change at every refresh.
// After any change of an item's data QListView lays out all its items again and
// repaints the whole list; here no text can move an item (each has its own size
// hint), so a changed line repaints only itself.

#include <QListWidget>

class StackList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    }
};
