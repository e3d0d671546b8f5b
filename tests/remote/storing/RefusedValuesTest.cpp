// A processing holding a value its node refuses is not activated: the client is answered a fault
// that names the value in the node's own words, and the job, its row, the rows of both processings
// and the viewer's picture stay as they were. A client's replacement of the current processing
// with such a value is stored, and answered that the window cannot show it; the viewer says why,
// with or without a frame, and again once the window is started on it, also after Load Image. A
// processing stored again is judged by what it holds then. Over real sockets on 127.0.0.1 against
// the real main window and its SQLite file.
#include "tests/remote/support/RestartedWindow.h"

#include "gui/jobs/ZrJobEditorDataModel.h"

using namespace servicetest;

// The service's environment is registered by the program's StoredProcessingTest.cpp.
namespace
{
struct Refused
{
    const char* name;
    const char* parameter;
    const char* value;
    // What the node says of it.
    const char* message;
};

void PrintTo(const Refused& refused, std::ostream* out)
{
    *out << refused.name;
}

// The processing's text with a parameter of the PrinterLights node written as the value.
std::string withPrinterLightsValue(const std::string& xml, const char* parameter, const char* value)
{
    std::string text = xml;
    const size_t node = text.find("<node id=\"PrinterLights\"");
    const std::string param = std::string("name=\"") + parameter + "\" value=\"";
    const size_t at = node == std::string::npos ? node : text.find(param, node);
    EXPECT_NE(std::string::npos, at) << parameter;
    if (at == std::string::npos)
        return text;
    const size_t start = at + param.size();
    return text.replace(start, text.find('"', start) - start, value);
}

std::string viewedError()
{
    return window().viewer()->control()->view().error().getMsg();
}

class RefusedValueTest : public ::testing::TestWithParam<Refused>
{
protected:
    // A processing whose frame the viewer shows is current.
    void SetUp() override
    {
        job = selectFirstJob();
        ASSERT_GT(job, 0);
        xml = activateWarmProcessing(dir, shownName);
        ASSERT_FALSE(HasFailure());
        shown = processingKey("/" + shownName);
        ASSERT_EQ(shown, window().imagePump()->currentProcessingId());
        picture = shownPicture(12 * 6);
        ASSERT_EQ(12u * 6u, picture.size());
        refusedXml = withPrinterLightsValue(xml, GetParam().parameter, GetParam().value);
    }

    // The refusal names the value and says what the node says of it.
    void expectNamed(const std::string& detail) const
    {
        const Refused& refused = GetParam();
        EXPECT_NE(std::string::npos, detail.find(std::string("Node 'PrinterLights' refuses ") + refused.parameter +
                                                 " '" + refused.value + "'."))
            << detail;
        EXPECT_NE(std::string::npos, detail.find(refused.message)) << detail;
    }

    const std::string shownName = "refusing/shown";
    testsupport::ScratchDir dir{"refused-values"};
    int job = 0;
    int shown = 0;
    std::string xml;
    std::string refusedXml;
    viewedpictures::Picture picture;
};

TEST_P(RefusedValueTest, IsNoActivationAndChangesNothing)
{
    const std::string name = std::string("refusing/") + GetParam().name;
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, refusedXml).code);
    const int refused = processingKey("/" + name);
    ASSERT_GT(refused, 0);
    const std::string jobBefore = jobRow(job);
    ASSERT_NE(std::string::npos, jobBefore.find("=" + std::to_string(shown) + "\n")) << jobBefore;

    const Answer active = setActiveProcessing(name);
    EXPECT_EQ(SOAP_SVR_FAULT, active.code);
    const std::string detail = unescaped(active.detail);
    EXPECT_EQ(0u, detail.find("Processing '/" + name + "' cannot be activated.\n  - ")) << detail;
    expectNamed(detail);

    EXPECT_EQ(shown, window().imagePump()->currentProcessingId());
    EXPECT_EQ(jobBefore, jobRow(job));
    EXPECT_EQ(xml, storedBytes(shown));
    EXPECT_EQ(refusedXml, storedBytes(refused));
    EXPECT_TRUE(showsPicture(picture));
    EXPECT_EQ("", viewedError());
}

