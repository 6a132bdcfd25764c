// The operation keypad of the main window: 28 buttons, each running one engine
// operation through its click handler.

#include <QPushButton>

#include "ui/fonts.h"
#include "ui/hints.h"
#include "ui/korvanf.h"
#include "ui/pictures.h"

namespace {

struct KeypadKey {
    const char* name;
    const char* caption;  // nullptr: a picture face named after the button
    int left, top, width, height;
    int tabOrder;
    const char* accessibleName;
    void (TForm1::*handler)();
};

// In tab order, which is also the order of creation.
const KeypadKey kKeypad[] = {
    {"Plus", nullptr, 132, 19, 25, 25, 13, "plus", &TForm1::PlusClick},
    {"Minus", nullptr, 132, 43, 25, 25, 14, "minus", &TForm1::MinusClick},
    {"Times", nullptr, 132, 68, 25, 25, 15, "times", &TForm1::TimesClick},
    {"Divide", nullptr, 132, 93, 25, 25, 16, "divide", &TForm1::DivideClick},
    {"inv", "1/x", 96, 4, 25, 20, 17, "reciprocal", &TForm1::invClick},
    {"Csignal", "±", 132, 119, 25, 25, 18, "change sign", &TForm1::CsignalClick},
    {"x2", nullptr, 97, 26, 25, 20, 19, "square", &TForm1::x2Click},
    {"sqrt_B", nullptr, 97, 48, 25, 20, 20, "square root", &TForm1::sqrt_BClick},
    {"x3", nullptr, 96, 71, 25, 20, 24, "cube", &TForm1::x3Click},
    {"sqrt3", nullptr, 98, 95, 25, 20, 25, "cube root", &TForm1::sqrt3Click},
    {"Pi_Btn", nullptr, 16, 156, 25, 20, 26, "pi", &TForm1::Pi_BtnClick},
    {"exBtn", nullptr, 98, 118, 25, 20, 27, "e to the x", &TForm1::exBtnClick},
    {"LnBtn", nullptr, 99, 142, 25, 20, 28, "natural logarithm", &TForm1::LnBtnClick},
    {"Tenx", nullptr, 17, 178, 25, 20, 29, "ten to the x", &TForm1::TenxClick},
    {"Log10Btn", nullptr, 49, 178, 35, 20, 30, "common logarithm", &TForm1::Log10BtnClick},
    {"yxBtn", nullptr, 53, 155, 25, 20, 31, "y to the x", &TForm1::yxBtnClick},
    {"SinBtn", nullptr, 6, 5, 39, 20, 34, "sine", &TForm1::SinBtnClick},
    {"CosBtn", nullptr, 6, 29, 39, 20, 35, "cosine", &TForm1::CosBtnClick},
    {"TanBtn", nullptr, 6, 52, 38, 20, 36, "tangent", &TForm1::TanBtnClick},
    {"ASinBtn", nullptr, 46, 4, 41, 20, 37, "arcsine", &TForm1::ASinBtnClick},
    {"ACosBtn", nullptr, 46, 29, 40, 20, 38, "arccosine", &TForm1::ACosBtnClick},
    {"ATanBtn", nullptr, 46, 54, 40, 20, 39, "arctangent", &TForm1::ATanBtnClick},
    {"SinhBtn", nullptr, 6, 84, 37, 20, 40, "hyperbolic sine", &TForm1::SinhBtnClick},
    {"ASinhBtn", nullptr, 46, 85, 39, 20, 41, "inverse hyperbolic sine", &TForm1::ASinhBtnClick},
    {"CoshBtn", nullptr, 6, 107, 39, 20, 42, "hyperbolic cosine", &TForm1::CoshBtnClick},
    {"ACoshBtn", nullptr, 46, 106, 45, 20, 43, "inverse hyperbolic cosine", &TForm1::ACoshBtnClick},
    {"TanhBtn", nullptr, 6, 131, 38, 20, 44, "hyperbolic tangent", &TForm1::TanhBtnClick},
    {"ATanhBtn", nullptr, 46, 131, 42, 20, 45, "inverse hyperbolic tangent",
     &TForm1::ATanhBtnClick},
};

}  // namespace

void TForm1::buildKeypad(int firstTabOrder, int lastTabOrder) {
    for (const KeypadKey& key : kKeypad) {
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
        connect(button, &QPushButton::clicked, this, key.handler);
    }
    if (auto* inv = client_->findChild<QPushButton*>(QStringLiteral("inv")))
        inv->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    if (auto* sign = client_->findChild<QPushButton*>(QStringLiteral("Csignal")))
        sign->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16, true));
}

void TForm1::PlusClick() { runner_.run([this] { calculator_.Plus(); }); }
void TForm1::MinusClick() { runner_.run([this] { calculator_.Minus(); }); }
void TForm1::TimesClick() { runner_.run([this] { calculator_.Times(); }); }
void TForm1::DivideClick() { runner_.run([this] { calculator_.Divide(); }); }
void TForm1::invClick() { runner_.run([this] { calculator_.inv(); }); }
void TForm1::CsignalClick() { runner_.run([this] { calculator_.Csignal(); }); }
void TForm1::x2Click() { runner_.run([this] { calculator_.x2(); }); }
void TForm1::sqrt_BClick() { runner_.run([this] { calculator_.sqrt_B(); }); }
void TForm1::x3Click() { runner_.run([this] { calculator_.x3(); }); }
void TForm1::sqrt3Click() { runner_.run([this] { calculator_.sqrt3(); }); }
void TForm1::Pi_BtnClick() { runner_.run([this] { calculator_.Pi_Btn(); }); }
void TForm1::exBtnClick() { runner_.run([this] { calculator_.exBtn(); }); }
void TForm1::LnBtnClick() { runner_.run([this] { calculator_.LnBtn(); }); }
void TForm1::TenxClick() { runner_.run([this] { calculator_.Tenx(); }); }
void TForm1::Log10BtnClick() { runner_.run([this] { calculator_.Log10Btn(); }); }
void TForm1::yxBtnClick() { runner_.run([this] { calculator_.yxBtn(); }); }
void TForm1::SinBtnClick() { runner_.run([this] { calculator_.SinBtn(); }); }
void TForm1::CosBtnClick() { runner_.run([this] { calculator_.CosBtn(); }); }
void TForm1::TanBtnClick() { runner_.run([this] { calculator_.TanBtn(); }); }
void TForm1::ASinBtnClick() { runner_.run([this] { calculator_.ASinBtn(); }); }
void TForm1::ACosBtnClick() { runner_.run([this] { calculator_.ACosBtn(); }); }
void TForm1::ATanBtnClick() { runner_.run([this] { calculator_.ATanBtn(); }); }
void TForm1::SinhBtnClick() { runner_.run([this] { calculator_.SinhBtn(); }); }
void TForm1::ASinhBtnClick() { runner_.run([this] { calculator_.ASinhBtn(); }); }
void TForm1::CoshBtnClick() { runner_.run([this] { calculator_.CoshBtn(); }); }
void TForm1::ACoshBtnClick() { runner_.run([this] { calculator_.ACoshBtn(); }); }
void TForm1::TanhBtnClick() { runner_.run([this] { calculator_.TanhBtn(); }); }
void TForm1::ATanhBtnClick() { runner_.run([this] { calculator_.ATanhBtn(); }); }
