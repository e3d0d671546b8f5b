/*
 * Runs the CPU tone map node on generated images and checks that its output equals the input sent
 * through the table the node reports to its host. Messages such as "Asa", "mode" and "LutFile"
 * mark the table as outdated; the next run of an enabled node builds it and reports it as
 * "lutForDisplay". The recorder therefore has to watch the node before the run whose report a test
 * wants to see.
 */
#include "plugins/look/tonemaplut/NorvaLookToneMapLutCpuNode.h"
#include "tests/plugins/look/support/LookGraph.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using curvetest::msg;

namespace
{
const std::string kToneMapId = "ElementID(NorvaLookToneMapLut:tm)";

// On 256 x 256 images row * 256 + column gives each 16 bit code once, so one plane tests the whole
// table. The plane shift wraps in the cast: the last sample of plane 1 is 65535 + 4099 = 69634,
// stored as 4098.
unsigned short ramp(long plane, long row, long column)
{
    return static_cast<unsigned short>(row * 256 + column + plane * 4099);
}

// Looks up channel 0 for each plane, whatever the table's channel count. The sample is the index
// itself, so the table needs 65536 entries.
Ravell::img<unsigned short> mapped(const Ravell::img<unsigned short>& in, const ZRlut<unsigned short>& table)
{
    return curvetest::makeImage(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(),
                                [&](long p, long y, long x) { return table.getValue(0, in.m_planes[p][y][x]); });
}

class ToneMapLutCpuTest : public testing::Test
{
protected:
    Node::MsgReply send(const std::string& name, const boost::any& value)
    {
        return node.receiveMsg(std::make_pair(name, value));
    }
    Node::MsgReply send(const std::string& name, const char* text) { return send(name, boost::any(std::string(text))); }
    // The channel counts of the "lutForDisplay" tables received.
    std::vector<unsigned long> displayed() const
    {
        std::vector<unsigned long> channels;
        for (const NodeMessage& m : host.messages)
            if (m.first == "lutForDisplay")
                channels.push_back(boost::any_cast<ZRlut<unsigned short>>(m.second).getNoOfChan());
        return channels;
    }

    // The node comes last because it uses the allocator and reports to the host; being destroyed
    // first, it does not outlive either of them.
    testsupport::LogLines log;
    testsupport::ScratchDir dir{"look-tonemap-cpu"};
    Kivo::Memory::StandardMemAllocator allocator;
    looktest::HubRecorder host;
    NorvaLookToneMapLutCpuNode node{ElementIdHashedString("NorvaLookToneMapLut", "tm"), Ravell::Alignment(), allocator};
};
} // namespace

TEST_F(ToneMapLutCpuTest, FirstFrameBuildsAndReportsTheCameraDefault)
{
    host.watch(node);
    const Ravell::img<unsigned short> input = curvetest::makeImage(4, 256, 256, ramp);
    looktest::Chain chain(node, input);
    const Ravell::img<unsigned short> out = chain.run();
    EXPECT_TRUE(chain.outputIsInputMemory());
    ASSERT_EQ(host.messages.size(), 1u);
    const ZRlut<unsigned short> shown = boost::any_cast<ZRlut<unsigned short>>(host.messages[0].second);
    EXPECT_EQ(shown.getDepth(), 65536u);
    // The table shown to the host and the one held by the generator must both explain the picture,
    // so a report of an outdated table would fail here.
    EXPECT_EQ(curvetest::difference(out, mapped(input, shown)), "");
    EXPECT_EQ(curvetest::difference(out, mapped(input, *node.m_generator.getLut())), "");

    // The same value again: no rebuild, no report.
    Node::MsgReply r = send("Asa", 800);
    EXPECT_FALSE(r.dirty);
    chain.run();
    EXPECT_EQ(displayed().size(), 1u);
    EXPECT_TRUE(send("Asa", 200).dirty);
    const Ravell::img<unsigned short> at200 = chain.run();
    EXPECT_EQ(displayed().size(), 2u);
    EXPECT_NE(curvetest::difference(at200, out), "");
}

