/*
 * Checks how the look tone map node obtains its table, either from a camera preset or from a LUT
 * file. Messages set the mode, exposure index and file name; generateLut does the work and throws
 * on bad settings, and getCurrentLut hands out the result. Calling getCurrentLut before a
 * successful build throws "no lut". Mistakes in the mode or file name therefore surface in
 * generateLut, not in the reply to the message.
 */
#include "plugins/look/tonemaplut/NorvaLookToneMapLutNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"
#include "tests/plugins/sensorcurves/support/Images.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

using curvetest::msg;

namespace
{
const std::string kToneMapId = "ElementID(NorvaLookToneMapLut:tm)";

// A three-channel text LUT of n entries, channel c holding value(c, k).
std::string writeLut(const testsupport::ScratchDir& dir, const std::string& name, unsigned long n,
                     const std::function<unsigned short(unsigned long, unsigned long)>& value)
{
    ZRlut<unsigned short> lut(3, n);
    for (unsigned long c = 0; c < 3; ++c)
        for (unsigned long k = 0; k < n; ++k)
            lut.setValue(c, k, value(c, k));
    const std::string path = dir.file(name);
    // A return of 0 means the file was written; a failed write is reported here instead of as a
    // puzzling load error later.
    EXPECT_EQ(lut.writeFile(path, ZRlut<unsigned short>::LUT_TEXT), 0);
    return path;
}

class ToneMapLutBaseTest : public testing::Test
{
protected:
    // Returns the text generateLut throws, or "(nothing thrown)" if it succeeds, so a test can
    // compare the outcome as a string.
    std::string buildFailure()
    {
        return curvetest::thrownBy([&] { base.generateLut(); });
    }

    testsupport::LogLines log;
    testsupport::ScratchDir dir{"look-tonemap"};
    NorvaLookToneMapLutNodeBase base{ElementIdHashedString("NorvaLookToneMapLut", "tm")};
};
} // namespace

TEST_F(ToneMapLutBaseTest, StartsWithTheCameraDefaultAt800)
{
    EXPECT_EQ(base.m_mode, "CameraDefault");
    EXPECT_EQ(base.m_asa, 800);
    EXPECT_TRUE(base.m_lutChanged);
    EXPECT_EQ(curvetest::thrownBy([&] { base.getCurrentLut(); }), "no lut");
    base.generateLut();
    ZRlut<unsigned short>* lut = base.getCurrentLut();
    // The preset yields one channel, whereas a three-channel file yields three; code reading the
    // table has to ask for the channel count.
    ASSERT_EQ(lut->getNoOfChan(), 1u);
    ASSERT_EQ(lut->getDepth(), 65536u);
    EXPECT_TRUE(log.has("DBG: NorvaLookToneMapLutNodeBase::generateLut: Using preset 'CameraDefault 800 ASA'"));

    // The curve of the V3 tone-map node with its camera preset at the same exposure index.
    struct Reference : ToneMapCurveV3NodeBase
    {
        Reference() : ToneMapCurveV3NodeBase(ElementIdHashedString("ToneMapCurveV3", "ref")) {}
        void displayLut(bool) override {}
    } toneMap;
    toneMap.receiveMsg(msg("Asa", 800));
    toneMap.generateLut();
    const ZRlut<unsigned short>* reference = toneMap.m_generator.getLut();
    for (unsigned long i = 0; i < 65536; ++i)
        ASSERT_EQ(lut->getValue(0, i), reference->getValue(0, i)) << i;
}

TEST_F(ToneMapLutBaseTest, Messages)
{
    base.m_lutChanged = false;
    Node::MsgReply r = base.receiveMsg(msg("Asa", 800));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(base.m_lutChanged);
    r = base.receiveMsg(msg("Asa", 1600));
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(base.m_lutChanged);
    EXPECT_EQ(base.m_asa, 1600);

    // Both values could be read as 800, yet they are refused: the message takes an int and
    // converts nothing. The 1600 set before must survive.
    for (const boost::any& wrong : {boost::any(800.0), boost::any(std::string("800"))})
    {
        r = base.receiveMsg(std::make_pair(std::string("Asa"), wrong));
        EXPECT_EQ(r.type, Node::MsgFailed);
        EXPECT_EQ(r.getMsg(), curvetest::invalidType(kToneMapId, wrong.type(), "Asa"));
        EXPECT_EQ(base.m_asa, 1600);
    }
    r = base.receiveMsg(msg("mode", 1));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kToneMapId, typeid(int), "mode"));
    r = base.receiveMsg(msg("LutFile", 1.5));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kToneMapId, typeid(double), "LutFile"));

    r = base.receiveMsg(msg("asa", 100));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "");

    // Any string is accepted as a mode. generateLut treats "file" as a preset name and fails,
    // while "File" selects file mode and then fails for want of a file name.
    EXPECT_TRUE(base.receiveMsg(msg("mode", "file")).dirty);
    EXPECT_EQ(buildFailure(), "invalid preset file");
    EXPECT_TRUE(base.receiveMsg(msg("mode", "File")).dirty);
    EXPECT_EQ(buildFailure(), "not lut file specified");
    EXPECT_EQ(curvetest::thrownBy([&] { base.getCurrentLut(); }), "no lut");
}

