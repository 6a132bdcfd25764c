#include "ui/help_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& setting() {
    static QString path;
    return path;
}

QString programFile() { return QCoreApplication::applicationFilePath(); }
}  // namespace

void setHelpFileSetting(const QString& path) { setting() = path; }

QString helpFileSetting() { return setting(); }

QStringList helpFolders(const QString& programFile) {
    const QString programFolder = programFile.left(programFile.lastIndexOf(u'/') + 1);
    // KORVAN_DATA_FOLDER_FROM_PROGRAM is the install layout's data folder relative
    // to its program folder, "../share/korvan" for the usual one.
    const QString dataFolder =
        QDir::cleanPath(programFolder + QStringLiteral(KORVAN_DATA_FOLDER_FROM_PROGRAM)) + u'/';
    return {programFolder, dataFolder};
}

QString installedHelpFile(const QString& fileName) {
    return helpFolders(programFile()).last() + fileName;
}

void lookUpHelpFile(const QString& fileName) {
    for (const QString& folder : helpFolders(programFile())) {
        const QString path = folder + fileName;
        if (QFileInfo(path).isFile()) {
            setting() = path;
            return;
        }
    }
}
