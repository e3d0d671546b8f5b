/*
 * Exercises the tone map node base, which, unlike the other curve nodes tested here, rebuilds and
 * displays its table from within receiveMsg. A message stores its value, and while the table is
 * marked as changed the handler tries to build it from the camera curve, the built-in VQC curve or
 * a look table from a file or a message. Failed builds leave the mark set, so the next message
 * tries again. Unreadable look files are a special case: the message succeeds and
 * requireReadableLookTable raises the error later. Tables are compared with reference ones, and
 * display calls are recorded by a derived class.
 */
#include "lut/KivoLook.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/plugins/sensorcurves/support/ReferenceCurves.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ThrownBy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using curvetest::msg;
typedef ZRlut<unsigned short> Lut16;

namespace
{
// Failure replies start with this text, so the expected messages below are put together from it.
const char* node = "ElementID(ToneMapCurveV3:tm)";

// A node base whose display calls are recorded (as the nodes would send them).
class RecordingBase : public ToneMapCurveV3NodeBase
{
public:
    RecordingBase() : ToneMapCurveV3NodeBase(ElementIdHashedString("ToneMapCurveV3", "tm")) {}
    // Receives true after a successful build and false after a failed one. The call is recorded
    // before the throw, so a failing display is counted as well.
    void displayLut(bool valid) override
    {
        shown.push_back(valid);
        if (failDisplay)
            throw ErrorValue("Channel is not open");
    }
    std::vector<bool> shown;
    bool failDisplay = false;
};

// Rises linearly from 0 to top in integer arithmetic, so fractions are cut off. A depth of 1 would
// divide by zero, hence its one entry simply holds top. With top equal to depth - 1 each entry
// holds its own index.
Lut16 ramp(unsigned long depth, unsigned long top)
{
    Lut16 lut(1, depth);
    for (unsigned long i = 0; i < depth; ++i)
        lut.setValue(0, i, static_cast<unsigned short>(depth > 1 ? i * top / (depth - 1) : top));
    return lut;
}

// The reference tables of the default node with a look LUT (null for the camera curve).
reference::ToneMapTables expected(const std::vector<uint16_t>* look, int asa = 400, int maxValue = 65535)
{
    // 1.0 and 2.0 are the default knee and shoulder, so this fits only tests that leave those two
    // and the preset alone.
    return reference::toneMapV3Tables(1.0, 2.0, asa, reference::norva, maxValue, look);
}
} // namespace

TEST(ToneMapCurveV3NodeBase, StartsFromTheDefaultsWithNothingGenerated)
{
    RecordingBase base;
    EXPECT_EQ(base.m_preset, "Norva");
    EXPECT_EQ(base.m_knee, 1.0);
    EXPECT_EQ(base.m_shoulder, 2.0);
    EXPECT_EQ(base.m_asa, 400);
    EXPECT_EQ(base.m_toneMapping, "Camera");
    EXPECT_EQ(base.m_lookLutFile, "");
    EXPECT_EQ(base.m_maxValue, 65535);
    EXPECT_TRUE(base.m_lookLutData.empty());
    EXPECT_TRUE(base.m_builtInLut.empty());
    // All three flags start set: the table must be built, uploaded and displayed. The tests below
    // follow how each one is cleared.
    EXPECT_TRUE(base.m_lutChanged && base.m_lutToUpload && base.m_lutToDisplay);
    EXPECT_EQ(base.m_generator.getLut()->getValue(0, 65535), 0);
    // The 12-bit curve has its full size from the start, so it can be read before the first build.
    EXPECT_EQ(base.m_generator.getToneMapCurve12()->getDepth(), 4096u);
    EXPECT_TRUE(base.shown.empty());
}

TEST(ToneMapCurveV3NodeBase, FirstMessageOfAnyKindGeneratesAndDisplays)
{
    RecordingBase base;
    // The node doesn't know this message, but the build pending since construction is done all the
    // same. The reply stays MsgUnknown with no text.
    Node::MsgReply r = base.receiveMsg(msg("setThreadingModel", "default"));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "");
    EXPECT_FALSE(base.m_lutChanged);
    // Displaying clears only its own flag. The upload is not part of message handling, so its flag
    // remains set.
    EXPECT_TRUE(base.m_lutToUpload);
    EXPECT_FALSE(base.m_lutToDisplay);
    EXPECT_EQ(base.shown, std::vector<bool>{true});
    const reference::ToneMapTables want = expected(nullptr);
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), want.lut);
    EXPECT_EQ(reference::entries(*base.m_generator.getToneMapCurve12()), want.curve12);

    // The same value again: no flag, no new table.
    r = base.receiveMsg(msg("Asa", 400));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_EQ(base.shown.size(), 1u);
}

