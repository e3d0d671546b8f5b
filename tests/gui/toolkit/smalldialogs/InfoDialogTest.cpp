/*
 * Checks the tabbed info dialog from its tab order and page texts to its stored geometry, then the
 * keyed credentials store whose values it shows. The tests build the dialog from the toolkit
 * application, a version object, credentials from a helper and an optional image pump, then read
 * the result through its tab widget, page stack and named child widgets. The fixture clears the
 * toolkit settings before its tests. Size and position live in a settings file of the dialog's
 * own, written when a dialog goes away, so the tests that depend on it control how long each
 * dialog lives.
 */
#include "ImagePump/ImagePumpVersion.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/LogViewer.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrInfoDialog.h"
#include "tests/gui/toolkit/SilentImagePump.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// The dialog reads the node types only.
class TestImagePump : public SilentImagePump
{
public:
    // Handed out as it stands at the time of the call, so a test must fill it before it constructs
    // the dialog.
    std::vector<NodeTypeInfo> types;
    // Lets a test prove how often the dialog asks for the types while it is built.
    int calls = 0;
    std::vector<NodeTypeInfo> getAvailableNodeTypes() override
    {
        ++calls;
        return types;
    }
};

// The numbers land in version[0] to version[3] in order. The version page is expected to join them
// as a.b.cbd, so 1, 2, 3, 4 reads "1.2.3b4".
NodeTypeInfo nodeType(const std::string& name, int a, int b, int c, int d)
{
    NodeTypeInfo info;
    info.type = name;
    info.version[0] = a;
    info.version[1] = b;
    info.version[2] = c;
    info.version[3] = d;
    info.valid = true;
    return info;
}

// A negative port leaves the Port entry out altogether, while 0 is stored as a value. That lets a
// test tell a missing port from a zero one.
Zr::ZrCredentials credentials(int port)
{
    Zr::ZrCredentials c;
    // The angle brackets are deliberate test data: the page shows rich text, so they have to come
    // out as &lt; and &gt;.
    c.storeEntry(Zr::ZrCredentials::Host, QStringLiteral("/data/<jobs>.sqlite"));
    c.storeEntry(Zr::ZrCredentials::DatabaseName, QStringLiteral("zrjob"));
    c.storeEntry(Zr::ZrCredentials::User, QStringLiteral("colourist"));
    c.storeEntry(Zr::ZrCredentials::Password, QStringLiteral("secret-password"));
    if (port >= 0)
        c.storeEntry(Zr::ZrCredentials::Port, port);
    return c;
}

// Returns the raw tab texts with their padding spaces, which the dialog's page() lookup by name
// does not want.
QStringList tabTexts(Zr::ZrInfoDialog& dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        texts << dialog.tabWidget()->tabText(i);
    return texts;
}

class InfoDialogTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so values stored by one test do not become the
    // starting state of the next.
    void SetUp() override { toolkittest::clearSettings(); }
    // Passed to the dialogs and also used to build the expected version texts, so both sides agree
    // whatever the build number is.
    ImagePumpVersion version;
};
} // namespace

