/*
 * Checks the folder tree with real clicks and real folders. Opening a Directory item walks its
 * folder once and adds its subfolders as child items, while the label shows the progress. setDir
 * follows a path down the tree, and the same walk can feed a file handler that fills the caller's
 * FileListRecord. A click by the user sends a signal that depends on the kind of item, but setDir
 * selects silently. The fixture shows the label and the view, because painting and clicks are part
 * of what is tested.
 */
#include "gui/browser/BrowserPixmaps.h"
#include "gui/browser/Directory.h"
#include "gui/browser/DirectoryView.h"
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/KivoDVSBrowser.h"
#include "gui/browser/SequenceScan.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using browsertest::TempTree;

namespace
{
// Records the texts the label shows each time it is painted.
class PaintLog : public QObject
{
public:
    // The filter sees paint events, not text changes, so a text that is replaced before it is
    // painted isn't recorded.
    explicit PaintLog(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_label && e->type() == QEvent::Paint)
            texts << m_label->text();
        // False lets the event go on to the label, which still paints itself.
        return false;
    }
    QStringList texts;

private:
    QLabel* m_label;
};

class DirectoryViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the first item is made, since items take their pictures from these
        // pixmaps.
        initSequenceDialogPixmaps();
        label.show();
        QTest::qWaitForWindowExposed(&label);
        view.resize(400, 600);
        // Column 0 holds the name and column 1 the kind.
        view.setColumnCount(2);
        root = new Directory(&view, QStringLiteral("/"), Directory::Folder, 0);
        view.show();
    }

    // Looks at direct children only and returns null if none has the name. The cast relies on the
    // tree holding nothing but Directory items.
    Directory* child(QTreeWidgetItem* parent, const QString& name)
    {
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == name)
                return static_cast<Directory*>(parent->child(i));
        return nullptr;
    }

    // Declared before the view, which keeps a pointer to it: members are destroyed in reverse
    // order, so the label outlives the view.
    QLabel label;
    DirectoryView view{&label, nullptr, "tree", true};
    Directory* root = nullptr;
    TempTree tree;
};
} // namespace

TEST_F(DirectoryViewTest, KindsTextsAndFullNames)
{
    EXPECT_EQ(QStringLiteral("tree"), view.objectName());
    EXPECT_EQ(QStringLiteral("/"), root->fullName());
    EXPECT_EQ(QStringLiteral("Directory"), root->text(1));
    // The arrow must be there before any child is known, because subfolders are not read until the
    // item is opened.
    EXPECT_EQ(QTreeWidgetItem::ShowIndicator, root->childIndicatorPolicy());
    EXPECT_EQ(driveP, root->pixmap(0));
    EXPECT_EQ(nullptr, root->pixmap(1));

    auto* drive = new Directory(&view, QStringLiteral("C:/"), Directory::Drive, 7);
    EXPECT_EQ(QStringLiteral("Drive"), drive->text(1));
    auto* recorder = new Directory(&view, QStringLiteral("rec"), Directory::DiscRecorder, 0);
    EXPECT_EQ(QStringLiteral("dr://rec"), recorder->fullName());
    EXPECT_EQ(QStringLiteral("Disc Recorder"), recorder->text(1));
    auto* partition = new Directory(recorder, QStringLiteral("A"), Directory::Partition);
    EXPECT_EQ(QStringLiteral("dr://rec/A"), partition->fullName());
    EXPECT_EQ(QStringLiteral("Partition"), partition->text(1));
    EXPECT_EQ(QStringLiteral("A"), partition->text(0));

    tree.dir("me");
    tree.dir("me/deep");
    auto* folder = new Directory(drive, QStringLiteral("tmp"), Directory::Folder);
    // The folder was made without a tag and takes the 7 of its parent drive.
    EXPECT_EQ(7, folder->tag());
    EXPECT_EQ(QStringLiteral("C:/tmp/"), folder->fullName());

    // an unreadable folder
    tree.dir("locked");
    chmod(tree.path("locked").c_str(), 0);
    // The superuser can read a folder whatever its mode bits say, so the checks for a locked
    // folder would fail there and are skipped.
    const bool root_user = geteuid() == 0;
    auto* top = new Directory(&view, QString::fromStdString(tree.root()) + QLatin1Char('/'), Directory::Folder, 0);
    auto* locked = new Directory(top, QStringLiteral("locked"), Directory::Folder);
    if (!root_user)
    {
        EXPECT_FALSE(locked->readable());
        EXPECT_EQ(QStringLiteral("Unreadable Directory"), locked->text(1));
        EXPECT_EQ(folderLocked, locked->pixmap(0));
        // The item must refuse to open, as there is nothing it could read.
        locked->setExpanded(true);
        EXPECT_FALSE(locked->isExpanded());
    }
    // Gives access back, because a folder left at mode 0 would stay closed after the test.
    chmod(tree.path("locked").c_str(), 0755);
    auto* me = new Directory(top, QStringLiteral("me"), Directory::Folder);
    EXPECT_EQ(QString::fromStdString(tree.root()) + QStringLiteral("/me/"), me->fullName());
    EXPECT_EQ(iconFolderSmall, me->pixmap(0));
    auto* deep = new Directory(me, QStringLiteral("deep"), Directory::Folder);
    // fullPath leaves out the slash at the end that fullName has for folders.
    EXPECT_EQ(QString::fromStdString(tree.root()) + QStringLiteral("/me/deep"), view.fullPath(deep));
    EXPECT_EQ(QStringLiteral("/tmp"), view.fullPath(folder).replace(QStringLiteral("C:"), QString()));
}

