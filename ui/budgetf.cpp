// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/budgetf.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/budget_text.h"
#include "engine/panel.h"
#include "ui/classic_palette.h"
#include "ui/fonts.h"

namespace {

// The family name used for the window, the rows and the texts below them.
const QString kSansSerif = QStringLiteral("MS Sans Serif");

// The bars are as long as the main window's gauge, and as fine as a pixel of it.
constexpr int kBarWidth = 150;
constexpr int kBarHeight = 13;
constexpr int kBarSteps = 1000;
// The fixed height of the headings and of every row's labels, which fitRows relies on when it
// computes the area's height.
constexpr int kRowHeight = 19;
// More inputs than this scroll, so that the window stays on the screen.
constexpr int kRowsShownAtMost = 10;

// QString::fromStdString decodes the engine's text as UTF-8, so signs such as ± come through
// intact.
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The label is created as a child of the parent, which owns it and deletes it with itself.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(font);
    return label;
}

// Shown texts can be selected and copied, as a field's can.
QLabel* makeTextLabel(QWidget* parent, const QString& objectName, const QFont& font) {
    QLabel* label = makeLabel(parent, objectName, font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Calls setText only when the text differs, so showing the same budget again leaves the label
// untouched.
void setTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

}  // namespace

// CustomizeWindowHint with only the title, system-menu and close hints gives a top-level window
// with no minimise or maximise buttons.
BudgetWindow::BudgetWindow(const korvan::Panel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      panel_(panel) {
    setObjectName(QStringLiteral("BudgetForm"));
    setWindowTitle(QStringLiteral("Uncertainty budget"));
    setAccessibleName(QStringLiteral("uncertainty budget of X"));
    setFont(pixelFont(kSansSerif, 11));
    setPalette(classicPalette());
    // Closing this window alone does not count toward quitting the application when the last
    // window closes.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(4);
    // The window is as large as what it shows, and a person cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only vertical scrolling is allowed; fitRows fixes the area's size after each budget, and
    // widgetResizable lets the panel fill it.
    rowsArea_ = new QScrollArea(this);
    rowsArea_->setObjectName(QStringLiteral("Budget_Rows"));
    rowsArea_->setAccessibleName(QStringLiteral("inputs and their shares"));
    rowsArea_->setFrameShape(QFrame::NoFrame);
    rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsArea_->setWidgetResizable(true);
    // Created without a parent; the scroll area takes ownership of it once setWidget is called
    // below.
    rowsPanel_ = new QWidget;
    rowsPanel_->setObjectName(QStringLiteral("Budget_RowsPanel"));
    rowsPanel_->setAccessibleName(QStringLiteral("inputs and their shares"));
    rowsGrid_ = new QGridLayout(rowsPanel_);
    rowsGrid_->setContentsMargins(0, 0, 0, 0);
    rowsGrid_->setHorizontalSpacing(10);
    rowsGrid_->setVerticalSpacing(0);
    // The empty column past the bars takes any spare width, so the input, share, percent and bar
    // columns stay packed to the left.
    rowsGrid_->setColumnStretch(4, 1);
    rowsArea_->setWidget(rowsPanel_);
    // The headings in the memory window's hand, over the column they name.
    const QFont headingFont = pixelFont(QStringLiteral("Comic Sans MS"), 11);
    QLabel* inputsHeading =
        makeLabel(rowsPanel_, QStringLiteral("Budget_InputsHeading"), headingFont);
    inputsHeading->setText(QStringLiteral("inputs"));
    inputsHeading->setAccessibleName(QStringLiteral("inputs"));
    QLabel* sharesHeading =
        makeLabel(rowsPanel_, QStringLiteral("Budget_SharesHeading"), headingFont);
    sharesHeading->setText(QStringLiteral("shares of ±"));
    sharesHeading->setAccessibleName(QStringLiteral("shares of the uncertainty"));
    // Fixed to the row height so that the headings line is exactly one of the (rows + 1) row
    // heights fitRows allows.
    for (QLabel* heading : {inputsHeading, sharesHeading}) heading->setFixedHeight(kRowHeight);
    rowsGrid_->addWidget(inputsHeading, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Spans the share and percent columns, the two that give the share.
    rowsGrid_->addWidget(sharesHeading, 0, 1, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(rowsArea_);

    // Shown instead of the rows, the sum and the texts when the budget gives a reason it is
    // missing; it is at least two bars wide.
    missing_ = makeTextLabel(this, QStringLiteral("Budget_Missing"), pixelFont(kSansSerif, 11));
    missing_->setMinimumWidth(kBarWidth * 2);
    missing_->hide();
    layout->addWidget(missing_);

    rule_ = new QFrame(this);
    rule_->setObjectName(QStringLiteral("Budget_Rule"));
    rule_->setAccessibleName(QStringLiteral("line under the shares"));
    rule_->setFrameShape(QFrame::HLine);
    rule_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule_);

    sum_ = new QLineEdit(this);
    sum_->setObjectName(QStringLiteral("Budget_Sum"));
    sum_->setAccessibleName(QStringLiteral("X's uncertainty as the sum of the shares"));
    sum_->setReadOnly(true);
    sum_->setFont(pixelFont(kSansSerif, 13, true));
    layout->addWidget(sum_);
    // Opened from the keyboard, the window has the sum ready to copy.
    sum_->setFocus();

    range_ = makeTextLabel(this, QStringLiteral("Budget_Range"), pixelFont(kSansSerif, 11, true));
    layout->addWidget(range_);
    verdict_ = makeTextLabel(this, QStringLiteral("Budget_Verdict"),
                             pixelFont(kSansSerif, 11, false, true));
    layout->addWidget(verdict_);

    keepClassicLook(this);
}

BudgetWindow::Row& BudgetWindow::row(int index) {
    while (static_cast<int>(rows_.size()) <= index) {
        const int line = static_cast<int>(rows_.size()) + 1;  // under the headings
        const QString number = QString::number(line);
        Row made{};
        made.input = makeTextLabel(rowsPanel_, "Budget_Input" + number, pixelFont(kSansSerif, 11));
        made.share = makeTextLabel(rowsPanel_, "Budget_Share" + number, pixelFont(kSansSerif, 11));
        made.share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        made.percent =
            makeTextLabel(rowsPanel_, "Budget_Percent" + number, pixelFont(kSansSerif, 11, true));
        made.percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        made.bar = new QProgressBar(rowsPanel_);
        made.bar->setObjectName("Budget_Bar" + number);
        made.bar->setRange(0, kBarSteps);
        made.bar->setTextVisible(false);
        made.bar->setFixedSize(kBarWidth, kBarHeight);
        for (QLabel* label : {made.input, made.share, made.percent})
            label->setFixedHeight(kRowHeight);
        rowsGrid_->addWidget(made.input, line, 0);
        rowsGrid_->addWidget(made.share, line, 1);
        rowsGrid_->addWidget(made.percent, line, 2);
        rowsGrid_->addWidget(made.bar, line, 3, Qt::AlignVCenter);
        rows_.push_back(made);
    }
    return rows_[static_cast<std::size_t>(index)];
}

void BudgetWindow::showBudgetOfX() {
    showBudget(korvan::FormatBudget(panel_.budget(), korvan::DecimalMark(panel_.decimalMark())));
}

// A non-empty missing text marks the budget as unknown: no rows are filled, and only the reason is
// shown.
void BudgetWindow::showBudget(const korvan::BudgetText& text) {
    const bool known = text.missing.empty();
    if (!known) {
        const QString why = fromUtf8(text.missing);
        setTextIfChanged(missing_, why);
        missing_->setAccessibleName(why);
    }
    // No rows are shown for an unknown budget, so the loop below fills nothing and the later loop
    // hides every existing row.
    const int shown = known ? static_cast<int>(text.lines.size()) : 0;
    for (int i = 0; i < shown; ++i) {
        const korvan::BudgetLine& line = text.lines[static_cast<std::size_t>(i)];
        Row& r = row(i);
        const QString input = fromUtf8(line.input);
        const QString share = fromUtf8(line.share);
        const QString percent = fromUtf8(line.percent);
        setTextIfChanged(r.input, input);
        setTextIfChanged(r.share, share);
        setTextIfChanged(r.percent, percent);
        // The fraction is scaled to the bar's 1000 steps and rounded, so a fraction of 0.25 sets
        // 250.
        r.bar->setValue(static_cast<int>(std::lround(line.fraction * kBarSteps)));
        r.input->setAccessibleName("input " + input);
        r.share->setAccessibleName("share of " + input + ": " + share);
        r.percent->setAccessibleName("percent of " + input + ": " + percent);
        r.bar->setAccessibleName("bar of " + input + ": " + percent);
    }
    // Rows left over from a longer budget are hidden, not deleted; after five inputs and then
    // three, rows 4 and 5 are hidden and kept for reuse.
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const Row& r = rows_[static_cast<std::size_t>(i)];
        for (QWidget* part : {static_cast<QWidget*>(r.input), static_cast<QWidget*>(r.share),
                              static_cast<QWidget*>(r.percent), static_cast<QWidget*>(r.bar)})
            part->setVisible(i < shown);
    }
    // Sized for the rows just filled, before the visibility of the window's parts is settled
    // below.
    fitRows(shown);

    const QString sum = fromUtf8(text.sum);
    if (sum_->text() != sum) sum_->setText(sum);
    sum_->setCursorPosition(0);  // a sum wider than the field shows its start
    const QString range = fromUtf8(text.range);
    setTextIfChanged(range_, range);
    range_->setAccessibleName(range);
    const QString verdict = fromUtf8(text.verdict);
    setTextIfChanged(verdict_, verdict);
    verdict_->setAccessibleName(verdict);

    // The rule and the rows appear only when the budget is known and has lines, and the sum only
    // when it has text; a missing budget shows the reason alone.
    missing_->setVisible(!known);
    rule_->setVisible(known && shown > 0);
    rowsArea_->setVisible(known && shown > 0);
    sum_->setVisible(known && !text.sum.empty());
    range_->setVisible(known);
    verdict_->setVisible(known);
}

// The rows' area is as high as the headings and the rows, up to kRowsShownAtMost of
// them, and wide
// enough for the widest input and the scroll bar when there is one.
void BudgetWindow::fitRows(int shown) {
    // Height for the headings plus at most ten rows: with 3 inputs, 4 × 19 = 76 px; with 14 inputs
    // it stops at 11 × 19 = 209 px and scrolls.
    const int rowsHigh = (std::min(shown, kRowsShownAtMost) + 1) * kRowHeight;
    // Resizes the panel to fit its current texts, so the width read from its size hint below
    // covers the widest input.
    rowsPanel_->adjustSize();
    const bool scrolls = shown > kRowsShownAtMost;
    const int scrollBarWidth = scrolls ? rowsArea_->verticalScrollBar()->sizeHint().width() : 0;
    // The policy is set explicitly so that the scroll bar is present exactly when its width has
    // been added to the area.
    rowsArea_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The area's size is fixed, and since the window's layout is SetFixedSize, the window grows or
    // shrinks with it.
    rowsArea_->setFixedSize(rowsPanel_->sizeHint().width() + scrollBarWidth, rowsHigh);
}

// Accepting the close event only hides the window, so it keeps its rows for the next time it is
// shown.
void BudgetWindow::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}

void BudgetWindow::keyPressEvent(QKeyEvent* event) {
    // Escape goes through close(), so it takes the same path as the title bar's close button.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Each showing first reads the budget from the panel, so the window reflects X as it is when
// opened.
void BudgetWindow::showEvent(QShowEvent* event) {
    showBudgetOfX();
    QWidget::showEvent(event);
}
