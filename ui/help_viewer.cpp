#include "ui/help_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kDefaultTitle = QStringLiteral("Korvan Help");

bool isHelpFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive);
}

}  // namespace

// A text browser that reads nothing outside the folder of the help file it was
// given: a help file's images and links may point anywhere, but only help files
// beside it are ever loaded.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    void setHelpFolder(const QString& folder) { helpFolder_ = QDir::cleanPath(folder); }

    // Whether url names a file that this viewer may read.
    bool mayRead(const QUrl& url) const {
        if (!url.isLocalFile() || helpFolder_.isEmpty()) return false;
        const QString path = QDir::cleanPath(url.toLocalFile());
        return QFileInfo(path).absolutePath() == helpFolder_;
    }

    QVariant loadResource(int type, const QUrl& name) override {
        if (!mayRead(source().resolved(name))) return {};
        return QTextBrowser::loadResource(type, name);
    }

private:
    QString helpFolder_;
};

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("HelpViewer");
    setWindowTitle(kDefaultTitle);
    // The viewer never keeps the program alive, and closing it only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);

    browser_ = new HelpBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // Every link goes through followLink, which decides what may be opened.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);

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

    connect(contentsButton_, &QPushButton::clicked, this,
            [this] { if (!currentFile_.isEmpty()) showContents(currentFile_); });
    connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    resize(620, 680);
}

void HelpViewer::showContents(const QString& helpFilePath) {
    currentFile_ = helpFilePath;
    const QFileInfo file(helpFilePath);
    browser_->setHelpFolder(file.absolutePath());
    if (file.isFile()) {
        // Loading the same file again still starts at its top.
        browser_->setSource(QUrl(), QTextDocument::HtmlResource);
        browser_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()),
                            QTextDocument::HtmlResource);
        browser_->clearHistory();
        updateTitle();
    } else {
        showMissingFile(helpFilePath);
    }
    show();
    raise();
    activateWindow();
}

void HelpViewer::quit() {
    close();
}

QString HelpViewer::currentFile() const {
    return currentFile_;
}

void HelpViewer::followLink(const QUrl& link) {
    // anchorClicked may hand the link as written; resolve it against the page.
    const QUrl target = browser_->source().resolved(link);
    if (!browser_->mayRead(target)) return;  // web, mail, other folders: nothing
    const QString path = QDir::cleanPath(target.toLocalFile());
    if (!isHelpFileName(path) || !QFileInfo(path).isFile()) return;
    browser_->setSource(target, QTextDocument::HtmlResource);
}

void HelpViewer::showMissingFile(const QString& path) {
    browser_->setSource(QUrl(), QTextDocument::HtmlResource);
    browser_->clearHistory();
    browser_->setHtml(QStringLiteral("<h2>Help file not found</h2>"
                                     "<p>The help file %1 cannot be found.</p>")
                          .arg(path.toHtmlEscaped()));
    setWindowTitle(kDefaultTitle);
}

void HelpViewer::updateTitle() {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? kDefaultTitle : title);
}
