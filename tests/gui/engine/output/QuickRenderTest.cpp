// Quick render of the timeline's in-to-out range through the section writers, with the real
// viewer and its camera timeline: file numbers, frames read, missing points.
#include "tests/gui/engine/support/FacadeJobs.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timescale.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <filesystem>

using facadetest::JobsTest;

namespace
{
const std::string& longInput()
{
    static testsupport::ScratchDir dir("facade-quick-input");
    static const std::string pattern = rqtest::writeDpxSequence(dir.path(), 16);
    return pattern;
}

std::string minOf(const std::string& file)
{
    std::string text;
    EXPECT_EQ(0, rqtest::runTool({"oiiotool", file, "--printstats"}, text)) << file;
    const size_t at = text.find("Stats Min");
    return at == std::string::npos ? text : text.substr(at, text.find('\n', at) - at);
}

class QuickRender : public JobsTest
{
protected:
    void load(const std::string& outDir)
    {
        // The CPU path: the synchronous frames run in a pool thread.
        dropPump();
        setenv("HALVARON_NO_OPENGL", "", 1);
        makePump();
        unsetenv("HALVARON_NO_OPENGL");
        rqtest::Port port;
        port.dir = outDir;
        port.filename = "quick_####";
        std::string xml = rqtest::processingXml(longInput(), outDir, {port}, 16, 0.0);
        xml.erase(xml.find("<timeline"), xml.find("</timeline>") + 11 - xml.find("<timeline"));
        const int current = job(processing(xml), longInput(), 0, 15);
        build();
        viewer.reset(new Zr::ZrViewer(facadetest::window()));
        viewer->create(false, false);
        pump->setViewer(viewer.get());
        facadetest::window().viewerWidget = viewer.get();
        ASSERT_FALSE(m_editor->expandToJob(current).isError());
        rqtest::waitFor(
            [&]
            {
                QApplication::processEvents();
                return viewer->timelinePanel()->sequenceFrameCount(ElementIdHashedString("SequenceInput", "src"),
                                                                   "sequence") > 0;
            },
            5000);
    }
    void TearDown() override
    {
        if (pump)
            pump->setViewer(nullptr);
        facadetest::window().viewerWidget = nullptr;
        viewer.reset();
        JobsTest::TearDown();
    }
    std::unique_ptr<Zr::ZrViewer> viewer;
};
} // namespace

TEST_F(QuickRender, InTenToOutFourteenWritesFiveNumberedFrames)
{
    testsupport::ScratchDir out("facade-quick");
    load(out.path());
    Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
    scale->setIn(10);
    scale->setOut(14);
    ASSERT_EQ(10, scale->getIn(true));
    ASSERT_EQ(14, scale->getOut(true));
    // The editor's marks: the gain node's output is rendered interactively.
    ASSERT_FALSE(pump->renderManager()->setRenderTargets({"gain.out"}).isError());
    facadetest::ModalAnswerer answerer;
    pump->renderToDisk();
    EXPECT_EQ(14, viewer->timelinePanel()->timeline()->playhead()->position());
    for (int i = 0; i < 5; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "quick_%04d.dpx", i);
        ASSERT_TRUE(std::filesystem::exists(out.file(name))) << name;
        // Frame 10 + i of the input: red code 100 + 10 (10 + i), unchanged by a gain of 0 stops.
        char expected[64];
        std::snprintf(expected, sizeof(expected), "Stats Min: %d 200 %d (of 1023)", 100 + 10 * (10 + i), 300 + 10 + i);
        EXPECT_EQ(expected, minOf(out.file(name))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(out.file("quick_0005.dpx")));
}

TEST_F(QuickRender, MissingInOrOutPointAsksForThem)
{
    testsupport::ScratchDir out("facade-quick");
    load(out.path());
    Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
    scale->setIn(-1);
    scale->setOut(-1);
    facadetest::ModalAnswerer answerer;
    pump->renderToDisk();
    ASSERT_EQ(1u, answerer.titles.size());
    EXPECT_TRUE(answerer.titles[0].startsWith("Render to Disk"));
    EXPECT_NE(-1, answerer.texts[0].indexOf("Please set in and out point"));
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}
