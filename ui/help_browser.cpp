// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_browser.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

#include <optional>

#include "ui/help_markup.h"

namespace {

// Pictures larger than this are not decoded: a small compressed file can ask for
// gigabytes of pixels. A page gets at most kMaxPagePixels in all (256 MiB of
// 32-bit pixels), however many pictures it names.
constexpr qint64 kMaxPicturePixels = 4096 * 4096;
constexpr qint64 kMaxPagePixels = 4 * kMaxPicturePixels;

bool isHelpFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive);
}

// A picture that stands for one that may not or cannot be read. It must not be a
// null picture: for those Qt tries to open the picture's name itself.
QPixmap placeholderPicture() {
    QPixmap picture(1, 1);
    picture.fill(Qt::transparent);
    return picture;
}

// The file's contents, or nothing when it is larger than the bound or unreadable.
std::optional<QByteArray> readBounded(const QString& path) {
    QFile file(path);
    if (file.size() > help_markup::kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.read(help_markup::kMaxFileBytes + 1);  // the file may have grown
    if (data.size() > help_markup::kMaxFileBytes) return std::nullopt;
    return data;
}

}  // namespace

void HelpBrowser::setHelpFolder(const QString& folder) {
    helpFolder_ = QFileInfo(folder).canonicalFilePath();
}

QUrl HelpBrowser::resolved(const QUrl& name) const { return source().resolved(name); }

QString HelpBrowser::readablePath(const QUrl& url) const {
    if (!url.isLocalFile() || helpFolder_.isEmpty()) return {};
    const QString local = url.toLocalFile();
    // "about.hlp/" names no file; clean paths would quietly make it one.
    if (local.endsWith(u'/')) return {};
    const QFileInfo file(local);
    const QString real = file.canonicalFilePath();  // empty when missing
    if (real.isEmpty()) return {};
    const QFileInfo realFile(real);
    if (!realFile.isFile() || realFile.absolutePath() != helpFolder_) return {};
    return real;
}

bool HelpBrowser::isReadablePage(const QUrl& url) const {
    const QString real = readablePath(url);
    return !real.isEmpty() && isHelpFileName(url.toLocalFile()) && isHelpFileName(real);
}

QString HelpBrowser::refusalPage(const QString& path, const QString& reason) {
    return QStringLiteral(
               "<html><head><title>Help file not shown</title></head><body>"
               "<h2>Help file not shown</h2><p>The help file %1 is not shown: %2.</p>"
               "</body></html>")
        .arg(path.toHtmlEscaped(), reason.toHtmlEscaped());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = resolved(name);
    const QString path = readablePath(url);
    switch (type) {
        case QTextDocument::HtmlResource:
            if (!isReadablePage(url)) return QString();
            page_ = {};
            picturePixels_ = 0;
            styleSheetCharacters_ = 0;
            return loadPage(url, path);
        case QTextDocument::ImageResource:
            if (path.isEmpty()) return placeholderPicture();
            return loadImage(path);
        case QTextDocument::StyleSheetResource:
            if (path.isEmpty()) return QString();
            return loadStyleSheet(path);
        default:
            // Markdown and anything else a page could ask for: nothing.
            return QByteArray();
    }
}

QVariant HelpBrowser::loadPage(const QUrl& url, const QString& path) {
    const QString shownName = url.toLocalFile();
    if (QFileInfo(path).size() > help_markup::kMaxFileBytes)
        return refusalPage(shownName, QStringLiteral("it is larger than 4 MiB"));
    const std::optional<QByteArray> data = readBounded(path);
    if (!data)
        return refusalPage(shownName, QStringLiteral("it is larger than 4 MiB or cannot be read"));
    // Decoded the way Qt would decode the page, so that the check sees what Qt sees.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(*data);
    const QString html = decoder.isValid() ? decoder.decode(*data) : QString::fromUtf8(*data);
    page_ = help_markup::weigh(html);
    if (page_.refusal) return refusalPage(shownName, *page_.refusal);
    return html;
}

QString HelpBrowser::loadStyleSheet(const QString& path) {
    const QString rules = QString::fromUtf8(readBounded(path).value_or(QByteArray()));
    // A sheet that would make the page too slow to lay out is left out whole.
    if (!page_.fitsStyle(styleSheetCharacters_ + rules.size())) return QString();
    styleSheetCharacters_ += rules.size();
    return rules;
}

QVariant HelpBrowser::loadImage(const QString& path) {
    const std::optional<QByteArray> data = readBounded(path);
    if (!data) return placeholderPicture();
    QBuffer buffer;
    buffer.setData(*data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!size.isValid() || pixels > kMaxPicturePixels || picturePixels_ + pixels > kMaxPagePixels)
        return placeholderPicture();
    picturePixels_ += pixels;
    const QImage image = reader.read();
    if (image.isNull()) return placeholderPicture();
    return QPixmap::fromImage(image);
}
