// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory window: five registers A..E, each with a free-text mnemonic field,
// STO and RCL buttons and a read-only field showing the stored pair. It is a
// separate top-level window owned by the main window: created hidden, shown by the
// main window's Mem button, hidden (never destroyed) by its close box, and gone
// with the main window when the program ends.

#include <QWidget>
#include <array>

#include "engine/calc_state.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace korvan {
class Panel;
}

class TForm2 : public QWidget {
    Q_OBJECT

public:
    // parent is the main window; the memory window stays a window of its own. Its
    // STO and RCL buttons work the main window's panel.
    explicit TForm2(korvan::Panel& panel, QWidget* parent = nullptr);

    // The value field of register index (0..4 = A..E) := text, shown from its first
    // character. Called by the main window's front end for each stored register.
    void setValueText(int index, const QString& text);

protected:
    // The close box only hides the window: registers, texts and widths stay.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRow(int index);

    void A_stoClick();
    void B_stoClick();
    void C_stoClick();
    void D_stoClick();
    void E_stoClick();
    void A_rclClick();
    void B_rclClick();
    void C_rclClick();
    void D_rclClick();
    void E_rclClick();
    void MemWidthBarChange();

    korvan::Panel& panel_;

    std::array<QLineEdit*, korvan::kRegisters> mnemonicFields_{};
    std::array<QPushButton*, korvan::kRegisters> storeButtons_{};
    std::array<QPushButton*, korvan::kRegisters> recallButtons_{};
    std::array<QLineEdit*, korvan::kRegisters> valueFields_{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QSlider* MemWidthBar = nullptr;
};
