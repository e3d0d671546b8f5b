// The main window's slots on the real window: a queued job of the local render queue edited in
// place (in and out points, saving back, closing while editing), the job tree's selection, the
// editor's sections written back, the top panel's title and the tool-space toggle.
#include "ImagePump/GraphInfo.h"
#include "ImagePump/RenderManager.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "gui/engine/ZrRenderingPanel.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorTreeView.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/KivoSplitter.h"
#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "tests/gui/app/support/WindowAtWork.h"

#include <QAbstractItemModel>

#include <tinyxml.h>

// Drives the main window's slots on a live window, either by calling them or by emitting the
// signals of its panels, and reads the effect back from the engine graph, the queue model, the
// timeline and the processing xml. The editing tests follow one path: queue a job, start the edit,
// then save and cancel, or close. They keep the engine's xml from before the edit and expect the
// same text once the edit is over. The fixture sets the timeline's range after the window is up,
// because the timeline is reached through that window.
APP_TEST_ENVIRONMENT();

using windowtest::window;

namespace
{
Kivo::Timeline::Timeline* timeline()
{
    return window().viewer()->timelinePanel()->timeline();
}

// A job of two nodes with the second's output as render target, frames 5 to 30 of a 100-frame input.
QString jobXml(const std::string& outputDir)
{
    // The in and out points 5 and 30 are what the queue must report as the job's start and end
    // frame; the target's own startframe of 0 is a separate value. The text depends on nothing but
    // the directory, so a second call with the same directory can be compared with what the queue
    // holds.
    return QString::fromStdString(
        "<ip><ipgraph version=\"1.0\">"
        "<node id=\"src\" type=\"SingleFileIn\" version=\"1.0.0.6\"><param name=\"filename\" value=\"\" "
        "type=\"string\"/></node>"
        "<node id=\"jobgain\" type=\"Gain\" version=\"1.0.0.0\"><param name=\"gain\" value=\"0.5\" type=\"double\"/>"
        "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>"
        "</ipgraph><ipgui version=\"1.0\"/><ipmastercontrol version=\"1.0\"/>"
        "<output version=\"1.0\"><globaldir>" +
        outputDir + "</globaldir><target id=\"jobgain\" type=\"Gain\"><port id=\"out\" type=\"Image\"><dir>" +
        outputDir +
        "</dir><filename>frame_####</filename><startframe>0</startframe><format>DPX 10bit</format></port></target>"
        "</output>"
        "<timeline version=\"1.1\"><start>0</start><frames>100</frames><in>5</in><out>30</out>"
        "<input id=\"src\" type=\"SingleFileIn\"><sequence id=\"sequence\"><start>0</start><end>99</end>"
        "<posOnTimeline>0</posOnTimeline></sequence></input></timeline></ip>");
}

// Whether the engine's graph holds a node of that name.
bool engineHas(const std::string& name)
{
    GraphInfo info;
    window().imagePump()->renderManager()->getGraphInfo(info);
    for (const auto& node : info.nodes)
    {
        // Each node comes as a pair of strings and both halves are compared, so a caller need not
        // know which half carries the name.
        if (node.first == name || node.second == name)
            return true;
    }
    return false;
}

class WindowSlotsTest : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since timeline() needs the window.
        windowtest::WindowTest::SetUp();
        // The range the input sequences would give the timeline.
        timeline()->aspect()->setStartFrame(0);
        // Frames 0 to 999 leave room for every marker used here, 5 and 30 from the job and 8 and
        // 20 set by hand.
        timeline()->aspect()->setFrameCount(1000);
    }

    Zr::ZrRenderQueueModel* model() { return window().jobControlMonitor()->renderQueueModel(); }

    testsupport::ScratchDir dir{"app-slots"};
};
} // namespace

