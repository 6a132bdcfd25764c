// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classic_palette.h"

#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QWidget>

namespace {

// The face colour is used for windows, buttons and the background of disabled fields, so all of
// them match.
const QColor kFace(240, 240, 240);
const QColor kGreyText(109, 109, 109);  // disabled text, 5:1 on the face

}  // namespace

QPalette classicPalette() {
    QPalette palette(kFace, kFace);  // derives the bevel shades from the face
    // Active and Inactive get the same text and field colours, so a window that loses focus keeps
    // its contrast.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
        palette.setColor(group, QPalette::PlaceholderText, kGreyText);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
    }
    // Disabled fields take the face colour instead of white, so a disabled field blends into the
    // face behind it.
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
    // This must come after the loop above, which sets the blue selection for all three groups and
    // would otherwise overwrite this grey.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, kGreyText);
    return palette;
}

namespace {

// Two palettes count as equal only when every colour role has the same brush in all three groups.
bool sameColours(const QPalette& a, const QPalette& b) {
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            // NoRole lies inside the range 0 to NColorRoles but names no colour, so it is skipped.
            if (colourRole == QPalette::NoRole) continue;
            if (a.brush(group, colourRole) != b.brush(group, colourRole)) return false;
        }
    }
    return true;
}

// Watches every widget of one window for a palette change and puts the recorded
// colours back. The program itself sets colours only while it builds a window, so
// any later change comes from outside.
class ClassicLookKeeper : public QObject {
public:
    // The keeper is parented to the window, so it is deleted with it. It records the palettes of
    // the window and every widget under it as they are now.
    explicit ClassicLookKeeper(QWidget* window) : QObject(window) {
        keep(window);
        for (QWidget* widget : window->findChildren<QWidget*>()) keep(widget);
    }

protected:
    // setPalette below sends the widget another PaletteChange. restoring_ makes the filter ignore
    // that echo, and sameColours skips changes that leave the colours as they were. Only kept
    // widgets have this filter, so value() always finds the recorded palette.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && !restoring_) {
            auto* widget = static_cast<QWidget*>(watched);
            const QPalette& kept = palettes_.value(widget);
            if (!sameColours(widget->palette(), kept)) {
                restoring_ = true;
                widget->setPalette(kept);
                restoring_ = false;
            }
        } else if (event->type() == QEvent::ChildPolished) {
            // A control made after the window: its colours are final once it is
            // first shown. Other windows look after themselves.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // The contains check stops a widget from getting a second filter and a second
            // destroyed connection.
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
                if (!palettes_.contains(widget)) keep(widget);
            }
        }
        // The filter never consumes an event; it only reacts to it.
        return false;
    }

private:
    void keep(QWidget* widget) {
        palettes_.insert(widget, widget->palette());
        widget->installEventFilter(this);
        // Removing the entry on destruction stops a later widget at the same address from
        // inheriting a stale palette.
        connect(widget, &QObject::destroyed, this, [this, widget] { palettes_.remove(widget); });
    }

    QHash<QWidget*, QPalette> palettes_;
    bool restoring_ = false;
};

}  // namespace

// The window owns the keeper, so there is nothing to delete. Calling this twice on one window
// makes two keepers.
void keepClassicLook(QWidget* window) { new ClassicLookKeeper(window); }