TEST_F(ToneMapLutCpuTest, FileModeMapsEveryPlaneThroughChannelZeroAndReportsAllChannels)
{
    host.watch(node);
    // The three channels differ on purpose: falling, rising and half as steep. If a plane were
    // mapped through channel 1 or 2, the comparison with mapped() would fail.
    ZRlut<unsigned short> file(3, 4096);
    for (unsigned long k = 0; k < 4096; ++k)
    {
        file.setValue(0, k, static_cast<unsigned short>(4095 - k));
        file.setValue(1, k, static_cast<unsigned short>(k));
        file.setValue(2, k, static_cast<unsigned short>(k / 2));
    }
    ASSERT_EQ(file.writeFile(dir.file("look.lut"), ZRlut<unsigned short>::LUT_TEXT), 0);
    send("mode", "File");
    send("LutFile", dir.file("look.lut"));
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 256, 256, ramp);
    looktest::Chain chain(node, input);
    const Ravell::img<unsigned short> out = chain.run();
    EXPECT_EQ(displayed(), std::vector<unsigned long>{3});
    const ZRlut<unsigned short> shown = boost::any_cast<ZRlut<unsigned short>>(host.messages.back().second);
    // The 4096 entries are stretched to 65536 and their values to the full 16 bit range: entry 0
    // of channel 0 is 4095 in the file and 65535 here.
    EXPECT_EQ(shown.getValue(0, 0), 65535);
    EXPECT_EQ(shown.getValue(1, 65535), 65535);
    EXPECT_EQ(curvetest::difference(out, mapped(input, shown)), "");

    // Too long a file fails every frame, the output port keeps its last image.
    ZRlut<unsigned short> big(1, 65537);
    ASSERT_EQ(big.writeFile(dir.file("big.lut"), ZRlut<unsigned short>::LUT_TEXT), 0);
    send("LutFile", dir.file("big.lut"));
    EXPECT_EQ(chain.failure(), "Processing failed in node " + kToneMapId + "\n  - luts with 65537 values are not supported");
    EXPECT_TRUE(log.countContaining("process failed: luts with 65537 values are not supported") > 0);
    // Running again without a new message gives the same error, so a failed build is not taken for
    // a finished one.
    EXPECT_EQ(chain.failure(), "Processing failed in node " + kToneMapId + "\n  - luts with 65537 values are not supported");
    // Mode names depend on case: "file" is not "File", and the run now fails for another reason.
    send("mode", "file");
    EXPECT_EQ(chain.failure(), "Processing failed in node " + kToneMapId + "\n  - invalid preset file");
}

TEST_F(ToneMapLutCpuTest, DisabledNodePassesThroughWithoutBuilding)
{
    host.watch(node);
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 16, 16, curvetest::scrambled);
    looktest::Chain chain(node, input);
    EXPECT_TRUE(send("disable", true).dirty);
    EXPECT_EQ(curvetest::difference(chain.run(), input), "");
    EXPECT_TRUE(host.messages.empty());
    // The table is still marked as outdated after the disabled run, which is why enabling the node
    // leads to exactly one build and report.
    EXPECT_TRUE(node.m_lutChanged);
    send("disable", false);
    chain.run();
    EXPECT_EQ(displayed().size(), 1u);
}

TEST_F(ToneMapLutCpuTest, ThreadingMessages)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 199, 77, curvetest::scrambled);
    looktest::Chain chain(node, input);
    // The reference is the node's own output before any threading message, so the loop tests that
    // the models agree and not that the table is right.
    const Ravell::img<unsigned short> reference = chain.run();
    for (const char* model : {"native", "pthread-pool", "OpenMP", "None"})
    {
        EXPECT_TRUE(send("setThreadingModel", std::string(model)).dirty);
        send("setNumCpuThreads", 4);
        EXPECT_EQ(curvetest::difference(chain.run(), reference), "") << model;
    }
    // Two different failures: an int is refused for its type, while a string of the right type is
    // refused for its unknown name.
    EXPECT_EQ(send("setThreadingModel", 5).getMsg(), curvetest::invalidType(kToneMapId, typeid(int), "setThreadingModel"));
    EXPECT_EQ(send("setThreadingModel", std::string("x")).getMsg(), kToneMapId + ": invalid threading model 'x'");
}
