/*
 * Checks the CPU colour decision list node by sending it named messages, running it on generated
 * images through a looktest::Chain and comparing the result sample by sample with expected(). That
 * function reads the parameters from the node itself, so it proves the pixel arithmetic but not
 * that a message reached the right field; the header mode tests compare the fields directly.
 * Parameters come from messages or, once "sourceMode" is "Header", from a KivoFileHeaderV3 in the
 * input's metadata. A chain has to be connected before that switch, or the node answers with a
 * failure.
 */
#include "FileIo/Kivo/KivoFileHeader.h"
#include "ImageInput/ImgReader.h"
#include "plugins/look/cdl/ColorDecisionListCpuNode.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/plugins/look/support/LookGraph.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using curvetest::msg;

namespace
{
// Opens the node's error texts. It is made of the two strings given to ElementIdHashedString, so
// it has to change together with the ids in the fixture and in the plane count test.
const std::string kId = "ElementID(ColorDecisionList:cdl)";

// The node's formula written out: offset, table, optional saturation.
Ravell::img<unsigned short> expected(const Ravell::img<unsigned short>& in, const ColorDecisionListNodeBase& values)
{
    // The table is computed in a separate object, so the node under test keeps its own table and a
    // stale one there shows up as a difference.
    ColorDecisionListNodeBase copy(ElementIdHashedString("ColorDecisionList", "ref"));
    for (int c = 0; c < 3; ++c)
    {
        copy.m_slope[c] = values.m_slope[c];
        copy.m_offset[c] = values.m_offset[c];
        copy.m_power[c] = values.m_power[c];
        copy.m_saturationWeight[c] = values.m_saturationWeight[c];
    }
    copy.m_saturationParameter = values.m_saturationParameter;
    copy.computeCDLLut();
    // Starting from a copy of the input leaves planes beyond the third as they came in, which the
    // four plane test relies on.
    Ravell::img<unsigned short> out = curvetest::copyOf(in);
    for (long y = 0; y < in.m_planes[0].DY(); ++y)
        for (long x = 0; x < in.m_planes[0].DX(); ++x)
        {
            unsigned short v[3];
            for (int c = 0; c < 3; ++c)
            {
                // The global offset is subtracted in int and the result limited before it indexes
                // the table. With an offset of 100 a sample of 50 gives -50 and reads entry 0;
                // with -100 a sample of 65500 gives 65600 and reads entry 65535.
                int d = in.m_planes[c][y][x] - values.m_globalOffset[c];
                d = std::min(65535, std::max(0, d));
                v[c] = copy.m_cdlLut.getValue(c, d);
            }
            if (values.m_applySaturation)
            {
                // Saturation mixes the three channels, so it has to wait until each has been
                // through its table. It works on values scaled to 0..1, and lround brings them
                // back to the nearest code where a plain cast would cut off the fraction.
                double n[3];
                for (int c = 0; c < 3; ++c)
                    n[c] = v[c] / 65535.0;
                copy.applySaturation(n[0], n[1], n[2]);
                for (int c = 0; c < 3; ++c)
                    v[c] = static_cast<unsigned short>(std::lround(65535.0 * n[c]));
            }
            for (int c = 0; c < 3; ++c)
                out.m_planes[c][y][x] = v[c];
        }
    return out;
}

// The order of the members matters: they are constructed from top to bottom and destroyed in
// reverse. The allocator therefore exists before the node that receives it and outlives it, and
// the log is there before the node is built.
class CdlCpuTest : public testing::Test
{
protected:
    // The C++ type inside the boost::any is part of the message: 100 travels as int, 1.3 as
    // double, true as bool. A value of the wrong type is answered with MsgFailed, as the threading
    // test shows.
    Node::MsgReply send(const std::string& name, const boost::any& value)
    {
        return node.receiveMsg(std::make_pair(name, value));
    }
    // Wraps a literal as std::string. Without this overload the boost::any would hold a character
    // array or pointer, which is a different type from the string used for text messages.
    Node::MsgReply send(const std::string& name, const char* text) { return send(name, boost::any(std::string(text))); }

    testsupport::LogLines log;
    Kivo::Memory::StandardMemAllocator allocator;
    ColorDecisionListCpuNode node{ElementIdHashedString("ColorDecisionList", "cdl"), Ravell::Alignment(), allocator};
};
} // namespace

