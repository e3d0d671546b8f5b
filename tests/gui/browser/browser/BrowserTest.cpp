/*
 * Drives a real browser window over small folder trees and checks what it lists, selects, reports
 * and stores. A case fills its tree, opens a browser on it, sends mouse and key events to the file
 * list or the path field, and then reads the rows, the signals and the selected sequence. Files
 * that differ only in their number share one row with a '#' for each digit, while the selected
 * sequence name uses the printf form, so s_####.dpx becomes s_%04d.dpx. Settings are cleared
 * before each case, because a browser stores its state by the time it is destroyed and the next
 * one starts from that.
 */
#include "SequenceParser/ImageBrowserOutput.h"
#include "gui/browser/Directory.h"
#include "gui/browser/DirectoryIconView.h"
#include "gui/browser/DirectoryView.h"
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/FolderListItem.h"
#include "gui/browser/KivoImageBrowser.h"
#include "gui/browser/SequenceItemsDialog.h"
#include "gui/browser/AExtLineEdit.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QDebug>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using browsertest::TempTree;

namespace
{
// Must name the same scope, organisation and application as clearBrowserSettings, or the cases
// would read settings that are not reset between them.
QSettings browserSettings()
{
    return QSettings(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("KivoImageBrowser"));
}

class BrowserTest : public ::testing::Test
{
protected:
    void SetUp() override { browsertest::clearBrowserSettings(); }

    // Shows the window and waits until it is exposed, since the click helpers need rows that have
    // been laid out. The caller owns the browser; letting go of it is also how the cases get its
    // settings stored.
    std::unique_ptr<KivoImageBrowser> open(const QString& dir, bool acceptSingle = false,
                                           const QString& start = QString())
    {
        auto b = std::make_unique<KivoImageBrowser>(KivoDrInterfaceProvider::getKivoDrInterface(), dir, acceptSingle,
                                                    start, false);
        b->show();
        QTest::qWaitForWindowExposed(b.get());
        return b;
    }

    // Compares the first column of top-level rows only, so the frames under an expanded sequence
    // are not found. Returns null when no row has that name.
    static QTreeWidgetItem* row(KivoImageBrowser& b, const QString& text)
    {
        for (int i = 0; i < b.fileList()->topLevelItemCount(); ++i)
            if (b.fileList()->topLevelItem(i)->text(0) == text)
                return b.fileList()->topLevelItem(i);
        return nullptr;
    }

    // The cast is unchecked: it relies on the file list holding FolderListItem rows only, children
    // included.
    static FolderItemModel* model(QTreeWidgetItem* item) { return static_cast<FolderListItem*>(item)->item(); }

    static QStringList rowTexts(KivoImageBrowser& b)
    {
        QStringList texts;
        for (int i = 0; i < b.fileList()->topLevelItemCount(); ++i)
            texts << b.fileList()->topLevelItem(i)->text(0);
        // Sorted here so the expected lists do not depend on the order in which the browser shows
        // its rows.
        texts.sort();
        return texts;
    }

    // A point on the row's name, inside the viewport.
    static QPoint onRow(KivoImageBrowser& b, QTreeWidgetItem* item)
    {
        // Scrolling has to come first: visualItemRect is in viewport coordinates, so a rectangle
        // taken earlier would be off by the distance scrolled.
        b.fileList()->scrollToItem(item);
        const QRect r = b.fileList()->visualItemRect(item);
        return QPoint(r.left() + 20, r.center().y());
    }

    static void click(KivoImageBrowser& b, QTreeWidgetItem* item)
    {
        // The event goes to the viewport and not to the tree widget, because item views take their
        // mouse input there and the point is in viewport coordinates.
        QTest::mouseClick(b.fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, onRow(b, item));
    }

    static void doubleClick(KivoImageBrowser& b, QTreeWidgetItem* item)
    {
        // The plain click selects the row first, so the double click arrives on a row that is
        // already current.
        click(b, item);
        QTest::mouseDClick(b.fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, onRow(b, item));
    }