TEST(ToneMapCurveV3NodeBase, CameraTableWorkedEntries)
{
    RecordingBase base;
    base.receiveMsg(msg("Asa", 400));
    // A reference, not a copy: after the maxValue message below it shows the new entries, because
    // the generator refills the same table object.
    const Lut16& lut = *base.m_generator.getLut();
    const NorvaColorCore::Vexil& curve = *base.m_generator.curve();
    // The mapped encoding black is 5/4095 of full scale.
    const double black = NorvaColorCore::gNorvaVexilparam.encodingBlack;
    const NorvaColorCore::Pfwl pfwl(2.725, 0.097);
    // Follows one input through the whole chain: the tone map, then the video gamma, then scale
    // and offset. For the encoding black this gives 5/4095, and 5/4095 * 65535 + 0.5 is about
    // 80.52, which is cut to code 80.
    const double v = pfwl.value(base.m_generator.tm(black)) * base.m_generator.scale() + base.m_generator.offset();
    EXPECT_NEAR(v, 5.0 / 4095.0, 1e-15);
    EXPECT_EQ(static_cast<int>(v * 65535.0 + 0.5), 80);
    // Every input at or above the encoding's clip gives full scale.
    const unsigned long clip = static_cast<unsigned long>(std::ceil(curve.maxValue() * 65535.0));
    for (unsigned long i = clip; i < 65536; i += 97)
        EXPECT_EQ(lut.getValue(0, i), 65535) << i;
    // The counterpart of the loop above: a table that reached full scale too early would pass the
    // loop but fail here.
    EXPECT_LT(lut.getValue(0, clip - 200), 65535);

    base.receiveMsg(msg("maxValue", 4095));
    EXPECT_EQ(reference::entries(lut), expected(nullptr, 400, 4095).lut);
    EXPECT_EQ(static_cast<int>(v * 4095.0 + 0.5), 5);
    EXPECT_EQ(lut.getValue(0, 65535), 4095);
}

TEST(ToneMapCurveV3NodeBase, AsaAndFreeParametersRegenerateAtOnce)
{
    RecordingBase base;
    Node::MsgReply r = base.receiveMsg(msg("Asa", 1600));
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), expected(nullptr, 1600).lut);
    // Above the clip of 1.0 the scaling takes 1.0 as white.
    EXPECT_GT(base.m_generator.curve()->maxValue(), 1.0);
    EXPECT_EQ(base.m_generator.getLut()->getValue(0, 65535), 65535);

    base.receiveMsg(msg("preset", "free"));
    base.receiveMsg(msg("knee", 0.5));
    base.receiveMsg(msg("shoulder", 1.5));
    base.receiveMsg(msg("midGraySignal", 0.015));
    reference::Param p = reference::norva;
    // Only midGraySignal differs from the Norva set, as switching the preset to "free" keeps the
    // values that were loaded before.
    p.midGraySignal = 0.015;
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()),
              reference::toneMapV3Tables(0.5, 1.5, 1600, p, 65535, nullptr).lut);
    // Five messages were sent, each with a new value, so there are five builds and five displays.
    // Values are not collected into one rebuild.
    EXPECT_EQ(base.shown, std::vector<bool>(5, true));
}

