/*
 * Pushes 16-bit ramps through the plugin's curve nodes on the GPU and compares the codes read back
 * with expected tables. In the image tests, makeImage builds a planar image, upload turns it into
 * a four-channel texture, runGpu feeds it to a node through the shared source port, and download
 * splits the result into three colour planes and alpha. Other tests drive the nodes by messages
 * and check what goes out through the hub, how a frame fails and recovers, and how port policies
 * return after a disable.
 */
#include "GpuNodes/NodePortTexture.h"
#include "GpuNodes/TransitionNode.h"
#include "IpGraph/NodePortImg.h"
#include "IpGraph/RenderState.h"
#include "NodeCommunication/NodeComHub.h"
#include "plugins/sensorcurves/plugin/SensorCurvesPlugin.h"
#include "plugins/sensorcurves/plugin/nodes/CurveGpuNodes.h"
#include "tests/gpu/support/GlTestEnvironment.h"
#include "tests/plugins/sensorcurves/support/ExpectedTables.h"
#include "tests/plugins/sensorcurves/support/Images.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestAllocator.h"
#include "tests/support/TestFiles.h"

#include <memory>

namespace
{
// All 65536 codes in every plane, each plane shifted, so that every code passes every channel.
unsigned short ramp(long plane, long row, long column)
{
    // Over 256 rows of 256 columns, row * 256 + column takes each value from 0 to 65535 once, and
    // the cast wraps the shifted planes back into range. In plane 1 the last pixel is 65535 +
    // 21845 = 87380, which becomes 21844.
    return static_cast<unsigned short>(row * 256 + column + plane * 21845);
}
} // namespace

// Holds what the tests share: one plugin, one source port and the helpers that move images to and
// from textures. As a member, source is built with gpu before SetUp runs and destroyed only after
// TearDown.
class CurveGpuTest : public GpuGlTest
{
protected:
    void SetUp() override
    {
        GpuGlTest::SetUp();
        plugin.reset(plugin_create());
    }

    void TearDown() override
    {
        // The source port still holds the last input texture and outlives TearDown, so that
        // texture is swapped for an empty one while the base fixture is still up.
        source.texture = velora::Texture(gpu);
        GpuGlTest::TearDown();
    }

