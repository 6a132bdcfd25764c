// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/korvanf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>

#include "ui/budgetf.h"
#include "ui/classic_palette.h"
#include "ui/decimal_mark.h"
#include "ui/fonts.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "ui/hints.h"
#include "ui/memoryf.h"
#include "ui/pictures.h"
#include "ui/result_menu.h"
#include "ui/stack_list.h"
#include "ui/up_down.h"

namespace {

// Geometry of the client area below the menu bar, in pixels at 96 dpi; Qt's
// high-dpi scaling maps them to the screen.
constexpr int kLeft = 214;
constexpr int kTop = 124;
constexpr int kClientWidth = 522;
constexpr int kClientHeight = 403;
constexpr int kStartWidth = 128;  // of Stack_Box and Result until a bar first moves
constexpr int kStartBarPosition = 2;

const QString kSansSerif = QStringLiteral("MS Sans Serif");

// The width a width bar gives its field: 0 -> 60 px ... 10 -> 280 px.
int widthForBar(int position) { return position * 22 + 60; }

// Asks the help viewer lazily: it costs nothing until help is first opened, and the
// quit command has nothing to close before then.
class ViewerHelpCommands : public HelpCommands {
public:
    explicit ViewerHelpCommands(QWidget* owner) : owner_(owner) {}
    void showContents(const QString& helpFile) override {
        if (!viewer_) viewer_ = new HelpViewer(owner_);
        viewer_->showContents(helpFile);
    }
    void quit(const QString&) override {
        if (viewer_) viewer_->quit();
    }

private:
    QWidget* owner_;
    HelpViewer* viewer_ = nullptr;
};

template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height) {
    auto* label = place(new QLabel(caption, parent), name, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& accessibleName) {
    auto* edit = place(new QLineEdit(parent), name, left, top, width, height);
    edit->setAccessibleName(accessibleName);
    // Return and Escape in a field do nothing; only the Enter button enters.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* button = place(new QPushButton(caption, parent), name, left, top, width, height);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);  // worked with the mouse
    return button;
}

QSlider* makeWidthBar(QWidget* parent, const char* name, int left, int top,
                      const QString& accessibleName) {
    auto* bar = place(new QSlider(Qt::Horizontal, parent), name, left, top, 150, 20);
    bar->setRange(0, 10);
    bar->setSingleStep(1);
    bar->setPageStep(2);
    bar->setTickPosition(QSlider::NoTicks);
    bar->setFocusPolicy(Qt::ClickFocus);
    bar->setAccessibleName(accessibleName);
    giveHint(bar);
    return bar;
}

UpDown* makeSpinner(QWidget* parent, const char* name, int left, int top, int maximum,
                    const QString& accessibleName) {
    auto* spinner = place(new UpDown(parent), name, left, top, 16, 21);
    spinner->setRange(1, maximum);
    spinner->setPosition(4);
    spinner->setAccessibleName(accessibleName);
    giveHint(spinner);
    return spinner;
}

// A radio button is chosen with the mouse and never reached by Tab. It takes no
// focus at all: Qt makes a radio button that gets the focus a tab stop again.
QRadioButton* makeRadio(QWidget* group, const char* name, const QString& caption, int left, int top,
                        int width, int height) {
    auto* radio = place(new QRadioButton(caption, group), name, left, top, width, height);
    radio->setFocusPolicy(Qt::NoFocus);
    return radio;
}

// Where a window of this size goes beside the owner's frame: to its right, else below
// it, else to its left, whichever first fits on the screen; else pulled onto it.
QPoint placeBeside(const QRect& owner, const QSize& size, const QRect& room) {
    constexpr int kGap = 8;
    const QPoint candidates[] = {
        owner.topRight() + QPoint(kGap, 0),
        owner.bottomLeft() + QPoint(0, kGap),
        owner.topLeft() - QPoint(kGap + size.width(), 0),
    };
    for (const QPoint& at : candidates)
        if (room.contains(QRect(at, size))) return at;
    const QPoint at = candidates[0];
    return {std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())),
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height()))};
}

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace

TForm1::TForm1(HelpFileSetting& helpFile, Seams seams)
    : ownBoxes_(seams.boxes ? nullptr : std::make_unique<DialogMessageBoxes>(this)),
      ownHelp_(seams.help ? nullptr : std::make_unique<ViewerHelpCommands>(this)),
      boxes_(seams.boxes ? *seams.boxes : *ownBoxes_),
      help_(seams.help ? *seams.help : *ownHelp_),
      helpFile_(helpFile) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("korvan"));
    setFont(pixelFont(kSansSerif, 11));
    // The classic colours, whatever the desktop's theme, on a silver face.
    QPalette palette = classicPalette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);

    buildMenu();
    buildControls();
    frontEnd_.bind({Stack_Box, Result, ErrorBar, Percent, Dig_Box, Dig_UpDown, Label_Dig, Prec_Box,
                    Prec_UpDown, Label_Prec},
                   boxes_);
    connectHandlers();

    move(kLeft, kTop);
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    panel_.setDecimalMark(desktopDecimalMark());  // before the first refresh shows a number
    FormCreate();
    keepClassicLook(this);
}

