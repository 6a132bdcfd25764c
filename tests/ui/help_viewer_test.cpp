// The help viewer on the off-screen platform, with help files written into a
// temporary folder for each test.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

#include "ui/help_viewer.h"

namespace {

// Catches every URL that would leave the program through the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

QString longBody() {
    QString body;
    for (int i = 0; i < 200; ++i) body += QStringLiteral("<p>filler paragraph %1</p>\n").arg(i);
    return body;
}

}  // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;  // holds help/ and, beside it, a stranger
    QString helpFolder;
    std::unique_ptr<QWidget> owner;
    HelpViewer* viewer = nullptr;
    UrlRecorder urls;

    QString write(const QString& path, const QString& text) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(text.toUtf8());
        return path;
    }
    QString helpPath(const QString& name) const { return helpFolder + "/" + name; }
    QTextBrowser* browser() { return viewer->findChild<QTextBrowser*>("HelpBrowser"); }
    QString shownText() { return browser()->toPlainText(); }

private slots:
    void initTestCase() {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &urls, "open");
    }

    void cleanupTestCase() {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void init() {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QVERIFY(QDir(root->path()).mkdir("help"));
        helpFolder = root->path() + "/help";
        write(helpPath("korvan.hlp"),
              "<html><head><title>Korvan Help</title></head><body>"
              "<h1>Korvan help start</h1>"
              "<p><a href=\"about.hlp\">About</a> <a href=\"#keys\">Keys</a>"
              " <a href=\"http://example.com/\">web</a> <a href=\"mailto:someone@example.com\">mail</a>"
              " <a href=\"../stranger.hlp\">stranger</a> <a href=\"notes.txt\">notes</a>"
              " <a href=\"file:///etc/passwd\">passwd</a></p>" +
                  longBody() + "<h2><a name=\"keys\">The keys</a></h2>" + longBody() + "</body></html>");
        write(helpPath("about.hlp"),
              "<html><head><title>About Korvan</title></head><body><h1>About text</h1>"
              "<p><a href=\"korvan.hlp\">Help</a></p></body></html>");
        write(helpPath("notes.txt"), "not a help file");
        write(root->path() + "/stranger.hlp", "<html><body>outside the help folder</body></html>");
        owner = std::make_unique<QWidget>();
        viewer = new HelpViewer(owner.get());
        urls.opened.clear();
    }

    void cleanup() {
        owner.reset();
        viewer = nullptr;
        QVERIFY(urls.opened.isEmpty());
    }

    void the_viewer_is_a_hidden_window_owned_by_the_main_window() {
        QVERIFY(viewer->isWindow());
        QVERIFY(viewer->isHidden());
        QCOMPARE(viewer->parentWidget(), owner.get());
        QVERIFY(viewer->currentFile().isEmpty());
        QVERIFY(!viewer->testAttribute(Qt::WA_QuitOnClose));
    }

    void show_contents_opens_the_named_file_at_its_start() {
        viewer->showContents(helpPath("korvan.hlp"));
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QCOMPARE(viewer->currentFile(), helpPath("korvan.hlp"));
        QVERIFY(shownText().startsWith("Korvan help start"));
        QCOMPARE(viewer->windowTitle(), QString("Korvan Help"));
        QCOMPARE(browser()->verticalScrollBar()->value(), 0);

        // Asked again after reading further down, it starts at the top again.
        browser()->verticalScrollBar()->setValue(browser()->verticalScrollBar()->maximum());
        QVERIFY(browser()->verticalScrollBar()->value() > 0);
        viewer->showContents(helpPath("korvan.hlp"));
        QCOMPARE(browser()->verticalScrollBar()->value(), 0);

        viewer->showContents(helpPath("about.hlp"));
        QCOMPARE(viewer->currentFile(), helpPath("about.hlp"));
        QVERIFY(shownText().startsWith("About text"));
        QCOMPARE(viewer->windowTitle(), QString("About Korvan"));
    }

    void a_missing_file_is_reported_in_the_viewer_naming_its_path() {
        const QString missing = root->path() + "/nowhere/<b>korvan.hlp";
        viewer->showContents(missing);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QCOMPARE(viewer->currentFile(), missing);
        QVERIFY2(shownText().contains("The help file " + missing + " cannot be found."),
                 qPrintable(shownText()));

        // A file that appears later is shown by the next command.
        viewer->showContents(helpPath("korvan.hlp"));
        QVERIFY(shownText().startsWith("Korvan help start"));
        viewer->showContents(helpPath("gone.hlp"));
        QVERIFY(shownText().contains(helpPath("gone.hlp")));
        QVERIFY(!shownText().contains("Korvan help start"));
    }

    void quit_closes_the_viewer_which_can_open_again() {
        QPointer<HelpViewer> guard(viewer);
        viewer->quit();  // before any help was shown: nothing to close, no harm
        QVERIFY(viewer->isHidden());
        viewer->showContents(helpPath("korvan.hlp"));
        QVERIFY(viewer->isVisible());
        viewer->quit();
        QCoreApplication::processEvents();
        QVERIFY(guard);
        QVERIFY(viewer->isHidden());
        viewer->showContents(helpPath("about.hlp"));
        QVERIFY(viewer->isVisible());
        QVERIFY(shownText().startsWith("About text"));
    }

    void links_between_help_files_and_anchors_are_followed() {
        viewer->showContents(helpPath("korvan.hlp"));
        emit browser()->anchorClicked(QUrl("#keys"));
        QVERIFY(browser()->verticalScrollBar()->value() > 0);

        emit browser()->anchorClicked(QUrl("about.hlp"));
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(helpPath("about.hlp")));
        QVERIFY(shownText().startsWith("About text"));

        auto* back = viewer->findChild<QPushButton*>("HelpBack");
        QVERIFY(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(shownText().startsWith("Korvan help start"));

        emit browser()->anchorClicked(QUrl::fromLocalFile(helpPath("about.hlp")));
        emit browser()->anchorClicked(QUrl("korvan.hlp"));
        QVERIFY(shownText().startsWith("Korvan help start"));
        // Following links does not change which file the program asked for.
        QCOMPARE(viewer->currentFile(), helpPath("korvan.hlp"));
    }

    void links_out_of_the_help_folder_open_nothing_data() {
        QTest::addColumn<QUrl>("link");
        QTest::newRow("a web page") << QUrl("http://example.com/");
        QTest::newRow("a secure web page") << QUrl("https://example.com/x");
        QTest::newRow("a mail address") << QUrl("mailto:someone@example.com");
        QTest::newRow("a help file in the folder above") << QUrl("../stranger.hlp");
        QTest::newRow("a file that is not a help file") << QUrl("notes.txt");
        QTest::newRow("a system file") << QUrl("file:///etc/passwd");
        QTest::newRow("a help file that does not exist") << QUrl("missing.hlp");
        QTest::newRow("a script") << QUrl("javascript:alert(1)");
    }
    void links_out_of_the_help_folder_open_nothing() {
        QFETCH(QUrl, link);
        viewer->showContents(helpPath("korvan.hlp"));
        emit browser()->anchorClicked(link);
        QCoreApplication::processEvents();
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(helpPath("korvan.hlp")));
        QVERIFY(shownText().startsWith("Korvan help start"));
        QVERIFY(urls.opened.isEmpty());
    }

    void a_help_file_cannot_pull_in_files_from_other_folders() {
        viewer->showContents(helpPath("korvan.hlp"));
        const QVariant inside = browser()->loadResource(QTextDocument::HtmlResource, QUrl("about.hlp"));
        QVERIFY(inside.isValid());
        for (const QUrl& outside : {QUrl("../stranger.hlp"), QUrl::fromLocalFile(root->path() + "/stranger.hlp"),
                                    QUrl("file:///etc/hostname"), QUrl("http://example.com/picture.png")})
            QVERIFY2(!browser()->loadResource(QTextDocument::ImageResource, outside).isValid(),
                     qPrintable(outside.toString()));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HelpViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_viewer_test.moc"