TEST(ToneMapCurveV3NodeBase, MaxValueZeroNegativeAndAbove16Bits)
{
    RecordingBase base;
    base.receiveMsg(msg("maxValue", 0));
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), std::vector<uint16_t>(65536, 0));
    // A negative maximum gives all-zero entries as well, never wrapped values.
    base.receiveMsg(msg("maxValue", -4095));
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), std::vector<uint16_t>(65536, 0));
    // The entries are 16 bits wide, so results above 65535 have to be clamped. Without that, white
    // would wrap from 100000 to 34464.
    base.receiveMsg(msg("maxValue", 100000));
    const std::vector<uint16_t> big = reference::entries(*base.m_generator.getLut());
    EXPECT_EQ(big, expected(nullptr, 400, 100000).lut);
    EXPECT_EQ(big[0], 0);
    EXPECT_EQ(big[65535], 65535);
    // Full scale is reached where v * 100000 + 0.5 passes 65535, long before the clip.
    const std::vector<uint16_t> normal = expected(nullptr).lut;
    // The margin of 1000 entries makes sure that the plateau at full scale really grew and did not
    // just shift by rounding.
    EXPECT_GT(std::count(big.begin(), big.end(), 65535), std::count(normal.begin(), normal.end(), 65535) + 1000);
}

TEST(ToneMapCurveV3NodeBase, VqcUsesTheBuiltInCurveOnce)
{
    RecordingBase base;
    Node::MsgReply r = base.receiveMsg(msg("toneMapping", "VQC"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    // The built-in table is filled only when VQC is selected; it is still empty in a new node. It
    // then goes through the same look path as a table from a file.
    ASSERT_EQ(base.m_builtInLut.getDepth(), 4096u);
    const std::vector<uint16_t> vqc(KivoLook::vqcLutData, KivoLook::vqcLutData + 4096);
    EXPECT_EQ(reference::entries(base.m_builtInLut), vqc);
    const reference::ToneMapTables want = expected(&vqc);
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), want.lut);
    EXPECT_EQ(reference::entries(*base.m_generator.getToneMapCurve12()), want.curve12);
    // The address of the first channel stays the same across a rebuild with another Asa, which
    // shows that the built-in data was not allocated anew.
    const unsigned short* kept = base.m_builtInLut.getValue(0);
    base.receiveMsg(msg("Asa", 800));
    EXPECT_EQ(base.m_builtInLut.getValue(0), kept);
}