    // A folder with a complete sequence, a sequence with gaps, a single image, numbered text files,
    // plain and hidden files and a sub-folder.
    void fillShots(const TempTree& tree)
    {
        for (int i = 1; i <= 5; ++i)
            tree.dpx(QString::asprintf("s_%04d.dpx", i).toStdString());
        // Frames 3 and 4 are left out, so this row spans 1 to 5 with only three files behind it.
        for (int i : {1, 2, 5})
            tree.dpx("x" + std::to_string(i) + ".dpx");
        tree.tiff("still.tif");
        // Two numbered files are enough to form a sequence, here the non-image row n#.txt.
        tree.text("n1.txt");
        tree.text("n2.txt");
        tree.text("README");
        tree.text(".hidden");
        tree.dir("sub");
    }

    TempTree tree;
};
} // namespace

TEST_F(BrowserTest, FreshStartShowsTheRoot)
{
    // With no folder given and the settings just cleared there is no last folder to return to,
    // which leaves the root.
    auto b = open(QString());
    EXPECT_EQ(QDir::rootPath(), b->currentDirectory().absolutePath());
    EXPECT_EQ(QStringLiteral("/"), b->windowTitle());
    EXPECT_EQ(QSize(680, 480), b->size());
    EXPECT_EQ(QPoint(100, 100), b->pos());
    EXPECT_FALSE(b->onlySequencesBox()->isChecked());
    EXPECT_FALSE(b->upButton()->isEnabled());
    EXPECT_EQ(QStringLiteral("/"), b->pathCombo()->currentText());
    EXPECT_EQ(1, b->directoryView()->topLevelItemCount());
    EXPECT_EQ(QStringLiteral("ImageBrowserFileViewList"), b->fileList()->objectName());
    EXPECT_EQ(7, b->fileList()->columnCount());
    EXPECT_EQ(QStringLiteral("Sequence"), b->fileList()->headerItem()->text(0));
    EXPECT_EQ(QStringLiteral("Type"), b->fileList()->headerItem()->text(6));
    // qobject_cast finds the interface only if the class declares it to Qt's meta-object system;
    // plain inheritance would not be enough. The next check asks for it by name.
    EXPECT_NE(nullptr, qobject_cast<ImageSequenceInfoProviderInterface*>(b.get()));
    EXPECT_NE(nullptr, b->qt_metacast("ImageSequenceInfoProviderInterface"));
    EXPECT_NE(nullptr, b->getClientArea());
    EXPECT_NE(nullptr, b->centralSplitter());
}

TEST_F(BrowserTest, FolderRowsKindsAndFilter)
{
    fillShots(tree);
    auto b = open(QString::fromStdString(tree.root()));
    EXPECT_EQ(QString::fromStdString(tree.root()), b->currentDirectory().absolutePath());
    // The fifteen or so entries on disk shrink to seven rows: s_0001 to s_0005 share s_####.dpx,
    // and x1, x2 and x5 share x#.dpx. The order is by character code, which puts '.' and capitals
    // before small letters.
    EXPECT_EQ((QStringList{".hidden", "README", "n#.txt", "s_####.dpx", "still.tif", "sub", "x#.dpx"}), rowTexts(*b));
    EXPECT_TRUE(b->upButton()->isEnabled());
    QTreeWidgetItem* seq = row(*b, QStringLiteral("s_####.dpx"));
    ASSERT_NE(nullptr, seq);
    EXPECT_EQ(FolderItemModel::ImageSequence, model(seq)->type());
    // Columns 1 and 2 hold the first and last frame, 4 the image size, 5 the bit depth and 6 the
    // type; the size and depth match the 6 x 4 10-bit pattern file.
    EXPECT_EQ(QStringLiteral("1"), seq->text(1));
    EXPECT_EQ(QStringLiteral("5"), seq->text(2));
    EXPECT_EQ(QStringLiteral("6x4"), seq->text(4));
    EXPECT_EQ(QStringLiteral("10"), seq->text(5));
    EXPECT_EQ(QStringLiteral("dpx"), seq->text(6));
    // the second pass finds the image among the plain files
    QTreeWidgetItem* still = row(*b, QStringLiteral("still.tif"));
    ASSERT_NE(nullptr, still);
    EXPECT_EQ(FolderItemModel::ImageFile, model(still)->type());
    // The type is the format name "tiff", although the file's extension is "tif".
    EXPECT_EQ(QStringLiteral("tiff"), still->text(6));
    EXPECT_EQ(FolderItemModel::NonImageSequence, model(row(*b, QStringLiteral("n#.txt")))->type());
    EXPECT_TRUE(b->readingLabel()->text().isEmpty());

    // only image sequences and folders stay visible with the box checked
    b->onlySequencesBox()->setChecked(true);
    QStringList visible;
    for (int i = 0; i < b->fileList()->topLevelItemCount(); ++i)
        if (!b->fileList()->topLevelItem(i)->isHidden())
            visible << b->fileList()->topLevelItem(i)->text(0);
    visible.sort();
    // still.tif is missing here as well: a single image is not a sequence, so the box hides it
    // along with the text files.
    EXPECT_EQ((QStringList{"s_####.dpx", "sub", "x#.dpx"}), visible);
    b->onlySequencesBox()->setChecked(false);
    EXPECT_FALSE(row(*b, QStringLiteral("README"))->isHidden());
}