TEST_F(CdlCpuTest, AppliesOffsetTablesAndSaturationInPlace)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 61, 83, curvetest::scrambled);
    looktest::Chain chain(node, input);
    EXPECT_EQ(curvetest::difference(chain.run(), input), "") << "defaults are the identity";
    EXPECT_TRUE(chain.outputIsInputMemory());

    // Each channel gets a different kind of parameter, so a table used for the wrong channel or a
    // slope taken for a power changes the picture.
    send("redSlope", 1.3);
    send("greenOffset", -0.05);
    send("bluePower", 0.6);
    EXPECT_EQ(curvetest::difference(chain.run(), expected(input, node)), "");

    EXPECT_TRUE(send("globalOffset", 100).dirty);
    EXPECT_EQ(curvetest::difference(chain.run(), expected(input, node)), "");
    send("globalOffset", -100);
    EXPECT_EQ(curvetest::difference(chain.run(), expected(input, node)), "");

    EXPECT_TRUE(send("applySaturation", true).dirty);
    send("saturationParameter", 1.7);
    EXPECT_EQ(curvetest::difference(chain.run(), expected(input, node)), "");
}

TEST_F(CdlCpuTest, GlobalOffsetEdges)
{
    // One row of four samples, the same in the three planes. The other parameters stay at their
    // defaults, so the table is the identity and the output is just the limited difference.
    const Ravell::img<unsigned short> input =
        curvetest::makeImage(3, 1, 4,
                             [](long, long, long x)
                             {
                                 const unsigned short v[] = {50, 65535, 65500, 100};
                                 return v[x];
                             });
    looktest::Chain chain(node, input);
    send("globalOffset", 100);
    const Ravell::img<unsigned short> out = chain.run();
    // 50 - 100 is limited to 0, 65535 - 100 is 65435, and 100 - 100 lands exactly on 0.
    EXPECT_EQ(out.m_planes[0][0][0], 0);
    EXPECT_EQ(out.m_planes[1][0][1], 65435);
    EXPECT_EQ(out.m_planes[2][0][3], 0);
    send("globalOffset", -100);
    const Ravell::img<unsigned short> back = chain.run();
    // 65500 + 100 is limited to 65535. The 150 below is 50 + 100 and also shows that a second run
    // starts from the original input: the first output holds 0 there, which would give 100.
    EXPECT_EQ(back.m_planes[0][0][2], 65535);
    EXPECT_EQ(back.m_planes[1][0][0], 150);
}

// The saturation parameter stays at its default here. The scaling to 0..1 and back must then
// return each table value to exactly the same code, so the reference is the node's own output
// without saturation.
TEST_F(CdlCpuTest, SaturationOneEqualsTheTableOutput)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 40, 40, curvetest::scrambled);
    looktest::Chain chain(node, input);
    send("redSlope", 0.8);
    const Ravell::img<unsigned short> plain = chain.run();
    send("applySaturation", true);
    EXPECT_EQ(curvetest::difference(chain.run(), plain), "");
}

TEST_F(CdlCpuTest, ExtraPlanesPassAndFewerThanThreeFail)
{
    const Ravell::img<unsigned short> four = curvetest::makeImage(4, 17, 33, curvetest::scrambled);
    looktest::Chain chain(node, four);
    // A shared input gets a separate output; plane 3 is copied unchanged.
    node.getInPort("in")->copyOnWrite = true;
    send("redSlope", 2.0);
    const Ravell::img<unsigned short> out = chain.run();
    EXPECT_FALSE(chain.outputIsInputMemory());
    ASSERT_EQ(out.m_dc, 4u);
    for (long y = 0; y < 17; ++y)
        for (long x = 0; x < 33; ++x)
            ASSERT_EQ(out.m_planes[3][y][x], four.m_planes[3][y][x]);
    EXPECT_EQ(curvetest::difference(out, expected(four, node)), "");

    // A new node for each plane count, so that neither the slope sent above nor an earlier failure
    // plays a part.
    for (long planes : {1L, 2L})
    {
        ColorDecisionListCpuNode fresh(ElementIdHashedString("ColorDecisionList", "cdl"), Ravell::Alignment(),
                                       allocator);
        looktest::Chain small(fresh, curvetest::makeImage(planes, 4, 4, curvetest::scrambled));
        EXPECT_EQ(small.failure(), "Processing failed in node " + kId +
                                       "\n  - Minimum 3 color channels required (input image has only " +
                                       std::to_string(planes) + ")");
        // The plane count is part of the text, so the line logged for one plane is not counted
        // again in the round with two.
        EXPECT_EQ(log.countContaining("process failed: Minimum 3 color channels required (input image has only " +
                                      std::to_string(planes) + ")"),
                  1);
    }
}

