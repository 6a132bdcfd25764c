// Korvan: start-up of the calculator's two windows.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "ui/decimal_mark.h"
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

}  // namespace

int main(int argc, char* argv[]) {
    if (displayMissing()) {
        std::fputs("korvan needs a graphical display: DISPLAY or WAYLAND_DISPLAY is not set\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);                                  // 1
    QApplication::setApplicationName(QStringLiteral("Korvan"));            // 2
    setHelpFileSetting(installedHelpFile(QStringLiteral("korvan.hlp")));   // 3
    QApplication::setWindowIcon(programIcon());
    // Lets a Wayland desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(KORVAN_APP_ID));
    registerFontSubstitutes();
    applyDesktopDecimalMark();  // before the first refresh shows a number

    TForm1 Form1;                                                          // 4
    TForm2 Form2(Form1.panel());                                           // 5
    // Closing the main window ends the program even while this one is open.
    Form2.setAttribute(Qt::WA_QuitOnClose, false);
    Form1.setMemoryWindow(&Form2);

    Form1.show();                                                          // 6
    return application.exec();
}