TEST_F(BrowserTest, HostileNamesAreListedUnderTheirRealNames)
{
    // The percent signs would be taken as directives if a file name were ever used as a printf
    // format, so each name must come through unchanged.
    tree.text("a%s_d.txt");
    tree.dpx("shot%n%d.dpx");
    tree.dpx("100%.dpx");
    tree.dpx("%d%s_1.dpx");
    tree.dpx("%d%s_2.dpx");
    // Single images are accepted here so that 100%.dpx can be selected further down.
    auto b = open(QString::fromStdString(tree.root()), true);
    // Only the two names that differ in their number are merged; the others stay as single rows.
    EXPECT_EQ((QStringList{"%d%s_#.dpx", "100%.dpx", "a%s_d.txt", "shot%n%d.dpx"}), rowTexts(*b));
    EXPECT_EQ(FolderItemModel::ImageFile, model(row(*b, QStringLiteral("shot%n%d.dpx")))->type());
    QTreeWidgetItem* seq = row(*b, QStringLiteral("%d%s_#.dpx"));
    EXPECT_EQ(FolderItemModel::ImageSequence, model(seq)->type());
    click(*b, seq);
    ImageBrowserOutput* out = b->getImageBrowserOutput();
    ASSERT_TRUE(out->isValid());
    EXPECT_EQ("%d%s_", out->getPrefix());
    // The percent signs in the prefix stay literal while frame 2 is filled in, which gives the
    // real path of the second file.
    EXPECT_EQ(tree.root() + "/%d%s_2.dpx", out->getSequenceName().getNameOfFrameStr(2));

    // expanding the row lists the real frames
    b->fileList()->expandItem(seq);
    ASSERT_EQ(2, seq->childCount());
    QStringList children{seq->child(0)->text(0), seq->child(1)->text(0)};
    children.sort();
    EXPECT_EQ((QStringList{"%d%s_1.dpx", "%d%s_2.dpx"}), children);
    click(*b, row(*b, QStringLiteral("100%.dpx")));
    // The digits 100 become %03d and the literal percent sign is doubled, so formatting the result
    // with 100 gives 100%.dpx again.
    EXPECT_EQ(QString::fromStdString(tree.root()) + QStringLiteral("/%03d%%.dpx"), b->selectedSequenceName());
}

