// The main window's side view: the tool view handed to the editor with its two pages, placed in
// the main splitter, and the first layout of the two pages.
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrStartup.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"
#include "gui/toolkit/KivoSplitter.h"
#include "tests/gui/app/support/AppTestApp.h"

#include <QDir>
#include <QListWidget>
#include <QSplashScreen>
#include <QSplitter>
#include <QTest>

APP_TEST_ENVIRONMENT();

TEST(SideView, ToolViewWithTwoPagesAndTheirFirstLayout)
{
    QDir(ZrStartup::settingsDirectory()).removeRecursively();
    QSplashScreen splash;
    Zr::ZrApplicationWindow window(*apptest::appHolder());
    const ErrorValue created = window.create(splash, false);
    ASSERT_FALSE(created.isError()) << created.getMsg();

    auto* toolView = qobject_cast<Zr::ZrNodeMatrixToolView*>(window.sideView());
    ASSERT_TRUE(toolView);
    EXPECT_EQ(QStringLiteral("SecondaryView"), toolView->objectName());
    EXPECT_EQ(QBoxLayout::TopToBottom, toolView->direction());
    EXPECT_EQ(toolView, window.nodeMatrixEditor()->secondaryView());
    EXPECT_EQ(toolView, window.mainSplitter()->widget(1));
    ASSERT_GE(toolView->pageList()->count(), 2);
    EXPECT_EQ(QStringLiteral("PrinterLights & Saturation"), toolView->pageList()->item(0)->text());
    EXPECT_EQ(QStringLiteral("Color Decision"), toolView->pageList()->item(1)->text());
    EXPECT_EQ(Qt::Vertical, toolView->page(0)->splitter()->orientation());

    window.show(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    toolView->slotEnterToolPage(toolView->pageList()->item(0));
    Zr::ZrNodeMatrixToolPage* printer = toolView->page(QStringLiteral("PrinterLights & Saturation"));
    Zr::ZrNodeMatrixToolPage* decision = toolView->page(QStringLiteral("Color Decision"));
    ASSERT_TRUE(printer && decision);
    // The default processing exports its panels onto the pages; empty pages get widgets of
    // their own in the same numbers.
    if (printer->splitter()->count() == 0)
        for (const char* name : {"one", "two", "three"})
            printer->addWidget(new QWidget, QString::fromLatin1(name));
    if (decision->splitter()->count() == 0)
        for (const char* name : {"cdl", "more"})
            decision->addWidget(new QWidget, QString::fromLatin1(name));
    QApplication::processEvents();

    window.setInitialZRCLayout();
    const QList<int> sizes = printer->splitter()->sizes();
    ASSERT_EQ(3, sizes.size());
    const int total = sizes[0] + sizes[1] + sizes[2];
    ASSERT_GT(total, 0);
    // The splitter keeps the middle panel at its minimum height, the outer two share alike.
    const int middle = total - 2 * (6 * total / 13);
    if (printer->splitter()->widget(1)->minimumSizeHint().height() <= middle)
        EXPECT_NEAR(6 * total / 13, sizes[0], 1);
    else
        EXPECT_LT(sizes[1], sizes[0]);
    EXPECT_NEAR(sizes[0], sizes[2], 1);
    const QList<int> decisionSizes = decision->splitter()->sizes();
    ASSERT_GE(decisionSizes.size(), 2);
    for (int i = 1; i < decisionSizes.size(); ++i)
        EXPECT_EQ(0, decisionSizes[i]) << i;
}
