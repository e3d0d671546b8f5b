/*
 * Runs the curve nodes on the CPU in a small graph and compares their output images with tables
 * computed apart from the graph. chain builds source and node, send changes parameters, and run or
 * failure processes one frame and hands back the pixels or the error text. The tests cover
 * in-place and separate output, threading settings, disabling, bit depth, and parameter errors
 * that surface while a frame is processed. chain has to come first, since the other helpers use
 * the node and source it creates.
 */
#include "IpGraph/Graph.h"
#include "IpGraph/RenderState.h"
#include "tests/plugins/sensorcurves/support/ExpectedTables.h"
#include "tests/plugins/sensorcurves/support/Images.h"
#include "tests/plugins/sensorcurves/support/PluginFixture.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Every code once per plane, shifted per plane so that planes differ.
unsigned short ramp(long plane, long row, long column)
{
    // 256 rows of 256 columns give the codes 0..65535. Plane 1 starts at 4099 and the cast wraps
    // it, so its last pixel is 69634 - 65536 = 4098.
    return static_cast<unsigned short>(row * 256 + column + plane * 4099);
}

// Builds the expected image by looking up each pixel in the table. shift drops low bits first for
// tables with a shorter index: with shift 2, code 65535 reads entry 16383.
Ravell::img<unsigned short> mapped(const Ravell::img<unsigned short>& in, const std::vector<unsigned short>& table,
                                   int shift = 0)
{
    return curvetest::makeImage(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(),
                                [&](long p, long y, long x) { return table[in.m_planes[p][y][x] >> shift]; });
}
} // namespace

class CurveCpuTest : public SensorCurvesPluginTest
{
protected:
    // Source -> node; with `shared` the source also feeds a second node, so the input is shared.
    void chain(const std::string& type, const Ravell::img<unsigned short>& input, bool shared = false)
    {
        // The old nodes are released before the graph that connected them is replaced, so chain
        // can be called repeatedly within one test.
        other.reset();
        node.reset();
        graph.reset(new Graph);
        source.reset(new curvetest::ImageSource("src", input));
        node = cpuNode(type, "n");
        // Ends chain before a missing node is connected. ASSERT macros need a function returning
        // void, which is why chain returns nothing.
        ASSERT_NE(node, nullptr);
        graph->connect(source.get(), "out", node.get(), "in");
        if (shared)
        {
            // This node is never processed itself; being connected is enough to make the source's
            // output shared.
            other = cpuNode(type, "other");
            graph->connect(source.get(), "out", other.get(), "in");
        }
    }

    // boost::any keeps the exact type it is given, so callers wrap texts in std::string; a bare
    // literal would arrive as a const char pointer.
    Node::MsgReply send(const std::string& name, const boost::any& value)
    {
        return node->receiveMsg(std::make_pair(name, value));
    }

    Ravell::img<unsigned short> run(bool mustSucceed = true)
    {
        RenderState state(0, 1);
        // Marks the node dirty so that the frame is processed even when no parameter changed since
        // the last run, as when the same failure is asked for twice.
        node->setDirty();
        try
        {
            graph->process(node.get(), "out", &state);
        }
        catch (const ErrorValue& e)
        {
            // Reports the error text as a test failure, then passes the error on: there is no
            // image to return.
            if (mustSucceed)
                ADD_FAILURE() << e.getMsg();
            throw;
        }
        // Returns a copy, so the result does not depend on the node's output image when the node
        // runs again or is replaced.
        return curvetest::copyOf(curvetest::outputOf(*node));
    }

    // Processes a frame that is expected to fail and returns the text of what was thrown.
    // run(false) keeps the expected error from being recorded as a test failure.
    std::string failure()
    {
        return curvetest::thrownBy([&] { run(false); });
    }

    // Compares addresses, not pixels: true means the node's first plane lies in the very buffer
    // the source produced.
    bool outputIsInputMemory() { return curvetest::outputOf(*node).m_planes[0][0] == source->producedData; }

    // Members are destroyed in reverse order, so the nodes and the source go before the graph.
    std::unique_ptr<Graph> graph;
    std::unique_ptr<curvetest::ImageSource> source;
    std::unique_ptr<Node> node;
    std::unique_ptr<Node> other;
};

