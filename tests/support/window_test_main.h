// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window test shares: the offscreen platform and a fixed locale forced
// before the application starts, the application set up as the program sets it up,
// and recorders for the message boxes and the help viewer.

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include "ui/decimal_mark.h"
#include "ui/fonts.h"
#include "ui/korvanf.h"
#include "ui/message_boxes.h"

// Every box the window opened, as "plain: …", "error: …" or "fault: …" (the error
// box's text, with its full stop).
class RecordingBoxes : public MessageBoxes {
public:
    QStringList shown;
    void showPlainMessage(const QString& text) override { shown << "plain: " + text; }
    void showErrorMessage(const QString& text) override { shown << "error: " + text; }
    void showErrorBox(const QString& text) override { shown << "fault: " + text; }
};

// Every help-viewer command, as "contents: <file>" or "quit: <file>".
class RecordingHelp : public HelpCommands {
public:
    QStringList sent;
    void showContents(const QString& helpFile) override { sent << "contents: " + helpFile; }
    void quit(const QString& helpFile) override { sent << "quit: " + helpFile; }
};

#define KORVAN_WINDOW_TEST_MAIN(TestClass)                                     \
    int main(int argc, char* argv[]) {                                         \
        qputenv("QT_QPA_PLATFORM", "offscreen");                               \
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); \
        QApplication application(argc, argv);                                  \
        QApplication::setApplicationName(QStringLiteral("Korvan"));            \
        registerFontSubstitutes();                                             \
        TestClass test;                                                        \
        return QTest::qExec(&test, argc, argv);                                \
    }
