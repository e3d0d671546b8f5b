/*
 * Holds the OpenGL versions of the colour decision list and tone map nodes against their CPU
 * counterparts. An image is uploaded as a texture, run through the GPU node with runGpu and
 * downloaded again, while a Chain runs the same image through the CPU node. The messages have to
 * reach both nodes for the comparison to mean anything. Shader text is compared in full, so a
 * change to the generated source has to be repeated here, and a run comes first because the lookup
 * textures supply the uniform names.
 */
#include "FileIo/Kivo/KivoFileHeader.h"
#include "plugins/look/cdl/ColorDecisionListCpuNode.h"
#include "plugins/look/cdl/ColorDecisionListGpuNode.h"
#include "plugins/look/tonemaplut/NorvaLookToneMapLutCpuNode.h"
#include "plugins/look/tonemaplut/NorvaLookToneMapLutGpuNode.h"
#include "tests/plugins/look/support/GlNodes.h"
#include "tests/plugins/look/support/LookGraph.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/TestAllocator.h"

#include <memory>

using curvetest::msg;

namespace
{
using looktest::ramp;

using testsupport::allocator;
} // namespace

TEST_F(LookGlTest, ColorDecisionListMatchesTheCpuWithinOneCode)
{
    // 256 by 256 gives 65536 pixels, as many as there are 16-bit codes, so one image can cover the
    // whole range of a table.
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 256, 256, ramp);
    velora::Texture texture = upload(input);
    ColorDecisionListGpuNode gpuNode(ElementIdHashedString("ColorDecisionList", "g"), gpu);
    ColorDecisionListCpuNode cpuNode(ElementIdHashedString("ColorDecisionList", "c"), Ravell::Alignment(), allocator);
    looktest::Chain chain(cpuNode, input);
    const std::vector<std::pair<std::string, double>> settings = {{"redSlope", 1.2},    {"greenSlope", 0.9},
                                                                  {"blueOffset", 0.05}, {"redOffset", -0.02},
                                                                  {"greenPower", 1.4},  {"bluePower", 0.7}};
    // Round 0 compares the untouched nodes and then sends the settings; round 1 compares the
    // result of those settings and sends nothing.
    for (int round = 0; round < 2; ++round)
    {
        std::vector<unsigned short> alpha;
        velora::Texture out = runGpu(gpuNode, texture);
        // The last argument allows a difference of one code, which leaves room for float rounding
        // on the GPU.
        EXPECT_EQ(curvetest::difference(download(out, alpha), chain.run(), 1), "") << round;
        EXPECT_EQ(alpha, std::vector<unsigned short>(alpha.size(), 65535));
        // The conditional yields a temporary vector, a copy of settings or an empty one. The
        // range-for keeps it alive until the loop ends.
        for (const auto& s : round == 0 ? settings : std::vector<std::pair<std::string, double>>())
        {
            EXPECT_TRUE(gpuNode.receiveMsg(msg(s.first, s.second)).dirty);
            cpuNode.receiveMsg(msg(s.first, s.second));
        }
    }
    // The GPU has no saturation step and no global offset.
    gpuNode.receiveMsg(msg("applySaturation", true));
    // Neither message goes to the CPU node, so its output stays the reference: the two still agree
    // only if the GPU node lets both settings pass without effect.
    gpuNode.receiveMsg(msg("globalOffset", 1000));
    std::vector<unsigned short> alpha;
    velora::Texture out = runGpu(gpuNode, texture);
    EXPECT_EQ(curvetest::difference(download(out, alpha), chain.run(), 1), "");
}

TEST_F(LookGlTest, ColorDecisionListShaderTextAndSetUp)
{
    ColorDecisionListGpuNode node(ElementIdHashedString("ColorDecisionList", "g"), gpu);
    velora::Texture texture = upload(curvetest::makeImage(3, 8, 8, curvetest::scrambled));
    // The three table textures have to exist before their uniform names can be read below, hence a
    // run first and then the ASSERT, which stops the test before a null pointer is used.
    runGpu(node, texture);
    ASSERT_TRUE(node.m_lutRed && node.m_lutGreen && node.m_lutBlue);
    const std::string r = node.m_lutRed->uniformName(), g = node.m_lutGreen->uniformName(),
                      b = node.m_lutBlue->uniformName();
    // The factor 65535 / 256 turns a 0 to 1 sample into its code divided by 256: code 32768 gives
    // 128.0 and code 65535 just under 256. Each channel then reads its own table, and the final
    // clamp keeps the result between 0 and 1.
    EXPECT_EQ(node.getFragmentShader(),
              "uniform sampler2DRect u_sImage;uniform sampler2DRect " + r + ";uniform sampler2DRect " + g +
                  ";uniform sampler2DRect " + b +
                  ";void main(){vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;vec3 v1DLookup = vColor * "
                  "(65535.0 / 256.0);" +
                  node.m_lutRed->fragmentCode("v1DLookup.r", "vColor.r") +
                  node.m_lutGreen->fragmentCode("v1DLookup.g", "vColor.g") +
                  node.m_lutBlue->fragmentCode("v1DLookup.b", "vColor.b") +
                  "gl_FragColor = vec4(clamp(vColor, vec3(0.0), vec3(1.0)), 1.0);}");
    EXPECT_EQ(node.getVertexShader(), "");
    EXPECT_EQ(node.currentDataAccessPolicy(), 0);

    // The output follows the input's size.
    velora::Texture small = upload(curvetest::makeImage(3, 4, 6, curvetest::scrambled));
    velora::Texture out = runGpu(node, small);
    EXPECT_EQ(out.width(), 6);
    EXPECT_EQ(out.height(), 4);

    // Thread settings belong to the CPU nodes; a GPU node answers them as unknown.
    EXPECT_EQ(node.receiveMsg(msg("setNumCpuThreads", 2)).type, Node::MsgUnknown);
    EXPECT_TRUE(node.receiveMsg(msg("disable", true)).dirty);
    velora::Texture passed = runGpu(node, texture);
    // The disabled node gives 8 columns again, the width of its present input and not that of its
    // previous output.
    EXPECT_EQ(passed.width(), texture.width());
}