    velora::Texture upload(const Ravell::img<unsigned short>& image)
    {
        // The size comes from plane 0 alone, so the other planes must match it. Nearest filtering
        // keeps codes exact, where blending neighbours would give codes the ramp does not hold at
        // that pixel.
        velora::Texture texture(gpu);
        ErrorValue e =
            texture.create(static_cast<int>(image.m_planes[0].DX()), static_cast<int>(image.m_planes[0].DY()), 4,
                           GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        e = TransitionNode::transitionCpuGpu(image, texture);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        return texture;
    }

    Ravell::img<unsigned short> download(velora::Texture& texture, std::vector<unsigned short>& alpha)
    {
        // Pixels arrive interleaved as RGBA, so plane p of pixel (x, y) sits at (y * w + x) * 4 +
        // p. With w = 256, y = 1, x = 2 and p = 1 that is 1033. Alpha is collected apart because
        // the expected tables cover only the three colour planes.
        std::vector<unsigned short> rgba = mapRead<unsigned short>(gpu, texture);
        const long w = texture.width();
        alpha.clear();
        for (size_t i = 3; i < rgba.size(); i += 4)
            alpha.push_back(rgba[i]);
        return curvetest::makeImage(3, texture.height(), w,
                                    [&](long p, long y, long x)
                                    { return rgba[static_cast<size_t>((y * w + x) * 4 + p)]; });
    }

    std::unique_ptr<Node> gpuNode(const std::string& type)
    {
        // The instance name "g" comes back in error texts as ElementID(type:g), which the failure
        // tests compare in full.
        return std::unique_ptr<Node>(plugin->create(type, ElementIdHashedString(type, "g"), gpu));
    }

    std::unique_ptr<Node> cpuNode(const std::string& type)
    {
        // The overload that takes an alignment and an allocator instead of gpu selects the CPU
        // kind of the same type name.
        return std::unique_ptr<Node>(
            plugin->create(type, ElementIdHashedString(type, "c"), Ravell::Alignment(), testsupport::allocator));
    }

    velora::Texture runGpu(Node& node, velora::Texture& input)
    {
        // The node is linked to source by address, so a later run only has to replace the texture.
        // Processing may throw an ErrorValue, and then no output is returned. The cast is
        // unchecked and holds only for nodes whose out port carries a texture, so nodes from
        // cpuNode must not be passed here.
        source.setTexture(input);
        node.getInPort("in")->setParentPort(&source);
        RenderState state(0, 1);
        node.process(node.getOutPort("out"), &state);
        return static_cast<NodePortOutTexture*>(node.getOutPort("out"))->getTexture();
    }

    testsupport::LogLines log;
    NodePortOutTexture source{nullptr, gpu, "out"};
    std::unique_ptr<NodePluginInterface> plugin;
};

TEST_F(CurveGpuTest, EveryTypeLooksUpItsTableExactly)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(4, 256, 256, ramp);
    velora::Texture texture = upload(input);
    for (const std::string& type : curvetest::curveTypes())
    {
        std::unique_ptr<Node> node = gpuNode(type);
        ASSERT_NE(node, nullptr) << type;
        velora::Texture out(gpu);
        try
        {
            out = runGpu(*node, texture);
        }
        catch (const ErrorValue& e)
        {
            // FAIL returns from the test, so the types after the failing one are not run.
            FAIL() << type << ": " << e.getMsg();
        }
        std::vector<unsigned short> alpha;
        const Ravell::img<unsigned short> result = download(out, alpha);
        const std::vector<unsigned short> table = curvetest::defaultTable(type);
        // The match is by prefix, so a type whose name begins with QLut is expected to clamp:
        // codes 65281 to 65535 all read the entry for 65280, which is 255 * 256.
        const bool clamped = type.compare(0, 4, "QLut") == 0;
        const Ravell::img<unsigned short> expected = curvetest::makeImage(3, 256, 256,
                                                                          [&](long p, long y, long x)
                                                                          {
                                                                              unsigned code = ramp(p, y, x);
                                                                              // The quantisation lookup stops at row 255, column 0.
                                                                              if (clamped && code > 65280)
                                                                                  code = 65280;
                                                                              return table[code];
                                                                          });
        EXPECT_EQ(curvetest::difference(result, expected), "") << type;
        // The input's fourth plane is itself a shifted ramp, so a constant 65535 shows that the
        // node writes its own alpha instead of copying the input's.
        EXPECT_EQ(alpha, std::vector<unsigned short>(alpha.size(), 65535)) << type;
    }
}

TEST_F(CurveGpuTest, CameraToVideoIgnoresTheBitDepthOnTheGpu)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(4, 256, 256, ramp);
    velora::Texture texture = upload(input);
    std::unique_ptr<Node> node = gpuNode("Camera2VideoCurve");
    std::vector<unsigned short> alpha;
    velora::Texture first = runGpu(*node, texture);
    const Ravell::img<unsigned short> at16 = download(first, alpha);
    // The message is accepted and marks the node dirty, yet the next frame must equal the one
    // drawn before it.
    Node::MsgReply r = node->receiveMsg(std::make_pair(std::string("lutBitDepth"), boost::any(14)));
    EXPECT_TRUE(r.dirty);
    r = node->receiveMsg(std::make_pair(std::string("setNumCpuThreads"), boost::any(4)));
    // A GPU node does not know the thread count message that the CPU nodes take.
    EXPECT_EQ(r.type, Node::MsgUnknown);
    velora::Texture second = runGpu(*node, texture);
    EXPECT_EQ(curvetest::difference(download(second, alpha), at16), "");
}

