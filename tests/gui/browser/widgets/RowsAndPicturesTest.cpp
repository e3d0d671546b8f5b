#include "gui/browser/BrowserPixmaps.h"
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/FolderListItem.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QPixmap>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
bool samePicture(const QIcon& icon, const QPixmap* pixmap)
{
    if (!pixmap)
        return icon.isNull();
    return icon.pixmap(pixmap->size()).toImage() == pixmap->toImage();
}

QColor textColour(QTreeWidgetItem* row)
{
    const QVariant v = row->data(0, Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}
} // namespace

TEST(BrowserPicturesTest, EveryPictureLoadsAndTheBundleHoldsTheSheet)
{
    initSequenceDialogPixmaps();
    for (QPixmap* p : {discRecorderLarge, discRecorderP, discRecorderInactive, partitionLarge, partitionP, cdToParent,
                       driveLarge, driveP, iconFolderLarge, iconFolderSmall, iconFolderLargeC, iconFolderSmallC,
                       iconFolderLockedLarge, folderLocked, imageFileIconP, imageSequenceIconP,
                       incompleteImageSequenceIconP, fileNormal, nonImageSequenceIconP})
    {
        ASSERT_NE(nullptr, p);
        EXPECT_FALSE(p->isNull());
    }
    EXPECT_EQ(discRecorderP->toImage(), discRecorderInactive->toImage());
    EXPECT_EQ(QSize(17, 15), iconFolderSmall->size());
    EXPECT_EQ(QSize(48, 48), iconFolderLarge->size());
    EXPECT_EQ(QSize(32, 32), discRecorderLarge->size());
    EXPECT_EQ(QSize(16, 16), partitionP->size());

    // a new set leaves the old one valid
    QPixmap* old = iconFolderSmall;
    initSequenceDialogPixmaps();
    EXPECT_NE(old, iconFolderSmall);
    EXPECT_FALSE(old->isNull());

    // the application's style loading finds the sheet among the root resources named Style*
    QStringList styles;
    for (QDirIterator it(QStringLiteral(":/")); it.hasNext();)
    {
        it.next();
        if (it.fileName().startsWith(QLatin1String("Style")))
            styles << it.fileName();
    }
    EXPECT_TRUE(styles.contains(QStringLiteral("Style_KivoImageBrowser")));
    QFile sheet(QStringLiteral(":/Style_KivoImageBrowser"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("/* Image sequence browser */")));
    EXPECT_TRUE(text.contains(QStringLiteral("ImageBrowserSelectButton")));
    EXPECT_FALSE(text.contains(QStringLiteral("Q3Header")));
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("ImageBrowserFileViewList")));
}