TEST(ToneMapCurveV3NodeBase, LookModeWithoutDataWaitsWithoutFailing)
{
    RecordingBase base;
    base.receiveMsg(msg("Asa", 400));
    // The Asa message has already displayed the camera curve. Clearing the record leaves only what
    // the switch to Look causes, which must be nothing.
    base.shown.clear();
    Node::MsgReply r = base.receiveMsg(msg("toneMapping", "Look"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_FALSE(r.isError());
    EXPECT_TRUE(base.m_lutChanged);
    EXPECT_TRUE(base.m_lutToDisplay);
    EXPECT_TRUE(base.shown.empty());
    // The same missing data is reported in three ways: the message handler keeps quiet,
    // tryGenerateLut returns code 1, and generateLut throws with a text of its own.
    ErrorValue err = base.tryGenerateLut();
    EXPECT_EQ(err.getCode(), 1);
    EXPECT_EQ(err.getMsg(), "insufficient data to generate lut");
    try
    {
        base.generateLut();
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "no look lut file specified and no LUT data set");
    }
}

TEST(ToneMapCurveV3NodeBase, LookLutFilesOfThreeSizes)
{
    testsupport::ScratchDir dir("sensorcurves-look");
    struct Case
    {
        unsigned long depth;
        unsigned long top;
    };
    // Each table uses the full range of its size, so top is depth - 1. The three sizes take three
    // paths: 1024 is interpolated linearly, 4096 is used directly and 65536 is reduced by nearest
    // entry.
    for (const Case c : {Case{1024, 1023}, Case{4096, 4095}, Case{65536, 65535}})
    {
        SCOPED_TRACE(c.depth);
        const Lut16 data = ramp(c.depth, c.top);
        const std::string file = dir.file("look" + std::to_string(c.depth) + ".lut");
        ASSERT_EQ(data.writeFile(file, Lut16::LUT_AUTO), 0);

        RecordingBase base;
        // Selecting Look first leaves the build waiting for data, so the file message causes the
        // first and only display.
        base.receiveMsg(msg("toneMapping", "Look"));
        Node::MsgReply r = base.receiveMsg(msg("lookLut", file));
        EXPECT_EQ(r.type, Node::MsgHandled);
        EXPECT_FALSE(r.isError()) << r.getMsg();
        EXPECT_FALSE(base.m_lutChanged);
        EXPECT_EQ(base.shown, std::vector<bool>{true});
        ASSERT_EQ(base.m_lookLutData.getDepth(), c.depth);
        ASSERT_EQ(base.m_interpolatedLookLut.getDepth(), 4096u);

        std::vector<uint16_t> look;
        if (c.depth == 4096)
            look = reference::entries(data); // taken as it is
        else
        {
            Lut16 resampled;
            ASSERT_FALSE(
                resampled.interpolate(data, 4096, c.depth < 4096 ? Lut16::LUT_LINEAR : Lut16::LUT_NEAREST).isError());
            for (uint16_t v : reference::entries(resampled))
            {
                // Brings the values to the 12-bit range and cuts off the fraction. With 1024
                // entries, 512 * 4095 / 1023 is about 2049.5 and becomes 2049; with 65536 entries,
                // 32768 becomes 2047.
                const int scaled = static_cast<int>(v * (4095.0 / static_cast<double>(c.depth - 1)));
                look.push_back(static_cast<uint16_t>(scaled > 4095 ? 4095 : scaled));
            }
        }
        EXPECT_EQ(reference::entries(base.m_interpolatedLookLut), look);
        const reference::ToneMapTables want = expected(&look);
        EXPECT_EQ(reference::entries(*base.m_generator.getLut()), want.lut);
        EXPECT_EQ(reference::entries(*base.m_generator.getToneMapCurve12()), want.curve12);
    }
}

TEST(ToneMapCurveV3NodeBase, LookTableOfUnsupportedSizesFails)
{
    testsupport::ScratchDir dir("sensorcurves-look");
    const std::string file = dir.file("big.lut");
    // One entry more than the largest size accepted. The file itself is readable, so this is a
    // failed build and the message fails, in contrast to the missing file further down.
    ASSERT_EQ(ramp(65537, 4095).writeFile(file, Lut16::LUT_AUTO), 0);
    RecordingBase base;
    base.receiveMsg(msg("toneMapping", "Look"));
    base.shown.clear();
    Node::MsgReply r = base.receiveMsg(msg("lookLut", file));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), std::string(node) +
                              ": cannot process message: failed to generate tone map lut\n  - luts with 65537 "
                              "values are not supported");
    // A failed build still calls the display, with false, so that it can show that the table is
    // not valid.
    EXPECT_EQ(base.shown, std::vector<bool>{false});
    // The name is kept and the table stays marked, so a later message tries the same file again
    // unless it brings a new one.
    EXPECT_EQ(base.m_lookLutFile, file);
    EXPECT_TRUE(base.m_lutChanged);

    // A file that cannot be read is no failure of the message: the node's run names it.
    const std::string missing = dir.file("missing.lut");
    r = base.receiveMsg(msg("lookLut", missing));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.isError()) << r.getMsg();
    // Position 0 means that the error text begins with the words naming the file.
    EXPECT_EQ(testsupport::thrownBy([&] { base.requireReadableLookTable(); }).find("Tone map table '" + missing + "'"),
              0u);
}

// A stored processing may name any file: one larger than a table's file can be (gigabytes of few
// words) is refused by its size, unread, as the window refuses it.
TEST(ToneMapCurveV3NodeBase, ALookTableFileLargerThanAnyTablesIsRefusedUnread)
{
    testsupport::ScratchDir dir("sensorcurves-look");
    const std::string file = dir.file("zeros.lut");
    testsupport::writeFile(file, "1 2 3\n");
    // Grows the six-byte file to 2 GiB, filled up with zeros, without the test writing them. The
    // size alone is then far above the limit of 21233664 bytes.
    std::filesystem::resize_file(file, 2ull << 30);
    RecordingBase base;
    base.receiveMsg(msg("toneMapping", "Look"));
    // The counter covers the whole process, so the limit of 1 MiB below applies to the message and
    // to the later check together.
    const unsigned long long before = testsupport::bytesReadByThisProcess();
    const Node::MsgReply r = base.receiveMsg(msg("lookLut", file));
    const std::string thrown = testsupport::thrownBy([&] { base.requireReadableLookTable(); });
    EXPECT_LT(testsupport::bytesReadByThisProcess() - before, 1ull << 20);
    EXPECT_FALSE(r.isError()) << r.getMsg();
    EXPECT_EQ(thrown.find("Tone map table '" + file + "'"), 0u) << thrown;
    EXPECT_NE(thrown.find("luts with more than 65536 values are not supported (the file holds more than 21233664 "
                          "bytes)"),
              std::string::npos)
        << thrown;
    EXPECT_TRUE(base.m_lookLutData.empty());
}

