// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer on the off-screen platform, with help files written into a
// temporary folder for each test. What the viewer opens outside its folder is
// watched with inotify, so that every way Qt might open a file counts, not only
// the ones the viewer's code goes through.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

#include "ui/help_viewer.h"

namespace {

// Catches every URL that would leave the program through the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // URLs handed to the desktop for any of the six schemes registered in initTestCase, in the
    // order they arrived. cleanup requires this list to be empty after every test, so any URL that
    // leaks fails the test that caused it.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler names this slot by the string "open" and calls it with one
    // const QUrl&, so renaming the slot or changing its signature stops the recording.
    void open(const QUrl& url) { opened << url; }
};

// Counts the files opened in one folder from its creation on.
class OpenWatch {
public:
    // The watch covers the folder and the entries directly in it, not subfolders. An opening of
    // the folder itself also counts. If inotify cannot be set up, qFatal ends the whole run
    // instead of letting tests pass with nothing watched. IN_NONBLOCK lets opened() return as soon
    // as the queue is empty.
    explicit OpenWatch(const QString& folder) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0 || inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN) < 0)
            qFatal("inotify on %s failed", qPrintable(folder));
    }
    // Closing the descriptor drops the watch. Copying is deleted so that two objects never close
    // the same descriptor.
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // The names opened since the last call, one entry per opening.
    QStringList opened() {
        QStringList names;
        // The buffer is aligned for inotify_event because events are read in place through a cast,
        // not copied out.
        alignas(inotify_event) char buffer[4096];
        // The loop ends when read returns -1 because nothing is queued (EAGAIN, since the
        // descriptor is non-blocking) or returns 0. A full buffer only means more events remain,
        // and the next pass of the loop reads them.
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // len is zero when the event is about the watched folder itself, which is listed
                // as ".". Otherwise the name is padded with NULs up to len bytes, and fromUtf8 on
                // the char pointer stops at the first NUL.
                names << (event->len ? QString::fromUtf8(event->name) : QStringLiteral("."));
                // Each record is the fixed header followed by len bytes of padded name, so the
                // next event starts right after the padding, not after the visible name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_ = -1;
};

// Produces 200 paragraphs, enough to make the page scroll. A jump to #keys or a leftover scroll
// position then shows up as a scroll bar value above zero.
QString longBody() {
    QString body;
    for (int i = 0; i < 200; ++i) body += QStringLiteral("<p>filler paragraph %1</p>\n").arg(i);
    return body;
}

}  // namespace

