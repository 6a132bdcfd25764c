// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows, the help viewer and the boxes under a dark desktop theme: every
// label, button, field, list, group title and key face keeps readable text or
// strokes on its background (contrast by the WCAG formula), and the windows' own
// colours stay, also when the theme changes while they are open.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <cmath>

#include "tests/support/window_fixture.h"
#include "ui/budgetf.h"
#include "ui/help_viewer.h"
#include "ui/memoryf.h"

namespace {

// qt6ct, the platform theme of many desktops that have none of their own, reads its
// settings when the application starts and again three seconds after a file in its
// folder is replaced; then it gives the application its palette and also sets that
// palette on every widget. Prepared before main, since the theme is chosen when the
// application object is made: Debian's default settings (the Fusion style, no
// palette of its own), which switchToDarker replaces with the darker colour scheme.
class Qt6ctSettings {
public:
    Qt6ctSettings() {
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platformthemes/libqt6ct.so");
        if (!QFile::exists(plugin) || !folder_.isValid() || !QDir(folder_.path()).mkdir("qt6ct"))
            return;
        write(QByteArrayLiteral("[Appearance]\nstyle=Fusion\ncustom_palette=false\n"));
        qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
        inUse_ = true;
    }

    bool inUse() const { return inUse_; }

    void switchToDarker() {
        write(
            QByteArrayLiteral("[Appearance]\nstyle=Fusion\ncustom_palette=true\n"
                              "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"));
    }

private:
    // A new file renamed over the old one, as an editor saves it: qt6ct watches the
    // folder, not the file.
    void write(const QByteArray& settings) {
        const QString path = folder_.filePath(QStringLiteral("qt6ct/qt6ct.conf"));
        QFile file(path + QStringLiteral(".new"));
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size()) return;
        file.close();
        QFile::remove(path);
        QFile::rename(path + QStringLiteral(".new"), path);
    }

    QTemporaryDir folder_;
    bool inUse_ = false;
};

Qt6ctSettings qt6ct;

// What a dark desktop theme hands every window that does not choose its colours.
QPalette darkDesktopPalette() {
    const QColor window(53, 53, 53), base(35, 35, 35), text(238, 238, 238);
    QPalette dark(window, window);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::ToolTipBase, base);
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::Link, QColor(102, 170, 255));
    }
    return dark;
}

double relativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kReadable = 4.5;

// The colours a control draws its text with and on, as the style takes them.
struct Colours {
    QColor text, background;
};

Colours coloursOf(QWidget* widget, QPalette::ColorGroup group) {
    const QPalette& palette = widget->palette();
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QListWidget*>(widget))
        return {palette.color(group, QPalette::Text), palette.color(group, QPalette::Base)};
    if (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget))
        return {palette.color(group, QPalette::ButtonText), palette.color(group, QPalette::Button)};
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.palette.setCurrentColorGroup(group);
        const QColor title = QColor::fromRgba(
            QRgb(box->style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, box)));
        return {title, palette.color(group, QPalette::Window)};
    }
    // Labels and radio buttons draw on the face of what holds them.
    return {palette.color(group, QPalette::WindowText), palette.color(group, QPalette::Window)};
}

// Every control of the kinds that show text, found in a window.
QList<QWidget*> textControls(QWidget* window) {
    QList<QWidget*> found;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
            qobject_cast<QLineEdit*>(child) || qobject_cast<QListWidget*>(child) ||
            qobject_cast<QGroupBox*>(child))
            found << child;
    }
    return found;
}

QString describe(QWidget* widget, const Colours& colours) {
    return QStringLiteral("%1 (%2): %3 on %4, %5:1")
        .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()),
             colours.text.name(), colours.background.name())
        .arg(contrastRatio(colours.text, colours.background), 0, 'f', 2);
}

// Each text control, in the active and the inactive window, against the bar; the
// gauge's percentage is red on a white field, 4.0:1, which no other field colour
// could raise without changing the look, so it is held to exactly that.
void checkEveryTextControl(QWidget* window) {
    const QList<QWidget*> controls = textControls(window);
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        if (control->objectName() == QLatin1String("Image1")) continue;  // a picture
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const Colours colours = coloursOf(control, group);
            if (control->objectName() == QLatin1String("Percent")) {
                QCOMPARE(colours.text, QColor(Qt::red));
                QCOMPARE(colours.background, QColor(Qt::white));
                continue;
            }
            QVERIFY2(contrastRatio(colours.text, colours.background) >= kReadable,
                     qPrintable(describe(control, colours)));
        }
    }
}

// The colours of every widget of the windows, to compare after a theme change.
using Look = QList<std::pair<QPointer<QWidget>, QPalette>>;

