// Two workstations on one job database, as two profiles that share a data folder (one SQLite file,
// one folder of table copies): the program itself stores a processing over SOAP, and this window
// activates it over SOAP and shows the picture a start on the stored rows shows, for a new
// processing and after it was replaced. Over real sockets on 127.0.0.1.
#include "tests/remote/support/ServiceAtWork.h"

#include "gui/app/ZrStartup.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/support/SqliteWriteLock.h"

#include <QTemporaryDir>

using namespace servicetest;
using viewedpictures::Picture;

namespace
{
// The processing's text with the first value of Saturation's set00 given.
std::string withSaturationSet00(std::string xml, const std::string& value)
{
    const std::string named = "name=\"set00\" value=\"";
    const size_t at = xml.find(named);
    EXPECT_NE(std::string::npos, at) << xml;
    if (at == std::string::npos)
        return xml;
    const size_t start = at + named.size();
    return xml.replace(start, xml.find('"', start) - start, value);
}

// The other workstation: the program with a profile of its own (home, settings, runtime folder)
// and this window's data folder.
class OtherWorkstation
{
public:
    OtherWorkstation() : m_program(m_home.path())
    {
        QProcessEnvironment environment = testsupport::programEnvironment(m_home.path(), true);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(apptest::scratchDir() + "/data"));
        m_program.process.setProcessEnvironment(environment);
    }
    ~OtherWorkstation()
    {
        if (m_program.process.state() != QProcess::NotRunning)
        {
            EXPECT_TRUE(m_program.terminate());
        }
    }
    bool start() { return m_home.isValid() && m_program.start(); }
    programtest::Reply store(const std::string& name, const std::string& xml)
    {
        return programtest::storeProcessing(m_program, name, xml);
    }
    programtest::Reply activate(const std::string& name) { return programtest::activateProcessing(m_program, name); }
    std::string errors() { return m_program.process.readAllStandardError().toStdString(); }

private:
    QTemporaryDir m_home;
    programtest::Program m_program;
};

// What this workstation shows of its current job once started again on the stored rows: a window
// built as the program builds it at its start, after this one's close.
Picture pictureAfterRestart(size_t pixels)
{
    closeAskingNothing();
    Picture picture;
    {
        QSplashScreen splash;
        Zr::ZrApplicationWindow restarted(*apptest::appHolder());
        const ErrorValue created = restarted.create(splash, false);
        EXPECT_FALSE(created.isError()) << created.getMsg();
        restarted.show(false);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&restarted));
        picture = viewedpictures::shownPicture(restarted, pixels);
    }
    // The service's window stays the application's main window.
    apptest::appHolder()->setMainWindow(&window());
    return picture;
}
const size_t gradientPixels = 24 * 8;

// This workstation's own processing with a picture, a gradient through first-start, as its row
// holds it.
std::string gradedProcessing(const testsupport::ScratchDir& dir)
{
    EXPECT_GT(selectFirstJob(), 0);
    const std::string own = "workstations/own";
    EXPECT_EQ(SOAP_OK, setProcessingXml(own, ZrFirstStart::processingXml).code);
    EXPECT_EQ(SOAP_OK, setActiveProcessing(own).code);
    const QString image = QString::fromStdString(dir.file("gradient.dpx"));
    viewedpictures::writeGradient(image, 24, 8);
    loadImage(image);
    EXPECT_EQ(gradientPixels, shownPicture(gradientPixels).size());
    closeAskingNothing();
    const std::string graded = storedBytes(processingKey("/" + own));
    EXPECT_NE(std::string::npos, graded.find("gradient.dpx")) << graded;
    return graded;
}
} // namespace

