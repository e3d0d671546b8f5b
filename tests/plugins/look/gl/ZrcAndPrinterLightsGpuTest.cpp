/*
 * Creates the nodes through the plug-in object and compares the OpenGL versions of
 * ColorDecisionListZRC and PrinterLights with the CPU ones, besides running each type once to see
 * that its shader compiles. The fixture makes a node of either kind from its type name alone, and
 * the tests talk to it through the Node interface, casting to the concrete class only to look at
 * shader text and lookup textures. Both nodes of a pair get the same messages before their outputs
 * are compared. A difference of one code is accepted, since the GPU computes in floating point.
 */
#include "plugins/look/plugin/LookPlugin.h"
#include "plugins/look/printerlights/PrinterLightsCpuNode.h"
#include "plugins/look/printerlights/PrinterLightsGpuNode.h"
#include "plugins/look/zrc/ColorDecisionListCpuNodeZRC.h"
#include "plugins/look/zrc/ColorDecisionListGpuNodeZRC.h"
#include "tests/plugins/look/support/GlNodes.h"
#include "tests/plugins/look/support/LookGraph.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/TestAllocator.h"

#include <memory>

namespace
{
using looktest::ramp;

Node::MsgReply send(Node& node, const std::string& name, const boost::any& value)
{
    return node.receiveMsg(std::make_pair(name, value));
}
// Wraps the text in a std::string, so that the any holds a string object and not a character
// pointer.
Node::MsgReply send(Node& node, const std::string& name, const char* text)
{
    return send(node, name, boost::any(std::string(text)));
}

using testsupport::allocator;
} // namespace

// The nodes are locals of a test body and the plug-in is a member, so the nodes are gone before
// the plug-in that made them is destroyed.
class LookPluginGlTest : public LookGlTest
{
protected:
    void SetUp() override
    {
        // The base class has to set up first, since the tests hand its gpu member to every GPU
        // node they create.
        LookGlTest::SetUp();
        plugin.reset(plugin_create());
    }
    std::unique_ptr<Node> gpuNode(const std::string& type)
    {
        // The argument list picks the kind of node: a graphics context gives the GPU version, an
        // alignment with an allocator the CPU one. The caller owns the result in both cases.
        return std::unique_ptr<Node>(plugin->create(type, ElementIdHashedString(type, "g"), gpu));
    }
    std::unique_ptr<Node> cpuNode(const std::string& type)
    {
        return std::unique_ptr<Node>(
            plugin->create(type, ElementIdHashedString(type, "c"), Ravell::Alignment(), allocator));
    }

    std::unique_ptr<NodePluginInterface> plugin;
};

TEST_F(LookPluginGlTest, EveryTypeIsMadeOnTheGpuAndItsShaderCompiles)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 64, 64, ramp);
    velora::Texture texture = upload(input);
    for (const char* type : {"PrinterLights", "ColorDecisionList", "ColorDecisionListZRC", "NorvaLookToneMapLut"})
    {
        std::unique_ptr<Node> node = gpuNode(type);
        ASSERT_NE(node, nullptr) << type;
        std::vector<unsigned short> alpha;
        // Declared outside the try block so that its size can still be checked after it. FAIL
        // leaves the test, so the checks below never see a texture that was not rendered.
        velora::Texture out(gpu);
        try
        {
            out = runGpu(*node, texture);
        }
        catch (const ErrorValue& e)
        {
            FAIL() << type << ": " << e.getMsg();
        }
        EXPECT_EQ(out.width(), 64) << type;
        // A compile error may show up in the log without an exception, so the log is searched as
        // well.
        EXPECT_EQ(log.countContaining("Error compiling"), 0) << type;
    }
}

TEST_F(LookPluginGlTest, ZrcMatchesTheCpuWithinOneCode)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 256, 256, ramp);
    velora::Texture texture = upload(input);
    std::unique_ptr<Node> g = gpuNode("ColorDecisionListZRC");
    std::unique_ptr<Node> c = cpuNode("ColorDecisionListZRC");
    looktest::Chain chain(*c, input);
    // The first pass sends nothing and compares the initial state; the second uses different
    // values per channel, so that swapped channels would show. The typed empty vector also gives
    // its type to the braced list after it.
    for (const auto& settings :
         {std::vector<std::pair<std::string, std::string>>{},
          {{"setRgbSlope", "1.3 0.7 1"}, {"setRgbOffset", "0.02 -0.05 0.1"}, {"setRgbPower", "1.5 0.8 2.5"}}})
    {
        for (const auto& s : settings)
        {
            EXPECT_TRUE(send(*g, s.first, s.second.c_str()).dirty);
            send(*c, s.first, s.second.c_str());
        }
        std::vector<unsigned short> alpha;
        velora::Texture out = runGpu(*g, texture);
        EXPECT_EQ(curvetest::difference(download(out, alpha), chain.run(), 1), "");
        EXPECT_EQ(alpha, std::vector<unsigned short>(alpha.size(), 65535));
    }
    // The lookup textures are not reachable through Node, so the concrete class is needed. g stays
    // the owner; zrc is only a view of the same object.
    auto* zrc = dynamic_cast<ColorDecisionListGpuNodeZRC*>(g.get());
    ASSERT_NE(zrc, nullptr);
    const std::string a = zrc->lutTextures[0]->uniformName(), b = zrc->lutTextures[1]->uniformName(),
                      cc = zrc->lutTextures[2]->uniformName();
    const std::string text = zrc->getFragmentShader();
    // Searching at position 0 makes this a test for the beginning of the text: the uniforms and
    // their order are fixed, while the body of main is left open.
    EXPECT_EQ(text.rfind("uniform sampler2DRect u_sImage;uniform sampler2DRect " + a + ";uniform sampler2DRect " + b +
                             ";uniform sampler2DRect " + cc + ";void main(){",
                         0),
              0u)
        << text;
    EXPECT_EQ(send(*g, "setNumCpuThreads", 2).getMsg(),
              "ElementID(ColorDecisionListZRC:g): unknown message type 'setNumCpuThreads'");
    EXPECT_EQ(zrc->currentDataAccessPolicy(), 0);
}

