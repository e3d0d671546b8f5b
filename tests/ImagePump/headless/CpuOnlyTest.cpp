#include "gpu/src/Gpu.h"
#include "tests/ImagePump/support/NodesPluginFixture.h"
#include "tests/ImagePump/support/Pipeline.h"

#include <stdlib.h>

// No display, no OpenGL: the device is never created and every node runs on the CPU, also when
// stored parameters ask for the GPU.
TEST_F(NodesPluginTest, HeadlessCpuOnlyGraphRenders)
{
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    setenv("HALVARON_NO_OPENGL", "1", 1);
    {
        velora::Gpu gpu;
        NodeFactory factory(plugins);
        unsetenv("HALVARON_NO_OPENGL");
        EXPECT_FALSE(factory.gpuSupported());
        EXPECT_STREQ(factory.getNodeInfo("Invert").params[3].defaultValue, "cpu");

        Pipeline p(factory, gpu);
        EXPECT_FALSE(p.invert->gpuImplExists());
        p.send(p.invert.get(), "rendermode", std::string("gpu"));
        EXPECT_TRUE(p.invert->onCpu());
        p.send(p.invert.get(), "setOffset", 1);
        Ravell::img<unsigned short> out = p.render();
        ASSERT_EQ(out.m_dc, 3);
        // Source sample (0,0) of plane 0 is 0; inverted plus one wraps to 0.
        EXPECT_EQ(out.m_planes[0][0][0], 0);
        EXPECT_EQ(out.m_planes[1][0][0],
                  static_cast<unsigned short>(65535 - static_cast<unsigned short>(15013 * 7) + 1));
        EXPECT_TRUE(log.has("DBG: ElementID(Transition:t1)::process: CPU -> CPU"));
    }
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
}