TEST_F(CurveCpuTest, EveryTypeAppliesItsTableToEveryPlane)
{
    for (const std::string& type : curvetest::curveTypes())
    {
        const std::vector<unsigned short> table = curvetest::defaultTable(type);
        for (long planes : {1L, 3L, 4L})
        {
            const Ravell::img<unsigned short> input = curvetest::makeImage(planes, 256, 256, ramp);
            chain(type, input);
            EXPECT_EQ(curvetest::difference(run(), mapped(input, table)), "") << type << " " << planes;
            // The node is the sole user of the source's image here, so it writes its result over
            // the input instead of allocating an output.
            EXPECT_TRUE(outputIsInputMemory()) << type;
            EXPECT_EQ(curvetest::outputOf(*node).m_dc, static_cast<size_t>(planes));
        }
    }
}

TEST_F(CurveCpuTest, SharedInputGetsANewOutputAndStaysUnchanged)
{
    // Height and width are odd and differ, so swapped dimensions or an assumed even row length
    // would show.
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 67, 129, curvetest::scrambled);
    for (const std::string& type : {"Vexilv3", "QLut16to12"})
    {
        chain(type, input, true);
        const Ravell::img<unsigned short> out = run();
        EXPECT_EQ(curvetest::difference(out, mapped(input, curvetest::defaultTable(type))), "") << type;
        EXPECT_FALSE(outputIsInputMemory()) << type;
        // The source still holds the original pixels. Writing in place would have handed the
        // second node an image that was already mapped.
        EXPECT_EQ(curvetest::difference(curvetest::outputOf(*source), input), "") << type;
    }
}

TEST_F(CurveCpuTest, ThreadingModelsGiveIdenticalOutput)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 301, 97, curvetest::scrambled);
    const Ravell::img<unsigned short> expected = mapped(input, curvetest::defaultTable("ToneMapCurve"));
    for (const char* model : {"default", "native", "pthread-pool", "shared-pthread-pool", "OpenMP", "None"})
        for (int threads : {1, 4})
        {
            // A fresh chain per combination: each starts from the default settings, so the thread
            // count is a change and the reply is dirty for both 1 and 4.
            chain("ToneMapCurve", input);
            Node::MsgReply r = send("setThreadingModel", std::string(model));
            EXPECT_EQ(r.type, Node::MsgHandled) << model << " " << r.getMsg();
            r = send("setNumCpuThreads", threads);
            EXPECT_EQ(r.type, Node::MsgHandled);
            EXPECT_TRUE(r.dirty);
            send("setThreadingGroupId", std::string("curves"));
            EXPECT_EQ(curvetest::difference(run(), expected), "") << model << " " << threads;
        }
}

