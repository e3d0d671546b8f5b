// 10-bit DPX files through the render manager with the real look plug-ins (job input, colour
// decision list, printer lights, saturation matrix; CPU path), written back as 10-bit DPX files
// by each worker: the identity look gives back the input files bit for bit, and a real look gives
// the same files with one worker as with several.

#include "tests/support/TintwerkTestPaths.h"
#include "tests/ImagePump/lookrender/LookFrames.h"
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "ImagePump/RenderManager.h"
#include "OstraIP/OstraImg.h"
#include "RenderOutput/ImageRenderOutput.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "ImagePump/NodeParameterStore.h"
#include "NodeCommunication/NodeComHub.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using namespace looktest;

// Called with the render manager before the first frame is queued and after the last one is done.
struct RenderHooks
{
    std::function<void(RenderManager&)> beforeFrames = [](RenderManager&) {};
    std::function<void(RenderManager&)> afterFrames = [](RenderManager&) {};
};

// Renders the source frames, each run given its frame's file name, through the graph with the
// given number of workers; each worker writes the target's frames as 10-bit DPX files under the
// source names into `out`.
void render(const std::string& src, const std::string& out, const std::string& graphXml, const std::string& target,
            int workers, const RenderHooks& hooks = RenderHooks())
{
    RenderManager manager;
    manager.disableGpuSupport();
    ErrorValue e = manager.initPlugins(LOOK_PLUGIN_DIR, "");
    if (!e.isError())
        e = manager.initialize(workers, Kivo::Memory::ManagedMemAllocator());
    if (!e.isError())
        e = manager.startThreadPool();
    if (!e.isError())
        e = manager.setXmlData(graphXml.c_str());
    if (!e.isError())
        e = manager.setRenderTargets({target});
    ASSERT_FALSE(e.isError()) << e.getMsg();
    manager.threadPool.stopOnError(false);

    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<UrlFileAccessHandler>> writers;
    std::vector<std::unique_ptr<RenderOutputSignal>> signals;
    std::vector<RenderOutputSignal*> list;
    for (int i = 0; i < workers; ++i)
    {
        writers.emplace_back(new UrlFileAccessHandler);
        writers.back()->m_fileSystem->setUseDirectFile(false);
        ASSERT_FALSE(writers.back()->m_fileSystem->openUrl(out, true, 0777).isError());
        UrlFileAccessHandler* writer = writers.back().get();
        signals.emplace_back(new RenderOutputSignal);
        signals.back()->connect(
            [&, writer](const RenderOutputSet& set)
            {
                ErrorValue written = set.processingError();
                auto* image =
                    set.renderOutput().empty() ? nullptr : dynamic_cast<ImageRenderOutput*>(set.renderOutput()[0]);
                if (!written.isError() && !image)
                    written = ErrorValue("frame %d has no image", set.frameNumber());
                if (!written.isError())
                {
                    Ravell::OstraImgWriteOpDpx<unsigned short> op(image->getImg(), writer->m_accessor);
                    op.setBitDepth(10);
                    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
                    written = op.write(frameName(set.frameNumber()));
                }
                std::lock_guard<std::mutex> lock(mutex);
                if (written.isError())
                    errors.push_back(written.getMsg());
                ++finished;
                done.notify_all();
            });
        list.push_back(signals.back().get());
    }
    ASSERT_FALSE(manager.setRenderOutputGenerator(list).isError());
    hooks.beforeFrames(manager);
    for (int f = 0; f < kFrames; ++f)
    {
        e = manager.singleRun(src + "/" + frameName(f), f, false);
        ASSERT_FALSE(e.isError()) << e.getMsg();
    }
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(60), [&] { return finished >= kFrames; }))
        << finished << " of " << kFrames << " frames";
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(manager.getGlobalError().isError()) << manager.getGlobalError().getMsg();
    hooks.afterFrames(manager);
}

void render(const std::string& src, const std::string& out, const Look& look, int workers)
{
    render(src, out, lookXml(look), "sat", workers);
}

// The text stored for a node's message, "<none>" when there is none.
std::string storedText(RenderManager& manager, const char* type, const char* name, const char* message)
{
    const boost::any value = manager.getNodeParameterStore()->get(ElementIdHashedString(type, name), message);
    const std::string* text = boost::any_cast<std::string>(&value);
    return text ? *text : std::string("<none>");
}

} // namespace

TEST_F(LookRenderTest, IdentityLookGivesBackTheInputFilesBitForBit)
{
    for (int workers : {1, 3})
    {
        SCOPED_TRACE(workers);
        testsupport::ScratchDir out("tintwerk-look-out");
        render(src.path(), out.path(), identity, workers);
        for (int f = 0; f < kFrames; ++f)
        {
            const std::string in = testsupport::readFile(src.file(frameName(f)));
            ASSERT_GT(in.size(), static_cast<size_t>(kWidth * kHeight * 4));
            EXPECT_TRUE(withoutCreationTime(in) == withoutCreationTime(testsupport::readFile(out.file(frameName(f)))))
                << frameName(f);
        }
    }
}

