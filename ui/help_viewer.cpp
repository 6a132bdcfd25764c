// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_viewer.h"

#include "ui/classic_palette.h"
#include "ui/help_browser.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kDefaultTitle = QStringLiteral("Korvan Help");
// What a page is laid out for when the screen has room.
constexpr QSize kNaturalSize(620, 680);

}  // namespace

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("HelpViewer");
    setWindowTitle(kDefaultTitle);
    // Help pages read as black on white, like the windows they describe.
    setPalette(classicPalette());
    // The viewer never keeps the program alive, and closing it only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);

    browser_ = new HelpBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // Every link goes through followLink, which decides what may be opened.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    // Qt colours a link as the application palette says when it reads the page, so
    // a dark desktop theme would give pale links on the white page.
    browser_->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1 }").arg(classicPalette().color(QPalette::Link).name()));

    contentsButton_ = new QPushButton("Contents", this);
    contentsButton_->setObjectName("HelpContents");
    backButton_ = new QPushButton("Back", this);
    backButton_->setObjectName("HelpBack");
    backButton_->setEnabled(false);
    forwardButton_ = new QPushButton("Forward", this);
    forwardButton_->setObjectName("HelpForward");
    forwardButton_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton_);
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(contentsButton_, &QPushButton::clicked, this, [this] {
        if (!currentFile_.isEmpty()) showContents(currentFile_);
    });
    connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    resize(kNaturalSize);
    keepClassicLook(this);
}

void HelpViewer::showContents(const QString& helpFilePath) {
    currentFile_ = helpFilePath;
    const QFileInfo file(helpFilePath);
    // The folder is that of the real file, so that a help file reached through a
    // link still finds the pages beside it.
    const QString realFile = file.canonicalFilePath();
    browser_->setHelpFolder(QFileInfo(realFile).absolutePath());
    const QUrl page = QUrl::fromLocalFile(realFile);
    if (realFile.isEmpty() || !file.isFile()) {
        showMessage(QStringLiteral("<h2>Help file not found</h2>"
                                   "<p>The help file %1 cannot be found.</p>")
                        .arg(helpFilePath.toHtmlEscaped()));
    } else if (!browser_->isReadablePage(page)) {
        showMessage(
            HelpBrowser::refusalPage(helpFilePath, QStringLiteral("it is not a help file")));
    } else {
        // The same file asked for again is read again and starts at its top.
        if (browser_->source() == page)
            browser_->reload();
        else
            browser_->setSource(page, QTextDocument::HtmlResource);
        browser_->clearHistory();
        updateTitle();
    }
    if (!placed_) placeOnScreen();
    show();
    raise();
    activateWindow();
}

// On its first showing the viewer takes its natural size where the screen has room
// for it, frame and all, and less where it has not, and stands in the middle of the
// screen's available area (panels and docks left out). Until the viewer has been
// shown its frame is unknown; the owner's, drawn by the same window manager, stands
// in for it. After that the person places and sizes it.
void HelpViewer::placeOnScreen() {
    placed_ = true;
    const QWidget* owner = parentWidget();
    const QRect available = (owner ? owner->screen() : screen())->availableGeometry();
    const QSize frame = owner && owner->isVisible()
                            ? owner->frameGeometry().size() - owner->geometry().size()
                            : QSize(0, 0);
    resize(kNaturalSize.boundedTo(available.size() - frame));
    QRect framed(QPoint(0, 0), size() + frame);
    framed.moveCenter(available.center());
    move(framed.topLeft());  // a window's position is that of its frame
}

void HelpViewer::quit() { close(); }

QString HelpViewer::currentFile() const { return currentFile_; }

void HelpViewer::followLink(const QUrl& link) {
    // anchorClicked may hand the link as written; resolve it against the page.
    const QUrl target = browser_->source().resolved(link);
    // Web, mail, other folders, files that are not help files: nothing.
    if (!browser_->isReadablePage(target)) return;
    browser_->setSource(target, QTextDocument::HtmlResource);
}

void HelpViewer::showMessage(const QString& html) {
    browser_->setSource(QUrl(), QTextDocument::HtmlResource);
    browser_->clearHistory();
    browser_->setHtml(html);
    setWindowTitle(kDefaultTitle);
}

void HelpViewer::updateTitle() {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? kDefaultTitle : title);
}
