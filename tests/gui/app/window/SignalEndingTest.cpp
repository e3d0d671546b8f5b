// SIGTERM ends the real window whatever box is open: the box goes, the close asks nothing, and a
// processing that the close may not write (another writer changed its row) is named in the log.
#include "gui/app/ZrFirstStart.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/gui/jobs/support/MessageCapture.h"
#include "tests/support/ProcessingRows.h"

#include <QFileDialog>
#include <QMessageBox>

#include <csignal>

// The program's application object comes from the environment the window tests register once.

using windowtest::window;

namespace
{
std::string firstStartRow()
{
    db::zrjob database(*window().credentials()->getDBConnection());
    return testsupport::processingData(database, 1);
}

// Another writer (a second instance) puts these bytes into first-start's row.
void writeFirstStartRow(const std::string& data)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    testsupport::writeProcessingData(database, 1, data);
}

// The colourist's edit of first-start at the window.
void editFirstStart()
{
    ASSERT_EQ(1, window().imagePump()->currentProcessingId());
    window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                           QStringLiteral("set00"), QVariant(1.25));
    ASSERT_TRUE(window().jobEditor()->processingModel()->isProcessingChanged(1));
}

// The modal widget shown first: its class and title, for messages.
QString describe(QWidget* modal)
{
    return QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(':') + modal->windowTitle();
}

struct OpenBox
{
    const char* what;
    const char* className;
    bool conflict;
    std::function<void()> open;
};
} // namespace

class SignalEnding : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        original = firstStartRow();
        ASSERT_FALSE(original.empty());
    }
    // A shown window again, after the signal took the last one.
    void freshWindow()
    {
        windowtest::WindowTest::TearDown();
        windowtest::WindowTest::SetUp();
    }
    std::string original;
};

// The close a signal brings would ask whether to overwrite the row another writer changed: it
// asks nothing, writes nothing, and names the processing in the log.
TEST_F(SignalEnding, TheOverwriteQuestionIsNotAskedAndTheLogNamesTheProcessing)
{
    editFirstStart();
    const std::string other = original + " ";
    writeFirstStartRow(other);
    jobstest::MessageCapture messages;
    windowtest::ModalScript modals;
    Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([] { return !window().isVisible(); }, 20000));
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(modals.boxes.isEmpty());
    EXPECT_EQ(other, firstStartRow());
    const QString name = ZrFirstStart::versionName();
    EXPECT_EQ(1, messages.warnings().filter(QStringLiteral("Processing '%1' was not written").arg(name)).size())
        << messages.warnings().join(QLatin1Char('\n')).toStdString();
    writeFirstStartRow(original);
}

// Whatever box is open when the signal comes goes with the window, and the close asks nothing.
TEST_F(SignalEnding, TheBoxOpenAtTheSignalGoesWithTheWindow)
{
    const OpenBox boxes[] = {
        {"Load Image's file dialog", "QFileDialog", false, [] { window().slotLoadImageFile(); }},
        {"the exposure question", "ZrcExposureConfirmationDialog", false,
         [] { window().loadImageFile(QStringLiteral("/nonexistent/frame_0001.dpx")); }},
        {"the overwrite question of a close", "QMessageBox", true, [] { window().QWidget::close(); }},
    };
    for (const OpenBox& box : boxes)
    {
        SCOPED_TRACE(box.what);
        if (!window().isVisible())
            freshWindow();
        if (box.conflict)
        {
            editFirstStart();
            writeFirstStartRow(original + " ");
        }
        jobstest::MessageCapture messages;
        QString shown;
        windowtest::ModalScript modals;
        modals.then(
            [&shown](QWidget* modal)
            {
                shown = describe(modal);
                Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
                // The signal, not this answer, takes the box away.
                const QPointer<QWidget> open(modal);
                EXPECT_TRUE(QTest::qWaitFor([&open] { return !open || !open->isVisible(); }, 20000));
            });
        box.open();
        EXPECT_TRUE(QTest::qWaitFor([] { return !window().isVisible(); }, 20000));
        EXPECT_TRUE(shown.startsWith(QLatin1String(box.className))) << shown.toStdString();
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(modals.boxes.isEmpty());
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
        if (box.conflict)
        {
            EXPECT_EQ(original + " ", firstStartRow());
            EXPECT_EQ(1, messages.warnings().filter(QStringLiteral("was not written")).size())
                << messages.warnings().join(QLatin1Char('\n')).toStdString();
            writeFirstStartRow(original);
        }
    }
}