// A frame delivers the node's stored messages in their order. With a table file gone, failing
// every message (Asa comes before lookLut) kept a newly named table from the node for good.
TEST(ToneMapCurveV3NodeBase, ALostLookTableFailsNoMessageAndANewTableIsTakenAtOnce)
{
    testsupport::ScratchDir dir("sensorcurves-look");
    const std::string lost = dir.file("lost.lut");
    const std::string good = dir.file("good.lut");
    const Lut16 data = ramp(4096, 4095);
    ASSERT_EQ(data.writeFile(good, Lut16::LUT_AUTO), 0);

    RecordingBase base;
    // Asa comes first, while the node is still in Camera mode, and so builds and shows a table.
    // From the second message on Look mode has no usable data, yet each message must still be
    // handled.
    for (const auto& m : {msg("Asa", 800), msg("toneMapping", "Look"), msg("lookLut", lost), msg("maxValue", 65535)})
    {
        SCOPED_TRACE(m.first);
        const Node::MsgReply r = base.receiveMsg(m);
        EXPECT_EQ(r.type, Node::MsgHandled);
        EXPECT_FALSE(r.isError()) << r.getMsg();
    }
    EXPECT_TRUE(base.m_lutChanged);
    // Only the camera curve of the first message was shown; the failed table shows nothing.
    EXPECT_EQ(base.shown, std::vector<bool>{true});
    base.shown.clear();
    // The run says what failed first, naming the file; the reader's words follow.
    EXPECT_EQ(testsupport::thrownBy([&] { base.requireReadableLookTable(); }),
              "Tone map table '" + lost + "' of " + node + " cannot be read\n  - Could not open file \"" + lost +
                  "\".");
    // Unlike the messages before, the explicit check does report the invalid table to the display.
    EXPECT_EQ(base.shown, std::vector<bool>{false});

    // The next frame: the unchanged message before lookLut passes, the new table is built at once.
    base.shown.clear();
    // The value equals the stored one, but the reply is dirty because the build is still pending.
    // With a finished table the same repetition gives a reply that is not dirty.
    Node::MsgReply r = base.receiveMsg(msg("Asa", 800));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_FALSE(r.isError()) << r.getMsg();
    r = base.receiveMsg(msg("lookLut", good));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.isError()) << r.getMsg();
    EXPECT_FALSE(base.m_lutChanged);
    EXPECT_EQ(base.shown, std::vector<bool>{true});
    EXPECT_EQ(testsupport::thrownBy([&] { base.requireReadableLookTable(); }, ""), "");
    const std::vector<uint16_t> look = reference::entries(data);
    // The expected table uses Asa 800, which shows that the value sent while the file was missing
    // was kept for this build.
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), expected(&look, 800).lut);
}

