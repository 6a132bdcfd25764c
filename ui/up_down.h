// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pair of arrows that steps a whole-number position up or down, one step per
// click, stopping at the ends of its range. changed() comes only when a click
// moves the position; setting the position from the program emits nothing.

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setPosition(int position);  // clamped to the range
    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

signals:
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int by);

    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};
