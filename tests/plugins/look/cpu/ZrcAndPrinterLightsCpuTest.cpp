/*
 * Runs the CPU nodes for ColorDecisionListZRC and PrinterLights on small generated images and
 * checks pixels, replies and reports. Settings go in as name and value messages through send, a
 * looktest::Chain feeds an image to the node and runs it, and a HubRecorder collects what the node
 * reports back as name=value texts. Node state carries over from step to step within a test, so
 * later expectations depend on the messages sent before them. The reports checked here come from a
 * first run or a change of sourceMode, so the recorder has to be attached with watch before that
 * point.
 */
#include "FileIo/Kivo/KivoFileHeader.h"
#include "ImageInput/ImgReader.h"
#include "plugins/look/printerlights/PrinterLightsCpuNode.h"
#include "plugins/look/zrc/ColorDecisionListCpuNodeZRC.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/plugins/look/support/LookGraph.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestAllocator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const std::string kZrc = "ElementID(ColorDecisionListZRC:zrc)";
const std::string kLights = "ElementID(PrinterLights:pl)";
using testsupport::allocator;

Node::MsgReply send(Node& node, const std::string& name, const boost::any& value)
{
    return node.receiveMsg(std::make_pair(name, value));
}
// Puts the text into a std::string, so that the any does not hold a character pointer or array. A
// literal 0 as value would also land here, because it converts to a null pointer more readily than
// to boost::any; an integer zero therefore has to be passed as boost::any(0).
Node::MsgReply send(Node& node, const std::string& name, const char* text)
{
    return send(node, name, boost::any(std::string(text)));
}

// The ZRC node runs without any threading message, so there is no SetUp here. log and host are
// declared ahead of node, so they are built before it and still exist while it is destroyed.
class ZrcCpuTest : public testing::Test
{
protected:
    testsupport::LogLines log;
    looktest::HubRecorder host;
    ColorDecisionListCpuNodeZRC node{ElementIdHashedString("ColorDecisionListZRC", "zrc"), Ravell::Alignment(),
                                     allocator};
};

class PrinterLightsCpuTest : public testing::Test
{
protected:
    // A PrinterLights node refuses to process until it has a threading model, which
    // PrinterLightsCpuStart checks with a bare node. Without these messages the first run of a
    // test would fail.
    void SetUp() override
    {
        // The host sends the announced threading defaults first.
        send(node, "setThreadingModel", "default");
        send(node, "setThreadingGroupId", "default");
        send(node, "setNumCpuThreads", 1);
    }

    testsupport::LogLines log;
    looktest::HubRecorder host;
    PrinterLightsCpuNode node{ElementIdHashedString("PrinterLights", "pl"), Ravell::Alignment(), allocator};
};
} // namespace

TEST_F(ZrcCpuTest, NewNodeReproducesItsInputAndReportsOnInitialisation)
{
    host.watch(node);
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 33, 47, curvetest::scrambled);
    looktest::Chain chain(node, input);
    EXPECT_EQ(curvetest::difference(chain.run(), input), "");
    // With neutral settings the node hands on the input's own memory instead of a copy.
    EXPECT_TRUE(chain.outputIsInputMemory());
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"setRgbSlope=1 1 1", "setRgbOffset=0 0 0", "setRgbPower=1 1 1"}));
    chain.run();
    // The count stays at three because a second run with unchanged settings reports nothing.
    EXPECT_EQ(host.texts().size(), 3u);
}