TEST_F(BrowserTest, SelectionRulesAndDoubleClicks)
{
    fillShots(tree);
    tree.dpx("lone_7.dpx");
    // Runs the same clicks twice, first with single images refused and then accepted; only the
    // result for lone_7.dpx may differ.
    for (bool single : {false, true})
    {
        auto b = open(QString::fromStdString(tree.root()), single);
        QSignalSpy changed(b.get(), &KivoImageBrowser::sequenceSelectionChanged);
        QSignalSpy ready(b.get(), &KivoImageBrowser::selectionReady);
        click(*b, row(*b, QStringLiteral("lone_7.dpx")));
        ASSERT_FALSE(changed.isEmpty());
        // The signal's argument says whether the selection is usable, and for one lone image that
        // is exactly the flag the browser was opened with.
        EXPECT_EQ(single, changed.last().at(0).toBool());
        doubleClick(*b, row(*b, QStringLiteral("lone_7.dpx")));
        // A double click on a lone image never announces a final choice, not even in the round
        // where single images are accepted.
        EXPECT_EQ(0, ready.count());
        click(*b, row(*b, QStringLiteral("s_####.dpx")));
        EXPECT_TRUE(changed.last().at(0).toBool());
        doubleClick(*b, row(*b, QStringLiteral("s_####.dpx")));
        // The spy counts from the start of the round, so 1 means the sequence's double click was
        // the first to be announced.
        EXPECT_EQ(1, ready.count());
        // a non-image sequence counts only while unknown types are allowed
        click(*b, row(*b, QStringLiteral("n#.txt")));
        EXPECT_EQ(true, changed.last().at(0).toBool());
        b->allowUnknownImageType(false);
        // n#.txt is still selected from the step before, so another row is clicked first to make
        // the next click a real change of selection.
        click(*b, row(*b, QStringLiteral("s_####.dpx")));
        click(*b, row(*b, QStringLiteral("n#.txt")));
        EXPECT_FALSE(changed.last().at(0).toBool());
    }
}

TEST_F(BrowserTest, SequenceInfoWithAndWithoutSelection)
{
    fillShots(tree);
    auto b = open(QString::fromStdString(tree.root()));
    ImageSequenceInfoInterface* info = b->getSequenceInfo();
    // With no selection the object is still returned, but marked invalid: frames and depth are -1,
    // the increment is 1 and the texts are empty.
    EXPECT_FALSE(info->isValid());
    EXPECT_EQ(-1, b->selectedSequenceFirst());
    EXPECT_EQ(-1, b->selectedSequenceLast());
    EXPECT_EQ(1, b->selectedSequenceIncrement());
    EXPECT_EQ(1, info->getIncrement());
    EXPECT_EQ("", info->getPath());
    EXPECT_EQ(-1, b->selectedSequenceDepth());
    EXPECT_TRUE(b->selectedSequenceName().isEmpty());

    click(*b, row(*b, QStringLiteral("s_####.dpx")));
    info = b->getSequenceInfo();
    ASSERT_TRUE(info->isValid());
    EXPECT_EQ(1, info->getFirstFrame());
    EXPECT_EQ(5, info->getLastFrame());
    // Four digits come from the zero padding of s_0001.dpx, and they return as %04d in the
    // sequence name below.
    EXPECT_EQ(4, info->getDigitsCount());
    EXPECT_EQ(tree.root(), info->getPath());
    EXPECT_EQ(10, b->selectedSequenceDepth());
    EXPECT_EQ(QString::fromStdString(tree.root()) + QStringLiteral("/s_%04d.dpx"), b->selectedSequenceName());
}

