// Toolkit widgets in a program whose application object is a plain QApplication.

#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoGroupDialog.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/support/Display.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// Shared by plainApplication(), which fills it on first use, and the environment, which empties it
// after the last test.
std::unique_ptr<QApplication>& holder()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

// The application goes before the program's static objects do.
class PlainEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { holder().reset(); }
};
::testing::Environment* const plainEnvironment = ::testing::AddGlobalTestEnvironment(new PlainEnvironment);

// Every test calls this first. The application is made once, so the check for null before any
// application exists runs only on the first call.
QApplication& plainApplication()
{
    std::unique_ptr<QApplication>& app = holder();
    if (!app)
    {
        EXPECT_EQ(KivoApplication::get(), nullptr); // nothing exists yet
        // Has to come first, since QApplication ends the process when it cannot reach a display.
        testsupport::requireDisplay();
        // QApplication keeps references to argc and argv, so they must live as long as it does and
        // cannot be plain locals.
        static int argc = 1;
        static char name[] = "noapp-tests";
        static char* argv[] = {name, nullptr};
        app.reset(new QApplication(argc, argv));
    }
    return *app;
}
} // namespace

TEST(WithoutKivoApplicationTest, GetIsNullForAnyOtherApplication)
{
    plainApplication();
    EXPECT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(KivoApplication::get(), nullptr);
}

TEST(WithoutKivoApplicationTest, CreateReportsTheMissingApplication)
{
    plainApplication();
    KivoPushButton button;
    const ErrorValue error = button.create(KivoPushButton::Bt30x30, QStringLiteral(":/btClose16x16"), 2, 3);
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.getMsg(), "Error creating button.\n  - KivoButton used without an KivoApplication environment.");
    EXPECT_EQ(button.type(), 7);
    EXPECT_EQ(button.minimumWidth(), 0); // nothing else happened
    int clicks = 0;
    QObject::connect(&button, &KivoPushButton::clicked, [&clicks]() { ++clicks; });
    // A button whose create() failed still has an action, but triggering it does not reach
    // clicked().
    button.getAction()->trigger();
    EXPECT_EQ(clicks, 0);
}

// Unlike KivoPushButton::create() above, the dialog does not depend on a KivoApplication: its
// close button exists with its size and tool tip.
TEST(WithoutKivoApplicationTest, GroupDialogStillGetsItsTitleBarButtons)
{
    plainApplication();
    KivoGroupDialog dialog;
    ASSERT_NE(dialog.closeButton(), nullptr);
    EXPECT_EQ(dialog.closeButton()->size(), QSize(16, 16));
    EXPECT_EQ(dialog.closeButton()->toolTip(), QStringLiteral("Close"));
}
