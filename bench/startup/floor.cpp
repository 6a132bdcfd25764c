// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up benchmark: a minimal Qt 6 Widgets program with as many
// controls of each kind as the main window, placed by fixed geometry in the same way,
// with no engine, no pictures, no fonts and no palettes of its own.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("floor"));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);

    int slot = 0;
    auto place = [&slot](QWidget* widget, int width, int height) {
        widget->setGeometry(6 + (slot % 8) * 64, 4 + (slot / 8) * 30, width, height);
        ++slot;
    };
    for (int i = 0; i < 6; ++i) place(new QLabel(QStringLiteral("label"), client), 60, 16);
    auto* list = new QListWidget(client);
    for (int i = 0; i < 10; ++i) list->addItem(QStringLiteral("0.0000 ± 0.0000"));
    list->setGeometry(171, 250, 128, 137);
    for (int i = 0; i < 6; ++i) place(new QLineEdit(client), 60, 21);
    for (int i = 0; i < 32; ++i) place(new QPushButton(QStringLiteral("b"), client), 40, 20);
    for (int i = 0; i < 2; ++i) {
        auto* arrows = new QWidget(client);
        place(arrows, 16, 21);
        (new QToolButton(arrows))->setGeometry(0, 0, 16, 11);
        (new QToolButton(arrows))->setGeometry(0, 11, 16, 10);
    }
    for (int i = 0; i < 2; ++i) place(new QSlider(Qt::Horizontal, client), 60, 20);
    place(new QProgressBar(client), 60, 17);
    for (int i = 0; i < 2; ++i) {
        auto* group = new QGroupBox(QStringLiteral("group"), client);
        group->setGeometry(320 + i * 100, 300, 96, 62);
        (new QRadioButton(QStringLiteral("one"), group))->setGeometry(8, 16, 67, 17);
        (new QRadioButton(QStringLiteral("two"), group))->setGeometry(8, 34, 67, 17);
    }

    window.move(214, 124);
    window.resize(522, 403 + window.menuBar()->sizeHint().height());
    window.show();
    return application.exec();
}
