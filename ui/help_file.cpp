// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_file.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

QStringList helpFolders(const QString& programFile) {
    // The program folder keeps its trailing slash, e.g. "/usr/bin/korvan" gives "/usr/bin/". A
    // bare name without a slash gives an empty folder.
    const QString programFolder = programFile.left(programFile.lastIndexOf(u'/') + 1);
    // KORVAN_DATA_FOLDER_FROM_PROGRAM is the install layout's data folder relative
    // to its program folder, "../share/korvan" for the usual one.
    const QString dataFolder =
        QDir::cleanPath(programFolder + QStringLiteral(KORVAN_DATA_FOLDER_FROM_PROGRAM)) + u'/';
    // cleanPath resolves "..", giving "/usr/share/korvan", and drops the trailing slash, which is
    // then added back.
    return {programFolder, dataFolder};
}

QString installedHelpFile(const QString& programFile, const QString& fileName) {
    return helpFolders(programFile).last() + fileName;
}

HelpFileSetting::HelpFileSetting(QString programFile, QString path)
    : programFile_(std::move(programFile)), path_(std::move(path)) {}

void HelpFileSetting::lookUp(const QString& fileName) {
    // The first folder that holds a regular file of that name wins; a folder of that name does not
    // count.
    for (const QString& folder : helpFolders(programFile_)) {
        const QString path = folder + fileName;
        if (QFileInfo(path).isFile()) {
            path_ = path;
            return;
        }
    }
}