Look lookOf(const QList<QWidget*>& windows) {
    Look look;
    for (QWidget* window : windows) {
        look.append({window, window->palette()});
        for (QWidget* widget : window->findChildren<QWidget*>())
            look.append({widget, widget->palette()});
    }
    return look;
}

bool sameColours(const QPalette& a, const QPalette& b) {
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = QPalette::ColorRole(role);
            if (colourRole != QPalette::NoRole &&
                a.color(group, colourRole) != b.color(group, colourRole))
                return false;
        }
    }
    return true;
}

QString nameOf(QWidget* widget) {
    QString name = QLatin1String(widget->metaObject()->className());
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) return name + QStringLiteral(" in ") + w->objectName();
    }
    return name;
}

// A help page with a link, in a folder of its own.
struct HelpPage {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("korvan.hlp"));
    HelpPage() {
        QFile page(path);
        if (!page.open(QIODevice::WriteOnly)) qFatal("cannot write a help page");
        page.write(
            "<html><body><h1>Help</h1><p>See <a href=\"about.hlp\">About</a>.</p></body></html>");
    }
};

// The colour each link of the page the viewer shows is drawn in.
QList<QColor> linkColours(HelpViewer& viewer) {
    QList<QColor> colours;
    const QTextDocument* page =
        viewer.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->document();
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor()) colours << format.foreground().color();
        }
    }
    return colours;
}

void checkLinks(HelpViewer& viewer) {
    const QList<QColor> links = linkColours(viewer);
    QCOMPARE(links.size(), 1);
    QVERIFY2(contrastRatio(links.front(), Qt::white) >= kReadable,
             qPrintable(links.front().name()));
}

// A menu's items are drawn with one of the text roles on one of the face roles,
// depending on the style and the item's state; every pairing must read.
void checkMenuColours(QWidget* menu) {
    const QPalette& palette = menu->palette();
    for (const QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        for (const QPalette::ColorRole face : {QPalette::Window, QPalette::Button}) {
            const Colours colours{palette.color(text), palette.color(face)};
            QVERIFY2(contrastRatio(colours.text, colours.background) >= kReadable,
                     qPrintable(describe(menu, colours)));
        }
    }
}

// The strokes and the darkest shade of the face around them, in the icon's area of
// a rendered button; the 1x faces have no edge shading, so every pixel is one or
// the other.
struct FaceColours {
    QColor strokes, face;
};

FaceColours renderedFace(QPushButton* button) {
    const QImage image = button->grab().toImage();
    const QSize icon = button->iconSize();
    const QRect area(
        QPoint((image.width() - icon.width()) / 2, (image.height() - icon.height()) / 2), icon);
    FaceColours found{Qt::white, Qt::white};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (relativeLuminance(pixel) < relativeLuminance(found.strokes)) found.strokes = pixel;
        }
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel != found.strokes && relativeLuminance(pixel) < relativeLuminance(found.face))
                found.face = pixel;
        }
    }
    return found;
}

}  // namespace

class DarkDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A platform theme finishes starting up in the first pass of the event loop;
        // qt6ct then decides for good whether to give the application its palettes,
        // which it does only while the application has set none itself.
        QCoreApplication::processEvents();
        QApplication::setPalette(darkDesktopPalette());
    }

    void every_text_of_the_main_window_is_readable() {
        WindowFixture window;
        window.type("Data_Box", QStringLiteral("1.5"));
        checkEveryTextControl(&window.form);
        checkMenuColours(window.form.menuBar());
        checkMenuColours(window.control<QMenu>("Help1"));
    }

    void every_text_of_the_memory_window_is_readable() {
        WindowFixture window;
        TForm2 memory(window.form.panel(), &window.form);
        memory.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memory));
        checkEveryTextControl(&memory);
    }

    void every_text_of_the_budget_window_and_of_the_result_menu_is_readable() {
        WindowFixture window;
        window.enter(QStringLiteral("1.5"), QStringLiteral("0.1"));
        window.form.Budget1Click();
        auto* budget = window.form.findChild<BudgetWindow*>();
        QVERIFY(budget);
        QVERIFY(QTest::qWaitForWindowExposed(budget));
        checkEveryTextControl(budget);
        // A right click as the platform delivers it, through the window.
        QWidget* result = window.control("Result");
        QTest::mouseClick(window.form.windowHandle(), Qt::RightButton, {},
                          result->mapTo(&window.form, result->rect().center()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        checkMenuColours(menu);
        menu->close();
    }

    void the_key_faces_keep_black_strokes_on_a_light_face() {
        WindowFixture window;
        int faces = 0;
        for (QPushButton* key : window.form.findChildren<QPushButton*>()) {
            if (key->icon().isNull()) continue;
            ++faces;
            const FaceColours rendered = renderedFace(key);
            QVERIFY2(rendered.strokes == QColor(Qt::black),
                     qPrintable(key->objectName() + ": strokes " + rendered.strokes.name()));
            QVERIFY2(contrastRatio(rendered.strokes, rendered.face) >= kReadable,
                     qPrintable(key->objectName() + ": face " + rendered.face.name()));
            const Colours palette = coloursOf(key, QPalette::Active);
            QVERIFY2(contrastRatio(Qt::black, palette.background) >= kReadable,
                     qPrintable(describe(key, palette)));
        }
        QCOMPARE(faces, 26);
    }

    void the_windows_keep_their_own_colours() {
        WindowFixture window;
        TForm2 memory(window.form.panel(), &window.form);
        QCOMPARE(window.form.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(window.control("Result")->palette().color(QPalette::Base), QColor(128, 128, 128));
        QCOMPARE(window.control("Percent")->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(window.control("MemBtn")->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        for (const char* row : {"A", "B", "C", "D", "E"}) {
            auto* mnemonic = memory.findChild<QLineEdit*>(QLatin1String(row) + "_mnm");
            QVERIFY(mnemonic);
            QCOMPARE(mnemonic->palette().color(QPalette::Base), QColor(255, 255, 0));
        }
        // Neither window takes the dark theme's colours for anything else.
        QCOMPARE(memory.palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(window.control("Stack_Box")->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void a_theme_changed_while_the_windows_are_open_changes_nothing() {
        WindowFixture window;
        const QPalette before = window.control("Result")->palette();
        QApplication::setPalette(QPalette(QColor(20, 20, 60)));
        QCOMPARE(window.control("Result")->palette(), before);
        QCOMPARE(window.control("Label3")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
        QApplication::setPalette(darkDesktopPalette());
    }

    void the_help_viewer_reads_like_the_windows() {
        WindowFixture window;
        HelpViewer viewer(&window.form);
        const HelpPage page;
        viewer.showContents(page.path);
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        checkEveryTextControl(&viewer);
        QCOMPARE(viewer.palette().color(QPalette::Base), QColor(Qt::white));
        checkLinks(viewer);
    }

    void the_message_boxes_read_like_the_windows() {
        std::unique_ptr<QMessageBox> boxes[] = {
            makePlainMessageBox(QStringLiteral("divide by zero")),
            makeErrorMessageBox(QStringLiteral("Non-numeric entry")),
            makeErrorBox(QStringLiteral("Floating point overflow."), nullptr)};
        for (const auto& box : boxes) {
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            checkEveryTextControl(box.get());
            box->hide();
        }
    }

    // The desktop switched to a dark colour scheme while every window is open: the
    // theme sets its palette on each widget, and each widget keeps its colours.
    void a_dark_palette_qt6ct_hands_every_widget_changes_no_colour() {
        if (!qt6ct.inUse()) QSKIP("qt6ct is not installed (Debian package qt6ct)");
        WindowFixture window;
        window.type("Data_Box", QStringLiteral("1.5"));
        TForm2 memory(window.form.panel(), &window.form);
        memory.show();
        HelpViewer viewer(&window.form);
        const HelpPage page;
        viewer.showContents(page.path);
        const std::unique_ptr<QMessageBox> box =
            makeErrorBox(QStringLiteral("Floating point overflow"), &window.form);
        box->show();
        const QList<QWidget*> windows = {&window.form, &memory, &viewer, box.get()};
        for (QWidget* shown : windows) QVERIFY(QTest::qWaitForWindowExposed(shown));
        const Look before = lookOf(windows);

        const QColor face = QApplication::palette().color(QPalette::Window);
        qt6ct.switchToDarker();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::palette().color(QPalette::Window) != face, 15000);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 QColor(0x22, 0x20, 0x20));  // darker.conf
        QTest::qWait(100);

        int kept = 0;
        for (const auto& [widget, palette] : before) {
            if (!widget) continue;
            QVERIFY2(sameColours(widget->palette(), palette),
                     qPrintable(nameOf(widget) + QStringLiteral(": window colour ") +
                                widget->palette().color(QPalette::Window).name()));
            ++kept;
        }
        QVERIFY(kept > 100);
        for (QWidget* shown : windows) checkEveryTextControl(shown);
        viewer.showContents(page.path);  // read again under the new palette
        checkLinks(viewer);
        QApplication::setPalette(darkDesktopPalette());
    }
};

KORVAN_WINDOW_TEST_MAIN(DarkDesktopTest)
#include "dark_desktop_test.moc"