TEST(FolderListItemTest, ColumnsIconsAndColours)
{
    initSequenceDialogPixmaps();
    QTreeWidget view;
    view.setColumnCount(7);
    FolderItemModel complete(QStringLiteral("s_%03d.dpx"), QStringLiteral("s_###.dpx"), FolderItemModel::ImageSequence,
                             100, 199, 1, 2048, 1556, 10, Kivo::Beam::ZR_DPX, 100);
    auto* row = new FolderListItem(&view, &complete);
    EXPECT_EQ(&complete, row->item());
    EXPECT_EQ(QStringLiteral("s_###.dpx"), row->text(0));
    EXPECT_EQ(QStringLiteral("100"), row->text(1));
    EXPECT_EQ(QStringLiteral("199"), row->text(2));
    EXPECT_EQ(QStringLiteral("100"), row->text(3));
    EXPECT_EQ(QStringLiteral("2048x1556"), row->text(4));
    EXPECT_EQ(QStringLiteral("10"), row->text(5));
    EXPECT_EQ(QStringLiteral("dpx"), row->text(6));
    EXPECT_EQ(QColor(194, 192, 17), textColour(row));
    EXPECT_TRUE(samePicture(row->icon(0), imageSequenceIconP));
    EXPECT_EQ(QTreeWidgetItem::ShowIndicator, row->childIndicatorPolicy());

    FolderItemModel broken(complete);
    broken = FolderItemModel(QStringLiteral("s_%03d.dpx"), QString(), FolderItemModel::ImageSequence, 100, 199, 1, 2048,
                             1556, 10, Kivo::Beam::ZR_DPX, 98);
    auto* brokenRow = new FolderListItem(&view, &broken);
    EXPECT_EQ(QColor(230, 40, 0), textColour(brokenRow));
    EXPECT_TRUE(samePicture(brokenRow->icon(0), incompleteImageSequenceIconP));
    EXPECT_EQ(QStringLiteral("s_%03d.dpx"), brokenRow->text(0));

    // a stepped sequence counts as incomplete: the increment is not taken into account
    FolderItemModel stepped(QStringLiteral("t%d"), QString(), FolderItemModel::ImageSequence, 1, 9, 2, 1, 1, 8,
                            Kivo::Beam::ZR_TIFF, 5);
    EXPECT_TRUE(samePicture((new FolderListItem(&view, &stepped))->icon(0), incompleteImageSequenceIconP));

    FolderItemModel single(QStringLiteral("one.dpx"), QStringLiteral("one.dpx"), FolderItemModel::ImageFile, -1, 0, 1,
                           6, 4, 10, Kivo::Beam::ZR_DPX, 1);
    auto* singleRow = new FolderListItem(&view, &single);
    EXPECT_TRUE(singleRow->text(1).isEmpty());
    EXPECT_TRUE(singleRow->text(2).isEmpty());
    EXPECT_EQ(QStringLiteral("1"), singleRow->text(3));
    EXPECT_EQ(QTreeWidgetItem::DontShowIndicator, singleRow->childIndicatorPolicy());
    EXPECT_TRUE(samePicture(singleRow->icon(0), imageFileIconP));
    EXPECT_EQ(QColor(194, 192, 17), textColour(singleRow));

    FolderItemModel nonImage(QStringLiteral("n%01d.txt"), QStringLiteral("n#.txt"), FolderItemModel::NonImageSequence,
                             1, 3, 1, 0, 0, 0, Kivo::Beam::ZR_UNKNOWN, 3);
    auto* nonImageRow = new FolderListItem(&view, &nonImage);
    EXPECT_EQ(QStringLiteral("3"), nonImageRow->text(2));
    EXPECT_TRUE(nonImageRow->text(4).isEmpty());
    EXPECT_TRUE(nonImageRow->text(6).isEmpty());
    EXPECT_TRUE(samePicture(nonImageRow->icon(0), nonImageSequenceIconP));
    EXPECT_FALSE(textColour(nonImageRow).isValid());

    FolderItemModel folder(QStringLiteral("sub"), FolderItemModel::Folder);
    auto* folderRow = new FolderListItem(&view, &folder);
    EXPECT_EQ(QTreeWidgetItem::ShowIndicator, folderRow->childIndicatorPolicy());
    EXPECT_TRUE(samePicture(folderRow->icon(0), iconFolderSmall));
    FolderItemModel file(QStringLiteral("README"), FolderItemModel::File);
    auto* fileRow = new FolderListItem(&view, &file);
    EXPECT_TRUE(samePicture(fileRow->icon(0), fileNormal));
    EXPECT_TRUE(fileRow->text(1).isEmpty());
    FolderItemModel partition(QStringLiteral("A"), FolderItemModel::Partition);
    auto* partitionRow = new FolderListItem(&view, &partition);
    EXPECT_EQ(QColor(Qt::blue), textColour(partitionRow));
    EXPECT_TRUE(samePicture(partitionRow->icon(0), partitionP));
    FolderItemModel noFrames(QStringLiteral("x.dpx"), QString(), FolderItemModel::ImageSequence, -1, 0, 1, 6, 4, 10,
                             Kivo::Beam::ZR_DPX, 1);
    EXPECT_TRUE(samePicture((new FolderListItem(&view, &noFrames))->icon(0), imageFileIconP));

    // a change of the record shows after update; deleting the row leaves the record
    complete.setChangeDialogName(QStringLiteral("shot_####.dpx"));
    EXPECT_EQ(QStringLiteral("s_###.dpx"), row->text(0));
    row->update();
    EXPECT_EQ(QStringLiteral("shot_####.dpx"), row->text(0));
    delete row;
    EXPECT_EQ(QStringLiteral("shot_####.dpx"), complete.changeDialogName());

    // a row under another row
    FolderItemModel child(QStringLiteral("s_100.dpx"), QStringLiteral("s_100.dpx"), FolderItemModel::ImageFile, -1, 0,
                          1, 6, 4, 10, Kivo::Beam::ZR_DPX, 1);
    auto* childRow = new FolderListItem(brokenRow, &child);
    EXPECT_EQ(brokenRow, childRow->parent());
}
