// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's help file setting: the one path handed to the help viewer, and
// the lookup that finds the help files wherever the program was built or installed.

#include <QString>
#include <QStringList>

// The folders that may hold the help files of the program file programFile, in the
// order they are searched: the program's own folder (a build tree keeps the files
// beside the program), then the program's data folder in the install layout,
// <prefix>/share/korvan for <prefix>/bin/korvan. Both are computed from where the
// program lies, so they hold for any prefix, after DESTDIR staging and after a
// package is unpacked into another folder.
QStringList helpFolders(const QString& programFile);

// The help file of that name in the data folder of programFile, whether or not it
// exists: the fixed default of the help file setting.
QString installedHelpFile(const QString& programFile, const QString& fileName);

// The setting belongs to the application: the program makes one at start-up and
// hands it to the main window, whose help items and closing use it.
class HelpFileSetting {
public:
    // Starts as path; the lookups search the folders of programFile.
    HelpFileSetting(QString programFile, QString path);

    const QString& path() const { return path_; }

    // The help-file lookup: when a file of that name lies in one of helpFolders,
    // the setting becomes the full path of the first one found; otherwise the
    // setting stays as it was.
    void lookUp(const QString& fileName);

private:
    QString programFile_;
    QString path_;
};