TEST_F(ZrcCpuTest, OffsetsTableAndSaturation)
{
    const Ravell::img<unsigned short> input =
        curvetest::makeImage(3, 1, 4,
                             [](long p, long, long x)
                             {
                                 // Only plane 0 carries values, two near the bottom of the range
                                 // and two at the top, so that a shift in either direction pushes
                                 // one of them past an end.
                                 const unsigned short v[] = {50, 1000, 65500, 65535};
                                 return p == 0 ? v[x] : 0;
                             });
    looktest::Chain chain(node, input);
    send(node, "setRgbSlope", "2 1 1");
    send(node, "globalOffset", 100);
    Ravell::img<unsigned short> out = chain.run();
    // The global offset is subtracted before the table is read: 50 - 100 falls below zero and is
    // held at entry 0, while 1000 - 100 reads entry 900.
    EXPECT_EQ(out.m_planes[0][0][0], 0);
    EXPECT_EQ(out.m_planes[0][0][1], 1800); // entry 900 at slope 2
    send(node, "globalOffset", -100);
    const Ravell::img<unsigned short> back = chain.run();
    // A negative offset raises the index: 65500 + 100 is beyond the last entry and has to stop at
    // 65535, not wrap round to a small index.
    EXPECT_EQ(back.m_planes[0][0][2], 65535);

    // Slope and offset go back to neutral so that only the saturation step acts on the next run.
    send(node, "setRgbSlope", "1 1 1");
    send(node, "globalOffset", boost::any(0));
    send(node, "applySaturation", true);
    send(node, "saturationParameter", 0.0);
    const Ravell::img<unsigned short> grey = chain.run();
    // At saturation 0 all three planes get the same grey. Planes 1 and 2 are 0, so just the red
    // share remains: 0.2126 * 65535 = 13932.7, rounded to 13933.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grey.m_planes[c][0][3], 13933) << c;
}

TEST_F(ZrcCpuTest, PlanesThreadingAndFailures)
{
    const Ravell::img<unsigned short> four = curvetest::makeImage(4, 21, 19, curvetest::scrambled);
    looktest::Chain chain(node, four);
    // Makes the node write into memory of its own, so the output can be compared with an input
    // that is still intact.
    node.getInPort("in")->copyOnWrite = true;
    // Power 1 leaves plane 1 as it was, while planes 0 and 2 change. The fourth plane lies outside
    // the three colour channels and has to pass through untouched.
    send(node, "setRgbPower", "2 1 0.5");
    const Ravell::img<unsigned short> out = chain.run();
    EXPECT_FALSE(chain.outputIsInputMemory());
    for (long y = 0; y < 21; ++y)
        for (long x = 0; x < 19; ++x)
        {
            ASSERT_EQ(out.m_planes[3][y][x], four.m_planes[3][y][x]);
            ASSERT_EQ(out.m_planes[1][y][x], four.m_planes[1][y][x]);
            // The table itself is the reference here, so this checks that each pixel is looked up
            // by its own value, not that the curve is right.
            ASSERT_EQ(out.m_planes[0][y][x], node.cdlLut.getValue(0, four.m_planes[0][y][x]));
        }
    EXPECT_EQ(send(node, "setThreadingGroupId", "zrc").dirty, true);
    // Each model differs from the one set before it, hence the dirty replies. The result must
    // equal the first output whatever way the rows are shared out.
    for (const char* model : {"native", "shared-pthread-pool", "OpenMP", "None"})
    {
        EXPECT_TRUE(send(node, "setThreadingModel", model).dirty);
        send(node, "setNumCpuThreads", 4);
        EXPECT_EQ(curvetest::difference(chain.run(), out), "") << model;
    }
    Node::MsgReply r = send(node, "setThreadingModel", "Turbo");
    EXPECT_EQ(r.getMsg(), kZrc + ": invalid threading model 'Turbo'");
    // The thread count has to arrive as an int; a double is refused even when it holds a whole
    // number.
    r = send(node, "setNumCpuThreads", 2.0);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kZrc, typeid(double), "setNumCpuThreads"));
    // The loop already set 4 and the refused 2.0 left it alone, so sending 4 again changes
    // nothing.
    EXPECT_FALSE(send(node, "setNumCpuThreads", 4).dirty);

    ColorDecisionListCpuNodeZRC two(ElementIdHashedString("ColorDecisionListZRC", "zrc"), Ravell::Alignment(),
                                    allocator);
    looktest::Chain small(two, curvetest::makeImage(2, 3, 3, curvetest::scrambled));
    EXPECT_EQ(small.failure(),
              "Processing failed in node " + kZrc + "\n  - Minimum 3 color channels required (input image has only 2)");

    testing::internal::CaptureStdout();
    send(node, "cdlFile", "look.cdl");
    chain.run();
    chain.run();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " Loading CDL file not yet implemented ... ");
}