TEST_F(BrowserTest, TypedPathsAndFolders)
{
    fillShots(tree);
    tree.dpx("sub/f_1.dpx");
    tree.dpx("sub/f_2.dpx");
    auto b = open(QString::fromStdString(tree.root()));
    const QStringList before = rowTexts(*b);
    QLineEdit* edit = b->pathCombo()->lineEdit();
    edit->setFocus();
    // Selecting the old text makes the typed path replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(tree.path("does-not-exist")));
    QTest::keyClick(edit, Qt::Key_Return);
    // A path that does not exist changes nothing: the rows stay, and the field goes back to the
    // folder being shown.
    EXPECT_EQ(before, rowTexts(*b));
    EXPECT_EQ(QString::fromStdString(tree.root()), b->pathCombo()->currentText());

    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(tree.path("sub")));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ((QStringList{"f_#.dpx"}), rowTexts(*b));
    EXPECT_EQ(QString::fromStdString(tree.path("sub")), b->windowTitle());
    // A folder reached by typing is put at the top of the path list.
    EXPECT_EQ(QString::fromStdString(tree.path("sub")), b->pathCombo()->itemText(0));

    // up, then into the folder by a double click
    QTest::mouseClick(b->upButton(), Qt::LeftButton);
    EXPECT_EQ(QString::fromStdString(tree.root()), b->currentDirectory().absolutePath());
    doubleClick(*b, row(*b, QStringLiteral("sub")));
    EXPECT_EQ(QString::fromStdString(tree.path("sub")), b->currentDirectory().absolutePath());

    // the folder chosen in the directory tree
    b->setDirectory(QString::fromStdString(tree.root()) + QLatin1Char('/'));
    EXPECT_EQ(2, b->browseMode());
    EXPECT_TRUE(rowTexts(*b).contains(QStringLiteral("s_####.dpx")));
}

TEST_F(BrowserTest, SettingsSurviveTheBrowser)
{
    fillShots(tree);
    {
        // The browser lives in an inner block so that it is destroyed, and its settings written,
        // before they are read below.
        auto b = open(QString::fromStdString(tree.root()));
        click(*b, row(*b, QStringLiteral("s_####.dpx")));
        b->onlySequencesBox()->setChecked(false);
        // a tree item dropped on the favourites
        Directory* item = nullptr;
        // Walks the whole directory tree, nested items included; the names compared end in a
        // slash, hence "/sub/".
        for (QTreeWidgetItemIterator it(b->directoryView()); *it; ++it)
            if (static_cast<Directory*>(*it)->fullName() ==
                QString::fromStdString(tree.root()) + QStringLiteral("/sub/"))
                item = static_cast<Directory*>(*it);
        ASSERT_NE(nullptr, item);
        // The events keep only a pointer to this object, so it has to outlive both of them.
        QMimeData data;
        data.setText(b->directoryView()->fullPath(item));
        DirectoryIconView* favs = b->favoritesView();
        const QPoint at = favs->viewport()->rect().center();
        // An enter event comes before the drop, as in a real drag, so that the view can accept the
        // data first. Both go to the viewport, where the view handles drag and drop.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(favs->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(favs->viewport(), &drop);
        ASSERT_EQ(1, favs->count());
        EXPECT_EQ(QStringLiteral("sub"), favs->item(0)->text());
        b->resize(700, 500);
    }
    QSettings s = browserSettings();
    EXPECT_EQ(700, s.value(QStringLiteral("/SequenceDialog/overall width")).toInt());
    EXPECT_EQ(true, s.value(QStringLiteral("/SequenceDialog/onlySequences")).toBool());
    EXPECT_EQ(QString::fromStdString(tree.root()), s.value(QStringLiteral("/SequenceDialog/LastDirectory")).toString());
    EXPECT_EQ(QString::fromStdString(tree.root()) + QStringLiteral("/s_%04d.dpx"),
              s.value(QStringLiteral("/SequenceDialog/LastSequence")).toString());
    // The favourite is stored without the trailing slash its tree item carries. Only one was
    // dropped, so entry 1 holds just a dot.
    EXPECT_EQ(QString::fromStdString(tree.path("sub")), s.value(QStringLiteral("/SequenceDialog/icon/0")).toString());
    EXPECT_EQ(QStringLiteral("."), s.value(QStringLiteral("/SequenceDialog/icon/1")).toString());
    EXPECT_EQ(QString::fromStdString(tree.root()), s.value(QStringLiteral("/SequenceDialog/path/0")).toString());
    EXPECT_NE(-1, s.value(QStringLiteral("/SequenceDialog/basicsplitter/0"), -1).toInt());

    // the next browser opens the last sequence and restores the favourites
    auto next = open(QString());
    EXPECT_EQ(QString::fromStdString(tree.root()), next->currentDirectory().absolutePath());
    ASSERT_EQ(1, next->fileList()->selectedItems().size());
    EXPECT_EQ(QStringLiteral("s_####.dpx"), next->fileList()->selectedItems().first()->text(0));
    ASSERT_EQ(1, next->favoritesView()->count());
    EXPECT_EQ(QSize(700, 500), next->size());

    // the box is stored inverted: checked writes false
    next->onlySequencesBox()->setChecked(true);
    // This browser is still alive, so its settings are written by hand before they are read back.
    next->writeMySettings();
    EXPECT_FALSE(browserSettings().value(QStringLiteral("/SequenceDialog/onlySequences")).toBool());
}

