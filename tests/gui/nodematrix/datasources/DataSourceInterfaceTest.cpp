/*
 * Exercises data sources that answer a pair of type and message by running a member function bound
 * to it. String lists, single strings and key-to-text maps are bound and looked up separately, and
 * a pair without a binding gives an empty or null result. A derived source with its own bindings
 * counts its calls, which shows when an enumeration really runs. The last two tests cover
 * questions that go to an image pump: without one the answers are empty, with one its reply is
 * passed on.
 */
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/nodematrix/ZrNodeMatrixProvaDataSource.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/dbintern/DataBase.h"
#include "tests/gui/jobs/support/MessageCapture.h"
#include "tests/gui/nodematrix/datasources/ValueSetPump.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"
#include "tests/support/TestFiles.h"

#include "foundation/ErrorValue.h"

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// A data source with counting enumerations of its own, bound by a derived class.
class CountingSource : public Zr::ZrNodeMatrixLocalDataSource
{
public:
    explicit CountingSource(Zr::ZrCredentials& c) : Zr::ZrNodeMatrixLocalDataSource(c)
    {
        // The cast does two jobs. It turns a pointer to a member of this class into the base
        // class's pointer type, which is valid because the object it is called on is a
        // CountingSource, and it chooses the kind of binding. One function may serve several
        // messages, as looks does for "look" and "pair".
        bind("Grade", "look", static_cast<StringListSource>(&CountingSource::looks));
        bind("Grade", "label", static_cast<StringSource>(&CountingSource::label));
        bind("Grade", "pair", static_cast<StringListSource>(&CountingSource::looks));
    }
    // Not bound here: the base class's binding for "resample" and "methodByName" reaches this
    // override by virtual dispatch.
    QStringList resizeMethods() override { return QStringList() << "derived"; }
    // The result is the running call number, so a repeated or cached answer would show.
    QStringList looks()
    {
        ++calls;
        return QStringList() << QString::number(calls);
    }
    QString label() { return "a label"; }
    int calls = 0;
};

class DataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override { toolkittest::app(); }
    // Must stay ahead of the credentials, since members are initialised in order of declaration
    // and the credentials take their path from this directory.
    testsupport::ScratchDir dir{"nodematrix-ds"};
    Zr::ZrCredentials credentials{
        QString::fromStdString(dir.file("unused.sqlite")), QString(), QString(), QString(), 0, dbintern::DbSqlite};
};
} // namespace

TEST_F(DataSourceTest, FixedListsOfTheLocalSource)
{
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    struct Case
    {
        const char* type;
        const char* message;
        QStringList values;
    };
    const std::vector<Case> cases = {
        {"resample", "methodByName", {"NN", "bilinear", "bicubic", "cspline"}},
        {"LaserRender", "recColors", {"RGB", "red", "green", "blue"}},
        {"Zarodive", "whitepointmapping", {"absolute", "adapt", "relative"}},
        {"Zarodive", "gamutmapping", {"constLclip", "constLmap"}},
        {"Zarodive", "luttype", {"recording", "gamut", "proof"}},
        {"Lut", "scale", {"off", "auto", "8bit", "10bit", "12bit", "14bit", "16bit"}},
        {"Lut", "ipol", {"off", "linear", "nearestneighbour"}},
        {"Lut", "plot", {"off", "overlay"}},
        {"Scale", "method", {"NN", "bilinear", "bicubic", "lanczos", "ref-NN", "ref-bilinear"}},
        {"__INTERNAL__", "boolean", {"yes", "no"}},
    };
    for (const Case& c : cases)
    {
        // List comparison includes the order of entries. The second question catches a source that
        // adds to or reorders a shared list when asked.
        EXPECT_EQ(source.getStringListSource(c.type, c.message), c.values) << c.type << "/" << c.message;
        // Asked twice, the same.
        EXPECT_EQ(source.getStringListSource(c.type, c.message), c.values) << c.type << "/" << c.message;
    }
}

TEST_F(DataSourceTest, ColumnEnumerations)
{
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    // Keys of these enumerations start at 1. Reactions to input and output errors agree on keys 1
    // and 2 and differ only at 3, "skipframe" against "repeatjob".
    const QMap<int, QString> perf{{1, "neg"}, {2, "print"}};
    const QMap<int, QString> vcenter{{1, "fullap"}, {2, "acadleft"}, {3, "acadright"}};
    const QMap<int, QString> input{{1, "quitshoot"}, {2, "skipjob"}, {3, "skipframe"}};
    const QMap<int, QString> output{{1, "quitshoot"}, {2, "skipjob"}, {3, "repeatjob"}};
    EXPECT_EQ(source.perfPitchEnumeration(), perf);
    EXPECT_EQ(source.vCenterEnumeration(), vcenter);
    EXPECT_EQ(source.onInputErrorEnumeration(), input);
    EXPECT_EQ(source.onOutputErrorEnumeration(), output);
}

TEST_F(DataSourceTest, CameraTypesOnlyOnTheProvaSource)
{
    Zr::ZrNodeMatrixProvaDataSource prova(credentials);
    Zr::ZrNodeMatrixLocalDataSource local(credentials);
    // Camera keys start at 0, unlike those of the column enumerations, so 0 is a real key here and
    // cannot stand for "none".
    const QMap<int, QString> cameras{{0, "R52"}, {1, "Norva"}};
    EXPECT_EQ(prova.getKeyAndTextListSource("Bex", "camera"), cameras);
    EXPECT_EQ(prova.cameraTypes(), cameras);
    EXPECT_TRUE(local.getKeyAndTextListSource("Bex", "camera").isEmpty());
    // The Prova source keeps the local bindings.
    EXPECT_EQ(prova.getStringListSource("Lut", "plot"), QStringList() << "off"
                                                                      << "overlay");
    EXPECT_EQ(prova.getStringListSource("__INTERNAL__", "boolean"), QStringList() << "yes"
                                                                                  << "no");
}

