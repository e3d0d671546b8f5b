// A quit that meets a processing another writer changed under the running window: the two
// questions of the save decide. Neither overwritten nor reloaded, the close is refused and the
// window stays with the colourist's changes, the row as the other writer left it; overwritten or
// reloaded, the window closes as before.
#include "gui/app/ZrFirstStart.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/support/ProcessingRows.h"

#include <QMessageBox>

// The program's application object comes from the environment the window tests register once.

using windowtest::window;

namespace
{
std::string storedFirstStart()
{
    db::zrjob database(*window().credentials()->getDBConnection());
    return testsupport::processingData(database, 1);
}

// A second writer (another workstation on the same file) puts these bytes into the row.
void writeFirstStartElsewhere(const std::string& data)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    testsupport::writeProcessingData(database, 1, data);
}

double saturationSet00()
{
    return window()
        .imagePump()
        ->getNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"), QStringLiteral("set00"))
        .toDouble();
}

Zr::ZrProcessingDataModel& processings()
{
    return *window().jobEditor()->processingModel();
}

// Presses the button of the save's question and notes its text.
windowtest::ModalScript::Handler press(QMessageBox::StandardButton button, QStringList& asked)
{
    return [button, &asked](QWidget* modal)
    {
        QMessageBox* question = windowtest::expectModal<QMessageBox>(modal, "a question of the save");
        if (!question)
            return;
        asked << question->text();
        question->button(button)->click();
    };
}

struct QuitCase
{
    const char* what;
    QList<QMessageBox::StandardButton> answers;
    bool closes;
    bool rowIsMine;
};
} // namespace

class QuitConflict : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        original = storedFirstStart();
        ASSERT_FALSE(original.empty());
        ASSERT_EQ(1, window().imagePump()->currentProcessingId());
    }
    void TearDown() override
    {
        writeFirstStartElsewhere(original);
        windowtest::WindowTest::TearDown();
    }
    std::string original;
};

TEST_F(QuitConflict, AQuitKeepingTheChangesStaysWithThemAndEveryOtherAnswerCloses)
{
    const QString overwrite =
        QStringLiteral("Processing '%1' has been changed in the job database. Do you want to overwrite it?")
            .arg(ZrFirstStart::versionName());
    const QString reload =
        QStringLiteral("Do you want to reload the processing from the job database? Your changes will be lost.");
    // The window a refused close leaves is the one the next case closes.
    const QuitCase cases[] = {
        {"No, No", {QMessageBox::No, QMessageBox::No}, false, false},
        {"Yes", {QMessageBox::Yes}, true, true},
        {"No, then reload", {QMessageBox::No, QMessageBox::Yes}, true, false},
    };
    for (const QuitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!window().isVisible())
        {
            writeFirstStartElsewhere(original);
            windowtest::WindowTest::TearDown();
            windowtest::WindowTest::SetUp();
        }
        if (!processings().isProcessingChanged(1))
            window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                                   QStringLiteral("set00"), QVariant(1.25));
        ASSERT_TRUE(processings().isProcessingChanged(1));
        const QString mine = processings().getIpXml(1);
        const std::string theirs = original + " ";
        writeFirstStartElsewhere(theirs);

        QStringList asked;
        windowtest::ModalScript script;
        for (QMessageBox::StandardButton answer : c.answers)
            script.then(press(answer, asked));
        const bool closed = static_cast<QWidget&>(window()).close();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char('\n')).toStdString();
        QStringList expected{overwrite};
        if (c.answers.size() > 1)
            expected << reload;
        EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), asked.join(QLatin1Char('\n')).toStdString());

        EXPECT_EQ(c.closes, closed);
        QApplication::processEvents();
        EXPECT_EQ(!c.closes, window().isVisible());
        EXPECT_EQ(c.rowIsMine ? mine.toStdString() : theirs, storedFirstStart());
        if (!c.closes)
        {
            EXPECT_TRUE(processings().isProcessingChanged(1));
            EXPECT_EQ(mine.toStdString(), processings().getIpXml(1).toStdString());
            EXPECT_DOUBLE_EQ(1.25, saturationSet00());
        }
    }
}