// Walks through the whole edit: start, move the markers, save, leave. Saving and leaving are
// separate steps, so the state is checked after each.
TEST_F(WindowSlotsTest, QueuedJobIsEditedInPlaceAndSavedBack)
{
    ASSERT_TRUE(model());
    window().jobControlMonitor()->addJob(QStringLiteral("proj"), QStringLiteral("edit me"), jobXml(dir.path()));
    ASSERT_EQ(1, model()->rowCount());
    const QModelIndex job = model()->index(0, 0);
    ASSERT_EQ(5, model()->getStartFrame(job));
    ASSERT_EQ(30, model()->getEndFrame(job));
    // Taken before the edit replaces the engine's processing; the last line of the test compares
    // against it.
    const QString before = window().imagePump()->getIpXml();

    // Stands before the signal so that a box raised by the edit is recorded.
    windowtest::ModalScript boxes;
    // The checks follow without any event processing, so the edit has to be complete when the
    // signal returns.
    emit window().jobControlMonitor()->editRenderJob(job);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(window().editingRenderJob());
    // 0 is a real job id here; the value for no job is -1, as after saving below.
    EXPECT_EQ(0, window().editedRenderJobId());
    EXPECT_TRUE(engineHas("jobgain"));
    // The job's graph replaces the previous one and is not merged into it, so the node from before
    // must be gone.
    EXPECT_FALSE(engineHas("ColorDecisionList"));
    EXPECT_EQ(5, timeline()->timescale()->getIn());
    EXPECT_EQ(30, timeline()->timescale()->getOut());

    // The rendering panel offers Save once the markers moved.
    Zr::ZrRenderingPanel* rendering = window().findChild<Zr::ZrRenderingPanel*>();
    ASSERT_TRUE(rendering);
    // Switched off by hand, so that an enabled button below can only come from the marker changes.
    rendering->saveButton()->setEnabled(false);
    timeline()->timescale()->setIn(8);
    timeline()->timescale()->setOut(20);
    window().slotTimelineMarkersChanged();
    EXPECT_TRUE(rendering->saveButton()->isEnabled());
    // New markers, saved back into the queued job through the panel's Save.
    emit rendering->saveUpdate();
    // The index taken before the edit still serves, as saving updates the queued row and adds no
    // new one.
    EXPECT_EQ(8, model()->getStartFrame(job));
    EXPECT_EQ(20, model()->getEndFrame(job));
    int row = -1;
    EXPECT_EQ(window().imagePump()->getIpXml(), model()->getProcessingXml(job, row));
    // Saving lets go of the job's id but does not end the edit. The window stays in editing mode
    // with the job's graph loaded until cancelUpdate.
    EXPECT_EQ(-1, window().editedRenderJobId());
    EXPECT_TRUE(window().editingRenderJob());

    // Leaving the edit brings the processing of before back.
    emit rendering->cancelUpdate();
    EXPECT_FALSE(window().editingRenderJob());
    EXPECT_FALSE(engineHas("jobgain"));
    EXPECT_TRUE(engineHas("ColorDecisionList"));
    EXPECT_EQ(before, window().imagePump()->getIpXml());
}

TEST_F(WindowSlotsTest, ClosingWhileEditingRestoresTheProcessingOfBefore)
{
    ASSERT_TRUE(model());
    window().jobControlMonitor()->addJob(QStringLiteral("proj"), QStringLiteral("edit me"), jobXml(dir.path()));
    const QString before = window().imagePump()->getIpXml();
    window().slotEditRenderJob(model()->index(0, 0));
    ASSERT_TRUE(window().editingRenderJob());
    ASSERT_TRUE(engineHas("jobgain"));
    // The qualified name picks Qt's own close(), which sends the close event and returns true only
    // if the window accepted it. The window object itself lives on, so its state can still be
    // read.
    EXPECT_TRUE(window().QWidget::close());
    EXPECT_FALSE(window().editingRenderJob());
    EXPECT_FALSE(engineHas("jobgain"));
    EXPECT_TRUE(engineHas("ColorDecisionList"));
    EXPECT_EQ(before, window().imagePump()->getIpXml());
    // The job stays as it was queued.
    int row = -1;
    // Compared with freshly built text: closing must not write the engine's xml into the queue, as
    // Save does.
    EXPECT_EQ(jobXml(dir.path()), model()->getProcessingXml(model()->index(0, 0), row));
}

TEST_F(WindowSlotsTest, JobWithoutXmlShowsItsBoxAndChangesNothing)
{
    const QString before = window().imagePump()->getIpXml();
    windowtest::ModalScript boxes;
    // A default index points at no row, so there is no xml to fetch and the edit has to stop
    // before it touches the engine.
    window().slotEditRenderJob(QModelIndex());
    // Asserted, because the lines below read the first box and would run past an empty list.
    ASSERT_EQ(1, boxes.boxes.size());
    EXPECT_EQ(QStringLiteral("ZrApplicationWindow"), boxes.boxes[0].title);
    EXPECT_EQ(QStringLiteral("Error !"), boxes.boxes[0].text);
    EXPECT_EQ(QStringLiteral("Could not retrieve processing xml."), boxes.boxes[0].detail);
    EXPECT_FALSE(window().editingRenderJob());
    EXPECT_EQ(before, window().imagePump()->getIpXml());
}

TEST_F(WindowSlotsTest, SelectingAReelSwitchesThePreviewOffAndAProjectDoesNot)
{
    QAbstractItemModel* tree = window().jobEditor()->treeView()->model();
    ASSERT_TRUE(tree);
    // The tree has three levels, project, reel and job; each index is the parent for the next,
    // hence the validity check at every step.
    const QModelIndex project = tree->index(0, 0);
    ASSERT_TRUE(project.isValid());
    const QModelIndex reel = tree->index(0, 0, project);
    ASSERT_TRUE(reel.isValid());
    const QModelIndex job = tree->index(0, 0, reel);
    ASSERT_TRUE(job.isValid());
    Zr::ZrImagePump* pump = window().imagePump();

    // Preview is switched on once and the reel comes last. Were it selected earlier, the preview
    // would already be off when the project and the job are checked.
    pump->enablePreview(true);
    window().slotCurrentItemChanged(project, QModelIndex());
    EXPECT_TRUE(pump->previewEnabled());
    window().slotCurrentItemChanged(job, QModelIndex());
    EXPECT_TRUE(pump->previewEnabled());
    window().slotCurrentItemChanged(reel, QModelIndex());
    EXPECT_FALSE(pump->previewEnabled());
    // Whatever the selection, the graph view is never on screen in this window.
    for (QWidget* widget : window().findChildren<QWidget*>())
    {
        // The meta-object's name matches this exact class, not classes derived from it.
        if (qstrcmp(widget->metaObject()->className(), "Zr::ZrNodeMatrixGraphicsView") == 0)
            EXPECT_FALSE(widget->isVisible());
    }
}