// Qt Test runs init before and cleanup after every private test slot. Each test therefore gets a
// fresh temporary root, a fresh viewer, and a current directory inside outside/. Slots ending in
// _data supply the rows for the slot of the same name.
class HelpViewerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;  // holds help/ and, beside it, a stranger and outside/
    // This is root/help, where all the allowed help files live. outsideFolder is root/outside,
    // whose files the viewer must never open.
    QString helpFolder;
    QString outsideFolder;
    QString startFolder;
    // Stands in for the main window. Resetting it deletes the viewer as its child, which is why
    // viewer is a plain pointer that cleanup sets back to null.
    std::unique_ptr<QWidget> owner;
    HelpViewer* viewer = nullptr;
    UrlRecorder urls;

    // Writes the text as UTF-8 and replaces any earlier content. The QFile closes when it goes out
    // of scope, so the data is on disk before the viewer reads it. Returning the path lets a
    // caller write and use the file in one expression.
    QString write(const QString& path, const QString& text) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(text.toUtf8());
        return path;
    }
    QString helpPath(const QString& name) const { return helpFolder + "/" + name; }
    QString outsidePath(const QString& name) const { return outsideFolder + "/" + name; }
    // Fills the picture with solid red. The sizes used (9 x 9, 7 x 5) differ from the 1 x 1 the
    // tests expect for refused pictures, so a real load can be told apart.
    void writePicture(const QString& path, QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path, "PNG"));
    }

    // Clicks the link whose text is text, as a person would.
    void clickLink(const QString& text) {
        // find returns a null cursor when the text is absent, and the check then fails with the
        // text as its message.
        const QTextCursor found = browser()->document()->find(text);
        QVERIFY2(!found.isNull(), qPrintable(text));
        QTextCursor inside(browser()->document());
        // Puts the cursor at the middle of the match. For a match from 100 to 110 the cursor goes
        // to 105, inside the anchor rather than at an edge that could belong to the next word.
        inside.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        browser()->setTextCursor(inside);
        // Scrolls the cursor into view first. Otherwise the click point could lie outside the
        // viewport and the click would hit nothing.
        browser()->ensureCursorVisible();
        const QPoint at = browser()->cursorRect(inside).center();
        // Confirms that the point lies on a link before clicking, so a miss fails here instead of
        // as a click that silently does nothing.
        QVERIFY2(!browser()->anchorAt(at).isEmpty(), qPrintable(text));
        // A real press and release goes through QTextBrowser's own link handling. Emitting
        // anchorClicked directly, as other tests do, skips that path.
        QTest::mouseClick(browser()->viewport(), Qt::LeftButton, {}, at);
    }

    // The picture the page holds for the name it gives.
    QPixmap pictureOf(const QString& name) {
        // Looks the resource up under the exact name in the page's src. If the name is not cached,
        // QTextDocument asks loadResource for it, so this call can itself cause a load. The tests
        // expect a 1 x 1 picture for a refused one, which differs both from a real picture and
        // from an empty 0 x 0 pixmap.
        return browser()
            ->document()
            ->resource(QTextDocument::ImageResource, QUrl(name))
            .value<QPixmap>();
    }
    // Finds the browser by object name. If the viewer has no child named HelpBrowser, this returns
    // null and every helper that uses it dereferences null.
    QTextBrowser* browser() { return viewer->findChild<QTextBrowser*>("HelpBrowser"); }
    QString shownText() { return browser()->toPlainText(); }