TEST(TwoWorkstations, AProcessingTheOtherStoredIsActivatedAsStoredAlsoAfterItWasReplaced)
{
    testsupport::ScratchDir dir("two-workstations");
    const std::string graded = gradedProcessing(dir);
    ASSERT_FALSE(HasFailure());
    const size_t pixels = gradientPixels;

    OtherWorkstation other;
    ASSERT_TRUE(other.start()) << other.errors();
    std::vector<Picture> seen;
    for (const char* set00 : {"0.25", "1.75"})
    {
        SCOPED_TRACE(set00);
        const programtest::Reply stored = other.store("workstations/shared", withSaturationSet00(graded, set00));
        ASSERT_EQ(SOAP_OK, stored.code) << stored.detail;
        // Away from it first: the activation is one of another processing.
        ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);

        const Answer active = setActiveProcessing("workstations/shared");
        EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
        const int key = processingKey("/workstations/shared");
        EXPECT_EQ(key, window().imagePump()->currentProcessingId());
        const Picture restarted = pictureAfterRestart(pixels);
        ASSERT_EQ(pixels, restarted.size());
        EXPECT_TRUE(showsPicture(restarted))
            << viewedpictures::samePixels(restarted, viewedpictures::viewedPicture(window())).message();
        EXPECT_FALSE(window().jobEditor()->processingModel()->isProcessingChanged(key));
        seen.push_back(restarted);
    }
    // The replacement is another picture.
    EXPECT_FALSE(viewedpictures::samePixels(seen.front(), seen.back()));

    const Answer back = setActiveProcessing(firstStartProcessing());
    EXPECT_EQ(SOAP_OK, back.code) << unescaped(back.detail);
}

double shownSaturationSet00()
{
    return window()
        .imagePump()
        ->getNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"), QStringLiteral("set00"))
        .toDouble();
}

// The other workstation makes the shared job's processing one this window stored: this window
// takes the job row as it is stored now, and activates that processing and others after it.
TEST(TwoWorkstations, AfterTheOtherActivatedAProcessingThisOneActivatesItAndOthers)
{
    const int job = selectFirstJob();
    ASSERT_GT(job, 0);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    const double firstStartSet00 = shownSaturationSet00();
    const std::string shared = "workstations/activated";
    const Answer stored = setProcessingXml(shared, withSaturationSet00(ZrFirstStart::processingXml, "0.25"));
    ASSERT_EQ(SOAP_OK, stored.code) << unescaped(stored.detail);
    const int key = processingKey("/" + shared);
    ASSERT_GT(key, 1);
    ASSERT_NE(0.25, firstStartSet00);

    OtherWorkstation other;
    ASSERT_TRUE(other.start()) << other.errors();
    const programtest::Reply theirs = other.activate(shared);
    ASSERT_EQ(SOAP_OK, theirs.code) << theirs.detail;
    ASSERT_EQ(key, processingOfJob(job));

    struct Step
    {
        std::string name;
        int key;
        double set00;
    };
    const Step steps[] = {{shared, key, 0.25}, {firstStartProcessing(), 1, firstStartSet00}, {shared, key, 0.25}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const Answer active = setActiveProcessing(step.name);
        EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
        EXPECT_EQ(job, window().imagePump()->currentJobId());
        EXPECT_EQ(step.key, window().imagePump()->currentProcessingId());
        EXPECT_DOUBLE_EQ(step.set00, shownSaturationSet00());
        EXPECT_EQ(step.key, processingOfJob(job));
    }
    EXPECT_TRUE(openBoxes().isEmpty());

    const Answer back = setActiveProcessing(firstStartProcessing());
    EXPECT_EQ(SOAP_OK, back.code) << unescaped(back.detail);
}

