// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_front_end.h"

#include <QAnyStringView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include "ui/budgetf.h"
#include "ui/memoryf.h"
#include "ui/message_boxes.h"
#include "ui/up_down.h"

namespace {
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether a control already shows this text. The refresh sets only the texts that
// changed, so that Qt neither lays out nor paints again what looks the same; it asks
// the control rather than remembering what it set, because a person may have typed
// into the percentage field since.
bool shows(const QString& shown, std::string_view text) {
    return QAnyStringView::equal(shown,
                                 QUtf8StringView(text.data(), static_cast<qsizetype>(text.size())));
}

void setTextFromStart(QLineEdit* field, std::string_view text) {
    if (!shows(field->text(), text)) field->setText(fromUtf8(text));
    field->setCursorPosition(0);  // a text wider than the field shows its start
}
}  // namespace

void QtFrontEnd::bind(const Controls& controls, MessageBoxes& boxes) {
    controls_ = controls;
    boxes_ = &boxes;
}

// The panel tells its ledger what a key did only after the key's refresh, when its
// handler returns; so X's budget is shown from the event loop, once for however many
// refreshes one handler ran. A box ends a handler that faulted before its refresh,
// and runs an event loop of its own before the handler has returned: the budget is
// asked for again once the box has closed.
void QtFrontEnd::followX() {
    if (!budgetWindow_ || !budgetWindow_->isVisible() || budgetDue_) return;
    budgetDue_ = true;
    QTimer::singleShot(0, budgetWindow_, [this] {
        budgetDue_ = false;
        budgetWindow_->showBudgetOfX();
    });
}

template <typename Show>
void QtFrontEnd::afterBox(Show show) {
    show();
    followX();
}

void QtFrontEnd::showPlainMessage(std::string_view text) {
    afterBox([&] { boxes_->showPlainMessage(fromUtf8(text)); });
}

void QtFrontEnd::showErrorMessage(std::string_view text) {
    afterBox([&] { boxes_->showErrorMessage(fromUtf8(text)); });
}

void QtFrontEnd::showStack(const korvan::StackLines& lines, std::string_view result) {
    for (int i = 0; i < korvan::kStackLevels; ++i) {
        QListWidgetItem* line = controls_.Stack_Box->item(i);
        if (!shows(line->text(), lines[i])) line->setText(fromUtf8(lines[i]));
    }
    setTextFromStart(controls_.Result, result);
    followX();
}

void QtFrontEnd::showGauge(int bar, std::string_view percent) {
    if (controls_.ErrorBar->value() != bar) {
        controls_.ErrorBar->setValue(bar);
        // QProgressBar skips the repaint of a move narrower than one of its chunks
        // (0 -> 6, 13 -> 10 on a 150 px bar), which would leave the old position shown.
        controls_.ErrorBar->update();
    }
    setTextFromStart(controls_.Percent, percent);
}

void QtFrontEnd::showMemory(int index, std::string_view text) {
    if (memoryWindow_) memoryWindow_->setValueText(index, fromUtf8(text));
}

// In the handlers' order: the three controls of the other spinner are hidden, then
// the shown spinner's box, arrows and label appear.
void QtFrontEnd::showSpinner(korvan::Spinner shown) {
    const bool digits = shown == korvan::Spinner::Digits;
    QWidget* const digitsControls[] = {controls_.Dig_Box, controls_.Dig_UpDown,
                                       controls_.Label_Dig};
    QWidget* const precisionControls[] = {controls_.Prec_Box, controls_.Prec_UpDown,
                                          controls_.Label_Prec};
    for (QWidget* control : digits ? precisionControls : digitsControls) control->hide();
    for (QWidget* control : digits ? digitsControls : precisionControls) control->show();
}

void QtFrontEnd::showSpinnerText(korvan::Spinner spinner, std::string_view text) {
    QLineEdit* box = spinner == korvan::Spinner::Digits ? controls_.Dig_Box : controls_.Prec_Box;
    box->setText(fromUtf8(text));
}

void QtFrontEnd::showErrorBox(std::string_view text) {
    afterBox([&] { boxes_->showErrorBox(fromUtf8(text)); });
}
