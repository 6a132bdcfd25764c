#include "ui/classic_palette.h"

namespace {

const QColor kFace(240, 240, 240);
const QColor kGreyText(109, 109, 109);  // disabled text, 5:1 on the face

}  // namespace

QPalette classicPalette() {
    QPalette palette(kFace, kFace);  // derives the bevel shades from the face
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
        palette.setColor(group, QPalette::PlaceholderText, kGreyText);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kGreyText);
    palette.setColor(QPalette::Disabled, QPalette::Text, kGreyText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kGreyText);
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, kGreyText);
    palette.setColor(QPalette::Disabled, QPalette::Base, kFace);
    palette.setColor(QPalette::Disabled, QPalette::AlternateBase, kFace);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, kFace);
        palette.setColor(group, QPalette::Button, kFace);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Highlight, QColor(0, 120, 215));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        palette.setColor(group, QPalette::ToolTipText, Qt::black);
        palette.setColor(group, QPalette::Link, QColor(0, 0, 255));
        palette.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, kGreyText);
    return palette;
}