// The other workstation's long write locks the shared file: an activation that meets it, and a
// save, wait for it and then go ahead. The activation shows the processing as the other wrote it.
TEST(TwoWorkstations, AnActivationAndASaveWaitForTheOthersWrite)
{
    const int job = selectFirstJob();
    ASSERT_GT(job, 0);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    const std::string name = "workstations/beside a write";
    const std::string mine = withSaturationSet00(ZrFirstStart::processingXml, "0.25");
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, mine).code);
    const int key = processingKey("/" + name);
    ASSERT_GT(key, 1);
    const std::string file =
        window().credentials()->getEntry(Zr::ZrCredentials::Host).toString().toStdString();
    const std::chrono::milliseconds hold(2000);

    const std::string theirs = withSaturationSet00(ZrFirstStart::processingXml, "1.75");
    {
        testsupport::SqliteWriteLock other(file, hold,
                                           "UPDATE processing SET data = ?1 WHERE pkey = " + std::to_string(key),
                                           theirs);
        ASSERT_EQ("", other.error());
        const Answer active = setActiveProcessing(name);
        EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
        EXPECT_TRUE(other.release());
    }
    EXPECT_EQ(key, window().imagePump()->currentProcessingId());
    EXPECT_DOUBLE_EQ(1.75, shownSaturationSet00());
    EXPECT_EQ(key, processingOfJob(job));

    Zr::ZrProcessingDataModel& library = *window().jobEditor()->processingModel();
    const int edited = window().imagePump()->currentProcessingId();
    window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                           QStringLiteral("set00"), QVariant(1.25));
    ASSERT_TRUE(library.isProcessingChanged(edited));
    const std::string graded = library.getIpXml(edited).toStdString();
    {
        testsupport::SqliteWriteLock other(file, hold);
        ASSERT_EQ("", other.error());
        library.saveProcessing(edited);
        EXPECT_TRUE(other.release());
    }
    EXPECT_FALSE(library.isProcessingChanged(edited));
    EXPECT_EQ(graded, storedBytes(edited));

    const Answer back = setActiveProcessing(firstStartProcessing());
    EXPECT_EQ(SOAP_OK, back.code) << unescaped(back.detail);
}

// Edits made here to a processing that is not the current one stay when a client activates it
// after the other workstation replaced it: nobody at this screen answers whether to reload, so
// the activation answers the question as its fault, and the job keeps its processing.
TEST(TwoWorkstations, AnActivationDoesNotDropEditsMadeHere)
{
    testsupport::ScratchDir dir("two-workstations");
    const std::string graded = gradedProcessing(dir);
    ASSERT_FALSE(HasFailure());
    OtherWorkstation other;
    ASSERT_TRUE(other.start()) << other.errors();
    const programtest::Reply first = other.store("workstations/edited", graded);
    ASSERT_EQ(SOAP_OK, first.code) << first.detail;
    ASSERT_EQ(SOAP_OK, setActiveProcessing("workstations/edited").code);
    const int key = processingKey("/workstations/edited");
    Zr::ZrProcessingDataModel& library = *window().jobEditor()->processingModel();
    window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                           QStringLiteral("set00"), QVariant(1.25));
    ASSERT_TRUE(library.isProcessingChanged(key));
    const QString mine = library.getIpXml(key);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    const int firstStart = window().imagePump()->currentProcessingId();
    const std::string theirs = withSaturationSet00(graded, "0.25");
    const programtest::Reply replaced = other.store("workstations/edited", theirs);
    ASSERT_EQ(SOAP_OK, replaced.code) << replaced.detail;

    const Answer active = setActiveProcessing("workstations/edited");
    EXPECT_EQ(SOAP_SVR_FAULT, active.code);
    const std::string detail = unescaped(active.detail);
    EXPECT_EQ(0u, detail.find("Processing '/workstations/edited' cannot be activated.")) << detail;
    EXPECT_NE(std::string::npos, detail.find("Processing 'edited' has been changed in the job database. Do you want "
                                             "to reload the processing from the job database?"))
        << detail;
    EXPECT_EQ(firstStart, window().imagePump()->currentProcessingId());
    EXPECT_TRUE(library.isProcessingChanged(key));
    EXPECT_EQ(mine.toStdString(), library.getIpXml(key).toStdString());
    EXPECT_EQ(theirs, storedBytes(key));

    library.reloadProcessing(key);
    const Answer back = setActiveProcessing(firstStartProcessing());
    EXPECT_EQ(SOAP_OK, back.code) << unescaped(back.detail);
}