TEST_F(LookPluginGlTest, PrinterLightsMatchesTheCpuAndReportsOnInitialisation)
{
    looktest::HubRecorder host;
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 256, 256, ramp);
    velora::Texture texture = upload(input);
    std::unique_ptr<Node> g = gpuNode("PrinterLights");
    // Attached before the first run and to the GPU node alone, so the CPU node's report cannot mix
    // with the one expected below.
    host.watch(*g);
    std::unique_ptr<Node> c = cpuNode("PrinterLights");
    // The CPU node refuses to run without a threading model; the GPU node has no such setting.
    send(*c, "setThreadingModel", "default");
    looktest::Chain chain(*c, input);
    for (auto* node : {g.get(), c.get()})
    {
        send(*node, "scaling", "PrinterPoints");
        send(*node, "setPrinterPointsTriplet", "10 -5.5 1.25");
    }
    std::vector<unsigned short> alpha;
    velora::Texture out = runGpu(*g, texture);
    EXPECT_EQ(curvetest::difference(download(out, alpha), chain.run(), 1), "");
    // The settings were sent before the node had run, and the first run reports the values then in
    // force in a single message.
    EXPECT_EQ(host.texts(), std::vector<std::string>{"setPrinterPointsTriplet=10 -5.5 1.25"});
    // At 800 codes per point, 10, -5.5 and 1.25 become 8000, -4400 and 1000. The line is accepted
    // either whole with its prefix or as a part found exactly once.
    EXPECT_TRUE(log.has("DBG: ElementID(PrinterLights:g)::PrinterLightsGpuNode processing 256x256, offsets: r 8000, g "
                        "-4400, b 1000") ||
                log.countContaining("PrinterLightsGpuNode processing 256x256, offsets: r 8000, g -4400, b 1000") == 1);

    send(*g, "scaling", "PrinterLights");
    // In this scaling 1 is the full range, so red ends at the top and green at 0 whatever the
    // input was. Blue has offset 0 and must come back without even a rounding error.
    send(*g, "setPrinterPointsTriplet", "1 -1 0");
    out = runGpu(*g, texture);
    const Ravell::img<unsigned short> full = download(out, alpha);
    EXPECT_EQ(full.m_planes[0][10][10], 65535);
    EXPECT_EQ(full.m_planes[1][200][10], 0);
    EXPECT_EQ(full.m_planes[2][17][3], input.m_planes[2][17][3]);

    auto* lights = dynamic_cast<PrinterLightsGpuNode*>(g.get());
    ASSERT_NE(lights, nullptr);
    // The offset for alpha is 0.0, so the input's alpha is carried through, whereas the lookup
    // table shaders write a fixed 1.0.
    EXPECT_EQ(lights->getFragmentShader(),
              "uniform sampler2DRect u_sImage;uniform float redOffset;uniform float greenOffset;uniform float "
              "blueOffset;void main(){gl_FragColor = clamp(texture2DRect(u_sImage, gl_TexCoord[0].st) + "
              "vec4(redOffset, greenOffset, blueOffset, 0.0), vec4(0.0), vec4(1.0));}");
    EXPECT_EQ(send(*g, "setNumCpuThreads", 1).type, Node::MsgUnknown);
    EXPECT_TRUE(send(*g, "disable", true).dirty);
    velora::Texture passed = runGpu(*g, texture);
    EXPECT_EQ(passed.width(), texture.width());
}

// Disabling hands the in port over to Propagate; enabling gives every type its own policy back on
// both kinds of node: the GPU nodes only read their input, the CPU nodes write into it.
TEST_F(LookPluginGlTest, EnablingRestoresEachNodesOwnPolicy)
{
    // The callback builds a fresh node for each type and side it is asked for and hands over
    // ownership, so one type's state cannot affect the next.
    EXPECT_EQ(curvetest::ownPolicyLostThroughDisable(
                  {"PrinterLights", "ColorDecisionList", "ColorDecisionListZRC", "NorvaLookToneMapLut"},
                  [&](const std::string& type, bool onGpu) { return onGpu ? gpuNode(type) : cpuNode(type); }),
              "");
}
