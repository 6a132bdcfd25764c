// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hints the controls give: one line shown when the mouse rests on a control,
// and the same text as its description for screen readers.

#include <QString>

class QWidget;

// The hint of the control with this object name; empty for a control without one.
// A keypad key's hint names its operation and the rule its uncertainty follows.
QString hintFor(const QString& controlName);

// Gives the control the hint for its object name as tool tip and as accessible
// description.
void giveHint(QWidget* control);
