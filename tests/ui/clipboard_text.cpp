// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the text on the X clipboard, for the end-to-end test to read what the
// program copied.

#include <QClipboard>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QTextStream(stdout) << QGuiApplication::clipboard()->text() << '\n';
    return 0;
}