// A table file holding fewer values than its table (a look file declaring more values than it
// holds, one cut short, an empty one) is refused with a message that names the file, and the
// refusal stays until a usable file comes.
TEST(ToneMapCurveV3NodeBase, ATableFileWithTooFewValuesIsRefusedNamingTheFile)
{
    testsupport::ScratchDir dir("sensorcurves-look");
    std::string values;
    // The values fall from 4095 to 0, so each one appears once and a text search for it finds a
    // definite index.
    for (int i = 0; i < 4096; ++i)
        values += "\t" + std::to_string(4095 - i) + "\n";
    const std::string whole = "<tolvex version=\"1.0\" camera=\"norva\">\n\t<ToneMapLut rows=\"4096\" cols=\"1\">\n" +
                              values + "\t</ToneMapLut>\n</tolvex>\n";
    struct Case
    {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"declared.xml", whole.substr(0, whole.find("\t4000\n")) + "\t</ToneMapLut>\n</tolvex>\n",
         "unexpected end of file while trying to read value for color 0 , index 95"},
        {"cut short.xml", whole.substr(0, 500), "the XML in it breaks off or is malformed"},
        {"empty.xml", "", "invalid lut file (depth=0 numChan=-1)"},
    };
    const std::string good = dir.file("good.lut");
    ASSERT_EQ(ramp(4096, 4095).writeFile(good, Lut16::LUT_AUTO), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(c.name);
        testsupport::writeFile(file, c.content);
        // A new node for every file, so no table or error is carried over from the case before.
        RecordingBase base;
        base.receiveMsg(msg("toneMapping", "Look"));
        // An unreadable table fails no message; the node's run refuses it, naming the file first.
        Node::MsgReply r = base.receiveMsg(msg("lookLut", file));
        EXPECT_EQ(r.type, Node::MsgHandled);
        EXPECT_FALSE(r.isError()) << r.getMsg();
        EXPECT_TRUE(base.m_lutChanged);
        const std::string refused = testsupport::thrownBy([&] { base.requireReadableLookTable(); });
        EXPECT_EQ(refused.find("Tone map table '" + file + "' of " + node + " cannot be read"), 0u) << refused;
        EXPECT_NE(refused.find(c.reason), std::string::npos) << refused;
        // The same file is refused again at the next build, with the same words.
        const ErrorValue again = base.tryGenerateLut();
        EXPECT_NE(again.getMsg().find("Tone map table '" + file + "'"), std::string::npos) << again.getMsg();

        // The refusal isn't permanent: naming a usable file clears it without any further step.
        r = base.receiveMsg(msg("lookLut", good));
        EXPECT_FALSE(r.isError()) << r.getMsg();
        EXPECT_EQ(base.m_lookLutData.getDepth(), 4096u);
    }
}

// A single entry has no step to rescale by: refused instead of dividing by zero.
TEST(ToneMapCurveV3NodeBase, SingleEntryLookDataIsRefused)
{
    RecordingBase base;
    base.receiveMsg(msg("toneMapping", "Look"));
    Node::MsgReply r = base.receiveMsg(msg("lookLutData", ramp(1, 2000)));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), std::string(node) +
                              ": cannot process message: failed to generate tone map lut\n  - luts with 1 values "
                              "are not supported");
    // The data is stored before the build looks at its size, so the refused table stays in the
    // node.
    EXPECT_EQ(base.m_lookLutData.getDepth(), 1u);
    try
    {
        // Called directly, the step throws the bare reason. The node id and the words about the
        // failed build are added on the way to the reply.
        base.interpolateLut();
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "luts with 1 values are not supported");
    }
}

TEST(ToneMapCurveV3NodeBase, LookLutDataMessages)
{
    RecordingBase base;
    base.receiveMsg(msg("toneMapping", "Look"));
    const Lut16 data = ramp(1024, 1023);
    Node::MsgReply r = base.receiveMsg(msg("lookLutData", data));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_FALSE(base.m_lutChanged);
    EXPECT_EQ(reference::entries(base.m_lookLutData), reference::entries(data));
    EXPECT_EQ(base.shown, std::vector<bool>{true});

    // The same data again still counts as new data.
    r = base.receiveMsg(msg("lookLutData", data));
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(base.shown.size(), 2u);

    // An empty table changes nothing.
    r = base.receiveMsg(msg("lookLutData", Lut16(0, 0)));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_EQ(base.m_lookLutData.getDepth(), 1024u);

    // A value that is no table clears the data, size kept.
    r = base.receiveMsg(msg("lookLutData", 5));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_EQ(base.m_lookLutData.getDepth(), 1024u);
    EXPECT_EQ(reference::entries(base.m_lookLutData), std::vector<uint16_t>(1024, 0));

    // Three channels of another size are taken over whole.
    Lut16 three(3, 2048);
    // A mark in the last channel shows that all three channels arrive, not just the first one.
    three.setValue(2, 7, 9);
    r = base.receiveMsg(msg("lookLutData", three));
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(base.m_lookLutData.getNoOfChan(), 3u);
    EXPECT_EQ(base.m_lookLutData.getValue(2, 7), 9);
}

