#include "ui/help_file.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString& setting() {
    static QString path;
    return path;
}
}  // namespace

void setHelpFileSetting(const QString& path) { setting() = path; }

QString helpFileSetting() { return setting(); }

void lookUpHelpFile(const QString& fileName) {
    const QString programFile = QCoreApplication::applicationFilePath();      // 1
    const QString path = programFile.left(programFile.lastIndexOf(u'/') + 1)  // 2
                         + fileName;
    if (QFileInfo(path).isFile()) setting() = path;                          // 3
}