TEST_F(DirectoryViewTest, OpeningReadsSubfoldersOnceWithProgress)
{
    // With the two folders, "." and ".." the walk meets 244 entries, so progress is due at 0, 100
    // and 200.
    for (int i = 0; i < 240; ++i)
        tree.text("f" + std::to_string(i));
    tree.dir("sub");
    tree.dir(".hidden");
    auto* top = new Directory(&view, QString::fromStdString(tree.root()) + QLatin1Char('/'), Directory::Folder, 0);
    QTest::qWaitForWindowExposed(&view);
    // Attached after the windows are shown, so that earlier paints don't get into the log.
    PaintLog log(&label);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualItemRect(top).center());
    EXPECT_TRUE(top->isExpanded());
    // The 240 files add no items, and neither do the two dot entries; a hidden folder does.
    ASSERT_EQ(2, top->childCount());
    EXPECT_NE(nullptr, child(top, QStringLiteral("sub")));
    EXPECT_NE(nullptr, child(top, QStringLiteral(".hidden")));
    EXPECT_EQ(nullptr, child(top, QStringLiteral(".")));
    // The label has to be repainted during the walk itself. An update left to the event loop would
    // show the last text at most.
    EXPECT_EQ((QStringList{"Reading directory 0", "Reading directory 100", "Reading directory 200"}), log.texts);
    EXPECT_TRUE(label.text().isEmpty());

    top->setExpanded(false);
    // Opening again must not read again, or the two subfolders would be there twice.
    top->setExpanded(true);
    EXPECT_EQ(2, top->childCount());
}

TEST_F(DirectoryViewTest, SetDirSelectsWithoutSignalAndListsFiles)
{
    tree.dir("a");
    tree.dir("a/b");
    tree.dpx("a/b/f_1.dpx");
    tree.dpx("a/b/f_2.dpx");
    tree.text("a/b/notes");
    QSignalSpy selected(&view, &DirectoryView::folderSelected);
    FileListRecord record;
    std::vector<std::unique_ptr<FolderItemModel>> store;
    record.models = &store;
    const QString target = QString::fromStdString(tree.path("a/b"));
    // The items for "a" and "b" don't exist yet; they are made on the way down from the root item
    // "/".
    view.setDir(target, &record);
    EXPECT_EQ(0, selected.count());
    ASSERT_NE(nullptr, view.currentItem());
    auto* current = static_cast<Directory*>(view.currentItem());
    EXPECT_EQ(target + QLatin1Char('/'), current->fullName());
    EXPECT_EQ(current, view.currentFolder());
    // This pointer is shared by all items, so it must be null again after the call. Otherwise a
    // later walk would still write into this record.
    EXPECT_EQ(nullptr, Directory::scan_data);
    // the file handler rode on the tree's walk
    ASSERT_EQ(1u, record.plainRows.size());
    EXPECT_EQ(QStringLiteral("notes"), record.plainRows[0]->name());
    ASSERT_NE(nullptr, record.head);
    // Both f_ files hang on one node, as they differ only in their number.
    EXPECT_EQ(2, record.head->fileCount);
    // The store owns the row models but not these nodes, so they are freed by hand.
    SequenceScan::freeNodes(&record.head);

    // a click by the user signals
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualItemRect(current->parent()).center());
    ASSERT_EQ(1, selected.count());
    EXPECT_EQ(QString::fromStdString(tree.path("a/")), selected.at(0).at(0).toString());

    // again on a folder already read: the files are listed once more, no duplicate folders
    FileListRecord again;
    again.models = &store;
    view.setDir(target, &again);
    EXPECT_EQ(1u, again.plainRows.size());
    // "a" still has the single child "b", so the second call used the items already there.
    EXPECT_EQ(1, current->parent()->childCount());
    SequenceScan::freeNodes(&again.head);
}

