// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hints.h"

#include <QWidget>

#include "engine/operation_table.h"

namespace {

struct Hint {
    const char* control;
    const char* text;  // UTF-8
};

// The hints of the controls that run no operation; a keypad key's hint comes from
// the operation table.
const Hint kHints[] = {
    {"StackWidthBar", "widen the stack list"},
    {"ResultWidthBar", "widen the Result field"},
    {"Dig_UpDown", "decimal places"},
    {"Prec_UpDown", "significant digits"},
    {"MemWidthBar", "widen the register values"},
};

}  // namespace

QString hintFor(const QString& controlName) {
    if (const korvan::OperationEntry* operation = korvan::OperationNamed(controlName.toStdString()))
        return QString::fromStdString(korvan::OperationHint(*operation));
    for (const Hint& hint : kHints)
        if (controlName == QLatin1String(hint.control)) return QString::fromUtf8(hint.text);
    return {};
}

void giveHint(QWidget* control) {
    const QString hint = hintFor(control->objectName());
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}
