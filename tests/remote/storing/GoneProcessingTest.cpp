// The job names a processing whose row another program deleted: started again on those rows, the
// window says so in the viewer and in Load Image's box, and writes nothing, also when it closes.
// The program itself started on them takes a client's activation of another processing, which
// then shows. Over real sockets on 127.0.0.1 against the real main window and its SQLite file.
#include "tests/remote/support/RestartedWindow.h"

#include <QTemporaryDir>

using namespace servicetest;

// The service's environment is registered by the program's StoredProcessingTest.cpp.
namespace
{
std::string goneText(int key)
{
    return "The job's processing (pkey " + std::to_string(key) + ") no longer exists in the job database.";
}

// The processing the job's row names.
int jobProcessing(int job)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::Condition byKey(database.job.pkey);
    byKey.equals(job);
    db::Select select(database.job.processing);
    select.where(byKey);
    db::ResultSet* rows = database.execute(select);
    return rows->rowCount() == 1 ? rows->getRow(0)->getData(database.job.processing) : 0;
}

class GoneProcessing : public ::testing::Test
{
protected:
    // The job shows a processing with a frame; then another program deletes the processing's row.
    void SetUp() override
    {
        job = selectFirstJob();
        ASSERT_GT(job, 0);
        name = std::string("gone/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        xml = activateWarmProcessing(dir, name);
        ASSERT_FALSE(HasFailure());
        gone = processingKey("/" + name);
        ASSERT_EQ(gone, window().imagePump()->currentProcessingId());
        ASSERT_EQ(12u * 6u, shownPicture(12 * 6).size());

        db::zrjob database(*window().credentials()->getDBConnection());
        database.executeSql("DELETE FROM processing WHERE pkey=" + std::to_string(gone));
        ASSERT_EQ("(no row)", storedBytes(gone));
        ASSERT_EQ(gone, jobProcessing(job));
        jobBefore = jobRow(job);
        processingsBefore = processingRows();
    }

    // The service's window goes on with a processing that is there.
    void TearDown() override
    {
        const Answer back = setActiveProcessing(firstStartProcessing());
        EXPECT_EQ(SOAP_OK, back.code) << unescaped(back.detail);
    }

    void expectNothingWritten() const
    {
        EXPECT_EQ(jobBefore, jobRow(job));
        EXPECT_EQ(processingsBefore, processingRows());
    }

    testsupport::ScratchDir dir{"gone-processing"};
    std::string name;
    std::string xml;
    int job = 0;
    int gone = 0;
    std::string jobBefore;
    std::string processingsBefore;
};

TEST_F(GoneProcessing, ARestartSaysInTheViewerAndInLoadImageThatItIsGoneAndWritesNothing)
{
    const std::string said = goneText(gone) + " Nothing is shown until another processing is activated.";
    {
        RestartedWindow restarted;
        ASSERT_FALSE(restarted.created.isError()) << restarted.created.getMsg();
        EXPECT_EQ(said, restarted.reason());
        EXPECT_EQ(0, restarted->imagePump()->currentProcessingId());
        EXPECT_TRUE(viewedpictures::viewedPicture(*restarted).empty());
        expectNothingWritten();

        {
            windowtest::ModalScript script;
            restarted->loadImageFile(writeClip(dir, "cold.dpx", "0.1,0.3,0.7", 12));
            EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
            ASSERT_EQ(1, script.boxes.size());
            EXPECT_EQ("ZrApplicationWindow", script.boxes[0].title.toStdString());
            EXPECT_EQ("No image input!", script.boxes[0].text.toStdString());
            EXPECT_EQ(goneText(gone) + " Skipping Load Image.", script.boxes[0].detail.toStdString());
        }
        EXPECT_EQ("", restarted->currentImagePath().toStdString());
        EXPECT_EQ(said, restarted.viewedError());
        EXPECT_TRUE(viewedpictures::viewedPicture(*restarted).empty());
        expectNothingWritten();

        windowtest::ModalScript script;
        EXPECT_TRUE(static_cast<QWidget&>(*restarted).close());
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    }
    expectNothingWritten();
}

// The program on this window's data folder with a home of its own, as started again on the rows:
// stored again under its name, the processing is a new row that a client activates, as it does
// the first-start one.
TEST_F(GoneProcessing, TheProgramStartedOnItTakesAClientsActivationOfAnotherProcessing)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    programtest::Program program(home.path());
    QProcessEnvironment environment = testsupport::programEnvironment(home.path(), true);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(apptest::scratchDir() + "/data"));
    program.process.setProcessEnvironment(environment);
    program.process.setProcessChannelMode(QProcess::MergedChannels);
    ASSERT_TRUE(program.start()) << program.process.readAll().toStdString();
    expectNothingWritten();

    const programtest::Reply stored = programtest::storeProcessing(program, name, xml);
    ASSERT_EQ(SOAP_OK, stored.code) << stored.detail;
    const int again = processingKey("/" + name);
    ASSERT_GT(again, 0);
    EXPECT_NE(gone, again);
    EXPECT_EQ(gone, jobProcessing(job));
    EXPECT_EQ(xml, storedBytes(again));
    programtest::Reply active = programtest::activateProcessing(program, name);
    EXPECT_EQ(SOAP_OK, active.code) << active.detail;
    EXPECT_EQ(again, jobProcessing(job));

    const std::string processings = processingRows();
    active = programtest::activateProcessing(program, firstStartProcessing());
    EXPECT_EQ(SOAP_OK, active.code) << active.detail;
    const int firstStart = processingKey(firstStartProcessing());
    ASSERT_GT(firstStart, 0);
    EXPECT_EQ(firstStart, jobProcessing(job));
    EXPECT_EQ(processings, processingRows());

    EXPECT_TRUE(program.terminate());
    const std::string output = program.process.readAll().toStdString();
    EXPECT_NE(std::string::npos, output.find(goneText(gone))) << output;
    EXPECT_EQ(processings, processingRows());
}
} // namespace