TEST_F(DirectoryViewTest, PathThatNoItemMatchesIsListedDirectly)
{
    tree.text("x.txt");
    QTreeWidget other;
    QLabel l;
    DirectoryView lonely(&l, nullptr, nullptr, true);
    // The only item is a drive that can't be the start of the tree's path.
    new Directory(&lonely, QStringLiteral("Z:/"), Directory::Drive, 0);
    FileListRecord record;
    std::vector<std::unique_ptr<FolderItemModel>> store;
    record.models = &store;
    // With no item to follow, the folder is walked directly. The caller still gets its files, but
    // nothing is selected.
    lonely.setDir(QString::fromStdString(tree.root()), &record);
    EXPECT_TRUE(lonely.selectedItems().isEmpty());
    ASSERT_EQ(1u, record.plainRows.size());
    EXPECT_EQ(QStringLiteral("x.txt"), record.plainRows[0]->name());
    EXPECT_TRUE(lonely.isSortingEnabled());
}

TEST_F(DirectoryViewTest, RecorderOpensPartitionsAndSignals)
{
    auto* recorder = new Directory(&view, QStringLiteral("rec"), Directory::DiscRecorder, 0);
    QSignalSpy recorders(&view, &DirectoryView::discRecorderSelected);
    QSignalSpy partitions(&view, &DirectoryView::partitionSelected);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualItemRect(recorder).center());
    // One child for each partition, A to D, that the recorder reports.
    ASSERT_EQ(4, recorder->childCount());
    EXPECT_EQ(Directory::Partition, static_cast<Directory*>(recorder->child(0))->kind());
    ASSERT_EQ(1, recorders.count());
    EXPECT_EQ(QStringLiteral("dr://rec"), recorders.at(0).at(0).toString());
    // Child 1 is partition B, which the path in the signal must show.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualItemRect(recorder->child(1)).center());
    ASSERT_EQ(1, partitions.count());
    EXPECT_EQ(QStringLiteral("dr://rec/B"), partitions.at(0).at(0).toString());

    auto* offline =
        new Directory(&view, QString::fromLatin1(KivoDVSBrowser::offlineRecorderName), Directory::DiscRecorder, 0);
    // The recorder gives no partition list, so the item keeps the status, gets no children and
    // changes its picture.
    offline->setExpanded(true);
    EXPECT_EQ(KivoDRInterface::Offline, offline->status());
    EXPECT_EQ(0, offline->childCount());
    EXPECT_EQ(discRecorderInactive, offline->pixmap(0));
}

TEST_F(DirectoryViewTest, FileScanProgressHasItsOwnText)
{
    FileListRecord record;
    std::vector<std::unique_ptr<FolderItemModel>> store;
    record.models = &store;
    // With a label set, the handler reports its own progress, in a text that differs from that of
    // the tree.
    record.readingLabel = &label;
    // The handler is called without any folder walk, so the index passed in decides when the text
    // changes: at 0, 100 and 200.
    FileScannerEventHandler handler;
    QStringList seen;
    for (unsigned long i = 0; i < 250; ++i)
    {
        EXPECT_FALSE(handler.OnDirectoryScan(&record, i, false, QStringLiteral("f%1.txt").arg(i), 0));
        // The text stays the same for a hundred calls, so each one is noted once.
        if (!seen.contains(label.text()))
            seen << label.text();
    }
    EXPECT_EQ(
        (QStringList{"Reading directory: 0 files", "Reading directory: 100 files", "Reading directory: 200 files"}),
        seen);
    ASSERT_NE(nullptr, record.head);
    EXPECT_EQ(250, record.head->fileCount);
    // All 250 names differ in one digit run, so they share a single node, although the numbers
    // have one to three digits.
    EXPECT_EQ(nullptr, record.head->next);
    SequenceScan::freeNodes(&record.head);
    // a null record does nothing
    EXPECT_FALSE(handler.OnDirectoryScan(nullptr, 0, false, QStringLiteral("x1"), 0));
}
