#include "gui/browser/BrowserPixmaps.h"
#include "gui/browser/DirectoryIconView.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using browsertest::TempTree;

namespace
{
class FavoritesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initSequenceDialogPixmaps();
        view.resize(300, 300);
        view.show();
    }

    // Drops the data at the view's centre, as a drag from the tree would.
    bool drop(QMimeData* data)
    {
        const QPoint at = view.viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        const bool accepted = enter.isAccepted();
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QDropEvent dropEvent(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &dropEvent);
        return accepted;
    }

    bool dropText(const QString& text)
    {
        QMimeData data;
        data.setText(text);
        return drop(&data);
    }

    DirectoryIconView view{QStringLiteral("/"), nullptr, "favs"};
    TempTree tree;
};
} // namespace

TEST_F(FavoritesTest, ViewSetUp)
{
    EXPECT_EQ(QStringLiteral("favs"), view.objectName());
    EXPECT_EQ(QListView::IconMode, view.QListWidget::viewMode());
    EXPECT_EQ(QSize(75, 75), view.gridSize());
    EXPECT_EQ(QSize(75, 75), view.sizeHint());
    EXPECT_EQ(QSize(75, 75), view.minimumSizeHint());
    EXPECT_TRUE(view.acceptDrops());
    EXPECT_TRUE(view.isSortingEnabled());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, view.horizontalScrollBarPolicy());
}

TEST_F(FavoritesTest, DroppedRecorderAndFolderThenDoubleClick)
{
    EXPECT_TRUE(dropText(QStringLiteral("dr://rec")));
    ASSERT_EQ(1, view.count());
    EXPECT_EQ(DirectoryIconViewItem::DiscRecorder, view.iconItem(0)->kind());
    EXPECT_EQ(QStringLiteral("dr://rec"), view.iconItem(0)->text());

    tree.dir("shots");
    const QString folder = QString::fromStdString(tree.path("shots"));
    EXPECT_TRUE(dropText(folder));
    ASSERT_EQ(2, view.count());
    DirectoryIconViewItem* item = nullptr;
    for (int i = 0; i < view.count(); ++i)
        if (view.iconItem(i)->path() == folder)
            item = view.iconItem(i);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(QStringLiteral("shots"), item->text());
    EXPECT_EQ(DirectoryIconViewItem::Folder, item->kind());

    // the same text again is a second item
    dropText(folder);
    EXPECT_EQ(3, view.count());

    QSignalSpy chosen(&view, &DirectoryIconView::directorySelected);
    QTest::qWaitForWindowExposed(&view);
    QApplication::processEvents();
    view.scrollToItem(item);
    const QPoint centre = view.visualItemRect(item).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_GE(chosen.count(), 1);
    EXPECT_EQ(folder, chosen.at(0).at(0).toString());
}

TEST_F(FavoritesTest, DataWithoutTextIsRefused)
{
    QMimeData data;
    data.setData(QStringLiteral("application/octet-stream"), QByteArray("x"));
    EXPECT_FALSE(drop(&data));
    EXPECT_EQ(0, view.count());
}

TEST_F(FavoritesTest, RestoredEntriesAndPictures)
{
    QByteArray rec("dr://rec");
    QByteArray part("dr://rec/partA");
    view.addIcon(rec.data(), 10, 20);
    view.addIcon(part.data(), -1, -1);
    ASSERT_EQ(2, view.count());
    DirectoryIconViewItem* recorder =
        view.iconItem(0)->kind() == DirectoryIconViewItem::DiscRecorder ? view.iconItem(0) : view.iconItem(1);
    DirectoryIconViewItem* partition = recorder == view.iconItem(0) ? view.iconItem(1) : view.iconItem(0);
    EXPECT_EQ(QStringLiteral("rec"), recorder->text());
    EXPECT_EQ(DirectoryIconViewItem::Partition, partition->kind());
    EXPECT_EQ(QStringLiteral("partA"), partition->text());
    EXPECT_EQ(QStringLiteral("dr://rec/partA"), partition->path());
    EXPECT_EQ(partitionLarge, partition->pixmap());

    tree.text("plain.txt");
    QByteArray file = QByteArray::fromStdString(tree.path("plain.txt"));
    view.addIcon(file.data(), 0, 0);
    DirectoryIconViewItem* fileItem = nullptr;
    for (int i = 0; i < view.count(); ++i)
        if (view.iconItem(i)->kind() == DirectoryIconViewItem::File)
            fileItem = view.iconItem(i);
    ASSERT_NE(nullptr, fileItem);
    EXPECT_EQ(nullptr, fileItem->pixmap());
    EXPECT_TRUE(fileItem->icon().isNull());
    view.viewSmall();
    EXPECT_EQ(DirectoryIconView::SmallIcons, view.iconViewMode());
    EXPECT_EQ(fileNormal, fileItem->pixmap());
    EXPECT_FALSE(fileItem->icon().isNull());
    EXPECT_EQ(partitionP, partition->pixmap());
    view.viewLarge();
    EXPECT_EQ(discRecorderLarge, recorder->pixmap());

    // an unreadable folder shows the red picture (root reads everything)
    tree.dir("locked");
    chmod(tree.path("locked").c_str(), 0);
    QByteArray locked = QByteArray::fromStdString(tree.path("locked"));
    view.addIcon(locked.data(), 0, 0);
    DirectoryIconViewItem* lockedItem = nullptr;
    for (int i = 0; i < view.count(); ++i)
        if (view.iconItem(i)->path() == QString::fromLatin1(locked))
            lockedItem = view.iconItem(i);
    ASSERT_NE(nullptr, lockedItem);
    if (geteuid() != 0)
        EXPECT_EQ(iconFolderLockedLarge, lockedItem->pixmap());
    chmod(tree.path("locked").c_str(), 0755);

    // an overlong recorder text is cut, not overrun
    QByteArray longText = "dr://" + QByteArray(3000, 'r') + "/p";
    view.addIcon(longText.data(), 0, 0);
    bool found = false;
    for (int i = 0; i < view.count(); ++i)
        if (view.iconItem(i)->path() == QString::fromLatin1(longText))
        {
            found = true;
            EXPECT_EQ(DirectoryIconViewItem::DiscRecorder, view.iconItem(i)->kind());
            EXPECT_EQ(1023, view.iconItem(i)->text().size());
        }
    EXPECT_TRUE(found);
}

TEST_F(FavoritesTest, ViewSlots)
{
    view.flowSouth();
    EXPECT_EQ(QListView::TopToBottom, view.flow());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, view.verticalScrollBarPolicy());
    view.flowEast();
    EXPECT_EQ(QListView::LeftToRight, view.flow());
    view.itemTextWordWrap();
    EXPECT_TRUE(view.wordWrap());
    EXPECT_EQ(Qt::ElideNone, view.textElideMode());
    view.itemTextTruncate();
    EXPECT_FALSE(view.wordWrap());
    EXPECT_EQ(Qt::ElideRight, view.textElideMode());
    QByteArray a("dr://a"), b("dr://b");
    view.addIcon(b.data(), 0, 0);
    view.addIcon(a.data(), 0, 0);
    view.sortDescending();
    EXPECT_EQ(QStringLiteral("b"), view.item(0)->text());
    view.sortAscending();
    EXPECT_EQ(QStringLiteral("a"), view.item(0)->text());
}
