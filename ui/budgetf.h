// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The budget window: where X's uncertainty comes from. One row per input with an
// uncertainty, largest share first: the input as it was typed, its share of X's ±,
// its percent and a bar as long as its fraction of the whole, so that the input that
// limits the result stands out at a glance; then the sum of the shares as a student
// hands it in, X's true range and how first order compares with it. Without a budget
// it says why. The texts are korvan::FormatBudget's, the ones korvan-cli prints.
//
// Like the memory window it is a top-level window of the main window's, hidden (never
// destroyed) by its close box; the main window opens it from the Result field's menu.

#include <QWidget>

#include <vector>

class QCloseEvent;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QShowEvent;

namespace korvan {
class Panel;
struct BudgetText;
}  // namespace korvan

class BudgetWindow : public QWidget {
    Q_OBJECT

public:
    // parent is the main window, whose panel it reads X's budget from.
    explicit BudgetWindow(const korvan::Panel& panel, QWidget* parent = nullptr);

    // Shows the panel's X budget now. The panel tells its ledger of a key only when
    // the key's handler returns, so the main window calls this once it has.
    void showBudgetOfX();
    void showBudget(const korvan::BudgetText& text);

protected:
    // The close box and Escape only hide the window.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // While hidden it follows nothing; shown again, it catches up with X.
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QLabel* input;
        QLabel* share;
        QLabel* percent;
        QProgressBar* bar;
    };

    Row& row(int index);
    void fitRows(int shown);

    const korvan::Panel& panel_;
    std::vector<Row> rows_;
    QScrollArea* rowsArea_ = nullptr;
    QWidget* rowsPanel_ = nullptr;
    QGridLayout* rowsGrid_ = nullptr;
    QLabel* missing_ = nullptr;
    QFrame* rule_ = nullptr;
    QLineEdit* sum_ = nullptr;
    QLabel* range_ = nullptr;
    QLabel* verdict_ = nullptr;
};