// A browser made and dropped without ever being on screen (a panel nobody opened) has panes that
// were never laid out: the panes stored before stay, and the next browser shows its file list, on
// a fresh profile too.
TEST_F(BrowserTest, ABrowserNobodySawKeepsTheStoredPanes)
{
    fillShots(tree);
    const QString root = QString::fromStdString(tree.root());
    const QStringList paneKeys{
        QStringLiteral("/SequenceDialog/basicsplitter/0"), QStringLiteral("/SequenceDialog/basicsplitter/1"),
        QStringLiteral("/SequenceDialog/splitter/0"), QStringLiteral("/SequenceDialog/splitter/1")};
    // Gives the four pane values as "key=value" texts. The default "none" keeps a pane that was
    // never stored apart from one stored with size 0.
    auto storedPanes = [&paneKeys]()
    {
        QSettings s = browserSettings();
        QStringList values;
        for (const QString& key : paneKeys)
            values << key + QLatin1Char('=') + s.value(key, QStringLiteral("none")).toString();
        return values;
    };
    for (bool arrangedBefore : {false, true})
    {
        SCOPED_TRACE(arrangedBefore ? "after a browser on screen" : "on a fresh profile");
        browsertest::clearBrowserSettings();
        if (arrangedBefore)
        {
            auto seen = open(root);
            seen->resize(720, 510);
            // Lets the resize reach the panes before the browser is destroyed and their sizes are
            // stored.
            QApplication::processEvents();
        }
        const QStringList before = storedPanes();
        {
            // Built and destroyed at once without show(), so its panes never get a real size.
            KivoImageBrowser unseen(KivoDrInterfaceProvider::getKivoDrInterface(), root, false, QString(), false);
        }
        // On the fresh profile this compares four times "none", so the unseen browser must not
        // even create the keys.
        EXPECT_EQ(before, storedPanes());

        auto next = open(root);
        QTreeWidgetItem* item = row(*next, QStringLiteral("s_####.dpx"));
        ASSERT_NE(nullptr, item);
        // The click helper aims 20 pixels in from the left edge of the row, so a narrower list
        // could not be clicked at all.
        EXPECT_GT(next->fileList()->viewport()->width(), 20);
        QSignalSpy changed(next.get(), &KivoImageBrowser::sequenceSelectionChanged);
        click(*next, item);
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_TRUE(changed.last().at(0).toBool());
    }
}

TEST_F(BrowserTest, DeletedStartDirectoryShowsItsParent)
{
    fillShots(tree);
    tree.dir("gone");
    const QString gone = QString::fromStdString(tree.path("gone"));
    // The folder is created and then removed, so its parent exists but the start path itself no
    // longer does.
    rmdir(tree.path("gone").c_str());
    auto b = open(QString(), false, gone + QStringLiteral("/s_%04d.dpx"));
    EXPECT_EQ(QString::fromStdString(tree.root()), b->currentDirectory().absolutePath());
    // The parent holds an s_####.dpx of its own, but it is not the sequence that was asked for, so
    // nothing may be selected.
    EXPECT_TRUE(b->fileList()->selectedItems().isEmpty());

    // a start sequence in an existing folder is selected by its '#' name
    auto c = open(QString(), false, QString::fromStdString(tree.root()) + QStringLiteral("/s_%04d.dpx"));
    ASSERT_EQ(1, c->fileList()->selectedItems().size());
    EXPECT_EQ(QStringLiteral("s_####.dpx"), c->fileList()->selectedItems().first()->text(0));
    // setSequence shows a preset
    c->setSequence(QString::fromStdString(tree.root()),
                   QString::fromStdString(tree.root()) + QStringLiteral("/x%01d.dpx"));
    ASSERT_EQ(1, c->fileList()->selectedItems().size());
    EXPECT_EQ(QStringLiteral("x#.dpx"), c->fileList()->selectedItems().first()->text(0));
}

