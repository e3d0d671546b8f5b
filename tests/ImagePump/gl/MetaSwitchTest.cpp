#include "tests/support/TintwerkTestPaths.h"
#include "tests/ImagePump/support/NodesPluginFixture.h"
#include "tests/ImagePump/support/Pipeline.h"
#include "tests/gpu/support/GlTestEnvironment.h"

namespace
{
// A real device on the test display and the node plug-in loaded through the manager.
class MetaSwitchTest : public GpuGlTest
{
protected:
    void SetUp() override
    {
        GpuGlTest::SetUp();
        testsupport::stagePlugin(std::string(TEST_NODE_PLUGIN_DIR) + "/libtnp_nodes.so", dir.path(), "libnodes.so");
        std::vector<std::string> errors;
        ASSERT_FALSE(plugins.loadPlugins(dir.path(), errors).isError());
    }

    testsupport::LogLines log;
    testsupport::PluginDir dir;
    PluginManager plugins;
    NodeFactory factory{plugins};
};
} // namespace

// The same graph renders the same samples whether the middle node runs on the CPU or the GPU.
TEST_F(MetaSwitchTest, CpuAndGpuRenderTheSameImage)
{
    for (int planes : {1, 3})
        for (int width : {7, 33})
        {
            Pipeline p(factory, gpu);
            p.send(p.source.get(), "planes", planes);
            p.send(p.source.get(), "width", width);
            p.send(p.invert.get(), "setOffset", 3);
            Ravell::img<unsigned short> onCpu = copyOf(p.render());
            ASSERT_EQ(onCpu.m_dc, planes);
            EXPECT_EQ(onCpu.m_planes[0].DX(), width);

            p.send(p.invert.get(), "rendermode", std::string("gpu"));
            ASSERT_TRUE(p.invert->onGpu());
            log.clear();
            Ravell::img<unsigned short> onGpu = copyOf(p.render());
            EXPECT_TRUE(log.has("DBG: ElementID(Invert:inv)::process: processing on GPU"));
            EXPECT_EQ(log.countContaining("t1)::process: BENCH CPU -> GPU"), 1);
            EXPECT_EQ(log.countContaining("t2)::transitionGpuCpu: BENCH GPU -> CPU"), 1);
            EXPECT_TRUE(samePixels(onCpu, onGpu)) << planes << " planes, width " << width;

            // A parameter change reaches the inactive side too: switching back gives its result.
            p.send(p.invert.get(), "setOffset", 10);
            Ravell::img<unsigned short> gpuTen = copyOf(p.render());
            p.send(p.invert.get(), "rendermode", std::string("cpu"));
            ASSERT_TRUE(p.invert->onCpu());
            Ravell::img<unsigned short> cpuTen = copyOf(p.render());
            EXPECT_TRUE(samePixels(gpuTen, cpuTen));
            EXPECT_FALSE(samePixels(onCpu, cpuTen));
        }
}
