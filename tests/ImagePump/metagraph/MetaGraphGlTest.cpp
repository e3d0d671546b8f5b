// The render manager's meta-graph processors on a real GPU (Mesa under Xvfb): transition nodes
// between CPU and GPU nodes, texture results read back for the output, the processor's own
// context in the worker and in the caller's thread.

#include "tests/support/TintwerkTestPaths.h"
#include "GpuNodes/TransitionNode.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OutImages.h"
#include "ImageOutput/OutputGenerator.h"
#include "ImagePump/ProcessorMetaGraph.h"
#include "ImagePump/RenderManager.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "tests/gpu/support/GlTestEnvironment.h"
#include "tests/support/PluginTestSupport.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace
{
// Keeps the planes and size of every frame's image of one target.
class CaptureGenerator : public OutputGenerator
{
public:
    explicit CaptureGenerator(const std::string& key) : key(key) {}
    void generateOutput(OutImages& images, const ImageDefinition& request, const JobScriptRunner&, const std::string&,
                        ExtraStatusInfoType) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        const Ravell::img<unsigned short>& image = images.getImg(key);
        frames.push_back(request.jobFrame);
        planes.push_back(static_cast<int>(image.m_dc));
        if (image.m_dc > 0)
        {
            width = static_cast<int>(image.m_planes[0].DX());
            height = static_cast<int>(image.m_planes[0].DY());
            first.clear();
            for (long p = 0; p < image.m_dc; ++p)
                first.push_back(image.m_planes[p][0][1]);
        }
    }
    void skipOutput(const ImageDefinition&) override {}

    std::string key;
    std::mutex mutex;
    std::vector<int> frames, planes;
    std::vector<unsigned short> first;
    int width = 0, height = 0;
};

// Sample (x 1, y 0) of plane p of the test plug-in's source.
unsigned short sourceSample(int p)
{
    return static_cast<unsigned short>((977 + p * 15013) * 7);
}

class MetaGraphGlTest : public GpuGlTest
{
protected:
    void SetUp() override
    {
        GpuGlTest::SetUp();
        testsupport::stagePlugin(std::string(TEST_NODE_PLUGIN_DIR) + "/libtnp_nodes.so", dir.path(), "libnodes.so");
        manager.reset(new RenderManager());
    }
    void TearDown() override
    {
        manager.reset();
        GpuGlTest::TearDown();
    }

    void setUp(bool gpuOn)
    {
        if (gpuOn)
            manager->setGPUWindow(&window);
        else
            manager->disableGpuSupport();
        ASSERT_FALSE(manager->initPlugins(dir.path(), "").isError());
        ErrorValue e = manager->initialize(1, Kivo::Memory::ManagedMemAllocator());
        ASSERT_FALSE(e.isError()) << e.getMsg();
        ASSERT_FALSE(manager->startThreadPool().isError());
    }

    ProcessorMetaGraph* processor() { return static_cast<ProcessorMetaGraph*>(manager->getProcessors()[0]); }
    Node* inGraph(const std::string& type, const std::string& name)
    {
        return processor()->getGraph().findNode(ElementIdHashedString(type, name));
    }
    void store(const std::string& type, const std::string& name, const std::string& message, boost::any value)
    {
        manager->getNodeParameterStore()->add(ElementIdHashedString(type, name), std::make_pair(message, value));
    }

    testsupport::LogLines log;
    testsupport::PluginDir dir;
    std::unique_ptr<RenderManager> manager;
};
} // namespace