TForm1::TForm1(HelpFileSetting& helpFile) : TForm1(helpFile, Seams{}) {}

TForm1::~TForm1() = default;

void TForm1::setMemoryWindow(TForm2* memoryWindow) {
    memoryWindow_ = memoryWindow;
    frontEnd_.setMemoryWindow(memoryWindow);
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The desktop's menu font and the classic menu colours, not the window's silver.
    bar->setFont(QApplication::font(bar));
    bar->setPalette(classicPalette());
    Help1 = bar->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->setPalette(classicPalette());  // a pop-up is a window and inherits nothing
    Help2 = Help1->addAction(QStringLiteral("Help"));
    Help2->setObjectName(QStringLiteral("Help2"));
    About1 = Help1->addAction(QStringLiteral("About"));
    About1->setObjectName(QStringLiteral("About1"));
}

void TForm1::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    QWidget* c = client_;

    Label3 = makeLabel(c, "Label3", QStringLiteral("Result"), 23, 246, 39, 16);
    Label3->setFont(pixelFont(QStringLiteral("Arial"), 13, true));
    Label1 = makeLabel(c, "Label1", QStringLiteral("±"), 150, 329, 11, 24);
    Label1->setFont(pixelFont(kSansSerif, 19));
    Label_Prec = makeLabel(c, "Label_Prec", QStringLiteral("prec"), 319, 262, 32, 13);
    Label_Prec->setFont(pixelFont(kSansSerif, 11, true, true));
    Label_Prec->hide();
    Label_Dig = makeLabel(c, "Label_Dig", QStringLiteral("dig"), 321, 297, 24, 13);
    Label_Dig->setFont(pixelFont(kSansSerif, 11, true, true));
    ErrorLabel = makeLabel(c, "ErrorLabel", QStringLiteral("Uncertainty gauge"), 328, 199, 105, 13);
    ErrorLabel->setFont(pixelFont(kSansSerif, 11, true));
    Image1 = makeLabel(c, "Image1", QString(), 455, 338, 49, 52);
    showLogo();
    Image1->setToolTip(
        QStringLiteral("Korvan: a calculator whose numbers carry their uncertainty"));
    Image1->setAccessibleName(QStringLiteral("Korvan logo"));

    // In tab order, with the keypad between.
    Stack_Box = place(new StackList(c), "Stack_Box", 171, 15, 120, 137);
    Stack_Box->setAccessibleName(QStringLiteral("stack"));
    Stack_Box->setFocusPolicy(Qt::ClickFocus);
    Stack_Box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Stack_Box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Stack_Box->setUniformItemSizes(true);
    for (int i = 0; i < korvan::kStackLevels; ++i) {
        auto* line = new QListWidgetItem(Stack_Box);
        line->setSizeHint(QSize(0, 13));  // all ten lines show at once
    }
    Data_Box = makeEdit(c, "Data_Box", 22, 329, 121, 21, QStringLiteral("value"));
    Data_Box->setFocusPolicy(Qt::StrongFocus);
    Error_Box = makeEdit(c, "Error_Box", 174, 329, 121, 21, QStringLiteral("uncertainty"));
    Error_Box->setFocusPolicy(Qt::StrongFocus);
    Enter_Btn = makeButton(c, "Enter_Btn", QStringLiteral("Enter"), 126, 361, 75, 25);
    Enter_Btn->setFocusPolicy(Qt::StrongFocus);
    Down_Btn = makeButton(c, "Down_Btn", QStringLiteral("Down"), 233, 180, 49, 25);
    Result = makeEdit(c, "Result", 73, 242, 120, 24, QStringLiteral("result"));
    Result->setReadOnly(true);
    Result->setFont(pixelFont(kSansSerif, 13, true));
    setTextColour(Result, QPalette::Base, QColor(128, 128, 128));
    new ResultMenu(Result, [this] { Budget1Click(); });
    Swap_Btn = makeButton(c, "Swap_Btn", QStringLiteral("Swap"), 174, 181, 49, 25);
    Prec_UpDown = makeSpinner(c, "Prec_UpDown", 380, 258, 15, QStringLiteral("precision"));
    Prec_UpDown->hide();
    Prec_Box = makeEdit(c, "Prec_Box", 355, 258, 25, 21, QStringLiteral("precision"));
    Prec_Box->setText(QStringLiteral("4"));
    Prec_Box->setReadOnly(true);
    Prec_Box->hide();
    Dig_UpDown = makeSpinner(c, "Dig_UpDown", 379, 289, 18, QStringLiteral("decimal places"));
    Dig_Box = makeEdit(c, "Dig_Box", 354, 289, 25, 21, QStringLiteral("decimal places"));
    Dig_Box->setText(QStringLiteral("4"));
    Dig_Box->setReadOnly(true);
    StackWidthBar = makeWidthBar(c, "StackWidthBar", 154, 157, QStringLiteral("stack width"));
    ResultWidthBar = makeWidthBar(c, "ResultWidthBar", 69, 269, QStringLiteral("result width"));
    buildKeypad(13, 20);
    ErrorBar = place(new QProgressBar(c), "ErrorBar", 308, 217, 150, 17);
    ErrorBar->setRange(0, 100);
    ErrorBar->setValue(0);
    ErrorBar->setTextVisible(false);
    ErrorBar->setAccessibleName(QStringLiteral("relative uncertainty"));
    Percent =
        makeEdit(c, "Percent", 460, 213, 47, 24, QStringLiteral("relative uncertainty in percent"));
    Percent->setFont(pixelFont(kSansSerif, 13));
    setTextColour(Percent, QPalette::Text, Qt::red);
    MemBtn = makeButton(c, "MemBtn", QStringLiteral("Mem"), 472, 11, 38, 25);
    MemBtn->setFont(pixelFont(QStringLiteral("Arial"), 13, true));
    setTextColour(MemBtn, QPalette::ButtonText, Qt::blue);
    MemBtn->setAccessibleName(QStringLiteral("memory registers"));
    buildKeypad(24, 31);

    AngleGroup =
        place(new QGroupBox(QStringLiteral("Angular Mode"), c), "AngleGroup", 359, 333, 89, 58);
    AngleGroup->setFont(pixelFont(kSansSerif, 11, false, true));
    // Radians stands above Degrees; Degrees comes first in tab order.
    DegBtn = makeRadio(AngleGroup, "DegBtn", QStringLiteral("Degrees"), 8, 32, 66, 17);
    DegBtn->setFont(pixelFont(kSansSerif, 11));
    DegBtn->setChecked(true);
    RadBtn = makeRadio(AngleGroup, "RadBtn", QStringLiteral("Radians"), 7, 16, 67, 17);
    RadBtn->setFont(pixelFont(kSansSerif, 11));
    FormatG = place(new QGroupBox(QStringLiteral("Number Format"), c), "FormatG", 398, 254, 96, 62);
    FormatG->setFont(pixelFont(kSansSerif, 11, false, true));
    FixedBtn = makeRadio(FormatG, "FixedBtn", QStringLiteral("Fixed"), 13, 22, 60, 17);
    FixedBtn->setChecked(true);
    GeneralBtn = makeRadio(FormatG, "GeneralBtn", QStringLiteral("General"), 12, 40, 69, 17);
    buildKeypad(34, 45);

    // The only tab stops, in a cycle.
    setTabOrder(Data_Box, Error_Box);
    setTabOrder(Error_Box, Enter_Btn);
}

