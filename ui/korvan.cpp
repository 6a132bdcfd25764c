// SPDX-License-Identifier: GPL-3.0-or-later
// Korvan: start-up of the calculator's two windows.

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

#include "ui/fonts.h"
#include "ui/help_file.h"
#include "ui/korvanf.h"
#include "ui/memoryf.h"
#include "ui/pictures.h"

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt aborts with a page of advice when it cannot reach a display; a person who
// started the program from a text console is better served by one line. A platform
// chosen explicitly (offscreen, vnc, ...) needs no display, so Qt is left to it.
bool displayMissing() {
    return !isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

// What the display's name is, for the platform plugin whose connection failed.
QByteArray displayName(const QByteArray& category) {
    if (category == "qt.qpa.wayland") {
        const QByteArray name = qgetenv("WAYLAND_DISPLAY");
        return name.isEmpty() ? QByteArrayLiteral("wayland-0") : name;
    }
    return qgetenv("DISPLAY");
}

// A display that is named but not there (DISPLAY=:99 with no server) makes Qt's
// platform plugin say so under its own category and then abort with the same page
// of advice. While the application object connects, Qt's messages are held back:
// when that connection fails the program says so in one line and exits 1, and
// otherwise they are passed on as they came. Any other fatal start-up failure
// (a platform plugin that cannot be loaded) is still Qt's to report.
class StartMessages {
public:
    StartMessages() { qtHandler_ = qInstallMessageHandler(&StartMessages::hold); }
    ~StartMessages() { release(); }

    // Hands the held messages on to Qt's own handler and stops holding.
    void release() {
        if (!holding_) return;
        holding_ = false;
        qInstallMessageHandler(qtHandler_);
        for (const Held& message : held_) pass(message);
        held_.clear();
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const Held message{type,         context.file, context.function, context.category,
                           context.line, text};
        if (type != QtFatalMsg) {
            held_.append(message);
            return;
        }
        for (const Held& earlier : held_) {
            if (earlier.category == "qt.qpa.xcb" || earlier.category == "qt.qpa.wayland") {
                std::fprintf(stderr, "korvan cannot open the display %s\n",
                             displayName(earlier.category).constData());
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);  // the application object is half made
            }
        }
        qInstallMessageHandler(qtHandler_);
        for (const Held& earlier : held_) pass(earlier);
        pass(message);  // Qt's handler prints it, and Qt then aborts
    }

    static void pass(const Held& message) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        if (qtHandler_) qtHandler_(message.type, context, message.text);
    }

    static inline QtMessageHandler qtHandler_ = nullptr;
    static inline QList<Held> held_;
    bool holding_ = true;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (displayMissing()) {
        std::fputs("korvan needs a graphical display: DISPLAY or WAYLAND_DISPLAY is not set\n",
                   stderr);
        return EXIT_FAILURE;
    }
    StartMessages startMessages;
    QApplication application(argc, argv);  // 1
    startMessages.release();
    QApplication::setApplicationName(QStringLiteral("Korvan"));  // 2
    const QString programFile = QCoreApplication::applicationFilePath();
    HelpFileSetting helpFile(programFile,  // 3
                             installedHelpFile(programFile, QStringLiteral("korvan.hlp")));
    QApplication::setWindowIcon(programIcon());
    // Lets a Wayland desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(KORVAN_APP_ID));
    registerFontSubstitutes();

    TForm1 Form1(helpFile);       // 4
    TForm2 Form2(Form1.panel());  // 5
    // Closing the main window ends the program even while this one is open.
    Form2.setAttribute(Qt::WA_QuitOnClose, false);
    Form1.setMemoryWindow(&Form2);

    Form1.show();  // 6
    return application.exec();
}
