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
    // Own widgets on the pages, as the rest of the window places them.
    for (const char* name : {"one", "two", "three"})
        if (!printer->hasWidget(QString::fromLatin1(name)))
            printer->addWidget(new QWidget, QString::fromLatin1(name));
    for (const char* name : {"cdl", "more"})
        if (!decision->hasWidget(QString::fromLatin1(name)))
            decision->addWidget(new QWidget, QString::fromLatin1(name));
    QApplication::processEvents();

    window.setInitialZRCLayout();
    const QList<int> sizes = printer->splitter()->sizes();
    ASSERT_EQ(3, sizes.size());
    const int total = sizes[0] + sizes[1] + sizes[2];
    ASSERT_GT(total, 0);
    EXPECT_NEAR(6 * total / 13, sizes[0], 1);
    EXPECT_NEAR(6 * total / 13, sizes[2], 1);
    const QList<int> decisionSizes = decision->splitter()->sizes();
    ASSERT_EQ(2, decisionSizes.size());
    EXPECT_EQ(0, decisionSizes[1]);
}