TEST_F(WindowSlotsTest, EditorFollowsTheJobEditorsLock)
{
    // Starts from the forbidden state, so with an unlocked job editor the slot has to switch
    // editing on. The check compares with the lock as it is, whichever way it stands.
    window().nodeMatrixEditor()->setEditingAllowed(false);
    window().slotJobChanged(QModelIndex());
    EXPECT_EQ(!window().jobEditor()->isEditingLocked(), window().nodeMatrixEditor()->editingAllowed());
}

// Panels ask the node-matrix editor for the image pump as they go: the window deletes them before the
// editor, wherever in the window they are.
TEST_F(WindowSlotsTest, PanelsGoBeforeTheNodeMatrixEditor)
{
    const QList<Zr::ZrNodeMatrixParameterWidget*> panels = window().findChildren<Zr::ZrNodeMatrixParameterWidget*>();
    ASSERT_FALSE(panels.isEmpty());
    // Shared by the lambdas through their copies of the pointer, so the list exists for as long as
    // any connection does.
    auto gone = std::make_shared<QStringList>();
    // destroyed comes from the QObject destructor, when the panel's own part is already gone, so
    // the lambda records a word and leaves the panel alone.
    for (Zr::ZrNodeMatrixParameterWidget* panel : panels)
        QObject::connect(panel, &QObject::destroyed, [gone] { gone->append(QStringLiteral("panel")); });
    QObject::connect(window().nodeMatrixEditor(), &QObject::destroyed,
                     [gone] { gone->append(QStringLiteral("editor")); });
    // Destroys the window here, so nothing below may call window().
    windowtest::windowHolder().reset();
    // With three panels the list must hold four entries. The full count and the editor in last
    // place together prove that every panel went first.
    ASSERT_EQ(panels.size() + 1, gone->size());
    EXPECT_EQ("editor", gone->last().toStdString());
}

TEST_F(WindowSlotsTest, EditorSectionsAreWrittenIntoTheCurrentProcessing)
{
    Zr::ZrImagePump* pump = window().imagePump();
    const int id = pump->currentProcessingId();
    ASSERT_GT(id, 0);
    TiXmlElement* gui = pump->getGuiXmlHandle();
    ASSERT_TRUE(gui);
    // The marker goes into the element the pump hands out; the slot then has to carry it into the
    // model's xml for the current id.
    gui->SetAttribute("marker", "gui-written");
    window().slotUpdateIpGuiSection();
    EXPECT_TRUE(window().jobEditor()->processingModel()->getIpXml(id).contains(QStringLiteral("gui-written")));
    TiXmlElement* master = pump->getMasterControlXmlHandle();
    ASSERT_TRUE(master);
    master->SetAttribute("marker", "master-written");
    window().slotUpdateIpMasterControlSection();
    EXPECT_TRUE(window().jobEditor()->processingModel()->getIpXml(id).contains(QStringLiteral("master-written")));
}

TEST_F(WindowSlotsTest, TopPanelTitleNamesTheTabAndTheViewedNode)
{
    window().topPanel()->addTab(QStringLiteral("Viewer"));
    // The index addresses the tab just added, so the order of the addTab calls matters. The title
    // is the tab's name in capitals, and the viewer's tab has the viewed node appended, "Off"
    // here.
    window().changeTopPanelTitle(1);
    EXPECT_EQ(QStringLiteral("VIEWER - Off"), window().topPanel()->title());
    window().topPanel()->addTab(QStringLiteral("Scopes"));
    window().changeTopPanelTitle(2);
    EXPECT_EQ(QStringLiteral("SCOPES"), window().topPanel()->title());
}

TEST_F(WindowSlotsTest, ToolSpaceToggleCollapsesAndRestoresTheSideView)
{
    window().setInitialZRCLayout();
    QApplication::processEvents();
    const QList<int> before = window().mainSplitter()->sizes();
    // value(1) gives 0 when the splitter has no second part, so this also catches a missing side
    // view. Without a width to begin with, collapsing would prove nothing.
    ASSERT_GT(before.value(1), 0);
    window().manageToolSpace();
    // Lets pending layout events run before the sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(0, window().mainSplitter()->sizes().value(1));
    window().manageToolSpace();
    QApplication::processEvents();
    // The restored width may differ by up to 8 pixels.
    EXPECT_NEAR(before.value(1), window().mainSplitter()->sizes().value(1), 8);
}