TEST_P(RefusedValueTest, ReplacingTheCurrentProcessingIsStoredAndSaidNotToBeShown)
{
    const Answer stored = setProcessingXml(shownName, refusedXml);
    EXPECT_EQ(SOAP_SVR_FAULT, stored.code);
    const std::string detail = unescaped(stored.detail);
    EXPECT_EQ(0u, detail.find("Processing '/" + shownName + "' was stored, but its graph cannot be built.\n  - "))
        << detail;
    expectNamed(detail);
    EXPECT_EQ(refusedXml, storedBytes(shown));
    EXPECT_EQ(shown, window().imagePump()->currentProcessingId());
    // The operator reads in the viewer why there is no picture.
    EXPECT_TRUE(QTest::qWaitFor([] { return !viewedError().empty(); }, 20000));
    EXPECT_NE(std::string::npos, viewedError().find(GetParam().message)) << viewedError();

    // Another refused processing is no activation either, and the viewer still says why.
    ASSERT_EQ(SOAP_OK, setProcessingXml("refusing/another", refusedXml).code);
    EXPECT_EQ(SOAP_SVR_FAULT, setActiveProcessing("refusing/another").code);
    EXPECT_EQ(shown, window().imagePump()->currentProcessingId());
    EXPECT_TRUE(QTest::qWaitFor([] { return !viewedError().empty(); }, 20000));
    EXPECT_NE(std::string::npos, viewedError().find(GetParam().message)) << viewedError();
}

TEST_P(RefusedValueTest, ProcessingStoredAgainIsTriedOnWhatItNowHolds)
{
    const std::string name = std::string("refusing/changing ") + GetParam().name;
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, xml).code);
    const int changing = processingKey("/" + name);
    ASSERT_GT(changing, 0);
    Answer active = setActiveProcessing(name);
    ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(shownName).code);

    // Taken before, refused now: each activation is refused alike.
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, refusedXml).code);
    const Answer first = setActiveProcessing(name);
    EXPECT_EQ(SOAP_SVR_FAULT, first.code);
    expectNamed(unescaped(first.detail));
    const Answer again = setActiveProcessing(name);
    EXPECT_EQ(SOAP_SVR_FAULT, again.code);
    EXPECT_EQ(first.detail, again.detail);
    EXPECT_EQ(shown, window().imagePump()->currentProcessingId());
    EXPECT_TRUE(showsPicture(picture));

    // Refused before, taken now.
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, xml).code);
    active = setActiveProcessing(name);
    EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    EXPECT_EQ(changing, window().imagePump()->currentProcessingId());
    EXPECT_TRUE(showsPicture(picture));
    EXPECT_EQ("", viewedError());
}

TEST_P(RefusedValueTest, ReplacingTheCurrentProcessingBeforeAnyFrameSaysWhyInTheViewer)
{
    // The first-start look reads no file: the viewer has never shown a frame of it.
    const std::string name = "refusing/no frame";
    const std::string empty = ZrFirstStart::processingXml;
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, empty).code);
    const Answer active = setActiveProcessing(name);
    ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    const int current = processingKey("/" + name);
    ASSERT_EQ(current, window().imagePump()->currentProcessingId());
    ASSERT_EQ("", viewedError());

    const std::string refusing = withPrinterLightsValue(empty, GetParam().parameter, GetParam().value);
    const Answer stored = setProcessingXml(name, refusing);
    EXPECT_EQ(SOAP_SVR_FAULT, stored.code);
    expectNamed(unescaped(stored.detail));
    EXPECT_EQ(refusing, storedBytes(current));
    EXPECT_TRUE(QTest::qWaitFor([] { return !viewedError().empty(); }, 20000));
    expectNamed(viewedError());

    // Stored again as it was, the processing shows, and the viewer's reason goes with the refusal.
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, empty).code);
    EXPECT_TRUE(QTest::qWaitFor([] { return viewedError().empty(); }, 20000)) << viewedError();
}

