#include "ui/qt_front_end.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>

#include "ui/memoryf.h"
#include "ui/message_boxes.h"

namespace {
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

void QtFrontEnd::bind(const Controls& controls, MessageBoxes& boxes) {
    controls_ = controls;
    boxes_ = &boxes;
}

std::string QtFrontEnd::valueText() const { return controls_.Data_Box->text().toStdString(); }

std::string QtFrontEnd::uncertaintyText() const {
    return controls_.Error_Box->text().toStdString();
}

bool QtFrontEnd::fixedChosen() const { return controls_.FixedBtn->isChecked(); }

void QtFrontEnd::showPlainMessage(std::string_view text) {
    boxes_->showPlainMessage(fromUtf8(text));
}

void QtFrontEnd::showErrorMessage(std::string_view text) {
    boxes_->showErrorMessage(fromUtf8(text));
}

void QtFrontEnd::showStack(const korvan::StackLines& lines, std::string_view result) {
    for (int i = 0; i < korvan::kStackLevels; ++i)
        controls_.Stack_Box->item(i)->setText(fromUtf8(lines[i]));
    controls_.Result->setText(fromUtf8(result));
    controls_.Result->setCursorPosition(0);  // a text wider than the field shows its start
}

void QtFrontEnd::showGauge(int bar, std::string_view percent) {
    controls_.ErrorBar->setValue(bar);
    // QProgressBar skips the repaint of a move narrower than one of its chunks
    // (0 -> 6, 13 -> 10 on a 150 px bar), which would leave the old position shown.
    controls_.ErrorBar->update();
    controls_.Percent->setText(fromUtf8(percent));
    controls_.Percent->setCursorPosition(0);
}

void QtFrontEnd::showMemory(int index, std::string_view text) {
    if (memoryWindow_) memoryWindow_->setValueText(index, fromUtf8(text));
}
