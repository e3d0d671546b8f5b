// Following the real job editor: a new current job loads its processing, the editor's sections go
// back to the processing they came from, only the current job's fields re-target the engine, and
// processing-library changes reload the engine only when the XML column changed.
#include "tests/gui/engine/support/FacadeJobs.h"

#include <QSignalSpy>

// Runs a facade engine against a real job editor and checks what crosses between them. The tests
// first add processing rows and job rows, then build the editor, expand to a job and run the event
// loop before they look at the engine. Results are read from both ends: the ids, node values and
// signals of the engine, and the XML that the library model holds for a row. Signal spies count
// reloads, so where a spy is created, before or after the first load, decides what its count
// means.
FACADE_WINDOW_ENVIRONMENT();

using facadetest::JobsTest;

namespace
{
// Two nodes here against one in kOther, so the node count of the last announced graph tells which
// processing was loaded.
const std::string kProcessing = "<ip><ipgraph version=\"1.0\"><node id=\"src\" type=\"filein\"/>"
                                "<node id=\"sat\" type=\"Saturation\"><connection parent=\"src\" outport=\"out\" "
                                "inport=\"in\"/></node></ipgraph><ipgui><layout n=\"1\"/></ipgui>"
                                "<ipmastercontrol/><output version=\"1.0\"/></ip>";
const std::string kOther = "<ip><ipgraph version=\"1.0\"><node id=\"only\" type=\"Brightness\"/></ipgraph>"
                           "<ipgui/><ipmastercontrol/><output version=\"1.0\"/></ip>";

// Looks at the last emission only: an empty graph followed by a loaded one with two nodes gives 2.
// Zero means either an empty graph or no signal yet, so a test that must tell them apart also
// checks the size of the spy.
size_t nodesOf(QSignalSpy& spy)
{
    return spy.isEmpty() ? 0 : spy.last().at(0).value<GraphInfo>().nodes.size();
}

// Finds the row by its key, not by a fixed position, and takes the parent from the match because a
// row number only has meaning under its parent. An unknown key gives an invalid index.
QModelIndex processingCell(Zr::ZrProcessingDataModel* model, int key, int column)
{
    QList<QModelIndex> found = model->matchingIndexes(QModelIndex(), QVariant(key), 7);
    if (found.isEmpty())
        return QModelIndex();
    return model->index(found.front().row(), column, found.front().parent());
}
} // namespace

TEST_F(JobsTest, CurrentJobLoadsItsProcessingAndStoresTheSectionsOfThePrevious)
{
    const int first = processing(kProcessing);
    const int second = processing(kOther);
    const int jobA = job(first, "/nonexistent/a_####.dpx", 10, 20);
    const int jobB = job(second, "/nonexistent/b_####.dpx", 1, 5);
    Zr::ZrJobEditor& editor = build();
    // Both spies are connected before the first job becomes current, so they also record that
    // first load.
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));
    QSignalSpy info(pump.get(), SIGNAL(inputImageInfo(int, int, int)));

    ASSERT_FALSE(editor.expandToJob(jobA).isError());
    QApplication::processEvents();
    EXPECT_EQ(first, pump->currentProcessingId());
    EXPECT_EQ(jobA, pump->currentJobId());
    EXPECT_EQ(2u, nodesOf(created));
    // Qt returns null when no override cursor is active, so a cursor set during the load must have
    // been restored by now.
    EXPECT_FALSE(QApplication::overrideCursor());
    ASSERT_FALSE(info.isEmpty());
    // The job's clip path does not exist, and the last report carries -1 as its first argument.
    EXPECT_EQ(-1, info.last().at(0).toInt());

    // The editor changes its section in place; the next job change hands it back.
    pump->getGuiXmlHandle()->SetAttribute("edited", "yes");
    ASSERT_FALSE(editor.expandToJob(jobB).isError());
    QApplication::processEvents();
    EXPECT_EQ(second, pump->currentProcessingId());
    EXPECT_EQ(1u, nodesOf(created));
    // Reads the row of the first processing although the second is current by now: the edit must
    // land in the row it came from.
    EXPECT_NE(-1, editor.processingModel()->getIpXml(first).indexOf("edited=\"yes\""))
        << editor.processingModel()->getIpXml(first).toStdString();
}

