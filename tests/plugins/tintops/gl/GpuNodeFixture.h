#ifndef TESTS_PLUGINS_TINTOPS_GL_GPUNODEFIXTURE_H
#define TESTS_PLUGINS_TINTOPS_GL_GPUNODEFIXTURE_H

// GPU colour nodes on the test display (Mesa under Xvfb): images go up as RGBA16 rectangle
// textures, the way the engine's transition nodes hand them over, and come back as images.

#include "tests/gpu/support/GlTestEnvironment.h"
#include "tests/plugins/tintops/support/TintOpsTestSupport.h"
#include "tests/support/PluginTestSupport.h"

#include "GpuNodes/NodePortTexture.h"
#include "GpuNodes/TransitionNode.h"

#include <memory>

class TintOpsGpuTest : public GpuGlTest
{
protected:
    velora::Texture upload(const Ravell::img<unsigned short>& image, int channels = 4)
    {
        velora::Texture texture(gpu);
        ErrorValue e =
            texture.create(static_cast<int>(image.m_planes[0].DX()), static_cast<int>(image.m_planes[0].DY()), channels,
                           GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        e = TransitionNode::transitionCpuGpu(image, texture);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        return texture;
    }

    // Red, green and blue of an RGBA texture as a three-plane image; alpha into `alpha`.
    Ravell::img<unsigned short> download(velora::Texture& texture, std::vector<unsigned short>* alpha = nullptr)
    {
        std::vector<unsigned short> rgba = mapRead<unsigned short>(gpu, texture);
        const long w = texture.width();
        if (alpha)
        {
            alpha->clear();
            for (size_t i = 3; i < rgba.size(); i += 4)
                alpha->push_back(rgba[i]);
        }
        return tintops::makeImage(3, texture.height(), w,
                                  [&](long p, long y, long x)
                                  { return rgba[static_cast<size_t>((y * w + x) * 4 + p)]; });
    }

    // Runs a GPU node on the texture and returns its output texture.
    velora::Texture runGpu(Node& node, velora::Texture& input)
    {
        source.setTexture(input);
        source.getMetaData()->add(new MetaDatum("filename", std::string("frame.dpx")));
        node.getInPort("in")->setParentPort(&source);
        RenderState state(0, 1);
        node.process(node.getOutPort("out"), &state);
        return static_cast<NodePortOutTexture*>(node.getOutPort("out"))->getTexture();
    }

    // Runs a CPU node on a copy of the image and returns a copy of its output.
    Ravell::img<unsigned short> runCpu(Node& node, const Ravell::img<unsigned short>& image)
    {
        NodePortOutImg port(nullptr, "out");
        port.setImg(tintops::copyOf(image));
        node.getInPort("in")->setParentPort(&port);
        RenderState state(0, 1);
        node.process(node.getOutPort("out"), &state);
        Ravell::img<unsigned short> out = tintops::copyOf(tintops::outputOf(node));
        node.getInPort("in")->setParentPort(nullptr);
        return out;
    }

    // Textures go while the context still exists.
    void TearDown() override
    {
        source.texture = velora::Texture(gpu);
        GpuGlTest::TearDown();
    }

    testsupport::LogLines log;
    NodePortOutTexture source{nullptr, gpu, "out"};
    Kivo::Memory::StandardMemAllocator allocator;
};

namespace tintops
{
// The RGBA16 output texture quantises the GPU's float result: one code value of 16 bits.
constexpr int kGpuTolerance = 1;

// A GPU node that counts its shader builds and reads uniforms back from the built program.
template <class GpuNode>
class Probe : public GpuNode
{
public:
    Probe(const std::string& type, velora::Gpu& gpu) : GpuNode(ElementIdHashedString(type, "g"), gpu) {}
    ErrorValue createShader() override
    {
        ++builds;
        return GpuNode::createShader();
    }
    float uniform(const char* name)
    {
        float value = -1.0f;
        const GLuint program = this->shader.c_shader_storage()->program;
        glGetUniformfv(program, glGetUniformLocation(program, name), &value);
        ErrorValue e = velora::Gpu::returnError();
        EXPECT_FALSE(e.isError()) << name << ": " << e.getMsg();
        return value;
    }
    int builds = 0;
};

// Sends the nine elements of a colour matrix, each of which the node must handle.
inline void setMatrix(Node& node, const double m[9])
{
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(send(node, kElements[k], m[k]).type, Node::MsgHandled);
}
} // namespace tintops

#endif
