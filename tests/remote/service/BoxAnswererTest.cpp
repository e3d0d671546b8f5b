// The box answerer of the remote-service tests: a modal it does not claim, a box of another title
// or a dialog that is no message box, fails the test at once and is closed, so that neither the
// test nor a request waits for it.
#include "tests/remote/support/ServiceAtWork.h"
#include "tests/support/WatchedModal.h"

#include <QDialog>
#include <QMessageBox>

TEST(BoxAnswerer, AModalItDoesNotClaimFailsAtOnceAndIsClosed)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> modal;
        // What the failure says; nothing when the box is claimed.
        std::vector<std::string> failure;
    };
    auto box = [](const char* title)
    {
        return [title]() -> std::unique_ptr<QDialog>
        {
            auto shown = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromLatin1(title),
                                                       QStringLiteral("Proceed?"), QMessageBox::Ok);
            return shown;
        };
    };
    const Case cases[] = {
        {"a box of another title", box("Stray"), {"no answer was planned for QMessageBox 'Stray' saying 'Proceed?'"}},
        {"a dialog that is no message box",
         []
         {
             auto dialog = std::make_unique<QDialog>();
             dialog->setWindowTitle(QStringLiteral("Plain"));
             return dialog;
         },
         {"no answer was planned for QDialog 'Plain'"}},
        {"the box it waits for", box("Wanted"), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        servicetest::BoxAnswerer answerer(
            [](QMessageBox* shown)
            {
                if (shown->windowTitle() != QStringLiteral("Wanted"))
                    return false;
                shown->button(QMessageBox::Ok)->click();
                return true;
            });
        std::unique_ptr<QDialog> modal = c.modal();
        const testsupport::WatchedRun run = testsupport::execWatched(*modal);
        EXPECT_FALSE(run.hung) << "the modal stayed open until the watchdog ended it";
        if (c.failure.empty())
            EXPECT_TRUE(run.failures.empty()) << ::testing::PrintToString(run.failures);
        else
            EXPECT_TRUE(testsupport::failedWith(run, c.failure)) << ::testing::PrintToString(run.failures);
    }
}