TEST_F(InfoDialogTest, PagesInTabOrder)
{
    Zr::ZrInfoDialog dialog(toolkittest::app(), version, credentials(3306), nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ZrInfoDialog"));
    EXPECT_EQ(dialog.title(), QStringLiteral("Info and Settings"));
    EXPECT_EQ(dialog.tabWidget()->objectName(), QStringLiteral("ZrInfoDialogTabWidget"));
    // The padding is part of the expected tab text. The lookups below use the bare names, so the
    // dialog has to keep the name apart from the padded text.
    EXPECT_EQ(tabTexts(dialog),
              (QStringList{QStringLiteral("    Keyboard Shortcuts    "), QStringLiteral("  Version  "),
                           QStringLiteral("    Database Connection    ")}));
    EXPECT_NE(dialog.page(QStringLiteral("Keyboard Shortcuts")), nullptr);
    EXPECT_NE(dialog.page(QStringLiteral("Version")), nullptr);
    EXPECT_NE(dialog.page(QStringLiteral("Database Connection")), nullptr);
    EXPECT_EQ(dialog.pageStack()->count(), 3);
    EXPECT_EQ(dialog.sizeHint(), QSize(400, 300));
    // Index 1 is the second tab, and the stack must follow to the page of the same name.
    dialog.setIndex(1);
    EXPECT_EQ(dialog.pageStack()->currentWidget(), dialog.page(QStringLiteral("Version")));
}

TEST_F(InfoDialogTest, RemoveAndAddPages)
{
    Zr::ZrInfoDialog dialog(toolkittest::app(), version, credentials(0), nullptr);
    // From here on this local hides the fixture's version member. The dialog above was given the
    // member, since the local did not exist yet.
    QWidget* version = dialog.page(QStringLiteral("Version"));
    QWidget* database = dialog.page(QStringLiteral("Database Connection"));
    dialog.removePage(QStringLiteral("Keyboard Shortcuts"));
    // Removing an unknown name has to be harmless: the counts below drop from 3 to 2, for the one
    // real removal.
    dialog.removePage(QStringLiteral("No Such Page"));
    EXPECT_EQ(dialog.tabWidget()->count(), 2);
    EXPECT_EQ(dialog.pageStack()->count(), 2);
    // With the first page gone, the remaining ones move down by one: Version goes from 1 to 0 and
    // Database Connection from 2 to 1. Tabs and stack must shift together or a tab would open the
    // wrong page.
    dialog.setIndex(0);
    EXPECT_EQ(dialog.pageStack()->currentWidget(), version);
    dialog.setIndex(1);
    EXPECT_EQ(dialog.pageStack()->currentWidget(), database);

    // Created without a parent. The stacked widget takes ownership when the page is inserted, so
    // the test does not delete it.
    QWidget* own = new QWidget;
    dialog.addPage(own, QStringLiteral("Keyboard Shortcuts"), 0);
    // addPage() pads the name with two spaces on either side, where the tab built by the
    // constructor had four. The lookup by bare name works for both.
    EXPECT_EQ(dialog.tabWidget()->tabText(0), QStringLiteral("  Keyboard Shortcuts  "));
    EXPECT_EQ(dialog.pageStack()->widget(0), own);
    EXPECT_EQ(dialog.page(QStringLiteral("Keyboard Shortcuts")), own);
    dialog.setIndex(0);
    EXPECT_EQ(dialog.pageStack()->currentWidget(), own);
}

TEST_F(InfoDialogTest, DatabaseTextWithoutPassword)
{
    struct Case
    {
        int port;
        QString shown;
    };
    // The second and third case differ in the store, a zero port against no port entry, yet both
    // must read "default".
    for (const Case& c :
         {Case{3306, QStringLiteral("3306")}, Case{0, QStringLiteral("default")}, Case{-1, QStringLiteral("default")}})
    {
        const Zr::ZrCredentials creds = credentials(c.port);
        const QString text = Zr::ZrInfoDialog::databaseText(creds);
        // The host is HTML-escaped because the text carries <br> markup of its own. A raw "<jobs>"
        // would be taken for a tag and vanish from the label.
        EXPECT_EQ(text, QStringLiteral("Connected to job database 'zrjob' on host '/data/&lt;jobs&gt;.sqlite'<br><br>"
                                       "Connection parameters: user = colourist, port = ") +
                            c.shown);
        // The helper stores "secret-password", so finding even its first part would mean the
        // password had leaked into the visible text.
        EXPECT_FALSE(text.contains(QLatin1String("secret")));
        // The page must show the very string that the static function returns, so checking that
        // function covers the dialog as well.
        Zr::ZrInfoDialog dialog(toolkittest::app(), version, creds, nullptr);
        QLabel* label = dialog.page(QStringLiteral("Database Connection"))->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
    }
    // Entries that were never stored appear as empty text, and the port falls back to "default"
    // here too.
    EXPECT_EQ(Zr::ZrInfoDialog::databaseText(Zr::ZrCredentials()),
              QStringLiteral(
                  "Connected to job database '' on host ''<br><br>Connection parameters: user = , port = default"));
}

TEST_F(InfoDialogTest, VersionRowsAndNodeTypes)
{
    const QStringList rows = Zr::ZrInfoDialog::libraryVersionTexts();
    // Fatal on a mismatch, because the loop below reads rows.at(0) to rows.at(8).
    ASSERT_EQ(rows.size(), 9);
    // One pattern per row, in display order. Patterns without a closing $ accept further text
    // after the version, as a library's own version string may go on. The Qt and zlib rows name
    // both the compiled and the running version.
    const QString patterns[] = {
        QStringLiteral("^Compiled against Qt 5\\.15\\.\\d+, running against Qt 5\\.15\\.\\d+$"),
        QStringLiteral("^Using ImagePump, version %1\\.%2\\.%3 build %4$")
            .arg(version.major)
            .arg(version.minor)
            .arg(version.edit)
            .arg(version.buildNr),
        QStringLiteral("^Using boost version 1\\.74\\.0$"),
        QStringLiteral("^Using LIBTIFF, Version 4\\.\\d+\\.\\d+"),
        QStringLiteral("^Using libjpeg version 6b"),
        QStringLiteral("^Using bzip2 1\\.0\\.\\d+"),
        QStringLiteral("^Compiled against zlib 1\\.2\\.\\d+, running against zlib 1\\.2\\.\\d+$"),
        QStringLiteral("^Using tinyxml version 2\\.6\\.\\d+$"),
        QStringLiteral("^Using ACE version 7\\.\\d+\\.\\d+$"),
    };
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(QRegularExpression(patterns[i]).match(rows.at(i)).hasMatch()) << rows.at(i).toStdString();

    TestImagePump pump;
    // The second type has characters that need escaping in HTML and a two-digit last number, which
    // must come out as "0.1.0b16".
    pump.types = {nodeType("Saturation", 1, 2, 3, 4), nodeType("A<b>&c", 0, 1, 0, 16)};
    Zr::ZrInfoDialog dialog(toolkittest::app(), version, credentials(0), &pump);
    // Building the dialog asks the pump for its types exactly once.
    EXPECT_EQ(pump.calls, 1);
    QScrollArea* scroll = qobject_cast<QScrollArea*>(dialog.page(QStringLiteral("Version")));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->objectName(), QStringLiteral("versionScrollArea"));
    QWidget* contents = scroll->widget();
    EXPECT_EQ(contents->objectName(), QStringLiteral("ZrMessageBoxScrollAreaWidgetContents"));
    QGridLayout* grid = qobject_cast<QGridLayout*>(contents->layout());
    ASSERT_NE(grid, nullptr);
    // Column 1 holds the texts. Row 0 is the heading with version string and code name, the nine
    // library rows fill 1 to 9, and the node type table follows in row 10.
    QLabel* head = qobject_cast<QLabel*>(grid->itemAtPosition(0, 1)->widget());
    EXPECT_EQ(head->text(), QStringLiteral("%1\n\n%2")
                                .arg(QString::fromStdString(version.GetVersionString(false)),
                                     QString::fromStdString(version.codeName)));
    QLabel* types = qobject_cast<QLabel*>(grid->itemAtPosition(10, 1)->widget());
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->text(),
              QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><th align=\"left\">Plugin</th><th "
                             "align=\"left\">Version</th></tr><tr><td>Saturation</td><td>1.2.3b4</td></tr>"
                             "<tr><td>A&lt;b&gt;&amp;c</td><td>0.1.0b16</td></tr>"));
    // The last row takes the spare height, which keeps the rows above it packed at the top when
    // the page is taller than its contents.
    EXPECT_EQ(grid->rowStretch(10), 1);
    EXPECT_EQ(grid->columnStretch(1), 1);

    // Without a pump there is no node type row: the grid ends at row 9, and the stretch moves to
    // that row.
    Zr::ZrInfoDialog without(toolkittest::app(), version, credentials(0), nullptr);
    QGridLayout* plain = qobject_cast<QGridLayout*>(
        qobject_cast<QScrollArea*>(without.page(QStringLiteral("Version")))->widget()->layout());
    EXPECT_EQ(plain->rowCount(), 10);
    EXPECT_EQ(plain->rowStretch(9), 1);
}