TEST_F(CurveCpuTest, ThreadingMessagesAreRepliesNeverExceptions)
{
    chain("Vexil", curvetest::makeImage(1, 4, 4, ramp));
    // 0 is the count a new node already holds, hence handled but clean.
    Node::MsgReply r = send("setNumCpuThreads", 0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    r = send("setNumCpuThreads", 0);
    EXPECT_FALSE(r.dirty);
    // This model name is refused in either spelling, with a failed reply that quotes it as sent.
    for (const char* model : {"boost", "Boost", "fast"})
    {
        r = send("setThreadingModel", std::string(model));
        EXPECT_EQ(r.type, Node::MsgFailed);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(Vexil:n): invalid threading model '") + model + "'");
    }
    r = send("setNumCpuThreads", std::string("4"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    // The message is searched in parts, because the text between them is not fixed by this test.
    EXPECT_NE(r.getMsg().find("ElementID(Vexil:n): invalid data type"), std::string::npos) << r.getMsg();
    EXPECT_NE(r.getMsg().find("in message 'setNumCpuThreads'"), std::string::npos) << r.getMsg();
    r = send("setThreadingGroupId", 3.0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    r = send("shoulder", 1.0);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(Vexil:n): unknown message type 'shoulder'");
    // After the refused messages the node still applies its default table.
    EXPECT_EQ(
        curvetest::difference(run(), mapped(curvetest::makeImage(1, 4, 4, ramp), curvetest::defaultTable("Vexil"))),
        "");
}

TEST_F(CurveCpuTest, DisabledNodePassesItsInputThrough)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 8, 8, curvetest::scrambled);
    chain("GammaCurveV3", input);
    EXPECT_EQ(send("disable", true).type, Node::MsgHandled);
    // The bad colour space does no harm while the node is disabled, because the frame passes
    // through without needing the curve.
    send("colorSpace", std::string("nonsense"));
    EXPECT_EQ(curvetest::difference(run(), input), "");
    EXPECT_TRUE(outputIsInputMemory());
    // Enabling the node makes the stored value count, and the frame fails until a known colour
    // space is sent.
    send("disable", false);
    EXPECT_NE(failure().find("Processing failed in node ElementID(GammaCurveV3:n)"), std::string::npos);
    send("colorSpace", std::string("ITU709"));
    EXPECT_EQ(curvetest::difference(run(), mapped(input, curvetest::defaultTable("GammaCurveV3"))), "");
}

TEST_F(CurveCpuTest, CameraToVideoIndexesWithItsBitDepth)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(3, 256, 256, ramp);
    for (const char* type : {"Camera2VideoCurve", "Camera2VideoCurveV3"})
    {
        const std::vector<unsigned short> table = curvetest::defaultTable(type);
        chain(type, input);
        // A 14-bit table is indexed with the upper 14 bits of the pixel, so code 65535 reads entry
        // 65535 >> 2 = 16383.
        send("lutBitDepth", 14);
        EXPECT_EQ(curvetest::difference(run(), mapped(input, table, 2)), "") << type;
        send("lutBitDepth", 17);
        const Ravell::img<unsigned short> out = run();
        // With depth 17 both probed pixels read entry 0, although their codes are 4098 in plane 1
        // and 156 * 256 + 64 = 40000 in plane 0.
        EXPECT_EQ(out.m_planes[1][255][255], table[0]) << type;
        EXPECT_EQ(out.m_planes[0][156][64], table[0]) << type;
        // Returning to 16 on the same node restores the full index, so nothing of the earlier
        // depths is left behind.
        send("lutBitDepth", 16);
        EXPECT_EQ(curvetest::difference(run(), mapped(input, table)), "") << type;
    }
}

TEST_F(CurveCpuTest, PresetErrorsFailTheFrameUntilCorrected)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(1, 16, 16, ramp);
    chain("Vexil", input);
    send("preset", std::string("norva"));
    EXPECT_EQ(failure(), "Processing failed in node ElementID(Vexil:n)\n  - invalid preset norva");
    // The second attempt must fail as well: a failed frame must not leave the node looking up to
    // date with an old table.
    EXPECT_EQ(failure(), "Processing failed in node ElementID(Vexil:n)\n  - invalid preset norva");
    send("preset", std::string("R52"));
    // The reference is computed with R48 while the node was sent R52; both presets give the same
    // table.
    VexilNodeBase r48(ElementIdHashedString("Vexil", "r"));
    r48.m_preset = "R48";
    EXPECT_EQ(curvetest::difference(run(), mapped(input, curvetest::tableOf(r48))), "");
}

// A look table file that is gone fails the frame in the node's words, naming the file, not as a
// failure of whatever message came first; the next table named is used by the next frame.
TEST_F(CurveCpuTest, ALostLookTableFailsTheFrameNamingItUntilAnotherIsNamed)
{
    testsupport::ScratchDir dir("sensorcurves-lost");
    const std::string lost = dir.file("lost.lut");
    const std::string good = dir.file("good.lut");
    // The good table is written before the first frame, while the lost one is merely a path inside
    // the scratch directory.
    ASSERT_EQ(curvetest::writeInvertingLookTable(good), 0);

    const Ravell::img<unsigned short> input = curvetest::makeImage(1, 16, 16, ramp);
    chain("ToneMapCurveV3", input);
    EXPECT_FALSE(send("toneMapping", std::string("Look")).isError());
    // Naming a file that is not there is accepted as a message; the error comes when a frame needs
    // the table.
    EXPECT_FALSE(send("lookLut", lost).isError());
    const std::string named = "Tone map table '" + lost + "' of ElementID(ToneMapCurveV3:n) cannot be read\n  - " +
                              "Could not open file \"" + lost + "\".";
    EXPECT_EQ(failure(), named);
    EXPECT_FALSE(send("Asa", 400).isError());
    EXPECT_EQ(failure(), named);

    EXPECT_FALSE(send("Asa", 400).isError());
    EXPECT_FALSE(send("lookLut", good).isError());
    // The expected table comes from a separate object with the same settings, so it owes nothing
    // to the failed frames before it.
    curvetest::SilentToneMapCurveV3 expected(ElementIdHashedString("ToneMapCurveV3", "expected"));
    expected.m_toneMapping = "Look";
    expected.m_lookLutFile = good;
    EXPECT_EQ(curvetest::difference(run(), mapped(input, curvetest::tableOf(expected))), "");
}