TEST_F(BrowserTest, ExpandingRowsMakesOneChildPerExistingFrame)
{
    fillShots(tree);
    auto b = open(QString::fromStdString(tree.root()));
    QTreeWidgetItem* complete = row(*b, QStringLiteral("s_####.dpx"));
    b->fileList()->expandItem(complete);
    ASSERT_EQ(5, complete->childCount());
    // Child 2 is frame 3, so the children follow the frame order from 1.
    EXPECT_EQ(QStringLiteral("s_0003.dpx"), complete->child(2)->text(0));
    EXPECT_EQ(FolderItemModel::ImageFile, model(complete->child(2))->type());
    b->fileList()->collapseItem(complete);
    // Opening the row a second time must not add the frames again: still 5 children, not 10.
    b->fileList()->expandItem(complete);
    EXPECT_EQ(5, complete->childCount());

    QTreeWidgetItem* gaps = row(*b, QStringLiteral("x#.dpx"));
    // The row shows the range up to 5, but expanding it checks for each file, so frames 3 and 4
    // get no child.
    EXPECT_EQ(QStringLiteral("5"), gaps->text(2));
    b->fileList()->expandItem(gaps);
    ASSERT_EQ(3, gaps->childCount());
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << gaps->child(i)->text(0);
    names.sort();
    EXPECT_EQ((QStringList{"x1.dpx", "x2.dpx", "x5.dpx"}), names);

    QTreeWidgetItem* text = row(*b, QStringLiteral("n#.txt"));
    b->fileList()->expandItem(text);
    ASSERT_EQ(2, text->childCount());
    EXPECT_EQ(FolderItemModel::File, model(text->child(0))->type());
}

TEST_F(BrowserTest, AnIncrementBelowOneStillEndsTheExpansion)
{
    fillShots(tree);
    auto b = open(QString::fromStdString(tree.root()));
    QTreeWidgetItem* complete = row(*b, QStringLiteral("s_####.dpx"));
    // an increment of 0 typed into the sequence dialog used to loop for ever (and divide by 0)
    model(complete)->setIncrement(0);
    b->fileList()->expandItem(complete);
    // The step of 0 gives the same five children as a step of 1.
    EXPECT_EQ(5, complete->childCount());
}

