/*
 * Checks the layout, painting and signals of a caption panel, a control with a button at its end,
 * and a file icon provider. Each test builds its own objects; the panels share the one application
 * that toolkittest::app() hands out, and the expected text sizes come from that application's
 * font. Painted results are read by grabbing a shown and exposed widget into an image, then
 * probing single pixels or comparing whole images. The icon checks use real files in a scratch
 * folder and compare rendered pixmaps.
 */
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoSelectionControl.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

TOOLKIT_TEST_ENVIRONMENT();

TEST(KivoPanelTest, VerticalPanelReservesOneLineThenTwo)
{
    KivoApplication& app = toolkittest::app();
    KivoPanel panel(app, KivoPanel::eVertical, QStringLiteral("Zoom"));
    // Measuring with the application's own font keeps the expected sizes right whatever metrics
    // the machine's font has.
    const QFontMetrics metrics(app.getPixelFontCopy());
    EXPECT_EQ(panel.mainLayout()->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(panel.mainLayout()->spacing(), 2);
    EXPECT_EQ(panel.mainLayout()->itemAt(0)->spacerItem(), panel.spacer());
    EXPECT_EQ(panel.spacer()->sizeHint(), QSize(0, metrics.height()));
    panel.setValue(QStringLiteral("100%"));
    // A value adds a second text line: with a font height of 14 the hint goes from 14 to 28.
    EXPECT_EQ(panel.spacer()->sizeHint(), QSize(0, 2 * metrics.height()));
    panel.setValue(QStringLiteral("a much longer value"));
    // Only the presence of a value counts, not its length, so a longer one leaves the height
    // alone.
    EXPECT_EQ(panel.spacer()->sizeHint(), QSize(0, 2 * metrics.height()));
}

TEST(KivoPanelTest, HorizontalPanelReservesTheCaptionWidth)
{
    KivoApplication& app = toolkittest::app();
    const QFontMetrics metrics(app.getPixelFontCopy());
    KivoPanel panel(app, KivoPanel::eHorizontal, QStringLiteral("Render"));
    EXPECT_EQ(panel.mainLayout()->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(panel.spacer()->sizeHint(), QSize(0, metrics.horizontalAdvance(QStringLiteral("Render"))));
    panel.setValue(QStringLiteral("12"));
    // Caption and value are measured apart and summed, so advances of 40 and 14 must give 54 with
    // no gap between them.
    EXPECT_EQ(panel.spacer()->sizeHint(), QSize(0, metrics.horizontalAdvance(QStringLiteral("Render")) +
                                                       metrics.horizontalAdvance(QStringLiteral("12"))));
    // With no caption and no value not even an empty line is reserved.
    KivoPanel empty(app, KivoPanel::eVertical, QString());
    EXPECT_EQ(empty.spacer()->sizeHint(), QSize(0, 0));
}

TEST(KivoPanelTest, CornersColoursAndValuePainting)
{
    KivoApplication& app = toolkittest::app();
    KivoPanel panel(app, KivoPanel::eVertical, QString());
    panel.resize(60, 40);
    panel.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QRgb background = QColor(0x28, 0x28, 0x2A).rgb();
    const QRgb parent = QColor(0x43, 0x41, 0x4C).rgb();
    QImage all = panel.grab().toImage();
    EXPECT_EQ(all.pixel(30, 20), background);
    EXPECT_NE(all.pixel(0, 0), background); // rounded top-left corner
    // The pixel cut off by the rounding shows the surrounding colour, not black or transparency.
    EXPECT_EQ(all.pixel(0, 0), parent);

    panel.setRoundedCorner(0);
    QImage square = panel.grab().toImage();
    EXPECT_EQ(square.pixel(0, 0), background);
    EXPECT_EQ(square.pixel(58, 38), background);

    // The value 3 rounds both top corners and leaves both bottom ones square, which the four
    // probes below check one by one.
    panel.setRoundedCorner(3);
    QImage top = panel.grab().toImage();
    EXPECT_NE(top.pixel(0, 0), background);
    EXPECT_NE(top.pixel(58, 0), background);
    EXPECT_EQ(top.pixel(58, 38), background);
    EXPECT_EQ(top.pixel(0, 38), background);

    // The value of a horizontal panel is never painted.
    KivoPanel horizontal(app, KivoPanel::eHorizontal, QString());
    horizontal.resize(60, 40);
    horizontal.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&horizontal));
    const QImage before = horizontal.grab().toImage();
    horizontal.setValue(QStringLiteral("WWWW"));
    EXPECT_EQ(horizontal.grab().toImage(), before);
}

TEST(KivoSelectionControlTest, ButtonAtTheRightEnd)
{
    KivoSelectionControl control;
    control.resize(200, 20);
    control.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&control));
    QPushButton* button = control.selectionButton();
    EXPECT_EQ(button->objectName(), QStringLiteral("KivoSelectionControlButton"));
    // A QRect built from two points includes both, so 178 to 199 is 22 pixels wide and ends flush
    // with the control's 200 pixel width.
    EXPECT_EQ(button->geometry(), QRect(QPoint(178, 0), QPoint(199, 19)));
    QSignalSpy clicked(&control, &KivoSelectionControl::clicked);
    // The click goes to the child button but is counted on the control, which must pass it on
    // exactly once.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    control.hideSelectionButton();
    EXPECT_FALSE(button->isVisible());
}

TEST(KivoFileIconProviderTest, IconsBySuffixAndFolderState)
{
    QTemporaryDir dir;
    // Creates an empty file, so the name is all that tells the files apart.
    auto touch = [&](const QString& name)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        return QFileInfo(f.fileName());
    };
    // QIcon has no equality operator, so both icons are rendered at 17 x 15 and their pixels
    // compared.
    auto same = [](const QIcon& icon, const char* resource)
    { return icon.pixmap(17, 15).toImage() == QIcon(QString::fromLatin1(resource)).pixmap(17, 15).toImage(); };
    KivoFileIconProvider provider;
    // Upper and mixed case names are in the list because the suffix match must ignore case.
    for (const char* name : {"A.DPX", "b.tif", "c.cin", "d.Jpg", "e.kvo"})
        EXPECT_TRUE(same(provider.icon(touch(QString::fromLatin1(name))), ":/seqbrowser17_image")) << name;
    // "b.tiff" counts as a non-image although "b.tif" above is an image: suffixes match whole, not
    // by their beginning.
    for (const char* name : {"A.txt", "b.tiff", "noext"})
        EXPECT_TRUE(same(provider.icon(touch(QString::fromLatin1(name))), ":/seqbrowser17_non_image")) << name;
    EXPECT_TRUE(same(provider.icon(QFileInfo(dir.path())), ":/seqbrowser17_folder_green"));
    EXPECT_TRUE(provider.icon(QFileIconProvider::Folder).pixmap(48, 48).toImage() ==
                QIcon(QStringLiteral(":/seqbrowser48_folder_green")).pixmap(48, 48).toImage());

    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    // With write permission alone the folder cannot be listed, which is what turns its icon red.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (::geteuid() != 0) // root reads every directory
    {
        EXPECT_TRUE(same(provider.icon(QFileInfo(locked)), ":/seqbrowser17_folder_red"));
    }
    // The rights come back before the scratch folder is deleted, so that the recursive clean-up
    // can list this one.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