// The slot is called directly with cells whose data did not change, so only the row and column
// passed in decide what the engine does.
TEST_F(JobsTest, OnlyTheCurrentJobsFieldsRetargetTheEngine)
{
    const int key = processing(kProcessing);
    const int current = job(key, "/nonexistent/c_####.dpx", 10, 20);
    const int other = job(key, "/nonexistent/d_####.dpx", 1, 5);
    Zr::ZrJobEditor& editor = build();
    ASSERT_FALSE(editor.expandToJob(current).isError());
    QApplication::processEvents();
    ASSERT_EQ(current, pump->currentJobId());
    // Created after the job has loaded, so the counts below start at zero and hold only what the
    // calls of this test cause.
    QSignalSpy info(pump.get(), SIGNAL(inputImageInfo(int, int, int)));
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));

    // Another job's fields, processing included, leave the engine alone.
    pump->jobDataChanged(jobCell(other, 7), jobCell(other, 7));
    pump->jobDataChanged(jobCell(other, 11), jobCell(other, 11));
    EXPECT_TRUE(info.isEmpty());
    EXPECT_TRUE(created.isEmpty());

    pump->jobDataChanged(jobCell(current, 7), jobCell(current, 7));
    EXPECT_EQ(1, info.size());
    // The count stays at 1 because column 8 causes no new report, while columns 7 and 4 add one
    // each: 1, 1, 2.
    pump->jobDataChanged(jobCell(current, 8), jobCell(current, 8));
    EXPECT_EQ(1, info.size());
    pump->jobDataChanged(jobCell(current, 4), jobCell(current, 4));
    EXPECT_EQ(2, info.size());
    // Column 11 holds the key of the job's processing. Announcing it reloads the graph even though
    // the key is the same, and the spy was empty until here, so two nodes prove the reload.
    pump->jobDataChanged(jobCell(current, 11), jobCell(current, 11));
    EXPECT_EQ(2u, nodesOf(created));
    EXPECT_EQ(key, pump->currentProcessingId());
}

TEST_F(JobsTest, ProcessingChangesReloadOnlyForTheXmlColumn)
{
    const int key = processing(kProcessing);
    const int current = job(key, "/nonexistent/e_####.dpx", 1, 2);
    Zr::ZrJobEditor& editor = build();
    ASSERT_FALSE(editor.expandToJob(current).isError());
    QApplication::processEvents();
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));
    Zr::ZrProcessingDataModel* model = editor.processingModel();

    // Section replaces of the library never announce the XML column: no reset.
    TiXmlElement gui("ipgui");
    gui.SetAttribute("again", "1");
    model->replaceGuiXml(&gui, key);
    TiXmlElement output("output");
    model->replaceOutputXml(&output, key);
    EXPECT_TRUE(created.isEmpty());

    QModelIndex name = processingCell(model, key, 0);
    ASSERT_TRUE(name.isValid());
    // The range covers column 0 alone, which leaves the XML column out.
    pump->processingDataChanged(name, name);
    EXPECT_TRUE(created.isEmpty());

    QModelIndex xml = processingCell(model, key, 1);
    // The range runs from column 0 to column 1. It is enough that the XML column lies inside it;
    // it need not be the first.
    pump->processingDataChanged(name, xml);
    // One reload announces two graphs: the empty one of the reset, then the loaded one with its
    // two nodes.
    ASSERT_EQ(2, created.size());
    EXPECT_EQ(0u, created.first().at(0).value<GraphInfo>().nodes.size());
    EXPECT_EQ(2u, nodesOf(created));
}