TEST_F(ToneMapLutBaseTest, FileTablesAreResampledAndRescaledPerChannel)
{
    base.receiveMsg(msg("mode", "File"));
    // A file's largest value is taken as n - 1 and stretched to 65535. One file step is thus 65535
    // / 4095, about 16 codes, for 4096 entries and about 64 codes for 1024, which sets the
    // tolerance used for channel 2.
    for (unsigned long n : {4096ul, 1024ul})
    {
        // Channel 1 runs downwards while 0 and 2 run upwards, so mixed-up channels would show at
        // the end points.
        base.receiveMsg(msg("LutFile", writeLut(dir, "t" + std::to_string(n) + ".lut", n,
                                                [&](unsigned long c, unsigned long k)
                                                { return static_cast<unsigned short>(c == 1 ? n - 1 - k : k); })));
        base.generateLut();
        const ZRlut<unsigned short>* lut = base.getCurrentLut();
        ASSERT_EQ(lut->getNoOfChan(), 3u);
        ASSERT_EQ(lut->getDepth(), 65536u);
        // The resampled result lives inside the node base, so the pointer belongs to base and must
        // not be deleted.
        EXPECT_EQ(lut, &base.m_workLut);
        EXPECT_EQ(lut->getValue(0, 0), 0) << n;
        EXPECT_EQ(lut->getValue(0, 65535), 65535) << n;
        EXPECT_EQ(lut->getValue(1, 0), 65535) << n;
        EXPECT_EQ(lut->getValue(1, 65535), 0) << n;
        // Interpolation between file entries may repeat a value but must not step back.
        for (unsigned long i = 1; i < 65536; ++i)
            ASSERT_GE(lut->getValue(0, i), lut->getValue(0, i - 1)) << n << " " << i;
        // Near the identity: within one step of the file's resolution.
        for (unsigned long i = 0; i < 65536; i += 257)
            EXPECT_NEAR(lut->getValue(2, i), i, 65535.0 / (n - 1) + 1) << n << " " << i;
    }
}

TEST_F(ToneMapLutBaseTest, FullSizeFileIsUsedAsItIs)
{
    base.receiveMsg(msg("mode", "File"));
    // 40503 is odd, so each channel holds every 16-bit code once in scattered order: for channel
    // 0, k = 1 gives 40503 and k = 2 gives 81006 - 65536 = 15470. Any interpolation or rescaling
    // would disturb such neighbours.
    auto value = [](unsigned long c, unsigned long k)
    { return static_cast<unsigned short>((k * 40503u + c) & 0xffff); };
    base.receiveMsg(msg("LutFile", writeLut(dir, "full.lut", 65536, value)));
    base.generateLut();
    const ZRlut<unsigned short>* lut = base.getCurrentLut();
    for (unsigned long c = 0; c < 3; ++c)
        for (unsigned long k = 0; k < 65536; ++k)
            ASSERT_EQ(lut->getValue(c, k), value(c, k)) << c << " " << k;
}

TEST_F(ToneMapLutBaseTest, UnsupportedSizesAndUnreadableFiles)
{
    base.receiveMsg(msg("mode", "File"));
    auto id = [](unsigned long, unsigned long k) { return static_cast<unsigned short>(k); };
    // One entry more than the 65536 codes a sample can take is refused.
    base.receiveMsg(msg("LutFile", writeLut(dir, "big.lut", 65537, id)));
    EXPECT_EQ(buildFailure(), "luts with 65537 values are not supported");
    // One entry gives no scale.
    base.receiveMsg(msg("LutFile", writeLut(dir, "one.lut", 1, id)));
    EXPECT_EQ(buildFailure(), "luts with 1 values are not supported");
    base.receiveMsg(msg("LutFile", dir.file("missing.lut")));
    // The wording for an unreadable file is left open; the check is that something was thrown.
    EXPECT_NE(buildFailure(), "(nothing thrown)");
    // After these failures there is still no table to hand out.
    EXPECT_EQ(curvetest::thrownBy([&] { base.getCurrentLut(); }), "no lut");
}