TEST_F(CurveCpuTest, QuantisationTextsFailTheFrame)
{
    const Ravell::img<unsigned short> input = curvetest::makeImage(1, 16, 16, ramp);
    chain("QLut16to12", input);
    send("setQuantizationPoints", std::string("1023,12a"));
    EXPECT_EQ(failure(), "Processing failed in node ElementID(QLut16to12:n)\n  - invalid Q-Lut parameter string "
                         "'1023,12a' ('12a' is not an integer)");
    // The points are made valid again first, so that the next failure can come from the levels
    // alone.
    send("setQuantizationPoints", std::string("1023,2047,4095,8191,16383,32767,65535"));
    // A level of 0 would divide by zero: refused like a number out of bounds.
    send("setQuantizationLevels", std::string("1,0"));
    EXPECT_EQ(failure(), "Processing failed in node ElementID(QLut16to12:n)\n  - invalid Q-Lut parameter string "
                         "'1,0' ('0' out of bounds)");
    send("setQuantizationLevels", std::string(""));
    EXPECT_EQ(curvetest::difference(run(), mapped(input, curvetest::defaultTable("QLut16to12"))), "");
}

TEST_F(CurveCpuTest, QuantisationDumpReplacesAPlantedLink)
{
    testsupport::ScratchDir dir("sensorcurves-dump");
    // A point below the last adds an empty segment: the table stays, the name is this run's own.
    const std::string points = "1023,2047,4095,8191,16383,32767,65535," + std::to_string(getpid() % 60000) + ",dump";
    // The file name is built from the points text as sent, including the word dump, followed by
    // the direction of the table.
    const std::string name = "/tmp/" + points + "-12to16.lut";
    const std::string victim = dir.file("victim");
    {
        std::ofstream(victim) << "keep";
    }
    ::unlink(name.c_str());
    // A leftover file of that name is unlinked just before, because symlink fails when the name
    // already exists.
    ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0);

    const Ravell::img<unsigned short> input = curvetest::makeImage(1, 16, 16, ramp);
    chain("QLut12to16", input);
    send("setQuantizationPoints", points);
    EXPECT_EQ(curvetest::difference(run(), mapped(input, curvetest::defaultTable("QLut12to16"))), "");

    std::ifstream v(victim);
    std::stringstream kept;
    kept << v.rdbuf();
    // The file behind the link keeps its text: the dump took the place of the link instead of
    // writing through it.
    EXPECT_EQ(kept.str(), "keep");
    struct stat st;
    // lstat describes the name itself. stat would follow a link and report the regular file behind
    // it, so a link left in place would go unnoticed.
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ZRlut<unsigned short> back(0, 0);
    ErrorValue e = back.readFileAndAdjust(name, ZRlut<unsigned short>::LUT_AUTO, ZRlut<unsigned short>::LUT_FROM_DISK);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    const std::vector<unsigned short> table = curvetest::defaultTable("QLut12to16");
    // The depth is asserted before 65536 entries are copied through a raw pointer, which would
    // otherwise read past a shorter table.
    ASSERT_EQ(back.getDepth(), 65536u);
    EXPECT_EQ(std::vector<unsigned short>(back.getValue(0), back.getValue(0) + 65536), table);
    ::unlink(name.c_str());

    // Without "dump" nothing is written.
    const std::string plain = "1023,2047,4095,8191,16383,32767,65535," + std::to_string(getpid() % 60000);
    send("setQuantizationPoints", plain);
    run();
    // The points here lack the word dump and so does the name looked for, which keeps it apart
    // from the file removed above.
    EXPECT_FALSE(std::filesystem::exists("/tmp/" + plain + "-12to16.lut"));
}