TEST_F(CurveGpuTest, ToneMapV3SendsItsDisplayCurveThroughTheHub)
{
    // Hub and channel are declared before the node, so they are destroyed after it and the channel
    // address it was given stays valid throughout.
    NodeComHub hub(nullptr);
    NodeComChannel channel(&hub);
    std::unique_ptr<Node> node = gpuNode("ToneMapCurveV3");
    node->setComChannel(&channel);
    const int subscriber = hub.registerAsSubscriber();
    ASSERT_FALSE(hub.subscribe(subscriber, node->getId()).isError());
    std::vector<unsigned long> sizes;
    hub.onNodeMessage(
        [&](const ElementIdHashedString&, int, NodeMessageList messages)
        {
            for (const NodeMessage& m : messages)
                if (m.first == "lutForDisplay")
                    sizes.push_back(boost::any_cast<ZRlut<unsigned short>>(m.second).getDepth());
        });

    const Ravell::img<unsigned short> input = curvetest::makeImage(4, 16, 16, ramp);
    velora::Texture texture = upload(input);
    node->receiveMsg(std::make_pair(std::string("toneMapping"), boost::any(std::string("Look"))));
    // Drops whatever the message itself sent, so that only sends made during the frame are
    // counted.
    sizes.clear();
    std::string failure = curvetest::thrownBy([&] { runGpu(*node, texture); });
    EXPECT_EQ(failure, "Processing failed in node ElementID(ToneMapCurveV3:g).\n  - insufficient data to generate lut");
    // With no look table there is nothing to build from, and the failed frame sends a table of
    // depth 0.
    EXPECT_EQ(sizes, std::vector<unsigned long>{0});
    failure = curvetest::thrownBy([&] { runGpu(*node, texture); });
    // A failed build is not remembered as done: the second frame tries again and sends another
    // empty table.
    EXPECT_EQ(sizes, (std::vector<unsigned long>{0, 0}));

    // A good build sends the 4096-entry curve once, from the message or from the next frame.
    sizes.clear();
    node->receiveMsg(std::make_pair(std::string("toneMapping"), boost::any(std::string("Camera"))));
    runGpu(*node, texture);
    runGpu(*node, texture);
    EXPECT_EQ(sizes, std::vector<unsigned long>{4096});
}

// A look table file that is gone fails the frame in the node's own words, naming the file; the
// next table named is used by the next frame.
TEST_F(CurveGpuTest, ToneMapV3NamesALostLookTableAndTakesTheNextOne)
{
    testsupport::ScratchDir dir("sensorcurves-lost");
    // This path is only named and no file is written there, so opening it has to fail.
    const std::string lost = dir.file("lost.lut");
    const std::string good = dir.file("good.lut");
    ASSERT_EQ(curvetest::writeInvertingLookTable(good), 0);

    std::unique_ptr<Node> node = gpuNode("ToneMapCurveV3");
    const Ravell::img<unsigned short> input = curvetest::makeImage(4, 16, 16, ramp);
    velora::Texture texture = upload(input);
    auto send = [&](const std::string& name, const boost::any& value)
    { return node->receiveMsg(std::make_pair(name, value)); };
    EXPECT_FALSE(send("toneMapping", std::string("Look")).isError());
    // Naming a missing file is not refused by the message; the error appears only when a frame
    // needs the table.
    EXPECT_FALSE(send("lookLut", lost).isError());
    EXPECT_EQ(curvetest::thrownBy([&] { runGpu(*node, texture); }),
              "Tone map table '" + lost +
                  "' of ElementID(ToneMapCurveV3:g) cannot be read\n  - Could not open file \"" + lost + "\".");

    // The speed is sent as an int because this type declares Asa as int, unlike the Vexil types.
    EXPECT_FALSE(send("Asa", 400).isError());
    EXPECT_FALSE(send("lookLut", good).isError());
    EXPECT_EQ(curvetest::thrownBy([&] { runGpu(*node, texture); }, ""), "");
}

// Disabling hands the in port over to Propagate; enabling gives every type its own policy back on
// both kinds of node: the GPU nodes only read their input, the CPU nodes write into it.
TEST_F(CurveGpuTest, EnablingRestoresEachNodesOwnPolicy)
{
    // The callback lets one helper build either kind of node from the same type name, so both
    // policies are checked by the same steps.
    EXPECT_EQ(curvetest::ownPolicyLostThroughDisable(curvetest::curveTypes(), [&](const std::string& type, bool onGpu)
                                                     { return onGpu ? gpuNode(type) : cpuNode(type); }),
              "");
}