void TForm1::connectHandlers() {
    // The panel keeps the entry texts as they are typed; Enter reads them there.
    connect(Data_Box, &QLineEdit::textChanged, this,
            [this](const QString& text) { panel_.setValueText(text.toStdString()); });
    connect(Error_Box, &QLineEdit::textChanged, this,
            [this](const QString& text) { panel_.setUncertaintyText(text.toStdString()); });
    connect(Enter_Btn, &QPushButton::clicked, this, &TForm1::Enter_BtnClick);
    connect(Down_Btn, &QPushButton::clicked, this, &TForm1::Down_BtnClick);
    connect(Swap_Btn, &QPushButton::clicked, this, &TForm1::Swap_BtnClick);
    // A radio handler runs only when a click changes the choice of its group.
    const auto onChosen = [this](QRadioButton* radio, void (TForm1::*handler)()) {
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool chosen) {
            if (chosen) (this->*handler)();
        });
    };
    onChosen(FixedBtn, &TForm1::FixedBtnClick);
    onChosen(GeneralBtn, &TForm1::GeneralBtnClick);
    onChosen(DegBtn, &TForm1::DegBtnClick);
    onChosen(RadBtn, &TForm1::RadBtnClick);
    connect(Prec_UpDown, &UpDown::changed, this, &TForm1::Prec_UpDownClick);
    connect(Dig_UpDown, &UpDown::changed, this, &TForm1::Dig_UpDownClick);
    connect(StackWidthBar, &QSlider::valueChanged, this, &TForm1::StackWidthBarChange);
    connect(ResultWidthBar, &QSlider::valueChanged, this, &TForm1::ResultWidthBarChange);
    connect(MemBtn, &QPushButton::clicked, this, &TForm1::MemBtnClick);
    connect(Help2, &QAction::triggered, this, &TForm1::Help2Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::FormCreate() {
    helpFile_.lookUp(QStringLiteral("korvan.hlp"));  // 1
    // 5: the radio buttons are never tab stops (see makeRadio).
    // 8: set from the program, so the change handlers do not run.
    Stack_Box->resize(kStartWidth, Stack_Box->height());
    Result->resize(kStartWidth, Result->height());
    {
        const QSignalBlocker stackBlocker(StackWidthBar);
        const QSignalBlocker resultBlocker(ResultWidthBar);
        StackWidthBar->setValue(kStartBarPosition);
        ResultWidthBar->setValue(kStartBarPosition);
    }
    // 2-4, 6, 7, 9, 10: the digits box, the calculator's initial state and the first
    // refresh, from the panel's spinner, which stands where Dig_UpDown does.
    panel_.start();
}

void TForm1::FormClose() { help_.quit(helpFile_.path()); }

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// The logo drawn for the device pixel ratio of the screen the window is on.
void TForm1::showLogo() {
    const QPixmap logo = monochromePicture(QStringLiteral("Image1"));
    Image1->setPixmap(
        sharpPicture(QStringLiteral("Image1")).pixmap(logo.size(), Image1->devicePixelRatioF()));
}

bool TForm1::event(QEvent* event) {
    // Moved to a screen with another pixel ratio: the logo follows; the keypad's
    // icons pick their version each time they are drawn.
    if (event->type() == QEvent::ScreenChangeInternal && Image1) showLogo();
    return QMainWindow::event(event);
}

void TForm1::changeEvent(QEvent* event) {
    // The desktop's regional settings changed: later numbers use the new mark;
    // what is shown stays until the next refresh.
    if (event->type() == QEvent::LocaleChange) panel_.setDecimalMark(desktopDecimalMark());
    QMainWindow::changeEvent(event);
}

void TForm1::Enter_BtnClick() { panel_.enter(); }
void TForm1::Down_BtnClick() { panel_.press(&korvan::Calculator::Stack_Down); }
void TForm1::Swap_BtnClick() { panel_.press(&korvan::Calculator::Stack_Swap); }

// The radio buttons run these only when a click changes their group's choice.
void TForm1::FixedBtnClick() { panel_.chooseFixed(); }
void TForm1::GeneralBtnClick() { panel_.chooseGeneral(); }

// An arrow click moved the spinner one position.
void TForm1::Prec_UpDownClick() { panel_.movePrecisionSpinner(Prec_UpDown->position()); }
void TForm1::Dig_UpDownClick() { panel_.moveDigitsSpinner(Dig_UpDown->position()); }

// The angle takes effect at the next circular operation; nothing is shown.
void TForm1::DegBtnClick() { panel_.chooseDegrees(); }
void TForm1::RadBtnClick() { panel_.chooseRadians(); }

void TForm1::StackWidthBarChange() {
    Stack_Box->resize(widthForBar(StackWidthBar->value()), Stack_Box->height());
}

void TForm1::ResultWidthBarChange() {
    Result->resize(widthForBar(ResultWidthBar->value()), Result->height());
}

// Shown, not raised: if it is already open behind this window it stays there.
void TForm1::MemBtnClick() {
    if (memoryWindow_) memoryWindow_->show();
}

// Made when first asked for, beside this window; then only shown again, where the
// person left it. Asked for, it comes to the front.
void TForm1::Budget1Click() {
    if (!budgetWindow_) {
        budgetWindow_ = new BudgetWindow(panel_, this);
        frontEnd_.setBudgetWindow(budgetWindow_);
        budgetWindow_->showBudgetOfX();  // its size, to find it a place
        budgetWindow_->adjustSize();
        budgetWindow_->move(
            placeBeside(frameGeometry(), budgetWindow_->size(), screen()->availableGeometry()));
    }
    budgetWindow_->show();
    budgetWindow_->raise();
    budgetWindow_->activateWindow();
}

void TForm1::Help2Click() {
    helpFile_.lookUp(QStringLiteral("korvan.hlp"));
    help_.showContents(helpFile_.path());
}

void TForm1::About1Click() {
    helpFile_.lookUp(QStringLiteral("about.hlp"));
    help_.showContents(helpFile_.path());
}