TEST_F(CdlCpuTest, ThreadingModelsAndMessages)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 301, 97, curvetest::scrambled);
    looktest::Chain chain(node, input);
    send("redPower", 1.8);
    // One reference serves the whole loop, because the threading settings may change how the work
    // is divided but not a single sample. Neither 301 rows nor 97 columns divide evenly by 3
    // threads.
    const Ravell::img<unsigned short> reference = expected(input, node);
    // The group "default" has no shared pool.
    EXPECT_TRUE(send("setThreadingGroupId", std::string("look")).dirty);
    for (const char* model : {"default", "native", "pthread-pool", "shared-pthread-pool", "OpenMP", "None"})
        for (int threads : {1, 3})
        {
            EXPECT_EQ(send("setThreadingModel", std::string(model)).type, Node::MsgHandled) << model;
            send("setNumCpuThreads", threads);
            EXPECT_EQ(curvetest::difference(chain.run(), reference), "") << model << " " << threads;
        }
    // The loop ended with 3 threads, so this repeats the current value: the message is handled,
    // but nothing becomes dirty.
    Node::MsgReply r = send("setNumCpuThreads", 3);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    r = send("setThreadingModel", std::string("Fast"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), kId + ": invalid threading model 'Fast'");
    r = send("setNumCpuThreads", std::string("4"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kId, typeid(std::string), "setNumCpuThreads"));
    EXPECT_FALSE(send("setThreadingGroupId", std::string("look")).dirty);
    // redPower is still 1.8, so getting the input back shows that a disabled node skips its
    // tables.
    EXPECT_EQ(send("disable", true).type, Node::MsgHandled);
    EXPECT_EQ(curvetest::difference(chain.run(), input), "");
    EXPECT_EQ(send("nonsense", 1).type, Node::MsgUnknown);
}

// ---- header source

namespace
{
// Makes metadata whose channels differ, so that swapped colours show. For 1.25, 0.125 and 0.8 the
// slopes are 1.25, 1.35, 1.45, the offsets 0.125, -0.125, 0 and the powers 0.8, 1, 1.25. The datum
// holds a shared_ptr to the header, the same type the camera raw test takes out of ImgReader's
// metadata.
MetaDataMap headerMetadata(float slope, float offset, float power)
{
    auto header = std::make_shared<Kivo::KivoFileHeaderV3>();
    header->imageContentInformation.cdlSlope = {slope, slope + 0.1f, slope + 0.2f};
    header->imageContentInformation.cdlOffset = {offset, -offset, 0.0f};
    header->imageContentInformation.cdlPower = {power, 1.0f, 1.0f / power};
    MetaDataMap map;
    map.add(new MetaDatum("KivoFileHeaderV3", boost::any(header)));
    return map;
}
} // namespace

TEST_F(CdlCpuTest, HeaderModeTakesTheCameraValuesAndReportsThem)
{
    looktest::HubRecorder host;
    host.watch(node);
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 20, 30, curvetest::scrambled);
    looktest::Chain chain(node, input, headerMetadata(1.25f, 0.125f, 0.8f));
    // This has more digits than the reported text "0.123457", so the way back can show that the
    // stored value keeps full precision and is not read from the text.
    send("redSlope", 0.123456789);
    send("greenOffset", 0.01);
    chain.run();
    EXPECT_TRUE(host.messages.empty());

    Node::MsgReply r = send("sourceMode", "Header");
    EXPECT_EQ(r.type, Node::MsgHandled) << r.getMsg();
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(node.m_slope[0], 1.25);
    // The header stores floats. The sum is formed in float and then widened, because the double
    // literal 1.35 would not compare equal.
    EXPECT_EQ(node.m_slope[1], static_cast<double>(1.25f + 0.1f));
    EXPECT_EQ(node.m_offset[1], -0.125);
    EXPECT_EQ(node.m_power[2], static_cast<double>(1.0f / 0.8f));
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"redSlope=1.25", "greenSlope=1.35", "blueSlope=1.45",
                                                      "redOffset=0.125", "greenOffset=-0.125", "blueOffset=0",
                                                      "redPower=0.8", "greenPower=1", "bluePower=1.25"}));
    EXPECT_EQ(curvetest::difference(chain.run(), expected(input, node)), "");

    // A value sent in header mode is in effect until the way back.
    send("blueSlope", 0.5);
    EXPECT_EQ(node.m_slope[2], 0.5);
    host.messages.clear();
    r = send("sourceMode", "Node");
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(node.m_slope[0], 0.123456789);
    // Neither the header's 1.45 nor the 0.5 sent meanwhile survives; the value from before the
    // switch to header mode returns.
    EXPECT_EQ(node.m_slope[2], 1.0);
    EXPECT_EQ(node.m_offset[1], 0.01);
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"redSlope=0.123457", "greenSlope=1", "blueSlope=1", "redOffset=0",
                                                      "greenOffset=0.01", "blueOffset=0", "redPower=1", "greenPower=1",
                                                      "bluePower=1"}));
    EXPECT_EQ(curvetest::difference(chain.run(), expected(input, node)), "");
}

