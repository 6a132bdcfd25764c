// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/memoryf.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSlider>

#include "engine/panel.h"
#include "ui/classic_palette.h"
#include "ui/fonts.h"
#include "ui/hints.h"

namespace {

struct Box {
    int left, top, width, height;
};

// One register row, in the window's client area at 96 dpi. The rows are not quite
// aligned; the positions are kept as the window was laid out.
struct RowLayout {
    const char* name;  // "A" .. "E", prefix of every control of the row
    Box label, mnemonic, store, recall, value;
};

// clang-format off
constexpr RowLayout kRows[korvan::kRegisters] = {
    {"A", {5, 23, 9, 16}, {21, 21, 120, 21}, {146, 21, 30, 20}, {185, 21, 30, 20}, {223, 21, 120, 21}},
    {"B", {4, 54, 9, 16}, {22, 52, 120, 21}, {147, 52, 30, 20}, {184, 52, 30, 20}, {223, 53, 120, 21}},
    {"C", {4, 84, 9, 16}, {22, 82, 120, 21}, {146, 82, 30, 20}, {184, 82, 30, 20}, {223, 82, 120, 21}},
    {"D", {4, 115, 9, 16}, {21, 113, 120, 21}, {146, 113, 30, 20}, {184, 113, 30, 20}, {224, 113, 120, 21}},
    {"E", {4, 144, 8, 16}, {21, 142, 120, 21}, {146, 142, 30, 20}, {184, 142, 30, 20}, {225, 142, 120, 21}},
};
// clang-format on

constexpr int kClientWidth = 349;
constexpr int kClientHeight = 194;
constexpr int kLeft = 390;
constexpr int kTop = 116;

// MemWidthBarChange: every step of the bar adds 15 px to the value fields and to
// the window; the heading "values" follows the middle of the added width.
constexpr int kNarrowValueWidth = 120;
constexpr int kWidthStep = 15;
constexpr int kNarrowWindowWidth = 368;  // outer width, frame included
constexpr int kValuesHeadingBase = 276;

// n / 2 rounded to the nearest integer, a half going to the even neighbour:
// 15 / 2 = 7.5 -> 8, 45 / 2 = 22.5 -> 22.
int halfToEven(int n) {
    const int quotient = n / 2;
    if (n % 2 != 0 && quotient % 2 != 0) return quotient + 1;
    return quotient;
}

void place(QWidget* widget, const Box& box) {
    widget->setGeometry(box.left, box.top, box.width, box.height);
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text,
                  const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TForm2::TForm2(korvan::Panel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      panel_(panel) {
    setObjectName("Form2");
    setWindowTitle("Memory");
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 13));
    setPalette(classicPalette());  // the classic face and colours on any desktop theme
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    for (int index = 0; index < korvan::kRegisters; ++index) buildRow(index);

    Label1 = makeLabel(this, "Label1", "mnemonics", pixelFont(QStringLiteral("Comic Sans MS"), 11));
    Label1->setGeometry(52, 0, 55, 15);
    Label2 = makeLabel(this, "Label2", "values", pixelFont(QStringLiteral("Comic Sans MS"), 11));
    Label2->setGeometry(264, 2, 32, 15);

    MemWidthBar = new QSlider(Qt::Horizontal, this);
    MemWidthBar->setObjectName("MemWidthBar");
    MemWidthBar->setTickPosition(QSlider::NoTicks);
    MemWidthBar->setRange(0, 10);
    MemWidthBar->setSingleStep(1);
    MemWidthBar->setPageStep(2);
    MemWidthBar->setValue(0);
    MemWidthBar->setFocusPolicy(Qt::StrongFocus);
    MemWidthBar->setGeometry(218, 171, 135, 20);
    MemWidthBar->setAccessibleName("width of the register fields");
    giveHint(MemWidthBar);

    // Tab order: value field, STO, RCL and mnemonic field of each row, then the bar.
    QWidget* previous = nullptr;
    for (int index = 0; index < korvan::kRegisters; ++index) {
        for (QWidget* next : {static_cast<QWidget*>(valueFields_[index]),
                              static_cast<QWidget*>(storeButtons_[index]),
                              static_cast<QWidget*>(recallButtons_[index]),
                              static_cast<QWidget*>(mnemonicFields_[index])}) {
            if (previous) setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, MemWidthBar);

    connect(storeButtons_[0], &QPushButton::clicked, this, &TForm2::A_stoClick);
    connect(storeButtons_[1], &QPushButton::clicked, this, &TForm2::B_stoClick);
    connect(storeButtons_[2], &QPushButton::clicked, this, &TForm2::C_stoClick);
    connect(storeButtons_[3], &QPushButton::clicked, this, &TForm2::D_stoClick);
    connect(storeButtons_[4], &QPushButton::clicked, this, &TForm2::E_stoClick);
    connect(recallButtons_[0], &QPushButton::clicked, this, &TForm2::A_rclClick);
    connect(recallButtons_[1], &QPushButton::clicked, this, &TForm2::B_rclClick);
    connect(recallButtons_[2], &QPushButton::clicked, this, &TForm2::C_rclClick);
    connect(recallButtons_[3], &QPushButton::clicked, this, &TForm2::D_rclClick);
    connect(recallButtons_[4], &QPushButton::clicked, this, &TForm2::E_rclClick);
    // valueChanged follows the user's drags, clicks and keys; the program never sets
    // the bar after this point, so no change runs at start-up.
    connect(MemWidthBar, &QSlider::valueChanged, this, &TForm2::MemWidthBarChange);

    setFixedSize(kClientWidth, kClientHeight);
    move(kLeft, kTop);
    keepClassicLook(this);
}

void TForm2::buildRow(int index) {
    const RowLayout& row = kRows[index];
    const QString name = QString::fromLatin1(row.name);

    auto* label = makeLabel(this, name + "Lbl", name, pixelFont(QStringLiteral("Arial"), 13, true));
    place(label, row.label);

    auto* mnemonic = new QLineEdit(this);
    mnemonic->setObjectName(name + "_mnm");
    mnemonic->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    mnemonic->setFrame(false);
    QPalette yellow = mnemonic->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 0));
    mnemonic->setPalette(yellow);
    mnemonic->setAccessibleName("note for register " + name);
    place(mnemonic, row.mnemonic);