TEST_F(InfoDialogTest, ShortcutsPageListsTheRegistryByCategory)
{
    // The shortcuts are registered through this window but read back through the application. The
    // window is also the parent of both actions and deletes them.
    KivoMainWindow window(toolkittest::app());
    QAction* save = new QAction(QStringLiteral("Save"), &window);
    // The tool tip differs from the action text on purpose: the list is expected to show the tool
    // tip, with its brackets escaped.
    save->setToolTip(QStringLiteral("Save <all>"));
    save->setShortcuts({QKeySequence(QStringLiteral("Ctrl+S")), QKeySequence(QStringLiteral("F2"))});
    QAction* zoom = new QAction(QStringLiteral("Zoom"), &window);
    zoom->setShortcut(QKeySequence(QStringLiteral("Z")));
    // Viewer is registered before File, yet File must come first in the page, so the order of the
    // categories does not follow the order of registration.
    window.addShortcut(zoom, QStringLiteral("Viewer"), false);
    window.addShortcut(save, QStringLiteral("File"), false);

    const QString html = Zr::ZrKeyboardShortcutsDialog::shortcutsHtml(toolkittest::app());
    const int file = html.indexOf(QLatin1String("<h3>File</h3>"));
    const int viewer = html.indexOf(QLatin1String("<h3>Viewer</h3>"));
    // indexOf() gives -1 for a missing heading, so a positive position proves that File is there,
    // and a larger one proves the same for Viewer.
    EXPECT_GT(file, 0);
    EXPECT_GT(viewer, file);
    // Both key sequences of one action share a row, joined by a comma. The native text is computed
    // here because its spelling depends on the platform.
    const QString keys = QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText) +
                         QStringLiteral(", ") + QKeySequence(QStringLiteral("F2")).toString(QKeySequence::NativeText);
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Save &lt;all&gt;</td><td> : </td><td>") + keys +
                              QStringLiteral("</td></tr>")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html><head><style type=\"text/css\"> body { margin-left:5px; } "
                                               "p,div,table,ul,ol { margin-left:20px; } </style></head><body>"
                                               "<h2>Application global keyboard shortcuts</h2>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td><h4>CTRL + Q</h4></td><td> : </td><td><h4>Perform node data "
                                             "consistency check</td></tr>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("<h3>Image sequence browser</h3><table border=\"0\"><tr><td><h4>Right "
                                             "click on an image sequence</h4></td><td> : </td><td><h4>manually adjust "
                                             "the sequence name and numbering</td></tr></table></body></html>")));

    Zr::ZrKeyboardShortcutsDialog page(toolkittest::app());
    EXPECT_EQ(page.objectName(), QStringLiteral("ZrKeyboardShortcutsDialog"));
    EXPECT_EQ(page.minimumSize(), QSize(400, 300));
    // The browser has parsed the HTML by now, so the escaped tool tip reads with plain brackets
    // again.
    EXPECT_TRUE(page.browser()->toPlainText().contains(QStringLiteral("Save <all>")));
}

