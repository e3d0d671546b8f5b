// The side view's fields stand where they stood before the program was closed and started again at
// the same window size: the second start restores the stored layout instead of laying out anew.
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrStartup.h"
#include "tests/gui/app/support/PanelPlaces.h"
#include "tests/gui/app/support/WindowAtWork.h"

#include <QDir>
#include <QSettings>
#include <QSplashScreen>

#include <memory>

using panelplaces::Places;

namespace
{
// A start of the program on the settings and database of the starts before, shown as it shows it.
std::unique_ptr<Zr::ZrApplicationWindow> start()
{
    QSplashScreen splash;
    auto started = std::make_unique<Zr::ZrApplicationWindow>(*apptest::appHolder());
    const ErrorValue created = started->create(splash, false);
    EXPECT_FALSE(created.isError()) << created.getMsg();
    started->showLaidOut();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(started.get()));
    panelplaces::settle();
    return started;
}

// Closes the window as the colourist does, which stores its layout, and ends the program's window.
void quit(std::unique_ptr<Zr::ZrApplicationWindow>& started)
{
    windowtest::ModalScript script;
    EXPECT_TRUE(static_cast<QWidget&>(*started).close());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    started.reset();
    QApplication::processEvents();
}
} // namespace

TEST(RestartPlaces, FieldsStandWhereTheyStoodBeforeTheRestart)
{
    QSettings().clear();
    QDir(ZrStartup::settingsDirectory()).removeRecursively();

    std::unique_ptr<Zr::ZrApplicationWindow> first = start();
    ASSERT_FALSE(first->layoutRestored());
    const QSize size = static_cast<QWidget&>(*first).size();
    const Places before = panelplaces::placesOnPages(*first);
    ASSERT_TRUE(before.contains(QStringLiteral("1:ColorDecisionList.setRgbSlope")));
    ASSERT_TRUE(before.contains(QStringLiteral("0:Saturation.setSaturationFactor")));
    quit(first);

    for (const char* restart : {"the first restart", "the second restart"})
    {
        SCOPED_TRACE(restart);
        std::unique_ptr<Zr::ZrApplicationWindow> again = start();
        EXPECT_TRUE(again->layoutRestored());
        ASSERT_EQ(size, static_cast<QWidget&>(*again).size());
        const Places after = panelplaces::placesOnPages(*again);
        EXPECT_TRUE(before == after) << panelplaces::moved(before, after);
        quit(again);
    }
    QSettings().clear();
}