TEST_F(BrowserTest, ContextMenuOpensTheSequenceDialog)
{
    fillShots(tree);
    auto b = open(QString::fromStdString(tree.root()));
    QTreeWidgetItem* seq = row(*b, QStringLiteral("s_####.dpx"));
    QSignalSpy changed(b.get(), &KivoImageBrowser::sequenceSelectionChanged);
    // The action is set up before the menu request, because the dialog blocks until it is closed,
    // and it stays armed only while this variable lives.
    const auto edit = browsertest::whenModalShows(
        [](QWidget* w)
        {
            auto* dialog = qobject_cast<SequenceItemsDialog*>(w);
            ASSERT_NE(nullptr, dialog);
            dialog->nameEdit()->setText(QStringLiteral("s_####.dpx"));
            dialog->startEdit()->setText(QStringLiteral("2"));
            dialog->endEdit()->setText(QStringLiteral("4"));
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    b->fileList()->scrollToItem(seq);
    // Emitting the signal directly replaces a right click; the dialog has opened and closed by the
    // time the next line runs.
    emit b->fileList()->customContextMenuRequested(onRow(*b, seq));
    EXPECT_EQ(QStringLiteral("2"), seq->text(1));
    EXPECT_EQ(QStringLiteral("4"), seq->text(2));
    // The name was typed with '#' signs, but the model keeps it in the printf form.
    EXPECT_EQ(QStringLiteral("s_%04d.dpx"), model(seq)->name());
    ASSERT_EQ(1, changed.count());
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    // Cancel leaves the row as it was
    const auto cancel = browsertest::whenModalShows(
        [](QWidget* w)
        {
            auto* dialog = qobject_cast<SequenceItemsDialog*>(w);
            ASSERT_NE(nullptr, dialog);
            dialog->startEdit()->setText(QStringLiteral("3"));
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
    emit b->fileList()->customContextMenuRequested(onRow(*b, seq));
    // The 3 typed before cancelling is dropped, and the 2 from the accepted edit stays.
    EXPECT_EQ(2, model(seq)->start());
}

TEST_F(BrowserTest, DiscRecorderLocations)
{
    auto b = open(QString::fromStdString(tree.root()));
    QSignalSpy recorder(b.get(), &KivoImageBrowser::changedDiscRecorder);
    QLineEdit* edit = b->pathCombo()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("dr://rec/A"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(1, b->browseMode());
    EXPECT_EQ(QStringLiteral("dr://rec/A"), b->discRecorderLocation());
    ASSERT_EQ(11, b->fileList()->topLevelItemCount());
    ASSERT_FALSE(recorder.isEmpty());
    QTreeWidgetItem* whole = row(*b, QStringLiteral("<whole partition>"));
    ASSERT_NE(nullptr, whole);
    EXPECT_EQ(QStringLiteral("1"), whole->text(1));
    EXPECT_EQ(QStringLiteral("10000"), whole->text(2));
    EXPECT_TRUE(b->upButton()->isEnabled());
    click(*b, whole);
    // The whole partition has no clip name, so a dot takes its place in the path; the clip below
    // uses its row name there.
    EXPECT_EQ(QStringLiteral("dr://rec/A/./%d"), b->selectedSequenceName());
    ImageBrowserOutput* out = b->getImageBrowserOutput();
    EXPECT_EQ("dr://rec/A", out->getPath());
    click(*b, row(*b, QStringLiteral("rec A seq 3")));
    EXPECT_EQ(QStringLiteral("dr://rec/A/rec A seq 3/%d"), b->selectedSequenceName());

    // up goes to the recorder
    QTest::mouseClick(b->upButton(), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("dr://rec"), b->discRecorderLocation());
    // With only the host left there is no partition to list, and no level above it either, so the
    // button is disabled.
    EXPECT_EQ(0, b->fileList()->topLevelItemCount());
    EXPECT_FALSE(b->upButton()->isEnabled());

    // no host, overlong host or partition: refused, nothing changes
    for (const QString& bad : {QStringLiteral("dr://"), QStringLiteral("dr:///A"),
                               QStringLiteral("dr://") + QString(200, QLatin1Char('h')) + QStringLiteral("/A"),
                               QStringLiteral("dr://rec/") + QString(5000, QLatin1Char('p'))})
    {
        b->readDiscRecorder(bad, QString());
        // The location must still be the one reached by going up. Only the first 40 characters go
        // into the message, since one of the inputs is over 5000 long.
        EXPECT_EQ(QStringLiteral("dr://rec"), b->discRecorderLocation()) << bad.left(40).toStdString();
    }
    // a clip name with directives is escaped in the sequence name
    b->readDiscRecorder(QStringLiteral("dr://r%n%s/B"), QString());
    ASSERT_EQ(11, b->fileList()->topLevelItemCount());
    click(*b, row(*b, QStringLiteral("r%n%s B seq 1")));
    // Percent signs are doubled in the host as well as in the clip name, which leaves the final %d
    // as the only directive.
    EXPECT_EQ(QStringLiteral("dr://r%%n%%s/B/r%%n%%s B seq 1/%d"), b->selectedSequenceName());
}