TEST_P(RefusedValueTest, ARestartOnTheStoredRefusalSaysWhyInTheViewerAlsoAfterLoadImage)
{
    // With the frame the processing names.
    ASSERT_EQ(SOAP_SVR_FAULT, setProcessingXml(shownName, refusedXml).code);
    const std::string jobBefore = jobRow(job);
    {
        RestartedWindow restarted;
        ASSERT_FALSE(restarted.created.isError()) << restarted.created.getMsg();
        EXPECT_EQ(shown, restarted->imagePump()->currentProcessingId());
        EXPECT_NE(std::string::npos, restarted.reason().find(GetParam().message)) << restarted.viewedError();
        EXPECT_EQ(refusedXml, storedBytes(shown));
        EXPECT_EQ(jobBefore, jobRow(job));
        EXPECT_FALSE(restarted->jobEditor()->processingModel()->isProcessingChanged(shown));
        restarted.loadImage(writeClip(dir, "cold.dpx", "0.1,0.3,0.7", 12));
        EXPECT_NE(std::string::npos, restarted.viewedError().find(GetParam().message)) << restarted.viewedError();
        EXPECT_TRUE(viewedpictures::viewedPicture(*restarted).empty());
    }

    // Before any frame: the first-start look reads no file.
    const std::string name = "refusing/restart without frame";
    const std::string empty = ZrFirstStart::processingXml;
    ASSERT_EQ(SOAP_OK, setProcessingXml(name, empty).code);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(name).code);
    const int current = processingKey("/" + name);
    const std::string refusing = withPrinterLightsValue(empty, GetParam().parameter, GetParam().value);
    ASSERT_EQ(SOAP_SVR_FAULT, setProcessingXml(name, refusing).code);
    const std::string jobRefusing = jobRow(job);
    RestartedWindow restarted;
    ASSERT_FALSE(restarted.created.isError()) << restarted.created.getMsg();
    EXPECT_EQ(current, restarted->imagePump()->currentProcessingId());
    expectNamed(restarted.reason());
    EXPECT_EQ(refusing, storedBytes(current));
    EXPECT_EQ(jobRefusing, jobRow(job));
    EXPECT_FALSE(restarted->jobEditor()->processingModel()->isProcessingChanged(current));

    // A frame loaded on it is refused alike.
    restarted.loadImage(QString::fromStdString(dir.file("warm.dpx")));
    EXPECT_NE(std::string::npos, restarted.viewedError().find(GetParam().message)) << restarted.viewedError();
    EXPECT_TRUE(viewedpictures::viewedPicture(*restarted).empty());

    // The reason goes once a processing that builds is shown.
    int builds = 0;
    Zr::ZrProcessingDataModel* library = restarted->jobEditor()->processingModel();
    const ErrorValue stored =
        library->addOrReplaceProcessing(QStringLiteral("refusing/builds"), QString::fromStdString(xml), builds);
    ASSERT_FALSE(stored.isError()) << stored.getMsg();
    Zr::ZrJobEditorDataModel* jobs = restarted->jobEditor()->model();
    const QList<QModelIndex> rows = jobs->matchingIndexes(QModelIndex(), job, 0);
    ASSERT_EQ(1, rows.size());
    const QList<QModelIndex> cells =
        jobs->matchingIndexes(rows.first(), current, Zr::ZrJobEditorDataModel::ProcessingColumn);
    ASSERT_EQ(1, cells.size());
    ASSERT_TRUE(jobs->setData(cells.first(), builds, Qt::EditRole));
    EXPECT_TRUE(viewedpictures::showsPicture(*restarted, picture));
    EXPECT_EQ("", restarted.viewedError());
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest,
                         ::testing::Values(Refused{"TripletOfOneNumber", "setPrinterPointsTriplet", "6",
                                                   "Triplet '6' has fewer than three numbers"},
                                           Refused{"UnknownScaling", "scaling", "Bogus", "Unknown scaling: 'Bogus'"}),
                         [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });
} // namespace