    auto* store = new QPushButton("STO", this);
    store->setObjectName(name + "_sto");
    store->setFont(pixelFont(QStringLiteral("Arial"), 11));
    store->setAutoDefault(false);
    store->setFocusPolicy(Qt::StrongFocus);
    store->setAccessibleName("store X into register " + name);
    place(store, row.store);

    auto* recall = new QPushButton("RCL", this);
    recall->setObjectName(name + "_rcl");
    recall->setFont(pixelFont(QStringLiteral("Arial"), 11));
    recall->setAutoDefault(false);
    recall->setFocusPolicy(Qt::StrongFocus);
    recall->setAccessibleName("recall register " + name);
    place(recall, row.recall);

    auto* value = new QLineEdit(this);
    value->setObjectName(name + "_value");
    value->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    value->setReadOnly(true);
    value->setAccessibleName("register " + name);
    place(value, row.value);

    mnemonicFields_[index] = mnemonic;
    storeButtons_[index] = store;
    recallButtons_[index] = recall;
    valueFields_[index] = value;
}

void TForm2::setValueText(int index, const QString& text) {
    if (index < 0 || index >= korvan::kRegisters) return;
    valueFields_[index]->setText(text);
    // A text wider than its field shows its start, the value, not its end.
    valueFields_[index]->setCursorPosition(0);
}

void TForm2::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}

void TForm2::A_stoClick() { panel_.store(0); }
void TForm2::B_stoClick() { panel_.store(1); }
void TForm2::C_stoClick() { panel_.store(2); }
void TForm2::D_stoClick() { panel_.store(3); }
void TForm2::E_stoClick() { panel_.store(4); }
void TForm2::A_rclClick() { panel_.recall(0); }
void TForm2::B_rclClick() { panel_.recall(1); }
void TForm2::C_rclClick() { panel_.recall(2); }
void TForm2::D_rclClick() { panel_.recall(3); }
void TForm2::E_rclClick() { panel_.recall(4); }

void TForm2::MemWidthBarChange() {
    const int position = MemWidthBar->value();
    const int valueWidth = position * kWidthStep + kNarrowValueWidth;  // 1
    for (QLineEdit* value : valueFields_) value->resize(valueWidth, value->height());
    Label2->move(halfToEven(valueWidth - kNarrowValueWidth) + kValuesHeadingBase,  // 2
                 Label2->y());
    // 3: the outer width is the table's; the frame the platform draws around the
    // client area (none off-screen) comes out of it. The left edge stays put.
    const int frameWidth = frameGeometry().width() - geometry().width();
    setFixedWidth(position * kWidthStep + kNarrowWindowWidth - frameWidth);
}