TEST_F(DataSourceTest, KindsAreSeparateAndLookupsExact)
{
    CountingSource source(credentials);
    // Bound as string list only.
    EXPECT_TRUE(source.getKeyAndTextListSource("Grade", "look").isEmpty());
    // A missing string comes back as a null QString, which callers can tell from a bound function
    // that returns an empty text.
    EXPECT_TRUE(source.getStringSource("Grade", "look").isNull());
    EXPECT_EQ(source.getStringSource("Grade", "label"), "a label");
    EXPECT_TRUE(source.getStringListSource("Grade", "label").isEmpty());
    // Known type, other message; letter case counts.
    EXPECT_TRUE(source.getStringListSource("Grade", "looks").isEmpty());
    EXPECT_TRUE(source.getStringListSource("grade", "look").isEmpty());
    EXPECT_TRUE(source.getStringListSource("Nothing", "look").isEmpty());
    EXPECT_TRUE(source.getKeyAndTextListSource("Nothing", "look").isEmpty());
    EXPECT_TRUE(source.getStringSource("Nothing", "look").isNull());
    // Every lookup runs the enumeration again.
    EXPECT_EQ(source.getStringListSource("Grade", "look"), QStringList() << "1");
    EXPECT_EQ(source.getStringListSource("Grade", "look"), QStringList() << "2");
    // Two calls for two matching lookups: none of the failed lookups above ran the enumeration,
    // otherwise the first answer would not have been "1".
    EXPECT_EQ(source.calls, 2);
}

TEST_F(DataSourceTest, RebindingReplacesAndVirtualsReachTheMostDerived)
{
    CountingSource source(credentials);
    EXPECT_EQ(source.getStringListSource("resample", "methodByName"), QStringList() << "derived");
    // A second binding of the same kind for the same pair replaces the first. The call count of 0
    // further down confirms that the old function is not run as well.
    source.bind("Grade", "look",
                static_cast<Zr::ZrNodeMatrixDataSourceInterface::StringListSource>(
                    &Zr::ZrNodeMatrixDataSourceInterface::recordingColors));
    EXPECT_EQ(source.getStringListSource("Grade", "look"), QStringList() << "RGB"
                                                                         << "red"
                                                                         << "green"
                                                                         << "blue");
    EXPECT_EQ(source.calls, 0);
    // Another kind under the same pair leaves the string list alone.
    source.bind("Grade", "look",
                static_cast<Zr::ZrNodeMatrixDataSourceInterface::KeyAndTextListSource>(
                    &Zr::ZrNodeMatrixDataSourceInterface::perfPitchEnumeration));
    EXPECT_EQ(source.getKeyAndTextListSource("Grade", "look").value(2), "print");
    // Still the four recording colours, although the pair now has a map binding too.
    EXPECT_EQ(source.getStringListSource("Grade", "look").size(), 4);
}

TEST_F(DataSourceTest, WithoutEngineNoValues)
{
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    EXPECT_EQ(source.imagePump(), nullptr);
    // Both outputs start with telling values. The call must set found to false itself, yet leave
    // the error as it came in, so an error passed in by the caller is still set afterwards.
    bool found = true;
    ErrorValue error(7, "untouched");
    jobstest::MessageCapture capture;
    EXPECT_TRUE(source.getAvailableParameterValues("{node}", "lutfilename", found, error).isEmpty());
    EXPECT_FALSE(found);
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.getCode(), 7);
    EXPECT_EQ(error.getMsg(), "untouched");
    EXPECT_TRUE(
        capture.debug().contains("++ ZrNodeMatrixDataSourceInterface: No ImagePump instance . Returning empty list."));
    EXPECT_TRUE(source.getNodeValueSet("Gain", "rendermode").isEmpty());
}

TEST_F(DataSourceTest, EngineQuestionsAreRelayed)
{
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    ValueSetPump pump;
    ValueSetPump other;
    // Passing null does not detach the pump: the earlier one stays in use. Only another pump
    // replaces it.
    source.setImagePump(&pump);
    source.setImagePump(nullptr);
    EXPECT_EQ(source.imagePump(), &pump);
    source.setImagePump(&other);
    EXPECT_EQ(source.imagePump(), &other);
    source.setImagePump(&pump);

    bool found = false;
    ErrorValue error;
    jobstest::MessageCapture capture;
    // The expected reply consists of the two arguments, which shows that node and parameter name
    // reach the pump unchanged and in this order.
    EXPECT_EQ(source.getAvailableParameterValues("{node}", "lutfilename", found, error), QStringList()
                                                                                             << "{node}"
                                                                                             << "lutfilename");
    EXPECT_TRUE(found);
    EXPECT_EQ(error.getMsg(), "asked the engine");
    EXPECT_TRUE(
        capture.debug().contains("++ ZrNodeMatrixDataSourceInterface: Retrieving parameter value list from ImagePump"));

    // The first description of a type decides, even when a later one has the parameter.
    EXPECT_EQ(source.getNodeValueSet("Look", "mode"), QStringList() << "soft"
                                                                    << "hard");
    EXPECT_TRUE(source.getNodeValueSet("Look", "extra").isEmpty());
    EXPECT_TRUE(source.getNodeValueSet("Look", "gain").isEmpty());
    EXPECT_TRUE(source.getNodeValueSet("Missing", "mode").isEmpty());
    // Each of the four value-set questions asks the pump for its node types once, including those
    // that find nothing, so nothing is kept between calls. The parameter question above does not
    // count.
    EXPECT_EQ(pump.nodeTypeCalls, 4);
}