TEST(ToneMapCurveV3NodeBase, InvalidToneMappingAndPresetFailTheMessage)
{
    RecordingBase base;
    base.receiveMsg(msg("Asa", 400));
    base.shown.clear();
    // Names are case-sensitive. In contrast to the colour space of the gamma node, the wrong name
    // fails the message itself, because the build runs inside the handler. The name is stored
    // nevertheless.
    Node::MsgReply r = base.receiveMsg(msg("toneMapping", "camera"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(),
              std::string(node) +
                  ": cannot process message: failed to generate tone map lut\n  - invalid tonemapping camera");
    EXPECT_EQ(base.m_toneMapping, "camera");
    EXPECT_TRUE(base.m_lutChanged);
    EXPECT_EQ(base.shown, std::vector<bool>{false});

    // After a failure the same value tries again.
    r = base.receiveMsg(msg("toneMapping", "camera"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(base.shown.size(), 2u);

    // A valid name is enough to recover: the build succeeds and clears the mark.
    r = base.receiveMsg(msg("toneMapping", "Camera"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(base.m_lutChanged);

    r = base.receiveMsg(msg("preset", "R48"));
    EXPECT_EQ(r.getMsg(),
              std::string(node) + ": cannot process message: failed to generate tone map lut\n  - invalid preset R48");
}

TEST(ToneMapCurveV3NodeBase, WrongTypesAndDisplayFailuresBecomeReplies)
{
    RecordingBase base;
    base.receiveMsg(msg("Asa", 400));
    // Asa is an int in this node, while the Camera2VideoCurveV3 node takes it as a double, so
    // senders must pick the type by node.
    Node::MsgReply r = base.receiveMsg(msg("Asa", 800.0));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(node, typeid(double), "Asa"));
    r = base.receiveMsg(msg("lookLut", 3));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(node, typeid(int), "lookLut"));

    base.failDisplay = true;
    // The exception comes from the display, after a successful build. Its text therefore appears
    // without the words about a failed tone map, and the new knee stays stored.
    r = base.receiveMsg(msg("knee", 0.7));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), std::string(node) + ": cannot process message: Channel is not open");
    EXPECT_EQ(base.m_knee, 0.7);
}

TEST(ToneMapCurveV3NodeBase, TableLutsWriteErrorIsReturned)
{
    // The argument ends in a slash because the file name is appended as it is. The error names the
    // Asa 50 file and is returned, not thrown.
    ErrorValue err = ToneMapCurveV3NodeBase::tableLuts("/nonexistent-dir-of-curves/");
    EXPECT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "failed to write lut file '/nonexistent-dir-of-curves/ToneMapCurveV3_0050_asa.lut'");
}

TEST(ToneMapCurveV3Generator, LookLutToneMapInFixedPoint)
{
    ToneMapCurveV3Generator generator;
    EXPECT_EQ(generator.asa(), 0);
    // Three entries stand for the inputs 0, 0.5 and 1.0. The last one lies above 4095 on purpose,
    // to tell the clamped output from the unclamped one.
    Lut16 look(1, 3);
    look.setValue(0, 0, 0);
    look.setValue(0, 1, 1000);
    look.setValue(0, 2, 5000);
    generator.setParameter(1.0, 2.0, 400, NorvaColorCore::gNorvaVexilparam, 65535, &look);
    // x = 0.25: t = 0.5, f = 512.
    EXPECT_EQ(generator.tm(0.25), (1000 * 512) * (1.0 / (4095.0 * 1024.0)));
    // At the end of the table the last entry is used without interpolation and in float
    // arithmetic, so the comparison is exact only with the same float steps. The result, about
    // 1.22, is not limited to 1.0.
    EXPECT_EQ(generator.tm(1.0), static_cast<double>(5000.0f * (1.0f / 4095.0f)));
    EXPECT_EQ(generator.tm(std::nan("")), 0.0);
    // Truncation toward zero keeps small negative inputs in the first interval.
    EXPECT_EQ(generator.tm(-0.1), (1000 * -204) * (1.0 / (4095.0 * 1024.0)));
    EXPECT_EQ(generator.tm(-1.5), 0.0);
    generator.generateLut();
    // The display curve never exceeds 4095, even where the look LUT does.
    EXPECT_EQ(generator.getToneMapCurve12()->getValue(0, 4095), 4095);

    // An empty table differs from a null pointer: null selects the camera curve, while an empty
    // look table maps the inputs tried here to 0.
    Lut16 empty(0, 0);
    generator.setParameter(1.0, 2.0, 400, NorvaColorCore::gNorvaVexilparam, 65535, &empty);
    EXPECT_EQ(generator.tm(0.5), 0.0);
    EXPECT_EQ(generator.tm(1.5), 0.0);
}
