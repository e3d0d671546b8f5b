#ifndef TESTS_PLUGINS_LOOK_SUPPORT_GLNODES_H
#define TESTS_PLUGINS_LOOK_SUPPORT_GLNODES_H

// Single GPU look nodes on the test display: textures up and down, a source port with metadata.

#include "GpuNodes/NodePortTexture.h"
#include "GpuNodes/TransitionNode.h"
#include "IpGraph/RenderState.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "tests/gpu/support/GlTestEnvironment.h"
#include "tests/plugins/sensorcurves/support/Images.h"
#include "tests/support/PluginTestSupport.h"

#include <vector>

class LookGlTest : public GpuGlTest
{
protected:
    void TearDown() override
    {
        source.texture = velora::Texture(gpu);
        GpuGlTest::TearDown();
    }

    velora::Texture upload(const Ravell::img<unsigned short>& image)
    {
        velora::Texture texture(gpu);
        ErrorValue e =
            texture.create(static_cast<int>(image.m_planes[0].DX()), static_cast<int>(image.m_planes[0].DY()), 4,
                           GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        e = TransitionNode::transitionCpuGpu(image, texture);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        return texture;
    }

    // Red, green and blue of an RGBA texture; alpha goes to `alpha`.
    Ravell::img<unsigned short> download(velora::Texture& texture, std::vector<unsigned short>& alpha)
    {
        std::vector<unsigned short> rgba = mapRead<unsigned short>(gpu, texture);
        const long w = texture.width();
        alpha.clear();
        for (size_t i = 3; i < rgba.size(); i += 4)
            alpha.push_back(rgba[i]);
        return curvetest::makeImage(3, texture.height(), w,
                                    [&](long p, long y, long x)
                                    { return rgba[static_cast<size_t>((y * w + x) * 4 + p)]; });
    }

    // Connects the node to the source port holding `input` and processes it; throws its failure.
    velora::Texture runGpu(Node& node, velora::Texture& input)
    {
        source.setTexture(input);
        node.getInPort("in")->setParentPort(&source);
        RenderState state(0, 1);
        node.process(node.getOutPort("out"), &state);
        return static_cast<NodePortOutTexture*>(node.getOutPort("out"))->getTexture();
    }

    testsupport::LogLines log;
    NodePortOutTexture source{nullptr, gpu, "out"};
};

namespace looktest
{
// Every code in every plane, each plane shifted.
inline unsigned short ramp(long plane, long row, long column)
{
    return static_cast<unsigned short>(row * 256 + column + plane * 21845);
}
} // namespace looktest

#endif