private slots:
    void initTestCase() {
        // For the whole run, these schemes go to urls.open instead of a desktop program, so
        // anything the viewer passes to QDesktopServices::openUrl is recorded. file is included
        // because local files would otherwise also leave through the desktop.
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &urls, "open");
    }

    void cleanupTestCase() {
        // Removes the handlers so they do not outlive the test object they point at.
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void init() {
        // Replacing the pointer deletes the previous test's folder and everything in it.
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QVERIFY(QDir(root->path()).mkdir("help"));
        helpFolder = root->path() + "/help";
        // The contents page links once to each kind of target that the link tests use. The keys
        // anchor sits between two long bodies, so jumping to it must scroll.
        write(helpPath("korvan.hlp"),
              "<html><head><title>Korvan Help</title></head><body>"
              "<h1>Korvan help start</h1>"
              "<p><a href=\"about.hlp\">About</a> <a href=\"#keys\">Keys</a>"
              " <a href=\"http://example.com/\">web</a> <a "
              "href=\"mailto:someone@example.com\">mail</a>"
              " <a href=\"../stranger.hlp\">stranger</a> <a href=\"notes.txt\">notes</a>"
              " <a href=\"file:///etc/passwd\">passwd</a></p>" +
                  longBody() + "<h2><a name=\"keys\">The keys</a></h2>" + longBody() +
                  "</body></html>");
        write(helpPath("about.hlp"),
              "<html><head><title>About Korvan</title></head><body><h1>About text</h1>"
              "<p><a href=\"korvan.hlp\">Help</a></p></body></html>");
        // Lies in the help folder but lacks the .hlp ending, so only_help_files_are_shown expects
        // it to be refused.
        write(helpPath("notes.txt"), "not a help file");
        // Sits one level above help/ and is reached by ../stranger.hlp.
        write(root->path() + "/stranger.hlp", "<html><body>outside the help folder</body></html>");
        QVERIFY(QDir(root->path()).mkdir("outside"));
        outsideFolder = root->path() + "/outside";
        // The outside page, style sheet and picture are targets that nothing may open. Their
        // content (a green heading, a 9 x 9 picture) would show if they were used.
        write(outsidePath("outside.hlp"), "<html><body><h1>Outside page</h1></body></html>");
        write(outsidePath("outside.css"), "h1 { color: #00ff00 }");
        writePicture(outsidePath("outside.png"), {9, 9});
        // Relative names that Qt resolved on its own would land here.
        startFolder = QDir::currentPath();
        // With the current directory in outside/, a bare name resolved against the process
        // directory instead of help/ would open a file in the watched folder, for example
        // outside.png.
        QVERIFY(QDir::setCurrent(outsideFolder));
        owner = std::make_unique<QWidget>();
        viewer = new HelpViewer(owner.get());
        // Cleared after construction, so only URLs produced during the test itself count.
        urls.opened.clear();
    }

    void cleanup() {
        // Restores the current directory before the temporary folder is replaced at the next init,
        // so the process does not sit in a deleted folder.
        QDir::setCurrent(startFolder);
        owner.reset();
        viewer = nullptr;
        // Checked after every test, including those that never look at urls themselves.
        QVERIFY(urls.opened.isEmpty());
    }

    void the_viewer_is_a_hidden_window_owned_by_the_main_window() {
        QVERIFY(viewer->isWindow());
        QVERIFY(viewer->isHidden());
        QCOMPARE(viewer->parentWidget(), owner.get());
        QVERIFY(viewer->currentFile().isEmpty());
        // With WA_QuitOnClose off, closing the viewer cannot end the application even when it is
        // the last visible window.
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
        // Confirms the page really scrolled. Otherwise the check below, that it is back at zero,
        // would pass without proving anything.
        QVERIFY(browser()->verticalScrollBar()->value() > 0);
        viewer->showContents(helpPath("korvan.hlp"));
        QCOMPARE(browser()->verticalScrollBar()->value(), 0);

        viewer->showContents(helpPath("about.hlp"));
        QCOMPARE(viewer->currentFile(), helpPath("about.hlp"));
        QVERIFY(shownText().startsWith("About text"));
        QCOMPARE(viewer->windowTitle(), QString("About Korvan"));
    }

    // The offscreen screen is 800 x 800 pixels; at QT_SCALE_FACTOR=2 (a run of its
    // own) that is 400 x 400, smaller than the viewer's natural 620 x 680.
    void the_viewer_fits_the_screen_s_available_area() {
        // The owner is shown first, so the viewer opens as a window with a visible parent. Only
        // the fit and size that follow are checked.
        owner->setGeometry(40, 30, 200, 100);
        owner->show();
        viewer->showContents(helpPath("korvan.hlp"));
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QRect available = viewer->screen()->availableGeometry();
        QVERIFY2(available.contains(viewer->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(viewer->frameGeometry().x())
                                .arg(viewer->frameGeometry().y())
                                .arg(viewer->frameGeometry().width())
                                .arg(viewer->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        // As large as the page wants where there is room, else as large as there is.
        const QSize frame = viewer->frameGeometry().size() - viewer->size();
        // frame is the window decoration around the client area. With 400 x 400 available and no
        // frame, the size is min(620, 400) by min(680, 400), that is 400 x 400. With 800 x 800
        // available it is 620 x 680.
        QCOMPARE(viewer->width(), qMin(620, available.width() - frame.width()));
        QCOMPARE(viewer->height(), qMin(680, available.height() - frame.height()));

        // Once placed, it stays where and as large as the person left it.
        viewer->setGeometry(10, 20, 300, 250);
        // After quit and a new showContents, the geometry the person set must stay as it was
        // rather than be fitted again.
        viewer->quit();
        viewer->showContents(helpPath("about.hlp"));
        QCOMPARE(viewer->geometry(), QRect(10, 20, 300, 250));
    }

    void a_missing_file_is_reported_in_the_viewer_naming_its_path() {
        // The path contains <b>, so the message must quote it as text. Inserted as markup, the tag
        // would vanish from toPlainText and the contains check would fail.
        const QString missing = root->path() + "/nowhere/<b>korvan.hlp";
        viewer->showContents(missing);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        // currentFile holds the requested path even when that file does not exist.
        QCOMPARE(viewer->currentFile(), missing);
        QVERIFY2(shownText().contains("The help file " + missing + " cannot be found."),
                 qPrintable(shownText()));

        // A file that appears later is shown by the next command.
        viewer->showContents(helpPath("korvan.hlp"));
        QVERIFY(shownText().startsWith("Korvan help start"));
        // gone.hlp is never written. The new message must replace the previous page, not be added
        // to it.
        viewer->showContents(helpPath("gone.hlp"));
        QVERIFY(shownText().contains(helpPath("gone.hlp")));
        QVERIFY(!shownText().contains("Korvan help start"));
    }

    void quit_closes_the_viewer_which_can_open_again() {
        // The QPointer turns null if the viewer is deleted. processEvents below would carry out
        // any deferred deletion, so quit must only hide the viewer.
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
        // Emitting the signal directly runs whatever the viewer connected to it, without the
        // mouse. The scroll bar leaves zero only if the keys anchor was found.
        emit browser()->anchorClicked(QUrl("#keys"));
        QVERIFY(browser()->verticalScrollBar()->value() > 0);

        emit browser()->anchorClicked(QUrl("about.hlp"));
        // The relative name must resolve against the help folder, giving the file URL of
        // help/about.hlp.
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(helpPath("about.hlp")));
        QVERIFY(shownText().startsWith("About text"));

        auto* back = viewer->findChild<QPushButton*>("HelpBack");
        // One step forward must leave the back button enabled.
        QVERIFY(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(shownText().startsWith("Korvan help start"));

        // A full file URL to a help file inside the folder is accepted like a relative link. The
        // relative link that follows then leads back to the contents.
        emit browser()->anchorClicked(QUrl::fromLocalFile(helpPath("about.hlp")));
        emit browser()->anchorClicked(QUrl("korvan.hlp"));
        QVERIFY(shownText().startsWith("Korvan help start"));
        // Following links does not change which file the program asked for.
        QCOMPARE(viewer->currentFile(), helpPath("korvan.hlp"));
    }

    // Each row is a link that the viewer must neither follow nor hand to the desktop. The last two
    // rows name an existing file as if it were a folder, by a trailing slash.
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
        QTest::newRow("a help file named as a folder") << QUrl("about.hlp/");
        QTest::newRow("a help file named as a folder, in full")
            << QUrl::fromLocalFile(helpPath("about.hlp/"));
    }
    void links_out_of_the_help_folder_open_nothing() {
        QFETCH(QUrl, link);
        viewer->showContents(helpPath("korvan.hlp"));
        emit browser()->anchorClicked(link);
        // Lets queued or deferred handling run before the checks, so a delayed openUrl would still
        // reach urls.
        QCoreApplication::processEvents();
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(helpPath("korvan.hlp")));
        QVERIFY(shownText().startsWith("Korvan help start"));
        QVERIFY(urls.opened.isEmpty());
    }

    void nothing_outside_the_help_folder_is_opened_or_shown() {
        // Links from the help folder to the outside, also through symbolic links.
        QVERIFY(QFile::link(outsidePath("outside.hlp"), helpPath("linked.hlp")));
        QVERIFY(QFile::link(outsidePath("outside.png"), helpPath("linked.png")));
        QVERIFY(QFile::link(outsidePath("outside.css"), helpPath("linked.css")));
        // A symbolic link to the whole outside folder makes outside/outside.png and
        // outside/outside.hlp look like paths inside help/.
        QVERIFY(QFile::link(outsideFolder, helpPath("outside")));
        // The probe page reaches the outside sheet and picture by every route: ../ paths, links to
        // files, a bare name that only the current directory could resolve, the linked folder, a
        // file URL and an absolute path.
        write(helpPath("probe.hlp"),
              "<html><head><link rel=\"stylesheet\" type=\"text/css\" "
              "href=\"../outside/outside.css\">"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"linked.css\">"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"outside.css\">"
              "<style>@import url(\"../outside/outside.css\");</style></head><body>"
              "<h1>Probe heading</h1>"
              "<p><img src=\"../outside/outside.png\"><img src=\"linked.png\">"
              "<img src=\"outside.png\"><img src=\"outside/outside.png\">"
              "<img src=\"" +
                  QUrl::fromLocalFile(outsidePath("outside.png")).toString() +
                  "\">"
                  "<img src=\"" +
                  outsidePath("outside.png") +
                  "\"></p>"
                  "<p><a href=\"linked.hlp\">linked page</a> <a "
                  "href=\"../outside/outside.hlp\">outside page</a>"
                  " <a href=\"outside/outside.hlp\">through a linked folder</a></p></body></html>");
        // The watch starts after all setup, so any event it reports comes from the viewer. Listing
        // the folder counts as well.
        OpenWatch watch(outsideFolder);

        viewer->showContents(helpPath("probe.hlp"));
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        // grab renders the widget into a pixmap. That forces layout and painting, which is when
        // the document asks for its image resources.
        viewer->grab();  // lays out and paints every picture
        // Clicked through the real mouse path, each link must leave the browser on probe.hlp.
        for (const char* link : {"linked page", "outside page", "through a linked folder"}) {
            clickLink(link);
            QCoreApplication::processEvents();
            QCOMPARE(browser()->source(), QUrl::fromLocalFile(helpPath("probe.hlp")));
        }
        emit browser()->anchorClicked(QUrl("linked.hlp"));

        // An empty list means neither any outside file nor the folder itself was opened.
        QCOMPARE(watch.opened(), QStringList());
        QVERIFY2(!shownText().contains("Outside page"), qPrintable(shownText()));
        // Shown again so that the picture lookups below run on a freshly loaded probe page.
        viewer->showContents(helpPath("probe.hlp"));
        for (const char* picture :
             {"../outside/outside.png", "linked.png", "outside.png", "outside/outside.png"})
            QCOMPARE(pictureOf(picture).size(), QSize(1, 1));
        QTextCursor heading = browser()->document()->find("Probe heading");
        // The heading would be green if any of the outside sheets had been applied.
        QVERIFY(heading.charFormat().foreground().color() != QColor(0, 255, 0));
        // This second check covers opens caused by the picture and style lookups just made.
        QCOMPARE(watch.opened(), QStringList());
    }

    void pictures_and_style_sheets_in_the_help_folder_are_shown() {
        writePicture(helpPath("inside.png"), {7, 5});
        write(helpPath("inside.css"), "h1 { color: #0000ff }");
        write(helpPath("notpicture.png"), "not a picture at all");
        // All zero bits compress to a small PNG, so the file size alone does not single this
        // picture out.
        QImage huge(4097, 4097, QImage::Format_Mono);  // 2 MiB here, 64 MiB once decoded
        huge.fill(0);
        QVERIFY(huge.save(helpPath("huge.png"), "PNG"));
        write(helpPath("pictures.hlp"),
              "<html><head><link rel=\"stylesheet\" type=\"text/css\" "
              "href=\"inside.css\"></head><body>"
              "<h1>Pictures heading</h1><p><img src=\"inside.png\"><img "
              "src=\"notpicture.png\"><img src=\"huge.png\"></p>"
              "<p><a href=\"korvan.hlp\">to the contents</a></p></body></html>");
        OpenWatch watch(outsideFolder);
        viewer->showContents(helpPath("pictures.hlp"));
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        viewer->grab();
        QCOMPARE(pictureOf("inside.png").size(), QSize(7, 5));
        // Content that cannot be decoded is expected to give the same 1 x 1 result as a refused
        // picture.
        QCOMPARE(pictureOf("notpicture.png").size(), QSize(1, 1));
        QCOMPARE(pictureOf("huge.png").size(), QSize(1, 1));
        QTextCursor heading = browser()->document()->find("Pictures heading");
        // Blue from inside.css shows that a style sheet inside the help folder is applied.
        QCOMPARE(heading.charFormat().foreground().color(), QColor(0, 0, 255));
        clickLink("to the contents");
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(helpPath("korvan.hlp")));
        QVERIFY(shownText().startsWith("Korvan help start"));
        // Following a link to another help page must not touch the outside folder either.
        QCOMPARE(watch.opened(), QStringList());
    }

    // The same sheet, 1,000 rules plus one h1 rule, applies on a one-heading page but must be
    // dropped on a page of 2,000 paragraphs. In the second case the page itself is still shown,
    // without any "is not shown" message.
    void a_style_sheet_too_heavy_for_its_page_is_left_out() {
        write(helpPath("heavy.css"),
              QString(".rule { color: red }\n").repeated(1000) + "h1 { color: #0000ff }");
        const QString page =
            "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"heavy.css\"></head>"
            "<body><h1>Styled heading</h1>";
        write(helpPath("short.hlp"), page + "</body></html>");
        write(helpPath("long.hlp"), page + QString("<p>x</p>").repeated(2000) + "</body></html>");
        viewer->showContents(helpPath("short.hlp"));
        QCOMPARE(browser()->document()->find("Styled heading").charFormat().foreground().color(),
                 QColor(0, 0, 255));
        viewer->showContents(helpPath("long.hlp"));
        QVERIFY(!shownText().contains("is not shown"));
        QVERIFY(browser()->document()->find("Styled heading").charFormat().foreground().color() !=
                QColor(0, 0, 255));
    }

    void a_help_file_reached_through_a_link_keeps_its_own_folder() {
        // The program may be given a link to the real help file; its neighbours are
        // those of the real file.
        QVERIFY(QFile::link(helpPath("korvan.hlp"), outsidePath("korvan.hlp")));
        // The link lives in outside/. about.hlp must still resolve beside the real file in help/,
        // not beside the link.
        viewer->showContents(outsidePath("korvan.hlp"));
        QVERIFY(shownText().startsWith("Korvan help start"));
        emit browser()->anchorClicked(QUrl("about.hlp"));
        QVERIFY(shownText().startsWith("About text"));
    }

    void only_help_files_are_shown() {
        viewer->showContents(helpPath("notes.txt"));
        QVERIFY2(shownText().contains("The help file " + helpPath("notes.txt") +
                                      " is not shown: it is not a help file."),
                 qPrintable(shownText()));
        // A trailing slash on an existing file is reported as not found.
        viewer->showContents(helpPath("about.hlp/"));
        QVERIFY2(shownText().contains("cannot be found"), qPrintable(shownText()));
        // A folder whose name ends in .hlp must also be reported as not found.
        QVERIFY(QDir(helpFolder).mkdir("folder.hlp"));
        viewer->showContents(helpPath("folder.hlp"));
        QVERIFY2(shownText().contains("cannot be found"), qPrintable(shownText()));
    }

    // Each row pairs a page with the reason that must appear in the refusal, matched word for word
    // after "is not shown: ".
    void a_help_file_that_would_stall_the_layout_is_not_shown_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const auto repeat = [](const char* text, int times) {
            return QByteArray(text).repeated(times);
        };
        const QString tooDeep = "its elements are nested more than 100 deep";
        const QString tooHeavy =
            "it holds more text, tags or nested tables than can be laid out quickly";
        QTest::newRow("1,000 nested tables") << "<html><body>" + repeat("<table><tr><td>x", 1000) +
                                                    repeat("</td></tr></table>", 1000)
                                             << tooHeavy;
        // Only 20 levels deep, below the limit of 100, yet the expected reason is weight, not
        // depth. Unclosed bordered tables are therefore weighed on their own.
        QTest::newRow("20 nested tables, never closed")
            << repeat("<table border=1><tr><td>x", 20) << tooHeavy;
        QTest::newRow("3,000 nested divisions")
            << repeat("<div>x", 3000) + repeat("</div>", 3000) << tooDeep;
        // 101 lists, one over the depth of 100.
        QTest::newRow("101 nested lists") << repeat("<ul><li>x", 101) << tooDeep;
        // Bold runs that are never closed still count as nesting: 200 open elements exceed 100.
        QTest::newRow("a bold run never closed") << repeat("<b>x", 200) << tooDeep;
        QTest::newRow("a table of 20,000 cells")
            << "<table>" + repeat("<tr><td>a</td><td>b</td></tr>", 10000) + "</table>" << tooHeavy;
        QTest::newRow("style rules for many elements")
            << "<style>" + repeat(".rule { color: red }\n", 5000) + "</style>" +
                   repeat("<p>x</p>", 1000)
            << tooHeavy;
        // Each line is 35 bytes, so 60,000 copies make 2,100,000 bytes. That is under the 4 MiB
        // limit, so the file is read and then refused for its amount of text.
        QTest::newRow("two megabytes of text")
            << repeat("<p>ordinary words of help text</p>\n", 60000) << tooHeavy;
        QByteArray utf16;
        const QString deep =
            "<html><head><meta charset=\"utf-16\"></head><body>" + QString("<div>x").repeated(500);
        // UTF-16LE with a byte order mark puts a zero byte after every ASCII character. A depth of
        // 500 must still be found after the file is decoded.
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        utf16 = encoder.encode(deep);
        QTest::newRow("nested divisions in UTF-16") << utf16 << tooDeep;
    }
    void a_help_file_that_would_stall_the_layout_is_not_shown() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QFile file(helpPath("heavy.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes the raw bytes without converting them to UTF-8, so the UTF-16 row stays as it was
        // encoded.
        file.write(content);
        file.close();
        viewer->showContents(helpPath("heavy.hlp"));
        QVERIFY2(shownText().contains("The help file " + helpPath("heavy.hlp") +
                                      " is not shown: " + reason + "."),
                 qPrintable(shownText().left(300)));
        // Reached through a link, the same.
        write(helpPath("korvan.hlp"),
              "<html><body><p><a href=\"heavy.hlp\">heavy page</a></p></body></html>");
        // Overwrites the contents page for this row only; the next init writes it again.
        viewer->showContents(helpPath("korvan.hlp"));
        clickLink("heavy page");
        QVERIFY2(shownText().contains("is not shown: " + reason + "."),
                 qPrintable(shownText().left(300)));
        // Going back from the refusal must return to the linking page with its link intact.
        QTest::mouseClick(viewer->findChild<QPushButton*>("HelpBack"), Qt::LeftButton);
        QVERIFY(shownText().contains("heavy page"));
    }

    void a_help_file_larger_than_4_mib_is_not_even_opened() {
        QFile file(helpPath("big.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4 * 1024 * 1024 + 1 is 4,194,305 zero bytes, one over the limit, created by resizing
        // instead of writing.
        QVERIFY(file.resize(4 * 1024 * 1024 + 1));
        file.close();
        // The watch starts after the test's own writing, so a big.hlp entry could only come from
        // the viewer. The refusal must rest on the size alone.
        OpenWatch watch(helpFolder);
        viewer->showContents(helpPath("big.hlp"));
        QVERIFY2(shownText().contains("The help file " + helpPath("big.hlp") +
                                      " is not shown: it is larger than 4 MiB."),
                 qPrintable(shownText()));
        // Other entries, such as an opening of the folder itself, are allowed here.
        QVERIFY(!watch.opened().contains("big.hlp"));

        QVERIFY(file.resize(4 * 1024 * 1024));  // at the bound: read, and then weighed
        viewer->showContents(helpPath("big.hlp"));
        // At exactly 4,194,304 zero bytes the file passes the size check. The expected refusal is
        // then for its weight, not its size.
        QVERIFY2(shownText().contains("is not shown: it holds more text"), qPrintable(shownText()));
    }

    void the_shipped_help_files_are_shown() {
        // Lists the .hlp files in the folder that KORVAN_SHIPPED_HELP_DIR names.
        const QDir shipped(KORVAN_SHIPPED_HELP_DIR);
        const QStringList names = shipped.entryList({"*.hlp"}, QDir::Files);
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) {
            viewer->showContents(shipped.filePath(name));
            QVERIFY2(!shownText().contains("is not shown"), qPrintable(name));
            // More than 100 characters rules out an empty page and a short message.
            QVERIFY2(shownText().size() > 100, qPrintable(name));
        }
        // About says under which licence Korvan may be passed on.
        viewer->showContents(shipped.filePath("about.hlp"));
        // simplified folds line breaks and runs of spaces, so the sentence matches however the
        // page wraps it.
        QVERIFY2(shownText().simplified().contains(
                     "GNU General Public License as published by the Free Software Foundation, "
                     "either version 3 of the License, or (at your option) any later version"),
                 qPrintable(shownText()));
    }
};

int main(int argc, char** argv) {
    // The platform plugin is picked when QApplication is constructed, so the variable must be set
    // before that line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HelpViewerTest test;
    // qExec runs every private slot in declaration order, with init and cleanup around each, and
    // returns the number of failed tests.
    return QTest::qExec(&test, argc, argv);
}

#include "help_viewer_test.moc"