TEST_F(LookRenderTest, SeveralWorkersWriteTheSameFilesAsOne)
{
    testsupport::ScratchDir one("tintwerk-look-one");
    testsupport::ScratchDir several("tintwerk-look-several");
    render(src.path(), one.path(), graded, 1);
    render(src.path(), several.path(), graded, 4);
    for (int f = 0; f < kFrames; ++f)
    {
        const std::string a = testsupport::readFile(one.file(frameName(f)));
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(withoutCreationTime(a) == withoutCreationTime(testsupport::readFile(several.file(frameName(f)))))
            << frameName(f);
        // The look changes the pixels: the files are no copies of the source.
        EXPECT_FALSE(withoutCreationTime(a) == withoutCreationTime(testsupport::readFile(src.file(frameName(f)))))
            << frameName(f);
    }
}

// Every run is given its frame's file name, as the viewer and the render queue give it. That name
// is the run's own input and nobody's edit: what the printer-lights node reports of the values it
// runs on is stored, with one worker as with several.
TEST_F(LookRenderTest, ReportsOfRunsGivenTheirFramesFileNameAreStored)
{
    for (int workers : {1, 3})
    {
        SCOPED_TRACE(workers);
        testsupport::ScratchDir out("tintwerk-look-out");
        std::string reported;
        RenderHooks hooks;
        // A node's messages reach the store only while someone subscribed to them, as a panel does.
        hooks.beforeFrames = [](RenderManager& manager)
        {
            NodeComHub* hub = manager.getNodeComHub();
            const ElementIdHashedString lights("PrinterLights", "lights");
            ASSERT_FALSE(hub->subscribe(hub->registerAsSubscriber(), lights).isError());
        };
        hooks.afterFrames = [&](RenderManager& manager)
        { reported = storedText(manager, "PrinterLights", "lights", "setPrinterPointsTriplet"); };
        render(src.path(), out.path(), lookXml(graded), "sat", workers, hooks);
        // The graph gave "2.0 -1.0 0.5"; the node writes the numbers it applies as a stream does.
        EXPECT_EQ("2 -1 0.5", reported);
    }
}

// An edit made while a run runs overtakes it: what a node reports after the edit tells of values
// the node no longer gets and is dropped, while what the run reported before the edit is stored.
TEST_F(LookRenderTest, AReportOfARunThatAnEditOvertookIsDropped)
{
    const std::string xml = "<ipgraph version=\"1.0\">"
                            "<node id=\"src\" type=\"JobInput\"/>"
                            "<node id=\"first\" type=\"PrinterLights\">" +
                            param("setPrinterPointsTriplet", "2.0 -1.0 0.5", "string") +
                            "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>"
                            "<node id=\"second\" type=\"PrinterLights\">" +
                            param("setPrinterPointsTriplet", "3.0 0.0 0.0", "string") +
                            "<connection parent=\"first\" outport=\"out\" inport=\"in\"/></node>"
                            "</ipgraph>";
    const ElementIdHashedString first("PrinterLights", "first");
    boost::signals2::scoped_connection watch;
    int edits = 0;
    std::string firstStored, secondStored;
    RenderHooks hooks;
    hooks.beforeFrames = [&](RenderManager& manager)
    {
        NodeComHub* hub = manager.getNodeComHub();
        ASSERT_FALSE(hub->subscribe(hub->registerAsSubscriber(), first).isError());
        // The first node reports during the first run before the second runs; on its worker, while
        // that run runs, the second node's printer points are edited.
        NodeParameterStore* store = manager.getNodeParameterStore();
        watch = hub->onNodeMessage(
            [&edits, store, first](const ElementIdHashedString& id, int, NodeMessageList)
            {
                if (id.getHash() == first.getHash() && edits++ == 0)
                    store->add(ElementIdHashedString("PrinterLights", "second"),
                               NodeMessage("setPrinterPointsTriplet", boost::any(std::string("4 4 4"))));
            });
    };
    hooks.afterFrames = [&](RenderManager& manager)
    {
        watch.disconnect();
        firstStored = storedText(manager, "PrinterLights", "first", "setPrinterPointsTriplet");
        secondStored = storedText(manager, "PrinterLights", "second", "setPrinterPointsTriplet");
    };
    testsupport::ScratchDir out("tintwerk-look-out");
    render(src.path(), out.path(), xml, "second", 1, hooks);
    EXPECT_EQ(1, edits) << "a node reports once, when it first runs";
    EXPECT_EQ("2 -1 0.5", firstStored);
    EXPECT_EQ("4 4 4", secondStored) << "the report of \"3 0 0\" came after the edit";
}