TEST_F(CdlCpuTest, HeaderModeWithoutHeaderChangesNothingAndTheWayBackKeepsTheValues)
{
    looktest::HubRecorder host;
    host.watch(node);
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 8, 8, curvetest::scrambled);
    looktest::Chain chain(node, input);
    send("redSlope", 1.5);
    const Ravell::img<unsigned short> before = chain.run();
    Node::MsgReply r = send("sourceMode", "Header");
    EXPECT_TRUE(r.dirty);
    // The request counts as dealt with although no header was found. On an unconnected node the
    // same flag stays set.
    EXPECT_FALSE(node.m_sourceModeChanged);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(send("sourceMode", "Header").dirty);
    EXPECT_EQ(curvetest::difference(chain.run(), before), "");

    // Nothing was saved: the way back keeps the values (no white image).
    r = send("sourceMode", "Node");
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(node.m_slope[0], 1.5);
    EXPECT_EQ(node.m_power[0], 1.0);
    EXPECT_EQ(host.texts().front(), "redSlope=1.5");
    EXPECT_EQ(curvetest::difference(chain.run(), before), "");
}

TEST_F(CdlCpuTest, HeaderFromARealCameraRawFile)
{
    testsupport::ScratchDir dir("look-kvo");
    const std::string path = dir.file("clip_0001.kvo");
    using namespace camerarawfixtures;
    Kivo::KivoFileHeaderV3 recorded = headerV3(32, 4, 1, 32, 4);
    recorded.imageContentInformation.cdlSlope = {1.1f, 1.0f, 0.9f};
    recorded.imageContentInformation.cdlOffset = {0.01f, 0.0f, -0.02f};
    recorded.imageContentInformation.cdlPower = {1.0f, 1.0f, 1.0f};
    testsupport::writeFile(path, kvoV3(recorded, pack12(samples12(32 * 4))));
    ImgReader reader;
    reader.readImage(path, ImgReader::READ_BY_MAGIC, 1, Ravell::Alignment(), allocator);
    ASSERT_EQ(reader.metaDataMap().count("KivoFileHeaderV3"), 1u);
    // any_cast throws when the stored type is not exactly this one, so the line also pins the type
    // the reader puts into its metadata.
    const auto header =
        boost::any_cast<std::shared_ptr<Kivo::KivoFileHeaderV3>>(reader.metaDataMap().get("KivoFileHeaderV3").datum());

    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 4, 32, curvetest::scrambled);
    looktest::Chain chain(node, input, reader.metaDataMap());
    chain.run();
    looktest::HubRecorder host;
    host.watch(node);
    EXPECT_TRUE(send("sourceMode", "Header").dirty);
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"redSlope=1.1", "greenSlope=1", "blueSlope=0.9", "redOffset=0.01",
                                                      "greenOffset=0", "blueOffset=-0.02", "redPower=1", "greenPower=1",
                                                      "bluePower=1"}));
    // The fields are compared with the header as read back and not with the one written, so
    // rounding in the file format does not matter here.
    const Kivo::ImageContentInformation& info = header->imageContentInformation;
    EXPECT_EQ(node.m_slope[2], static_cast<double>(info.cdlSlope.blue));
    EXPECT_EQ(node.m_offset[0], static_cast<double>(info.cdlOffset.red));
    EXPECT_EQ(node.m_power[1], static_cast<double>(info.cdlPower.green));
    EXPECT_EQ(curvetest::difference(chain.run(), expected(input, node)), "");
}

TEST_F(CdlCpuTest, NonFiniteHeaderValuesAreNeutralInTheTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 8, 8, curvetest::scrambled);
    // Seven of the nine values become unusable: three slopes, the offsets of red and green as plus
    // and minus infinity, and the powers of red and blue, since 1 / NaN is NaN again.
    looktest::Chain chain(node, input, headerMetadata(nan, std::numeric_limits<float>::infinity(), nan));
    chain.run();
    send("sourceMode", "Header");
    const Ravell::img<unsigned short> out = chain.run();
    // Red has slope, offset and power unusable: its table is the identity.
    for (long y = 0; y < 8; ++y)
        for (long x = 0; x < 8; ++x)
            ASSERT_EQ(out.m_planes[0][y][x], input.m_planes[0][y][x]);
    EXPECT_GE(log.countContaining("is not finite"), 3);
}

TEST_F(CdlCpuTest, SwitchOnAnUnconnectedNodeIsAReply)
{
    Node::MsgReply r = send("sourceMode", "Header");
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg().rfind(kId + ": ", 0), 0u) << r.getMsg();
    // The failed reply does not undo the switch: the new mode is stored and the flag stays set, so
    // the header values are still to be fetched.
    EXPECT_EQ(node.m_sourceMode, ColorDecisionListNodeBase::SourceHeader);
    EXPECT_TRUE(node.m_sourceModeChanged);
}
