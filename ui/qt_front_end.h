// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window shows of the panel: the controls a refresh writes, the
// spinners the number format shows, the boxes, the memory window's value fields and
// the budget window.

#include "engine/front_end.h"

class BudgetWindow;
class MessageBoxes;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class TForm2;
class UpDown;

class QtFrontEnd : public korvan::PanelFrontEnd {
public:
    struct Controls {
        QListWidget* Stack_Box = nullptr;
        QLineEdit* Result = nullptr;
        QProgressBar* ErrorBar = nullptr;
        QLineEdit* Percent = nullptr;
        QLineEdit* Dig_Box = nullptr;
        UpDown* Dig_UpDown = nullptr;
        QLabel* Label_Dig = nullptr;
        QLineEdit* Prec_Box = nullptr;
        UpDown* Prec_UpDown = nullptr;
        QLabel* Label_Prec = nullptr;
    };

    // Bound once the window's controls exist, before the engine first runs.
    void bind(const Controls& controls, MessageBoxes& boxes);
    void setMemoryWindow(TForm2* memoryWindow) { memoryWindow_ = memoryWindow; }
    void setBudgetWindow(BudgetWindow* budgetWindow) { budgetWindow_ = budgetWindow; }

    void showPlainMessage(std::string_view text) override;
    void showErrorMessage(std::string_view text) override;
    void showStack(const korvan::StackLines& lines, std::string_view result) override;
    void showGauge(int bar, std::string_view percent) override;
    void showMemory(int index, std::string_view text) override;
    void showSpinner(korvan::Spinner shown) override;
    void showSpinnerText(korvan::Spinner spinner, std::string_view text) override;
    void showErrorBox(std::string_view text) override;

private:
    void followX();
    template <typename Show>
    void afterBox(Show show);

    Controls controls_;
    MessageBoxes* boxes_ = nullptr;
    TForm2* memoryWindow_ = nullptr;
    BudgetWindow* budgetWindow_ = nullptr;
    bool budgetDue_ = false;
};