TEST_F(ZrcCpuTest, HeaderModeFromACameraRawFile)
{
    using namespace camerarawfixtures;
    testsupport::ScratchDir dir("look-zrc-kvo");
    Kivo::KivoFileHeaderV3 recorded = headerV3(32, 4, 1, 32, 4);
    // The slope differs in each channel, so a mix-up of channels would show in the reports below.
    recorded.imageContentInformation.cdlSlope = {1.1f, 1.0f, 0.9f};
    recorded.imageContentInformation.cdlOffset = {0.01f, 0.0f, -0.02f};
    recorded.imageContentInformation.cdlPower = {1.0f, 1.0f, 1.0f};
    const std::string path = dir.file("clip_0001.kvo");
    testsupport::writeFile(path, kvoV3(recorded, pack12(samples12(32 * 4))));
    ImgReader reader;
    reader.readImage(path, ImgReader::READ_BY_MAGIC, 1, Ravell::Alignment(), allocator);

    host.watch(node);
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 4, 32, curvetest::scrambled);
    // Only the metadata comes from the file. The pixels are generated, so the recorded samples
    // play no part in the result.
    looktest::Chain chain(node, input, reader.metaDataMap());
    // Gives the node a slope of its own that differs from the header's, so that the way back to
    // Node mode can be told apart from it.
    send(node, "setRgbSlope", "1.2 1.2 1.2");
    // The run brings the metadata to the node before Header is asked for; the next test shows the
    // request failing on a node that has not run. Clearing the recorder afterwards leaves only the
    // reports of the switch.
    chain.run();
    host.messages.clear();
    EXPECT_TRUE(send(node, "sourceMode", "Header").dirty);
    EXPECT_EQ(host.texts(),
              (std::vector<std::string>{"setRgbSlope=1.1 1 0.9", "setRgbOffset=0.01 0 -0.02", "setRgbPower=1 1 1"}));
    const Ravell::img<unsigned short> out = chain.run();
    EXPECT_EQ(out.m_planes[0][0][0], node.cdlLut.getValue(0, input.m_planes[0][0][0]));
    // The header stores floats. 1.1f widened to double is about 1.10000002, so a comparison with
    // the double 1.1 would fail although the report prints 1.1.
    EXPECT_EQ(node.slope[0], static_cast<double>(1.1f));

    host.messages.clear();
    EXPECT_TRUE(send(node, "sourceMode", "Node").dirty);
    EXPECT_EQ(host.texts().front(), "setRgbSlope=1.2 1.2 1.2");
    EXPECT_FALSE(send(node, "sourceMode", "Node").dirty);
}

TEST_F(ZrcCpuTest, HeaderModeWithoutHeaderAndUnconnected)
{
    Node::MsgReply r = send(node, "sourceMode", "Header");
    EXPECT_EQ(r.type, Node::MsgFailed);
    // rfind with position 0 matches only at the very start, so this tests that the message begins
    // with the node's id.
    EXPECT_EQ(r.getMsg().rfind(kZrc + ": ", 0), 0u) << r.getMsg();
    // The failed request stays pending instead of being dropped.
    EXPECT_TRUE(node.sourceModeChanged);

    host.watch(node);
    looktest::Chain chain(node, curvetest::makeImage(3, 2, 2, curvetest::scrambled));
    chain.run();
    host.messages.clear();
    send(node, "setRgbSlope", "1.5 1.5 1.5");
    EXPECT_FALSE(node.sourceModeChanged);
    // While Header is the requested mode, a slope sent to the node is taken without a report. It
    // is reported once the node returns to Node mode, as the last line checks.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(send(node, "sourceMode", "Node").dirty);
    EXPECT_EQ(node.slope[0], 1.5);
    EXPECT_EQ(host.texts().front(), "setRgbSlope=1.5 1.5 1.5");
}