// A transition node is named after the child, its type and its in port; it goes with the
// connection and with the deletion of the child; CPU-only pairs are wired directly.
TEST_F(MetaGraphGlTest, TransitionNodesAreInsertedNamedAndRemoved)
{
    setUp(true);
    ASSERT_NE(processor()->getGpu(), nullptr);
    ASSERT_FALSE(manager->addNode("Source", "src").isError());
    ASSERT_FALSE(manager->addNode("Invert", "inv").isError());
    ASSERT_FALSE(manager->addNode("Sink", "sink").isError());
    ASSERT_FALSE(manager->connectNodes(NodeConnection{"src", "out", "inv", "in"}).isError());
    ASSERT_EQ(processor()->getTransitionNodes().size(), 1u);
    EXPECT_EQ(processor()->getTransitionNodes()[0]->getId().name(), "Invert_inv_in");
    EXPECT_NE(dynamic_cast<TransitionNode*>(inGraph("Transition", "Invert_inv_in")), nullptr);

    // GPU-capable parent, CPU child: a second transition.
    ASSERT_FALSE(manager->connectNodes(NodeConnection{"inv", "out", "sink", "in"}).isError());
    EXPECT_NE(inGraph("Transition", "Sink_sink_in"), nullptr);
    EXPECT_EQ(processor()->getTransitionNodes().size(), 2u);

    // The same child port again while its transition exists.
    ErrorValue e = manager->connectNodes(NodeConnection{"src", "out", "inv", "in"});
    EXPECT_NE(e.getMsg().find("internal error: Found leftover TransitionNode 'ElementID(Transition:Invert_inv_in)'"),
              std::string::npos)
        << e.getMsg();
    EXPECT_EQ(processor()->getTransitionNodes().size(), 2u);

    ASSERT_FALSE(manager->disconnectNodes(NodeConnection{"inv", "out", "sink", "in"}).isError());
    EXPECT_EQ(inGraph("Transition", "Sink_sink_in"), nullptr);
    EXPECT_EQ(processor()->getTransitionNodes().size(), 1u);

    // Both CPU only: no transition.
    ASSERT_FALSE(manager->connectNodes(NodeConnection{"src", "out", "sink", "in"}).isError());
    EXPECT_EQ(processor()->getTransitionNodes().size(), 1u);

    // Deleting the child takes its transition along.
    ASSERT_FALSE(manager->deleteNode("Invert", "inv").isError());
    EXPECT_EQ(inGraph("Transition", "Invert_inv_in"), nullptr);
    EXPECT_TRUE(processor()->getTransitionNodes().empty());
}

// A four-plane source on a GPU node: the texture result reaches the output as three planes,
// rendered by the worker and synchronously in this thread, each with the processor's context.
TEST_F(MetaGraphGlTest, FourPlaneTextureComesBackAsThreePlanes)
{
    setUp(true);
    ASSERT_FALSE(manager->addNode("Source", "src").isError());
    ASSERT_FALSE(manager->addNode("Invert", "inv").isError());
    ASSERT_FALSE(manager->connectNodes(NodeConnection{"src", "out", "inv", "in"}).isError());
    ASSERT_FALSE(manager->setRenderTargets({"inv"}).isError());
    store("Source", "src", "planes", 4);
    store("Invert", "inv", "rendermode", std::string("gpu"));
    boost::shared_ptr<CaptureGenerator> capture(new CaptureGenerator("inv.out"));
    processor()->setOutputGenerator(capture);

    std::map<std::string, PreflightResult> preflight;
    ErrorValue e = manager->preflight("seq", 0, preflight);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(preflight["inv.out"].channels, 4);
    EXPECT_EQ(preflight["inv.out"].width, 7);
    EXPECT_TRUE(capture->frames.empty());

    ASSERT_FALSE(manager->singleRun("", 1, false).isError());
    ASSERT_FALSE(manager->threadPool.wait(1).isError());
    e = manager->singleRun("", 2, true);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    // The synchronous run gave this thread back the context it had current.
    EXPECT_EQ(glXGetCurrentContext(), static_cast<GLXContext>(gpu.contextManager()->getContext(nullptr)));
    ASSERT_FALSE(manager->singleRun("", 3, false).isError());
    ASSERT_FALSE(manager->threadPool.wait(2).isError());

    std::lock_guard<std::mutex> lock(capture->mutex);
    EXPECT_EQ(capture->frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(capture->planes, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(capture->width, 7);
    EXPECT_EQ(capture->height, 5);
    ASSERT_EQ(capture->first.size(), 3u);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(capture->first[p], static_cast<unsigned short>(65535 - sourceSample(p))) << p;
    EXPECT_TRUE(log.has("DBG: ElementID(Invert:inv)::process: processing on GPU"));
    EXPECT_FALSE(manager->getGlobalError().isError());
}

// GPU support off: no context, no transition node, a node asked for the GPU stays on the CPU.
TEST_F(MetaGraphGlTest, GpuDisabledRendersOnTheCpu)
{
    setUp(false);
    EXPECT_EQ(processor()->getGpu(), nullptr);
    ASSERT_FALSE(manager->addNode("Source", "src").isError());
    ASSERT_FALSE(manager->addNode("Invert", "inv").isError());
    ASSERT_FALSE(manager->connectNodes(NodeConnection{"src", "out", "inv", "in"}).isError());
    EXPECT_TRUE(processor()->getTransitionNodes().empty());
    ASSERT_FALSE(manager->setRenderTargets({"inv"}).isError());
    store("Invert", "inv", "rendermode", std::string("gpu"));
    boost::shared_ptr<CaptureGenerator> capture(new CaptureGenerator("inv.out"));
    processor()->setOutputGenerator(capture);
    log.clear();
    ErrorValue e = manager->singleRun("", 0, true);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(log.countContaining("Using OpenGL context"), 0);
    EXPECT_EQ(capture->planes, std::vector<int>{3});
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(capture->first[p], static_cast<unsigned short>(65535 - sourceSample(p))) << p;
}