TEST_F(JobsTest, AProcessingThatDoesNotLoadLeavesNoProcessing)
{
    // Neither element is closed, so the text cannot be parsed.
    const int broken = processing("<ip><ipgraph>");
    const int current = job(broken, "/nonexistent/f_####.dpx", 1, 2);
    Zr::ZrJobEditor& editor = build();
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));
    // Changing to the job still succeeds; the failed load shows only in the engine, whose
    // processing id is 0.
    ASSERT_FALSE(editor.expandToJob(current).isError());
    QApplication::processEvents();
    EXPECT_EQ(0, pump->currentProcessingId());
    EXPECT_EQ(0u, nodesOf(created));
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Panels taken apart while a processing reloads can send a value once more, into an engine whose
// store is empty. Nothing generated from that store reaches any processing: the one that was
// current and the one activated keep their values, with the edit made before the reload.
TEST_F(JobsTest, ValuesSentWhileAProcessingReloadsReachNoProcessing)
{
    // Each value in this test has one source: 0.35 is the stored text, 0.75 the edit and 0.1 the
    // stray. Finding one of them in a row therefore tells how it got there.
    const std::string graded = "<ip><ipgraph version=\"1.0\"><node id=\"sat\" type=\"Saturation\">"
                               "<param name=\"saturation\" value=\"0.35\" type=\"double\"/></node>"
                               "</ipgraph><ipgui/><ipmastercontrol/><output version=\"1.0\"/></ip>";
    // Both rows hold the same graph, so a stray value for node "sat" would fit either of them.
    const int first = processing(graded);
    const int copy = processing(graded);
    const int current = job(first, "/nonexistent/g_####.dpx", 1, 2);
    Zr::ZrJobEditor& editor = build();
    ASSERT_FALSE(editor.expandToJob(current).isError());
    QApplication::processEvents();
    ASSERT_EQ(first, pump->currentProcessingId());
    pump->setNodeParameter("Saturation", "sat", "setSaturation", QVariant(0.75));
    Zr::ZrProcessingDataModel* model = editor.processingModel();
    ASSERT_NE(-1, model->getIpXml(first).indexOf("0.750000")) << model->getIpXml(first).toStdString();

    // The empty graph announced by a reset is what takes the panels apart.
    int strays = 0;
    // A connection to a plain functor is direct: the lambda runs inside the emission, while the
    // reload is still under way.
    const QMetaObject::Connection stray = QObject::connect(pump.get(), &Zr::ZrImagePump::graphCreated,
                                                          [&](const GraphInfo& info)
                                                          {
                                                              if (!info.nodes.empty())
                                                                  return;
                                                              ++strays;
                                                              pump->setNodeParameter("Saturation", "sat",
                                                                                     "setSaturation", QVariant(0.1));
                                                          });
    struct Activation
    {
        const char* what;
        int processing;
        double shown;
    };
    // Covers reloading the current row, changing to another and returning. The first row shows
    // 0.75 each time because it holds the edit; the copy still shows 0.35.
    const Activation activations[] = {{"the same again", first, 0.75}, {"a copy", copy, 0.35}, {"back", first, 0.75}};
    for (const Activation& activation : activations)
    {
        SCOPED_TRACE(activation.what);
        const int before = strays;
        const QModelIndex cell = jobCell(current, 11);
        // In the first round the cell already holds the wanted key, so the slot is called directly
        // to force a reload. The other two rounds change the key through the model.
        if (cell.data().toInt() == activation.processing)
            pump->jobDataChanged(cell, cell);
        else
            ASSERT_TRUE(editor.model()->setData(cell, activation.processing, Qt::EditRole));
        // Exactly one stray was sent in this round. Without it, the checks for a missing 0.100000
        // would prove nothing.
        EXPECT_EQ(before + 1, strays);
        EXPECT_EQ(activation.processing, pump->currentProcessingId());
        EXPECT_DOUBLE_EQ(activation.shown, pump->getNodeParameter("Saturation", "sat", "setSaturation").toDouble());
        const QString kept = model->getIpXml(first);
        EXPECT_NE(-1, kept.indexOf("value=\"0.750000\"")) << kept.toStdString();
        EXPECT_EQ(-1, kept.indexOf("0.100000")) << kept.toStdString();
        const QString copied = model->getIpXml(copy);
        // The open end of the pattern accepts both 0.35 as first stored and a rewritten 0.350000.
        EXPECT_NE(-1, copied.indexOf("value=\"0.35")) << copied.toStdString();
        EXPECT_EQ(-1, copied.indexOf("0.100000")) << copied.toStdString();
    }
    // The lambda refers to locals of this test, so it must be disconnected before they go out of
    // scope.
    QObject::disconnect(stray);

    // Once loaded, an edit is stored again.
    pump->setNodeParameter("Saturation", "sat", "setSaturation", QVariant(0.5));
    EXPECT_NE(-1, model->getIpXml(first).indexOf("value=\"0.500000\"")) << model->getIpXml(first).toStdString();
}
