// The real main window on a first-start database in a scratch home: construction, menus, the
// shortcut page, the initial 3:1 split, and the stored layout of a second window.
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrFirstStart.h"
#include "gui/app/ZrStartup.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/KivoSplitter.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrInfoDialog.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "tests/gui/app/support/AppTestApp.h"
#include "kivodb/db/Select.h"
#include "zrdb/db/zrjob.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplashScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

// Each test builds a window on the one shared application object, calls create() and compares what
// the window then shows with fixed texts and sizes. The first test starts from cleared settings
// and runs two windows one after the other, so that the second reads what the first stored when it
// closed. The other two change something outside the window, a path on disk or an environment
// variable, and put it back at their end because later tests in the process use the same ones.
APP_TEST_ENVIRONMENT();

namespace
{
QStringList menuTexts(QMenu* menu)
{
    // Texts keep their '&' mnemonic marks and menu order. A separator would add an empty string,
    // so comparing whole lists also notices one.
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QString keysOf(QAction* action)
{
    // PortableText does not vary with platform or language. A key sequence of several steps is
    // joined with a comma, as in "Ctrl+X, Ctrl+S", and an action without a shortcut gives an empty
    // string.
    return action->shortcut().toString(QKeySequence::PortableText);
}
} // namespace

TEST(MainWindow, FirstStartBuildsTheWindowAndASecondRestoresItsLayout)
{
    // Settings and data directory must both be emptied before the first window is built, otherwise
    // layoutRestored() and the row counts below would depend on earlier runs.
    QSettings().clear();
    const QString directory = ZrStartup::settingsDirectory();
    QDir(directory).removeRecursively();
    QSplashScreen splash(QPixmap(QStringLiteral(":/kivo-tint-werk-splash-image")));
    // The pixmap is null when the image resource is not linked into the test program.
    EXPECT_FALSE(splash.pixmap().isNull());
    QList<int> firstSizes;
    {
        // The inner scope destroys this window before the second one is built from the stored
        // state.
        Zr::ZrApplicationWindow window(*apptest::appHolder());
        const ErrorValue created = window.create(splash, false);
        ASSERT_FALSE(created.isError()) << created.getMsg();
        EXPECT_TRUE(QFileInfo::exists(directory + QStringLiteral("ZRC_GUI.sqlite")));
        EXPECT_EQ(QStringLiteral("ZrApplicationWindow"), window.objectName());
        EXPECT_EQ(QStringLiteral("KIVO Tint Werk beta (Version 1.0.0.b30)"), window.windowTitle());
        EXPECT_FALSE(window.layoutRestored());
        EXPECT_TRUE(window.imagePump());
        EXPECT_TRUE(window.viewer());
        EXPECT_TRUE(window.jobEditor());
        EXPECT_TRUE(window.nodeMatrixEditor());
        ASSERT_TRUE(window.credentials());
        EXPECT_TRUE(window.credentials()->getEntry(Zr::ZrCredentials::TitleFont).canConvert<QFont>());
        {
            db::zrjob copy(*window.credentials()->getDBConnection());
            EXPECT_EQ(1, copy.execute(db::SelectCount(copy.job)));
        }

        // Menus.
        const QList<QAction*> menus = window.menuBar()->actions();
        // Fatal, because the entries are indexed right below.
        ASSERT_EQ(2, menus.size());
        EXPECT_EQ(QStringLiteral("&File"), menus[0]->text());
        EXPECT_EQ(QStringLiteral("&Help"), menus[1]->text());
        EXPECT_EQ((QStringList{"Load &Image ...", "Save I&mage ...", "Load &Look File", "&Save Look File",
                               "Save Look File &As ..", "Load &Tone Map File .."}),
                  menuTexts(menus[0]->menu()));
        // Indexes 1 and 3 are "Save I&mage ..." and "&Save Look File" in the list just compared,
        // so a reordered menu breaks these two lines as well.
        EXPECT_EQ(QStringLiteral("Alt+S"), keysOf(menus[0]->menu()->actions()[1]));
        EXPECT_EQ(QStringLiteral("Ctrl+S"), keysOf(menus[0]->menu()->actions()[3]));
        EXPECT_EQ((QStringList{"Info and Settings Overview"}), menuTexts(menus[1]->menu()));

        // Buttons and their shortcuts.
        // The toolkit's button appends its key to the tool tip.
        EXPECT_EQ(QStringLiteral("Vexil Input (Shortcut S)"), window.previewStartButton()->toolTip());
        EXPECT_EQ(QStringLiteral("REC 709 without Look (Shortcut D)"), window.previewEndNoLookButton()->toolTip());
        EXPECT_EQ(QStringLiteral("REC 709 with Look (Shortcut F)"), window.previewEndButton()->toolTip());
        EXPECT_EQ(QStringLiteral("Reset all look relevant parameters to default"), window.resetLookButton()->toolTip());
        const QMap<QString, QList<QAction*>> shortcuts = window.getShortcutList();
        ASSERT_TRUE(shortcuts.contains(QStringLiteral("Viewer")));
        QStringList viewerKeys;
        // value() returns an empty list for a missing group, so the loop is skipped and the
        // contains() checks fail instead of the test crashing.
        for (QAction* action : shortcuts.value(QStringLiteral("Viewer")))
            viewerKeys << action->text() + QLatin1Char('=') + keysOf(action);
        EXPECT_TRUE(viewerKeys.contains(QStringLiteral("Vexil Input=S")));
        EXPECT_TRUE(viewerKeys.contains(QStringLiteral("REC 709 without Look=D")));
        EXPECT_TRUE(viewerKeys.contains(QStringLiteral("REC 709 with Look=F")));
        QStringList globalTexts;
        for (QAction* action : shortcuts.value(QString()))
            globalTexts << action->text() + QLatin1Char('=') + keysOf(action);
        EXPECT_TRUE(globalTexts.contains(QStringLiteral("Toggle sequence browser dialog=Ctrl+X, Ctrl+S")));
        EXPECT_TRUE(globalTexts.contains(QStringLiteral("Maximize/restore viewer window=Ctrl+X, Ctrl+V")));
        EXPECT_TRUE(globalTexts.contains(QStringLiteral("Maximize/restore tool window=Ctrl+X, Ctrl+C")));

        // The shortcut page of the info dialog, opened from the Help menu.
        Zr::ZrInfoDialog* info = window.infoDialog();
        ASSERT_TRUE(info);
        menus[1]->menu()->actions()[0]->trigger();
        // Visible as soon as trigger() returns, so the dialog must not run a blocking event loop
        // of its own.
        EXPECT_TRUE(info->isVisible());
        QTextBrowser* page = qobject_cast<QTextBrowser*>(info->page(QStringLiteral("Keyboard Shortcuts")));
        ASSERT_TRUE(page);
        EXPECT_EQ(QStringLiteral("Keyboard Shortcuts"), info->tabWidget()->tabText(0).trimmed());
        // page() answers null for a title that has no page here.
        EXPECT_EQ(nullptr, info->page(QStringLiteral("Database Connection")));
        const QString html = window.shortcutPageHtml();
        EXPECT_TRUE(html.startsWith(QStringLiteral("<html><head><style type=\"text/css\">body { margin-left:5px; } "
                                                   "p,div,table,ul,ol { margin-left:20px; }</style></head><body>"
                                                   "<h2>Application keyboard shortcuts</h2>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<h3>Viewer</h3><table border=\"0\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Vexil Input</td><td> : </td><td>S</td></tr>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>REC 709 without Look</td><td> : </td><td>D</td></tr>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>REC 709 with Look</td><td> : </td><td>F</td></tr>")));
        // Ties the generated HTML to the page on display; toPlainText() drops the tags, so only
        // the heading's words are compared.
        EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Application keyboard shortcuts")));
        info->close();

        // Shown maximised with the 3:1 split.
        window.show(true);
        window.setInitialZRCLayout();
        // The splitter has its real sizes only after the window is exposed and the pending layout
        // events have run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const QList<int> sizes = window.mainSplitter()->sizes();
        ASSERT_EQ(2, sizes.size());
        const int total = sizes[0] + sizes[1];
        EXPECT_GT(total, 0);
        // Multiplying before dividing keeps the integer rounding below one pixel: a total of 1203
        // gives 902. The tolerance of 2 leaves room for the splitter's own rounding.
        EXPECT_NEAR(total * 3 / 4, sizes[0], 2);
        EXPECT_EQ(QStringLiteral("SecondaryView"), window.sideView()->objectName());
        EXPECT_TRUE(window.topPanel()->isVisible());

        // The graph view and the panels around it are never shown here.
        for (QWidget* widget : window.findChildren<QWidget*>())
        {
            if (qstrcmp(widget->metaObject()->className(), "Zr::ZrNodeMatrixGraphicsView") == 0)
                EXPECT_FALSE(widget->isVisible());
        }
        firstSizes = sizes;
        // Halves the first pane and gives the rest to the second, keeping the total: 900 and 300
        // become 450 and 750. The result is far from 3:1, so a restored layout can be told from
        // the initial one.
        window.mainSplitter()->setSizes({firstSizes[0] / 2, firstSizes[1] + firstSizes[0] - firstSizes[0] / 2});
        QApplication::processEvents();
        // Read back because the splitter may adjust the requested sizes to the panes' minimum
        // sizes.
        firstSizes = window.mainSplitter()->sizes();
        // Leaves the maximised state before the close; the second window is expected not to be
        // maximised.
        window.showNormal();
        window.QWidget::close();
        QSettings settings;
        // The settings were cleared at the start, so both keys come from this window.
        EXPECT_FALSE(
            settings.value(QStringLiteral("ZrApplicationWindow/horizontaldivide_splitter")).toByteArray().isEmpty());
        EXPECT_TRUE(settings.contains(QStringLiteral("window geometry")));
    }
    {
        Zr::ZrApplicationWindow window(*apptest::appHolder());
        const ErrorValue created = window.create(splash, false);
        ASSERT_FALSE(created.isError()) << created.getMsg();
        EXPECT_TRUE(window.layoutRestored());
        {
            db::zrjob copy(*window.credentials()->getDBConnection());
            // Still one project and one job: a second start on the same database must not add the
            // first-start rows again.
            EXPECT_EQ(1, copy.execute(db::SelectCount(copy.project)));
            EXPECT_EQ(1, copy.execute(db::SelectCount(copy.job)));
        }
        window.show(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        EXPECT_FALSE(window.isMaximized());
        const QList<int> sizes = window.mainSplitter()->sizes();
        ASSERT_EQ(2, sizes.size());
        // Compares the ratio, not pixels, as the second window may have another width. With 450
        // and 750 this is 450 < 2250, while an exact 3:1 split of 900 and 300 gives 900 < 900 and
        // fails.
        EXPECT_LT(sizes[0], sizes[1] * 3);
    }
}

TEST(MainWindow, SettingsDirectoryThatCannotBeMadeEndsCreate)
{
    const QString directory = ZrStartup::settingsDirectory();
    // The directory ends in a separator. Without cutting it off, absolutePath() would return the
    // directory itself instead of its parent: "/a/b/c/" has to become "/a/b/c" to yield "/a/b".
    const QString blocker = QFileInfo(directory.left(directory.size() - 1)).absolutePath();
    // A regular file where the program's data directory's parent should be.
    const QString moved = blocker + QStringLiteral(".moved");
    // Moves the whole tree aside with its contents. If nothing is there yet, the rename fails
    // without effect and the next line makes the folder the blocking file needs.
    QDir().rename(blocker, moved);
    QDir().mkpath(QFileInfo(blocker).absolutePath());
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QSplashScreen splash;
    {
        Zr::ZrApplicationWindow window(*apptest::appHolder());
        const ErrorValue created = window.create(splash, false);
        ASSERT_TRUE(created.isError());
        // The outer message comes first and the cause follows as an indented item; the quoted path
        // keeps its trailing separator.
        const std::string expected = "Error creating ZRC_GUI main window.\n  - Could not create directory '" +
                                     directory.toStdString() + "' required for local settings";
        EXPECT_EQ(expected, created.getMsg());
    }
    // The file has to go first, since QDir::rename() does not replace an existing target.
    QFile::remove(blocker);
    QDir().rename(moved, blocker);
}

TEST(MainWindow, WithoutOpenGLTheTopPanelHasNoViewer)
{
    // Set before the window is constructed, and unset after it is destroyed, so the whole life of
    // the window sees it.
    setenv("HALVARON_NO_OPENGL", "1", 1);
    QSplashScreen splash;
    {
        Zr::ZrApplicationWindow window(*apptest::appHolder());
        const ErrorValue created = window.create(splash, false);
        ASSERT_FALSE(created.isError()) << created.getMsg();
        EXPECT_EQ(0, window.topPanel()->count());
        window.show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The viewer object still exists and can be asked; it is only absent from the top panel
        // and never visible.
        EXPECT_FALSE(window.viewer()->isVisible());
        EXPECT_EQ(QStringLiteral("KIVO Tint Werk beta (Version 1.0.0.b30)"), window.windowTitle());
    }
    unsetenv("HALVARON_NO_OPENGL");
}
