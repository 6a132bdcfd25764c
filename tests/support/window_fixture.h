// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window built with recorders in place of the boxes and the help viewer,
// shown on the offscreen platform, with short ways to reach its controls.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "tests/support/window_test_main.h"
#include "ui/help_file.h"

// The fixed default of the windows' help file setting: a path that never exists.
inline const QString kDefaultHelpFile = QStringLiteral("/nowhere/korvan/korvan.hlp");

struct WindowFixture {
    RecordingBoxes boxes;
    RecordingHelp help;
    HelpFileSetting helpFile{QCoreApplication::applicationFilePath(), kDefaultHelpFile};
    TForm1 form{helpFile, TForm1::Seams{&boxes, &help}};
    korvan::CalcState& state = form.calculator().state;

    WindowFixture() {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qFatal("the main window was never exposed");
    }

    template <typename Widget = QWidget>
    Widget* control(const char* name) {
        auto* widget = form.findChild<Widget*>(QLatin1String(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }

    void click(const char* buttonName) {
        QTest::mouseClick(control<QAbstractButton>(buttonName), Qt::LeftButton);
    }

    void type(const char* fieldName, const QString& text) {
        auto* field = control<QLineEdit>(fieldName);
        field->clear();
        QTest::keyClicks(field, text);
    }

    void enter(const QString& value, const QString& uncertainty) {
        type("Data_Box", value);
        type("Error_Box", uncertainty);
        click("Enter_Btn");
    }

    QStringList lines() {
        QStringList texts;
        auto* list = control<QListWidget>("Stack_Box");
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }

    QString result() { return control<QLineEdit>("Result")->text(); }
};