TEST_F(LookGlTest, ColorDecisionListHeaderModeOnTheGpu)
{
    looktest::HubRecorder host;
    ColorDecisionListGpuNode node(ElementIdHashedString("ColorDecisionList", "g"), gpu);
    host.watch(node);
    auto header = std::make_shared<Kivo::KivoFileHeaderV3>();
    header->imageContentInformation.cdlSlope = {0.5f, 1.0f, 2.0f};
    header->imageContentInformation.cdlOffset = {0.0f, 0.0f, 0.0f};
    header->imageContentInformation.cdlPower = {1.0f, 1.0f, 1.0f};
    MetaDataMap map;
    // The any holds a shared_ptr to the header and not the header itself, so a reader has to cast
    // to that pointer type.
    map.add(new MetaDatum("KivoFileHeaderV3", boost::any(header)));
    source.setMetaData(map);
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 256, 256, ramp);
    velora::Texture texture = upload(input);
    // Runs once in Node mode so that the node has met the metadata before Header is requested.
    runGpu(node, texture);
    EXPECT_TRUE(node.receiveMsg(msg("sourceMode", "Header")).dirty);
    // Slope, offset and power are reported singly for red, green and blue, which makes nine
    // messages. The recorder was not cleared after the first run, so the count also shows that
    // this run reported nothing.
    EXPECT_EQ(host.texts().size(), 9u);
    EXPECT_EQ(host.texts().front(), "redSlope=0.5");
    std::vector<unsigned short> alpha;
    velora::Texture out = runGpu(node, texture);
    const Ravell::img<unsigned short> result = download(out, alpha);
    EXPECT_NEAR(result.m_planes[0][128][0], 16384, 1); // 32768 halved
    // Blue has slope 2, so the expected value is doubled and then held at 65535. The product is
    // computed as an int and cannot wrap at 16 bits before std::min sees it.
    EXPECT_NEAR(result.m_planes[2][128][0], std::min(65535, 2 * ramp(2, 128, 0)), 1);
    EXPECT_NEAR(result.m_planes[2][255][255], std::min(65535, 2 * ramp(2, 255, 255)), 1);
}

TEST_F(LookGlTest, ToneMapLutMatchesTheCpuAndReportsItsTable)
{
    looktest::HubRecorder host;
    NorvaLookToneMapLutGpuNode gpuNode(ElementIdHashedString("NorvaLookToneMapLut", "g"), gpu);
    host.watch(gpuNode);
    NorvaLookToneMapLutCpuNode cpuNode(ElementIdHashedString("NorvaLookToneMapLut", "c"), Ravell::Alignment(),
                                       allocator);
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 256, 256, ramp);
    looktest::Chain chain(cpuNode, input);
    velora::Texture texture = upload(input);
    std::vector<unsigned short> alpha;
    velora::Texture out = runGpu(gpuNode, texture);
    // No tolerance is given, unlike for the colour decision list: the two outputs have to be equal
    // code for code.
    EXPECT_EQ(curvetest::difference(download(out, alpha), chain.run()), "");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].first, "lutForDisplay");
    runGpu(gpuNode, texture);
    // The table is sent to the host with the first run and not again while nothing has changed.
    EXPECT_EQ(host.messages.size(), 1u);

    // One texture serves all three channels, so its uniform is declared once and its lookup code
    // appears three times, each time with another component.
    EXPECT_EQ(gpuNode.getFragmentShader(),
              "uniform sampler2DRect u_sImage;uniform sampler2DRect " + gpuNode.m_lutTexture.uniformName() +
                  ";void main(){vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;vec3 v1DLookup = vColor * "
                  "(65535.0 / 256.0);" +
                  gpuNode.m_lutTexture.fragmentCode("v1DLookup.r", "vColor.r") +
                  gpuNode.m_lutTexture.fragmentCode("v1DLookup.g", "vColor.g") +
                  gpuNode.m_lutTexture.fragmentCode("v1DLookup.b", "vColor.b") +
                  "gl_FragColor = vec4(clamp(vColor, vec3(0.0), vec3(1.0)), 1.0);}");
    EXPECT_EQ(gpuNode.receiveMsg(msg("setThreadingModel", "OpenMP")).type, Node::MsgUnknown);

    // File mode without a file name is accepted as a setting; the failure only comes with the next
    // run, as an exception and as a line in the log.
    gpuNode.receiveMsg(msg("mode", "File"));
    const std::string failure = curvetest::thrownBy([&] { runGpu(gpuNode, texture); });
    EXPECT_EQ(failure, "Processing failed in node ElementID(NorvaLookToneMapLut:g).\n  - not lut file specified");
    EXPECT_TRUE(log.countContaining("Process failed: not lut file specified") > 0);
}
