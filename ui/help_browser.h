// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's text browser. It reads nothing but regular files whose real
// path, after every symbolic link is resolved, lies directly in the help folder:
// pages must be help files (.hlp) within the bounds of help_markup.h, pictures and
// style sheets may be any file there, pictures up to 4096 x 4096 pixels and style
// sheets as long as the page's layout weight allows. Everything else a page names (other folders,
// links out of the folder, web addresses) is answered with an empty placeholder, so
// Qt never goes looking for the file itself.

#include <QString>
#include <QTextBrowser>

#include "ui/help_markup.h"

class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    using QTextBrowser::QTextBrowser;

    // The folder whose files may be read; resolved to its real path once.
    void setHelpFolder(const QString& folder);

    // The real path of the file url names when it may be read, else empty.
    QString readablePath(const QUrl& url) const;

    // Whether url names a help page that may be shown.
    bool isReadablePage(const QUrl& url) const;

    // A short page in place of the help file at path, saying why it is not shown.
    static QString refusalPage(const QString& path, const QString& reason);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QVariant loadPage(const QUrl& url, const QString& path);
    QString loadStyleSheet(const QString& path);
    QVariant loadImage(const QString& path);
    QUrl resolved(const QUrl& name) const;

    QString helpFolder_;
    // The page being loaded, and what its pictures and style sheets have taken.
    help_markup::PageWeight page_;
    qint64 picturePixels_ = 0;
    qint64 styleSheetCharacters_ = 0;
};