TEST_F(InfoDialogTest, LogPageWithDefaultRules)
{
    QTemporaryDir dir;
    Zr::ZrInfoDialog dialog(toolkittest::app(), version, credentials(0), nullptr);
    // Adds a fourth tab at index 3. The test never creates the file, so watching has to cope with
    // a log that does not exist yet.
    dialog.watchLogFile(dir.filePath(QStringLiteral("ui.log")));
    EXPECT_EQ(dialog.tabWidget()->tabText(3), QStringLiteral("    LogViewer   "));
    LogViewer* viewer = qobject_cast<LogViewer*>(dialog.page(QStringLiteral("LogViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), QStringLiteral("LogViewer"));
    // Fatal on a mismatch, since the checks below index the default rules up to 2.
    ASSERT_EQ(viewer->formats().size(), 3);
    EXPECT_EQ(viewer->formats().at(0).pattern.pattern(), QStringLiteral(".*DEBUG.*"));
    EXPECT_EQ(viewer->formats().at(1).color, QColor(QStringLiteral("#F08020")));
    EXPECT_EQ(viewer->formats().at(2).pattern.caseSensitivity(), Qt::CaseSensitive);
}

TEST_F(InfoDialogTest, GeometryRestoredFromItsOwnSettings)
{
    {
        // The inner block destroys the dialog before the settings are read. It is never shown or
        // closed, so destruction alone must store the resized geometry.
        Zr::ZrInfoDialog dialog(toolkittest::app(), version, credentials(0), nullptr);
        dialog.resize(640, 480);
    }
    // Scope, organisation and application name must match those of the dialog, because its
    // geometry is kept apart from the application's default settings.
    QSettings settings(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("ZrInfoDialog"));
    EXPECT_TRUE(settings.contains(QStringLiteral("geometry")));
    Zr::ZrInfoDialog again(toolkittest::app(), version, credentials(0), nullptr);
    EXPECT_EQ(again.size(), QSize(640, 480));
    settings.clear();
}

// Opened from help, the dialog shows its pages whole: on the first start, and after a start that
// stored the small size of a dialog never shown.
TEST_F(InfoDialogTest, OpensAtASizeThatShowsEveryPage)
{
    // Long type names make the version page wide, which is what the check for rows cut at the side
    // needs.
    TestImagePump pump;
    pump.types = {nodeType("ColorDecisionListZRC", 1, 0, 0, 0), nodeType("PrinterLights", 1, 0, 0, 0),
                  nodeType("ToneMapCurveV3", 1, 0, 0, 1), nodeType("SingleFileIn", 1, 0, 0, 6)};
    // A default QSize is invalid and stands for the first start. The other value is a size too
    // small for the pages.
    for (const QSize stored : {QSize(), QSize(163, 173)})
    {
        SCOPED_TRACE(stored.isValid() ? "after a small stored size" : "first start");
        // Cleared in every pass, as the dialogs of the pass before have left their geometry
        // behind.
        QSettings(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("ZrInfoDialog")).clear();
        if (stored.isValid())
        {
            // Resized but not shown. Its destruction at the end of the block stores the small size
            // that the next dialog finds.
            Zr::ZrInfoDialog small(toolkittest::app(), version, credentials(0), &pump);
            small.resize(stored);
        }
        Zr::ZrInfoDialog dialog(toolkittest::app(), version, credentials(0), &pump);
        dialog.show();
        // Sizes mean something only after the window is up and laid out, so the test stops here if
        // that fails.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_GE(dialog.width(), dialog.sizeHint().width());
        EXPECT_GE(dialog.height(), dialog.sizeHint().height());
        EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
        EXPECT_GE(dialog.height(), dialog.minimumSizeHint().height());
        for (int i = 0; i < dialog.pageStack()->count(); ++i)
        {
            // A page of a stack gets its final layout once it is current. Each one is therefore
            // selected and the pending events are processed before it is measured.
            dialog.setIndex(i);
            QApplication::processEvents();
            QWidget* page = dialog.pageStack()->currentWidget();
            SCOPED_TRACE(dialog.tabWidget()->tabText(i).toStdString());
            EXPECT_GE(page->width(), page->minimumSizeHint().width());
            EXPECT_GE(page->height(), page->minimumSizeHint().height());
        }
        auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("versionScrollArea"));
        ASSERT_TRUE(scroll);
        // The loop above cannot catch this: the minimum size hint of a scroll area does not
        // reflect the full width of its contents. The viewport is therefore compared with the
        // widget inside it.
        EXPECT_GE(scroll->viewport()->width(), scroll->widget()->minimumSizeHint().width())
            << "the version rows are not cut at the side";
        dialog.close();
    }
    // Runs after the last dialog of the loop is destroyed. Any earlier, that dialog would store
    // its geometry again.
    QSettings(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("ZrInfoDialog")).clear();
}

// Uses no fixture because the store is tested on its own. A missing entry reads as an invalid
// QVariant, text keeps its surrounding spaces, and a second store under the same key replaces the
// first, so 3307 wins over 3306.
TEST(ZrCredentialsTest, KeyedEntries)
{
    Zr::ZrCredentials credentials;
    EXPECT_FALSE(credentials.hasEntry(Zr::ZrCredentials::Host));
    EXPECT_FALSE(credentials.getEntry(Zr::ZrCredentials::Host).isValid());
    credentials.storeEntry(Zr::ZrCredentials::Host, QStringLiteral(" db.local "));
    credentials.storeEntry(Zr::ZrCredentials::Port, 3306);
    credentials.storeEntry(Zr::ZrCredentials::Port, 3307);
    EXPECT_TRUE(credentials.hasEntry(Zr::ZrCredentials::Host));
    EXPECT_EQ(credentials.getEntry(Zr::ZrCredentials::Host).toString(), QStringLiteral(" db.local "));
    EXPECT_EQ(credentials.getEntry(Zr::ZrCredentials::Port).toInt(), 3307);
    // Pins the number behind the enumerator, so inserting a key ahead of it fails here.
    EXPECT_EQ(static_cast<unsigned>(Zr::ZrCredentials::AutoCommitGuiXml), 8u);
}
