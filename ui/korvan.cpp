// Korvan: start-up of the calculator's two windows.

#include <QApplication>
#include <QIcon>

#include "ui/decimal_mark.h"
#include "ui/fonts.h"
#include "ui/help_file.h"
#include "ui/korvanf.h"
#include "ui/memoryf.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);                                  // 1
    QApplication::setApplicationName(QStringLiteral("Korvan"));            // 2
    setHelpFileSetting(QStringLiteral(KORVAN_DEFAULT_HELP_FILE));           // 3
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bitmaps/korvan.png")));
    registerFontSubstitutes();
    applyDesktopDecimalMark();  // before the first refresh shows a number

    TForm1 Form1;                                                          // 4
    TForm2 Form2(Form1.calculator(), Form1.runner());                      // 5
    // Closing the main window ends the program even while this one is open.
    Form2.setAttribute(Qt::WA_QuitOnClose, false);
    Form1.setMemoryWindow(&Form2);

    Form1.show();                                                          // 6
    return application.exec();
}