TEST_F(PrinterLightsCpuTest, OffsetsAreAddedAndClamped)
{
    host.watch(node);
    const Ravell::img<unsigned short> input = curvetest::makeImage(4, 1, 3,
                                                                   [](long p, long, long x)
                                                                   {
                                                                       const unsigned short v[] = {65000, 500, 30000};
                                                                       // Adding the plane number makes the planes differ,
                                                                       // so an offset applied to the wrong plane cannot go
                                                                       // unnoticed.
                                                                       return static_cast<unsigned short>(v[x] + p);
                                                                   });
    looktest::Chain chain(node, input);
    EXPECT_EQ(curvetest::difference(chain.run(), input), "");
    EXPECT_TRUE(chain.outputIsInputMemory());
    EXPECT_EQ(host.texts(), std::vector<std::string>{"setPrinterPointsTriplet=0 0 0"});

    send(node, "scaling", "PrinterPoints");
    // One printer point is 800 codes here, so the offsets are 800, -800 and 65536. The last one is
    // larger than the whole 16-bit range and drives even the smallest sample to the top.
    send(node, "setPrinterPointsTriplet", "1 -1 81.92");
    node.getInPort("in")->copyOnWrite = true;
    const Ravell::img<unsigned short> out = chain.run();
    EXPECT_FALSE(chain.outputIsInputMemory());
    EXPECT_EQ(out.m_planes[0][0][0], 65535);
    // 500 + 800 = 1300. In plane 1 the same pixel is 501 and 501 - 800 stops at 0.
    EXPECT_EQ(out.m_planes[0][0][1], 1300);
    EXPECT_EQ(out.m_planes[1][0][1], 0);
    EXPECT_EQ(out.m_planes[1][0][2], 30001 - 800);
    EXPECT_EQ(out.m_planes[2][0][1], 65535);
    for (long x = 0; x < 3; ++x)
        EXPECT_EQ(out.m_planes[3][0][x], input.m_planes[3][0][x]);

    // Offsets at the 32-bit limits cannot wrap.
    send(node, "scaling", "PrinterLights");
    send(node, "setPrinterPointsTriplet", "1e9 -1e9 0");
    const Ravell::img<unsigned short> extreme = chain.run();
    // 1e9 in full-scale units is far more than an int can hold, so the offset is limited to the
    // largest int. Adding a sample of 500 to that must still end at 65535 and not turn negative.
    EXPECT_EQ(node.offsets[0], 2147483647);
    EXPECT_EQ(extreme.m_planes[0][0][1], 65535);
    EXPECT_EQ(extreme.m_planes[1][0][0], 0);
}

TEST_F(PrinterLightsCpuTest, OnePlaneAndThreading)
{
    looktest::Chain chain(node, curvetest::makeImage(1, 40, 40, curvetest::scrambled));
    send(node, "setPrinterPointsRed", 0.01);
    const Ravell::img<unsigned short> out = chain.run();
    EXPECT_EQ(out.m_dc, 1u);
    // In the node's initial scaling 1.0 stands for full scale: 0.01 * 65535 = 655.35, kept as 655.
    EXPECT_EQ(node.offsets[0], 655);
    send(node, "setThreadingGroupId", "lights");
    for (const char* model : {"pthread-pool", "shared-pthread-pool", "OpenMP"})
    {
        send(node, "setThreadingModel", model);
        send(node, "setNumCpuThreads", 4);
        EXPECT_EQ(curvetest::difference(chain.run(), out), "") << model;
    }
    Node::MsgReply r = send(node, "setThreadingModel", "fast");
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), kLights + ": invalid threading model 'fast'");
    // A refused name leaves the model from the last loop pass in place.
    EXPECT_EQ(node.threadingModel, "OpenMP");
    r = send(node, "setThreadingGroupId", 3);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kLights, typeid(int), "setThreadingGroupId"));
    EXPECT_TRUE(send(node, "disable", true).dirty);
    EXPECT_EQ(send(node, "nonsense", 1).type, Node::MsgUnknown);
}

// Builds its node without the fixture, whose SetUp would already have sent a model.
TEST(PrinterLightsCpuStart, NoProcessingBeforeAThreadingModel)
{
    testsupport::LogLines log;
    PrinterLightsCpuNode node(ElementIdHashedString("PrinterLights", "pl"), Ravell::Alignment(), allocator);
    EXPECT_EQ(node.scaling, PrinterLightsScaling::PrinterLights);
    looktest::Chain chain(node, curvetest::makeImage(3, 2, 2, curvetest::scrambled));
    EXPECT_EQ(chain.failure(), "Processing failed in node " + kLights +
                                   "\n  - setThreadingModel failed\n  - invalid threading model ''");
    // The same node recovers from the failed run as soon as it gets a model.
    send(node, "setThreadingModel", "default");
    chain.run();
}
