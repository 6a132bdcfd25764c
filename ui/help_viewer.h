// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help viewer: a window owned by the main window that shows a help
// file (HTML) from its start and closes again when the program no longer needs it.
// It follows links between help files in the folder of the file it was given and
// anchors within them; any other link (web addresses, mail, other folders, other
// schemes) opens nothing, so a help file cannot make the program start anything.
// What a page may read, and how large and deep it may be, is HelpBrowser's.

#include <QString>
#include <QWidget>

class QPushButton;
class QUrl;
class HelpBrowser;

class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* owner);

    // The contents command: opens helpFilePath at its start and brings the viewer
    // up. A missing file is reported in the viewer's own window, naming the path:
    // showContents("/usr/share/korvan/korvan.hlp") with no such file shows
    // "The help file /usr/share/korvan/korvan.hlp cannot be found."
    void showContents(const QString& helpFilePath);

    // The quit command: the viewer closes; it may be opened again.
    void quit();

    // The path last given to showContents, as given; empty before the first.
    QString currentFile() const;

private:
    void followLink(const QUrl& link);
    void showMessage(const QString& html);
    void updateTitle();
    void placeOnScreen();

    HelpBrowser* browser_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QString currentFile_;
    bool placed_ = false;
};
