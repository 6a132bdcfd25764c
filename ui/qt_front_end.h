#pragma once
// The engine's view of the main window: the entry texts and the format choice it
// reads, the controls a refresh writes, the boxes, and the memory window's value
// fields.

#include "engine/front_end.h"

class MessageBoxes;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class TForm2;

class QtFrontEnd : public korvan::FrontEnd {
public:
    struct Controls {
        QLineEdit* Data_Box = nullptr;
        QLineEdit* Error_Box = nullptr;
        QRadioButton* FixedBtn = nullptr;
        QListWidget* Stack_Box = nullptr;
        QLineEdit* Result = nullptr;
        QProgressBar* ErrorBar = nullptr;
        QLineEdit* Percent = nullptr;
    };

    // Bound once the window's controls exist, before the engine first runs.
    void bind(const Controls& controls, MessageBoxes& boxes);
    void setMemoryWindow(TForm2* memoryWindow) { memoryWindow_ = memoryWindow; }

    std::string valueText() const override;
    std::string uncertaintyText() const override;
    bool fixedChosen() const override;
    void showPlainMessage(std::string_view text) override;
    void showErrorMessage(std::string_view text) override;
    void showStack(const korvan::StackLines& lines, std::string_view result) override;
    void showGauge(int bar, std::string_view percent) override;
    void showMemory(int index, std::string_view text) override;

private:
    Controls controls_;
    MessageBoxes* boxes_ = nullptr;
    TForm2* memoryWindow_ = nullptr;
};
