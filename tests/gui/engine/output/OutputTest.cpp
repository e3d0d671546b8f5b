// Rendering through the output section without a queue, and handing the current setup with its
// timeline to the real render-queue monitor; real DPX files read back with oiiotool.
#include "tests/gui/engine/support/FacadeJobs.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QLabel>

#include <filesystem>

FACADE_WINDOW_ENVIRONMENT();

using facadetest::JobsTest;

namespace
{
// Writes the three input frames once and shares them between the tests. The directory is
// initialised first because the pattern is built from its path.
const std::string& inputPattern()
{
    static testsupport::ScratchDir dir("facade-input");
    static const std::string pattern = rqtest::writeDpxSequence(dir.path(), 3);
    return pattern;
}

} // namespace

TEST_F(JobsTest, RenderTargetsOutputWritesTheSectionsFiles)
{
    testsupport::ScratchDir out("facade-output");
    rqtest::Port port;
    port.dir = out.path();
    port.filename = "still_####";
    const int key = processing(rqtest::processingXml(inputPattern(), out.path(), {port}, 3));
    const int current = job(key, inputPattern(), 0, 2);
    Zr::ZrJobEditor& editor = build();
    // Expanding to the job makes its processing the current one, which is what the save works on.
    // The check below confirms it after pending events have run.
    ASSERT_FALSE(editor.expandToJob(current).isError());
    QApplication::processEvents();
    ASSERT_EQ(key, pump->currentProcessingId());

    facadetest::ModalAnswerer answerer;
    pump->saveRenderTargetsOutput();
    ASSERT_EQ(1u, answerer.titles.size());
    EXPECT_TRUE(answerer.titles[0].startsWith("Saving render targets output")) << answerer.titles[0].toStdString();
    ASSERT_FALSE(answerer.texts.empty());
    // The input has three frames, but this path saves a single image, numbered 0000 by the "####"
    // in the port's file name.
    EXPECT_NE(-1, answerer.texts[0].indexOf("Successfully saved 1 images")) << answerer.texts[0].toStdString();
    const std::string written = out.file("still_0000.dpx");
    ASSERT_TRUE(std::filesystem::exists(written));
    std::string source = inputPattern();
    // Puts the frame number in place of the pattern's placeholder to get the input file matching
    // the written one.
    source.replace(source.find("####"), 4, "0000");
    // The gain node doubles the input codes.
    const std::vector<std::string> mins = rqtest::statsMin({source, written});
    EXPECT_EQ("Stats Min: 100 200 300 (of 1023)", mins[0]);
    EXPECT_EQ("Stats Min: 200 400 600 (of 1023)", mins[1]);
    // The interactive render targets are back: none.
    EXPECT_TRUE(pump->renderTargets().empty());
}

TEST_F(JobsTest, BrokenOutputSectionIsReportedAndNothingWritten)
{
    testsupport::ScratchDir out("facade-output");
    rqtest::Port port;
    // The port has no directory of its own. The scratch directory still goes into the processing,
    // so the final check would notice a file written there instead.
    port.dir = "";
    const int key = processing(rqtest::processingXml(inputPattern(), out.path(), {port}, 3));
    const int current = job(key, inputPattern(), 0, 2);
    Zr::ZrJobEditor& editor = build();
    ASSERT_FALSE(editor.expandToJob(current).isError());
    QApplication::processEvents();
    facadetest::ModalAnswerer answerer;
    pump->saveRenderTargetsOutput();
    ASSERT_EQ(1u, answerer.titles.size());
    ASSERT_FALSE(answerer.texts.empty());
    EXPECT_NE(-1, answerer.texts[0].indexOf("No output directory has been set")) << answerer.texts[0].toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

TEST_F(JobsTest, RenderQueueHandOffEndsWithTheTimeline)
{
    testsupport::ScratchDir out("facade-output");
    rqtest::Port port;
    port.dir = out.path();
    // The cut below runs from "<timeline" to the end of "</timeline>"; the 11 added to the second
    // position is the length of that closing tag.
    std::string xml = rqtest::processingXml(inputPattern(), out.path(), {port}, 3);
    // The stored processing has no timeline; the facade appends the panel's.
    xml.erase(xml.find("<timeline"), xml.find("</timeline>") + 11 - xml.find("<timeline"));
    const int key = processing(xml);
    const int current = job(key, inputPattern(), 0, 2);
    Zr::ZrJobEditor& editor = build();

    // The pump and the shared window only get plain pointers to the local viewer and monitor, so
    // these are taken back at the end before the locals are destroyed.
    Zr::ZrViewer viewer(facadetest::window());
    viewer.create(false, false);
    pump->setViewer(&viewer);
    facadetest::window().viewerWidget = &viewer;
    Zr::ZrJobControlMonitorWidget monitor(facadetest::window(), "monitor");
    monitor.create();
    pump->setJobControl(&monitor);

    ASSERT_FALSE(editor.expandToJob(current).isError());
    // The appended timeline comes from the panel, so the job may be queued only once the panel
    // knows the sequence's length. Each poll processes events to let that update arrive.
    ASSERT_TRUE(rqtest::waitFor(
        [&]
        {
            QApplication::processEvents();
            return viewer.timelinePanel()->sequenceFrameCount(ElementIdHashedString("SequenceInput", "src"),
                                                              "sequence") > 0;
        }));
    // The queue may already hold jobs, so the test compares with the count before and looks at the
    // last job instead of assuming an empty list.
    const int before = monitor.renderQueueModel()->rowCount();
    facadetest::ModalAnswerer answerer;
    pump->addToRenderQueue();
    QApplication::processEvents();
    ASSERT_EQ(before + 1, monitor.renderQueueModel()->rowCount());
    Zr::ZrRenderQueue::RenderJob added = monitor.renderQueueModel()->localRenderQueue()->jobs().last();
    EXPECT_TRUE(added.project.isEmpty());
    QString text = added.processingXml.trimmed();
    // The timeline must be the last element before the closing "</ip>". Trimming keeps trailing
    // white space from mattering.
    EXPECT_TRUE(text.endsWith("</timeline>\n</ip>")) << text.right(200).toStdString();
    EXPECT_GT(added.totalFrames, 0);
    // A hand-off that works opens no dialog with a message, so each recorded text counts as a
    // failure and is printed.
    for (const QString& t : answerer.texts)
        ADD_FAILURE() << t.toStdString();

    // Detach before clean-up: after this function neither the pump nor the window may still point
    // to the monitor or the viewer.
    pump->setJobControl(nullptr);
    pump->setViewer(nullptr);
    facadetest::window().viewerWidget = nullptr;
    monitor.cleanup();
}
