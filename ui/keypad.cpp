// SPDX-License-Identifier: GPL-3.0-or-later
// The operation keypad of the main window: one button for each operation of the
// engine's table, each running its operation through the one keypad handler.

#include "layouts/keypad_layout.h"

#include <QPushButton>

#include "engine/operation_table.h"

#include "ui/fonts.h"
#include "ui/hints.h"
#include "ui/korvanf.h"
#include "ui/pictures.h"

void TForm1::buildKeypad(int firstTabOrder, int lastTabOrder) {
    for (const KeypadKey& key : keypadKeys()) {
        if (key.tabOrder < firstTabOrder || key.tabOrder > lastTabOrder) continue;
        auto* button = new QPushButton(client_);
        button->setObjectName(QLatin1String(key.name));
        button->setGeometry(key.left, key.top, key.width, key.height);
        button->setAccessibleName(QString::fromUtf8(key.accessibleName));
        giveHint(button);  // the operation and its uncertainty rule
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);  // the keypad is worked with the mouse
        if (key.caption) {
            button->setText(QString::fromUtf8(key.caption));
        } else {
            const QIcon face = sharpPicture(QLatin1String(key.name));
            button->setIcon(face);
            button->setIconSize(monochromePicture(QLatin1String(key.name)).size());
        }
        connect(button, &QPushButton::clicked, this,
                [this, run = korvan::OperationNamed(key.name)->run] { KeypadClick(run); });
    }
    if (auto* inv = client_->findChild<QPushButton*>(QStringLiteral("inv")))
        inv->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    if (auto* sign = client_->findChild<QPushButton*>(QStringLiteral("Csignal")))
        sign->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16, true));
}

void TForm1::KeypadClick(korvan::Operation operation) { panel_.press(operation); }
