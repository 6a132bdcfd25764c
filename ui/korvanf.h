// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the stack display, the entry fields, the keypad and the display
// settings. Its handlers are named after their control and event; each forwards its
// click to the panel, which keeps the rules and says what to show, except the ones
// that only arrange controls (the width bars, Mem, the help menu).

#include <QMainWindow>

#include <array>

#include "engine/operation_table.h"
#include "engine/panel.h"
#include "ui/message_boxes.h"
#include "ui/qt_front_end.h"

class BudgetWindow;
class HelpFileSetting;
class HelpViewer;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class TForm2;
class UpDown;

// The help viewer's two commands, the seam through which tests watch them.
class HelpCommands {
public:
    virtual ~HelpCommands() = default;
    virtual void showContents(const QString& helpFile) = 0;
    virtual void quit(const QString& helpFile) = 0;
};

class TForm1 : public QMainWindow {
public:
    // Without seams the window uses the real boxes and help viewer.
    struct Seams {
        MessageBoxes* boxes = nullptr;
        HelpCommands* help = nullptr;
    };

    // helpFile is the application's help file setting, which outlives the window.
    explicit TForm1(HelpFileSetting& helpFile);
    TForm1(HelpFileSetting& helpFile, Seams seams);
    ~TForm1() override;

    korvan::Panel& panel() { return panel_; }
    korvan::Calculator& calculator() { return panel_.calculator(); }
    // The memory window whose value fields Memory_Show writes and Mem shows.
    void setMemoryWindow(TForm2* memoryWindow);

    void FormCreate();
    void FormClose();

    void Enter_BtnClick();
    void Down_BtnClick();
    void Swap_BtnClick();
    void FixedBtnClick();
    void GeneralBtnClick();
    void Prec_UpDownClick();
    void Dig_UpDownClick();
    void DegBtnClick();
    void RadBtnClick();
    void StackWidthBarChange();
    void ResultWidthBarChange();
    void MemBtnClick();
    // "Uncertainty budget…" in the Result field's menu.
    void Budget1Click();
    void Help2Click();
    void About1Click();

    // The click handler of every keypad key (PlusClick, sqrt_BClick, ... in one):
    // runs the key's operation from the operation table through the runner.
    void KeypadClick(korvan::Operation operation);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showLogo();
    void buildControls();
    void buildMenu();
    void buildKeypad(int firstTabOrder, int lastTabOrder);
    void connectHandlers();

    std::unique_ptr<MessageBoxes> ownBoxes_;
    std::unique_ptr<HelpCommands> ownHelp_;
    MessageBoxes& boxes_;
    HelpCommands& help_;
    HelpFileSetting& helpFile_;
    QtFrontEnd frontEnd_;
    korvan::Panel panel_{frontEnd_};
    TForm2* memoryWindow_ = nullptr;
    BudgetWindow* budgetWindow_ = nullptr;  // made when first opened

    QWidget* client_ = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label_Prec = nullptr;
    QLabel* Label_Dig = nullptr;
    QLabel* ErrorLabel = nullptr;
    QLabel* Image1 = nullptr;
    QListWidget* Stack_Box = nullptr;
    QLineEdit* Data_Box = nullptr;
    QLineEdit* Error_Box = nullptr;
    QPushButton* Enter_Btn = nullptr;
    QPushButton* Down_Btn = nullptr;
    QLineEdit* Result = nullptr;
    QPushButton* Swap_Btn = nullptr;
    UpDown* Prec_UpDown = nullptr;
    QLineEdit* Prec_Box = nullptr;
    UpDown* Dig_UpDown = nullptr;
    QLineEdit* Dig_Box = nullptr;
    QSlider* StackWidthBar = nullptr;
    QSlider* ResultWidthBar = nullptr;
    QProgressBar* ErrorBar = nullptr;
    QLineEdit* Percent = nullptr;
    QPushButton* MemBtn = nullptr;
    QGroupBox* AngleGroup = nullptr;
    QRadioButton* RadBtn = nullptr;
    QRadioButton* DegBtn = nullptr;
    QGroupBox* FormatG = nullptr;
    QRadioButton* FixedBtn = nullptr;
    QRadioButton* GeneralBtn = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* About1 = nullptr;
};
