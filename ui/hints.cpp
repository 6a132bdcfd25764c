#include "ui/hints.h"

#include <QWidget>

namespace {

struct Hint {
    const char* control;
    const char* text;  // UTF-8
};

// In the circular hints k converts the argument of sin, cos and tan to radians and K
// the result of asin, acos and atan to the chosen unit.
const Hint kHints[] = {
    {"Plus", "+: Y plus X; uncertainty σY + σX"},
    {"Minus", "−: Y minus X; uncertainty σY + σX"},
    {"Times", "×: Y times X; uncertainty |X|·σY + |Y|·σX"},
    {"Divide", "÷: Y divided by X; uncertainty (|Y|·σX + |X|·σY) ÷ X²"},
    {"yxBtn", "yˣ: Y raised to the power X; uncertainty |ln Y|·Yˣ·σX + |X|·Yˣ⁻¹·σY"},
    {"inv", "1/x: reciprocal of X; uncertainty σX ÷ X²"},
    {"Csignal", "±: X with its sign changed; uncertainty unchanged"},
    {"x2", "x²: X squared; uncertainty 2·|X|·σX"},
    {"sqrt_B", "√: square root of X; uncertainty σX ÷ (2·√X)"},
    {"x3", "x³: X cubed; uncertainty 3·X²·σX"},
    {"sqrt3", "∛: cube root of X; uncertainty σX ÷ (3·(∛X)²)"},
    {"Pi_Btn", "π: pushes π onto the stack; uncertainty 0"},
    {"exBtn", "eˣ: e raised to the power X; uncertainty eˣ·σX"},
    {"LnBtn", "Ln: natural logarithm of X; uncertainty σX ÷ X"},
    {"Tenx", "10ˣ: 10 raised to the power X; uncertainty ln 10·10ˣ·σX"},
    {"Log10Btn", "Log₁₀: common logarithm of X; uncertainty σX ÷ (ln 10·X)"},
    {"SinBtn", "sin: sine of X; uncertainty |cos(k·X)|·k·σX; k = π/180 in degrees, 1 in radians"},
    {"CosBtn", "cos: cosine of X; uncertainty |sin(k·X)|·k·σX; k = π/180 in degrees, 1 in radians"},
    {"TanBtn", "tan: tangent of X; uncertainty k·σX ÷ cos²(k·X); k = π/180 in degrees, 1 in radians"},
    {"ASinBtn", "asin: arcsine of X; uncertainty K·σX ÷ √(1 − X²); K = 180/π in degrees, 1 in radians"},
    {"ACosBtn", "acos: arccosine of X; uncertainty K·σX ÷ √(1 − X²); K = 180/π in degrees, 1 in radians"},
    {"ATanBtn", "atan: arctangent of X; uncertainty K·σX ÷ (1 + X²); K = 180/π in degrees, 1 in radians"},
    {"SinhBtn", "sinh: hyperbolic sine of X; uncertainty |cosh X|·σX"},
    {"CoshBtn", "cosh: hyperbolic cosine of X; uncertainty |sinh X|·σX"},
    {"TanhBtn", "tanh: hyperbolic tangent of X; uncertainty σX ÷ cosh² X"},
    {"ASinhBtn", "asinh: inverse hyperbolic sine of X; uncertainty σX ÷ √(X² + 1)"},
    {"ACoshBtn", "acosh: inverse hyperbolic cosine of X; uncertainty σX ÷ √(X² − 1)"},
    {"ATanhBtn", "atanh: inverse hyperbolic tangent of X; uncertainty σX ÷ (1 − X²)"},
    {"StackWidthBar", "widen the stack list"},
    {"ResultWidthBar", "widen the Result field"},
    {"Dig_UpDown", "decimal places"},
    {"Prec_UpDown", "significant digits"},
    {"MemWidthBar", "widen the register values"},
};

}  // namespace

QString hintFor(const QString& controlName) {
    for (const Hint& hint : kHints)
        if (controlName == QLatin1String(hint.control)) return QString::fromUtf8(hint.text);
    return {};
}

void giveHint(QWidget* control) {
    const QString hint = hintFor(control->objectName());
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}
