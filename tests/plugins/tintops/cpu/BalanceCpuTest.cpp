// The ColorBalance, ColorTemperature and BayerColorBalance CPU nodes of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include "ParallelNodes/GenericParallelProcessor.h"

#include <limits>

using tintops::difference;
using tintops::makeImage;

namespace
{
using TintOpsBalanceTest = CpuChainTest;

// Plane p of every pixel holds values[p].
using tintops::planesOf;

// A one-plane sensor mosaic.
Ravell::img<unsigned short> mosaic(long rows, long columns, const tintops::SampleFunction& sample)
{
    // The sample function is called with plane, row and column; with a single plane, the callers
    // below ignore the first argument.
    return makeImage(1, rows, columns, sample);
}

// NaN compares unequal even to itself, so it probes how the setters decide whether a value has
// changed.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

// Each plane is scaled about the offset: (sample - offset) * gain + offset, plus 0.5, truncated
// and limited to 0..65535. With gain 2 and offset 4096, 8192 becomes 4096 * 2 + 4096 = 12288,
// while 1000 comes out at -2096 and is cut to 0.
TEST_F(TintOpsBalanceTest, ColorBalanceKnownSamples)
{
    // One set of settings with its samples. The length of the vectors sets the number of planes,
    // so in and out must be equally long.
    struct Case
    {
        const char* what;
        // Red, green and blue gains, applied to planes 0, 1 and 2. Gains without a matching plane
        // have no effect, and a fourth plane has no gain.
        double gains[3];
        int offset;
        std::vector<unsigned short> in;
        std::vector<unsigned short> out;
    };
    // The rounding rows depend on the added half: 3 * 0.5 + 0.5 = 2.0 gives 2, and 1 * 0.5 + 0.5 =
    // 1.0 gives 1. In the mirror row, 1500 lies 500 above the offset of 1000 and ends 500 below
    // it.
    const Case cases[] = {
        {"unit gains with an offset", {1.0, 1.0, 1.0}, 4096, {12345, 0, 65535}, {12345, 0, 65535}},
        {"offset stays", {2.0, 2.0, 2.0}, 4096, {4096, 8192, 1000}, {4096, 12288, 0}},
        {"halves round up", {0.5, 0.5, 1.0}, 0, {3, 1, 7}, {2, 1, 7}},
        {"each plane its gain", {2.0, 0.5, 3.0}, 0, {1000, 1000, 1000}, {2000, 500, 3000}},
        {"zero gain gives the offset", {0.0, 0.0, 0.0}, 777, {0, 30000, 65535}, {777, 777, 777}},
        {"zero gain, full offset", {0.0, 0.0, 0.0}, 65535, {0, 30000, 65535}, {65535, 65535, 65535}},
        {"negative gain mirrors about the offset", {-1.0, -1.0, -1.0}, 1000, {1500, 500, 4000}, {500, 1500, 0}},
        {"saturates however large", {1e30, 100.0, 1.5}, 0, {1, 1000, 50000}, {65535, 65535, 65535}},
        {"one plane", {2.0, 5.0, 5.0}, 0, {1234}, {2468}},
        {"two planes", {2.0, 0.5, 5.0}, 0, {1234, 1234}, {2468, 617}},
        {"fourth plane passes", {2.0, 2.0, 2.0}, 0, {10, 20, 30, 40}, {20, 40, 60, 40}},
    };
    // Each case runs twice because the node has two output paths: it overwrites its input when it
    // may, and writes to separate memory when the input is shared.
    for (const Case& c : cases)
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.what << (shared ? ", separate output" : ", in place"));
            chain("ColorBalance", planesOf(c.in), shared);
            sendThreadingDefaults();
            set("setColorBalanceRed", c.gains[0]);
            set("setColorBalanceGreen", c.gains[1]);
            set("setColorBalanceBlue", c.gains[2]);
            set("setImageDataOffsetValue", c.offset);
            EXPECT_EQ(difference(run(), planesOf(c.out)), "");
            // Without sharing, the result must be in the input's own memory; with sharing it must
            // not be, since the source image is still needed unchanged.
            EXPECT_EQ(outputIsInputMemory(), !shared);
            // The metadata entry that came with the image has to survive the node on both output
            // paths.
            EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
            if (shared)
                EXPECT_EQ(difference(source->image, planesOf(c.in)), "");
            // The next round builds a new chain in the same fixture graph, so the present one has
            // to be removed first.
            graph.clear();
        }
}

// Settings reply dirty when the stored value changes. The reply's flag and the out port's flag are
// separate: image settings raise both, threading settings raise the reply's flag alone.
TEST_F(TintOpsBalanceTest, ColorBalanceMessages)
{
    std::unique_ptr<Node> b = cpuNode("ColorBalance", "b");
    NodePortOut* out = b->getOutPort("out");
    // Cleared by hand so that a later true can be put down to a message sent below.
    out->dirty = false;
    for (const char* name : {"setColorBalanceRed", "setColorBalanceGreen", "setColorBalanceBlue"})
    {
        SCOPED_TRACE(name);
        // 1.0 is the gain a new node already has, so the message is handled without marking
        // anything dirty.
        Node::MsgReply r = tintops::send(*b, name, 1.0);
        EXPECT_EQ(r.type, Node::MsgHandled);
        EXPECT_FALSE(r.dirty);
        EXPECT_FALSE(out->dirty);
        // boost::any_cast needs the exact type and does no numeric conversion, so a float or an
        // int is refused where a double is stored. The letters f, d and i in the expected texts
        // are the names GCC and Clang report for float, double and int.
        r = tintops::send(*b, name, 1.0f);
        EXPECT_EQ(r.type, Node::MsgFailed);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(ColorBalance:b): invalid data type f in message '") + name +
                                  "' (boost::bad_any_cast: failed conversion using boost::any_cast).");
        // The value 2 differs from the stored gain, so an accepted message would have marked the
        // port dirty.
        r = tintops::send(*b, name, 2);
        EXPECT_EQ(r.type, Node::MsgFailed);
        EXPECT_FALSE(out->dirty);
    }
    // The offset has the opposite type rule to the gains: it takes an int and refuses a double.
    Node::MsgReply r = tintops::send(*b, "setImageDataOffsetValue", 12.0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorBalance:b): invalid data type d in message 'setImageDataOffsetValue' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    // Zero is the initial offset, so this is no change.
    r = tintops::send(*b, "setImageDataOffsetValue", 0);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*b, "setColorBalanceGreen", 0.25);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    out->dirty = false;
    r = tintops::send(*b, "setThreadingModel", std::string("bogus"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorBalance:b): invalid threading model 'bogus'");
    r = tintops::send(*b, "setNumCpuThreads", 3);
    EXPECT_TRUE(r.dirty);
    EXPECT_FALSE(out->dirty) << "a threading change alone does not change the image";
    // A message of the sibling node gets MsgUnknown, which callers can tell apart from MsgFailed
    // for a known name with a bad value.
    r = tintops::send(*b, "setColorTemperature", 3200.0);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorBalance:b): unknown message type 'setColorTemperature'");
    r = tintops::send(*b, "disable", true);
    EXPECT_TRUE(r.dirty);
    // Disabling works through the in port's access policy: Write while the node scales, Propagate
    // while it is disabled. Enabling must restore Write, or the node could no longer change the
    // image in place.
    EXPECT_EQ(b->getInPort("in")->dataAccessPolicy, DataAccessPropagate);
    tintops::send(*b, "disable", false);
    EXPECT_EQ(b->getInPort("in")->dataAccessPolicy, DataAccessWrite);
}

// A NaN gain is stored without counting as a change; the plane it scales becomes 0.
TEST_F(TintOpsBalanceTest, ColorBalanceNaNGainIsStoredAndGivesZero)
{
    chain("ColorBalance", planesOf({1000, 2000, 3000}));
    sendThreadingDefaults();
    // Starts as true, so the check below passes only if sendMsg itself sets the flag to false.
    bool changed = true;
    graph.sendMsg(node->getId(), std::make_pair(std::string("setColorBalanceRed"), boost::any(kNaN)), changed);
    EXPECT_FALSE(changed);
    // Plane 0 turns to 0 although no change was reported, which shows that the NaN was stored. The
    // other planes keep their unit gain.
    EXPECT_EQ(difference(run(), planesOf({0, 2000, 3000})), "");
}

// The red gain of 3 would alter plane 0 if it were applied, so an equal image shows that the
// disabled node skips its work.
TEST_F(TintOpsBalanceTest, ColorBalanceDisabledPassesTheInputThrough)
{
    Ravell::img<unsigned short> input = makeImage(3, 3, 4, tintops::scrambled);
    chain("ColorBalance", input);
    sendThreadingDefaults();
    set("setColorBalanceRed", 3.0);
    set("disable", true);
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_TRUE(outputIsInputMemory());
}

// The gains follow from the outputs: at 3200 red is 6154 / 4000 = 1.5385 and blue 11804 / 4000 =
// 2.951. 1500 and 2000 give the same result, as do 11500 and 20000, so the table's ends hold
// beyond its range. Zero and negative temperatures do not take the low end; they leave the samples
// unchanged.
TEST_F(TintOpsBalanceTest, ColorTemperatureGainsFromTheTable)
{
    struct Case
    {
        double kelvin;
        unsigned short out[3];
    };
    // Sample 4000 in every plane; (4000 * gain + 0.5) truncated.
    const Case cases[] = {
        {3200.0, {6154, 4000, 11804}},  {2050.0, {4033, 4084, 22246}}, {4950.0, {8276, 4000, 7958}},
        {1500.0, {4000, 4168, 23560}},  {2000.0, {4000, 4168, 23560}}, {20000.0, {10859, 4000, 5255}},
        {11500.0, {10859, 4000, 5255}}, {0.0, {4000, 4000, 4000}},     {-300.0, {4000, 4000, 4000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kelvin);
        chain("ColorTemperature", planesOf({4000, 4000, 4000, 4000}));
        set("setColorTemperature", c.kelvin);
        // The fourth plane has no gain and keeps its 4000.
        EXPECT_EQ(difference(run(), planesOf({c.out[0], c.out[1], c.out[2], 4000})), "");
        graph.clear();
    }
}

// No temperature is sent, so the results rest on the initial 3200. With the offset, red becomes
// (5000 - 1000) * 1.5385 + 1000 = 7154.
TEST_F(TintOpsBalanceTest, ColorTemperatureStartsAt3200WithOffsetAndSharedInput)
{
    chain("ColorTemperature", planesOf({5000, 5000, 5000}), true);
    set("setImageDataOffsetValue", 1000);
    EXPECT_EQ(difference(run(), planesOf({7154, 5000, 12804})), "");
    EXPECT_FALSE(outputIsInputMemory());
    // Channels count from 0, so channel 2 is blue. The count of 1 means a single run logs it once.
    EXPECT_EQ(log.countContaining("ColorTemperatureCpuNode processing color channel 2: 3x2x3 factor 2.951000"), 1);
    graph.clear();

    // Two planes use just the red and green gains: 100 * 1.5385 + 0.5 = 154.35 is truncated to
    // 154, and green stays at 200.
    chain("ColorTemperature", planesOf({100, 200}));
    EXPECT_EQ(difference(run(), planesOf({154, 200})), "");
}

TEST_F(TintOpsBalanceTest, ColorTemperatureMessages)
{
    std::unique_ptr<Node> t = cpuNode("ColorTemperature", "t");
    NodePortOut* out = t->getOutPort("out");
    out->dirty = false;
    // 3200 is the starting temperature, so sending it changes nothing and leaves no log entry.
    Node::MsgReply r = tintops::send(*t, "setColorTemperature", 3200.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    EXPECT_EQ(log.countContaining("set new color temperature"), 0);

    r = tintops::send(*t, "setColorTemperature", 5600);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorTemperature:t): invalid data type i in message 'setColorTemperature' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    // As with the gains of ColorBalance, a NaN is not reported as a change.
    r = tintops::send(*t, "setColorTemperature", kNaN);
    EXPECT_FALSE(r.dirty);

    r = tintops::send(*t, "setColorTemperature", 3250.0);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    // The change is logged twice with the same beginning, so the short text matches both entries.
    // The longer text with the gains, checked next, matches one of them.
    EXPECT_EQ(log.countContaining("ColorTemperatureCpuNode set new color temperature 3250.000000"), 2);
    EXPECT_EQ(log.countContaining(
                  "ColorTemperatureCpuNode set new color temperature 3250.000000 to (1.557750,1.000000,2.900550)"),
              1);

    r = tintops::send(*t, "setImageDataOffsetValue", 1.0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    // This node knows neither threading messages nor single gains. The int payload does not matter
    // for setColorBalanceRed here: the name is rejected before the type, so the reply is
    // MsgUnknown and not MsgFailed.
    for (const char* name : {"setNumCpuThreads", "setThreadingModel", "setColorBalanceRed"})
    {
        r = tintops::send(*t, name, 1);
        EXPECT_EQ(r.type, Node::MsgUnknown) << name;
        EXPECT_EQ(r.getMsg(), std::string("ElementID(ColorTemperature:t): unknown message type '") + name + "'");
    }
}

TEST_F(TintOpsBalanceTest, ColorTemperatureDisabledPassesTheInputThrough)
{
    Ravell::img<unsigned short> input = makeImage(3, 3, 4, tintops::scrambled);
    chain("ColorTemperature", input);
    set("setColorTemperature", 9000.0);
    set("disable", true);
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_TRUE(outputIsInputMemory());
}

// The Bayer node works in fixed point: the gain is held in steps of 1/8192 and the product is
// shifted down by 13 bits. Results are therefore rounded down, unlike the added half of
// ColorBalance, and then limited to the range of the bit depth.
TEST_F(TintOpsBalanceTest, BayerSitesOffsetsAndBitDepths)
{
    struct Case
    {
        const char* what;
        double red;
        int offset;
        int bitDepth;
        // The site that holds the sample under test. In RGGB, even row and even column is red, odd
        // row and odd column is blue, and the other two sites are green.
        long row;
        long column;
        unsigned short in;
        unsigned short out;
    };
    // Limits: 43690 * 1.5 is exactly 65535, and 43691 * 1.5 exceeds it. Offset: (1000 - 256) * 2 +
    // 256 = 1744. Rounding down also holds below the offset: (100 - 101) * 1.5 = -1.5 becomes -2,
    // so the result is 99, where cutting toward zero would give 100.
    const Case cases[] = {
        {"red site", 2.0, 0, 16, 0, 0, 1000, 2000},
        {"blue site keeps its gain", 2.0, 0, 16, 1, 1, 1000, 1000},
        {"green site", 2.0, 0, 16, 0, 1, 1000, 1000},
        {"red site two cells on", 2.0, 0, 16, 2, 4, 1000, 2000},
        {"1.5", 1.5, 0, 16, 0, 0, 40000, 60000},
        {"clamped to 16 bits", 1.5, 0, 16, 0, 0, 50000, 65535},
        {"43690 just fits", 1.5, 0, 16, 0, 0, 43690, 65535},
        {"43691 clamps", 1.5, 0, 16, 0, 0, 43691, 65535},
        {"12-bit ceiling", 5.0, 0, 12, 0, 0, 1000, 4095},
        {"above the ceiling with gain 1", 1.0, 0, 12, 1, 0, 5000, 4095},
        {"offset", 2.0, 256, 16, 0, 0, 1000, 1744},
        {"below the offset", 2.0, 256, 16, 0, 0, 100, 0},
        {"rounded toward minus infinity", 1.5, 0, 16, 0, 0, 3, 4},
        {"negative rounded down", 1.5, 101, 16, 0, 0, 100, 99},
        {"1-bit mosaic", 1.0, 0, 1, 0, 0, 7, 1},
        // 64-bit products: gains above 4 saturate instead of overflowing.
        {"gain 5", 5.0, 0, 16, 0, 0, 60000, 65535},
        {"gain 4.5 fits", 4.5, 0, 16, 0, 0, 10000, 45000},
        {"huge gain", 1e12, 0, 16, 0, 0, 1, 65535},
        {"huge negative gain", -1e12, 0, 16, 0, 0, 1, 0},
        // Depths outside 1..16 use the 16-bit ceiling.
        {"depth 0", 1.0, 0, 0, 0, 0, 60000, 60000},
        {"depth 17", 2.0, 0, 17, 0, 0, 60000, 65535},
        {"depth -3", 1.0, 0, -3, 0, 0, 65535, 65535},
        {"depth 40", 1.0, 0, 40, 0, 0, 1234, 1234},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The sample under test sits among a constant 333, so reading a neighbouring site would
        // give a different result.
        const Ravell::img<unsigned short> input =
            mosaic(4, 6, [&](long, long y, long x) { return y == c.row && x == c.column ? c.in : 333; });
        chain("BayerColorBalance", input);
        sendThreadingDefaults();
        set("bayerPattern", std::string("RGGB"));
        set("setColorBalanceRed", c.red);
        set("setImageDataOffsetValue", c.offset);
        // A new node already has a depth of 16, so the 16-bit cases run on that initial value.
        if (c.bitDepth != 16)
            set("bitDepth", c.bitDepth);
        Ravell::img<unsigned short> out = run();
        EXPECT_EQ(out.m_planes[0][c.row][c.column], c.out);
        graph.clear();
    }
}

// Every sample of a 4x4 mosaic scaled by the gain of its site's letter, for each accepted pattern.
TEST_F(TintOpsBalanceTest, BayerPatternsPlaceTheGains)
{
    // First the pattern as sent, then the four letters that should take effect. Case is ignored
    // and letters after the fourth are dropped. RGBG and GGRB are accepted too, although their
    // greens share a column or a row: one R, one B and two G suffice.
    const std::vector<std::pair<std::string, std::string>> patterns = {
        {"RGGB", "RGGB"}, {"GRBG", "GRBG"}, {"GBRG", "GBRG"}, {"BGGR", "BGGR"},  {"RGBG", "RGBG"},
        {"GGRB", "GGRB"}, {"rggb", "RGGB"}, {"bGgR", "BGGR"}, {"RGGBX", "RGGB"}, {"GBRGRRRR", "GBRG"}};
    for (const auto& p : patterns)
    {
        SCOPED_TRACE(p.first);
        const Ravell::img<unsigned short> input =
            mosaic(4, 4, [](long, long y, long x) { return static_cast<unsigned short>(4000 + 100 * y + x); });
        chain("BayerColorBalance", input);
        sendThreadingDefaults();
        set("bayerPattern", p.first);
        set("setColorBalanceRed", 2.0);
        set("setColorBalanceGreen", 0.5);
        set("setColorBalanceBlue", 0.25);
        const Ravell::img<unsigned short> expected =
            mosaic(4, 4,
                   [&](long, long y, long x)
                   {
                       // The four letters fill a 2x2 cell row by row, and the cell repeats over
                       // the mosaic. At y = 3, x = 2 the index is 1 * 2 + 0 = 2, the third letter.
                       const char letter = p.second[static_cast<size_t>((y % 2) * 2 + x % 2)];
                       const int c = 4000 + 100 * static_cast<int>(y) + static_cast<int>(x);
                       // Integer division rounds down just as the node's shift does: 4101 at gain
                       // 0.5 gives 2050 both ways.
                       return static_cast<unsigned short>(letter == 'R' ? 2 * c : letter == 'G' ? c / 2 : c / 4);
                   });
        EXPECT_EQ(difference(run(), expected), "");
        graph.clear();
    }
}

// A bad pattern is accepted as a message and makes the run fail instead. The node must recover
// once a valid pattern arrives, without being rebuilt.
TEST_F(TintOpsBalanceTest, BayerPatternErrorsUntilAValidPatternArrives)
{
    struct Case
    {
        std::string pattern;
        std::string error;
    };
    // Letters are checked before counts: RGGX also lacks a B, yet the letter is reported. A
    // missing letter counts as a space, so RGG and R GB give the same reason. The texts are
    // compared character by character.
    const Case cases[] = {
        {"RGGX", "invalid bayer pattern 'RGGX' (color specifier 'X' is not allowed, must bei R,G or B"},
        {"RRGB", "invalid bayer pattern 'RRGB' (incorrect color counts)"},
        {"RGBB", "invalid bayer pattern 'RGBB' (incorrect color counts)"},
        {"RGG", "invalid bayer pattern 'RGG' (color specifier ' ' is not allowed, must bei R,G or B"},
        {"R GB", "invalid bayer pattern 'R GB' (color specifier ' ' is not allowed, must bei R,G or B"},
    };
    const Ravell::img<unsigned short> input = mosaic(2, 2, [](long, long, long) { return 1000; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        chain("BayerColorBalance", input);
        sendThreadingDefaults();
        set("bayerPattern", c.pattern);
        const std::string expected = "Processing failed in node ElementID(BayerColorBalance:n)\n  - " + c.error;
        EXPECT_EQ(failure(), expected);
        // Gains are still taken, and every run fails the same way.
        set("setColorBalanceRed", 2.0);
        EXPECT_EQ(failure(), expected);
        // One entry for each of the two failed runs.
        EXPECT_EQ(log.countContaining("process failed: " + c.error), 2);
        // The log outlives the chain, so it is emptied to let the next case count from zero.
        log.clear();
        set("bayerPattern", std::string("RGGB"));
        EXPECT_EQ(failure(), "(nothing thrown)");
        // Site (0, 0) is red in RGGB, so 1000 * 2 = 2000 shows that the gain sent while the
        // pattern was invalid was kept.
        EXPECT_EQ(tintops::outputOf(*node).m_planes[0][0][0], 2000);
        graph.clear();
    }

    // A node that never received a pattern has the empty one.
    chain("BayerColorBalance", input);
    sendThreadingDefaults();
    EXPECT_EQ(failure(), "Processing failed in node ElementID(BayerColorBalance:n)\n  - invalid bayer pattern '' "
                         "(color specifier ' ' is not allowed, must bei R,G or B");
}

// Separate output: one plane; in place the other planes stay as they are.
TEST_F(TintOpsBalanceTest, BayerOutputIsTheMosaicPlane)
{
    // Three planes go in, though the node works on plane 0. With no gains, offset or depth sent,
    // the initial values leave the samples as they are, so the checks concern the planes alone.
    const Ravell::img<unsigned short> input = makeImage(3, 4, 6, tintops::scrambled);
    for (bool shared : {false, true})
    {
        SCOPED_TRACE(shared ? "separate output" : "in place");
        chain("BayerColorBalance", input, shared);
        sendThreadingDefaults();
        set("bayerPattern", std::string("RGGB"));
        Ravell::img<unsigned short> out = run();
        if (shared)
        {
            // The expected image is generated with a single plane, which matches plane 0 of the
            // input.
            EXPECT_EQ(difference(out, makeImage(1, 4, 6, tintops::scrambled)), "");
            EXPECT_FALSE(outputIsInputMemory());
            EXPECT_EQ(difference(source->image, input), "");
        }
        else
        {
            EXPECT_EQ(difference(out, input), "");
            EXPECT_TRUE(outputIsInputMemory());
        }
        EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
        graph.clear();
    }
}

TEST_F(TintOpsBalanceTest, BayerMessages)
{
    std::unique_ptr<Node> b = cpuNode("BayerColorBalance", "b");
    NodePortOut* out = b->getOutPort("out");
    out->dirty = false;
    Node::MsgReply r = tintops::send(*b, "bayerPattern", std::string("gbrg"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    EXPECT_EQ(log.countContaining("BayerColorBalanceCpuNode::receiveMsg Bayerpattern: GBRG"), 1);
    out->dirty = false;
    // The pattern is compared after conversion to upper case, so another spelling of GBRG is no
    // change.
    r = tintops::send(*b, "bayerPattern", std::string("GbRg"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);

    r = tintops::send(*b, "bayerPattern", 7);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(BayerColorBalance:b): invalid data type i in message 'bayerPattern' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    r = tintops::send(*b, "bitDepth", 12.0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(BayerColorBalance:b): invalid data type d in message 'bitDepth' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    // 16 is the initial depth and changes nothing; the 12 sent next does.
    r = tintops::send(*b, "bitDepth", 16);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*b, "bitDepth", 12);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    EXPECT_EQ(log.countContaining("BayerColorBalanceCpuNode::receiveMsg Bitdepth: 12"), 1);
    out->dirty = false;

    // As in ColorBalance, a threading setting makes the reply dirty but leaves the out port alone,
    // because the image stays valid.
    r = tintops::send(*b, "setThreadingModel", std::string("OpenMP"));
    EXPECT_TRUE(r.dirty);
    EXPECT_FALSE(out->dirty);
    EXPECT_EQ(log.countContaining("BayerColorBalanceCpuNode::receiveMsg threadModel: OpenMP"), 1);
    r = tintops::send(*b, "setNumCpuThreads", 4);
    EXPECT_EQ(log.countContaining("BayerColorBalanceCpuNode::receiveMsg numCpuThreads: 4"), 1);
    r = tintops::send(*b, "setThreadingGroupId", std::string("raw"));
    EXPECT_TRUE(r.dirty);
    // Two separate failures: first a value of the wrong type, then a string that names no known
    // model.
    r = tintops::send(*b, "setThreadingModel", 1);
    EXPECT_EQ(r.type, Node::MsgFailed);
    r = tintops::send(*b, "setThreadingModel", std::string("fibres"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(BayerColorBalance:b): invalid threading model 'fibres'");

    r = tintops::send(*b, "setColorBalanceBlue", 1);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(BayerColorBalance:b): invalid data type i in message 'setColorBalanceBlue' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    r = tintops::send(*b, "setColorBalanceBlue", 1.25);
    EXPECT_TRUE(r.dirty);
    r = tintops::send(*b, "setGain", 1.0);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(BayerColorBalance:b): unknown message type 'setGain'");
}

TEST_F(TintOpsBalanceTest, BayerDisabledPassesTheInputThrough)
{
    Ravell::img<unsigned short> input = makeImage(1, 3, 4, tintops::scrambled);
    chain("BayerColorBalance", input);
    sendThreadingDefaults();
    set("bayerPattern", std::string("RGGB"));
    set("setColorBalanceRed", 3.0);
    set("disable", true);
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_TRUE(outputIsInputMemory());
    set("disable", false);
    // Enabling again must bring back write access, which disabling had replaced.
    EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessWrite);
}

// Every threading model, with one and with four threads, gives the same samples; the Bayer node's
// stripes start on even rows.
TEST_F(TintOpsBalanceTest, EveryThreadingModelGivesTheSameOutput)
{
    // 61 rows do not divide evenly among four threads. A stripe starting at an odd row would swap
    // the two rows of the Bayer cell and apply gains to the wrong sites.
    const Ravell::img<unsigned short> input = makeImage(3, 61, 47, tintops::scrambled);
    const Ravell::img<unsigned short> raw = makeImage(1, 61, 47, tintops::scrambled);
    Ravell::img<unsigned short> balanced, mosaicOut;
    for (const std::string& model : GenericParallelProcessor::getThreadingModelNames())
        for (int threads : {1, 4})
        {
            SCOPED_TRACE(model + " " + std::to_string(threads));
            chain("ColorBalance", input);
            set("setColorBalanceRed", 1.3);
            set("setColorBalanceGreen", 0.9);
            set("setColorBalanceBlue", 2.1);
            set("setImageDataOffsetValue", 1024);
            set("setThreadingModel", model);
            set("setThreadingGroupId", std::string("tintops-balance"));
            set("setNumCpuThreads", threads);
            Ravell::img<unsigned short> out = run();
            // An image without channels means no reference has been taken yet. The first model
            // with one thread supplies it, and later rounds are compared with it.
            if (balanced.m_dc == 0)
                balanced = tintops::copyOf(out);
            EXPECT_EQ(difference(out, balanced), "");
            // Running the same graph again must repeat the result; gains applied on top of the
            // first output would show here.
            EXPECT_EQ(difference(run(), balanced), "");
            graph.clear();

            chain("BayerColorBalance", raw);
            set("bayerPattern", std::string("GRBG"));
            set("setColorBalanceRed", 1.7);
            set("setColorBalanceBlue", 1.4);
            set("setImageDataOffsetValue", 64);
            set("bitDepth", 14);
            set("setThreadingModel", model);
            set("setThreadingGroupId", std::string("tintops-balance"));
            set("setNumCpuThreads", threads);
            out = run();
            // The mosaic has its own reference, taken the same way in the first round.
            if (mosaicOut.m_dc == 0)
                mosaicOut = tintops::copyOf(out);
            EXPECT_EQ(difference(out, mosaicOut), "");
            EXPECT_EQ(difference(run(), mosaicOut), "");
            graph.clear();
        }
    // The reference itself, on a few samples.
    const double gains[3] = {1.3, 0.9, 2.1};
    // Agreement between models would not reveal an error they share, so samples from the first,
    // middle and last row are recomputed here.
    for (long p = 0; p < 3; ++p)
        for (long y : {0L, 30L, 60L})
        {
            const double v = (input.m_planes[p][y][5] - 1024.0) * gains[p] + 1024.0 + 0.5;
            // The limits are tested before the cast, since converting a double outside the
            // target's range is undefined in C++.
            EXPECT_EQ(balanced.m_planes[p][y][5], v < 0 ? 0 : v >= 65535 ? 65535 : static_cast<unsigned short>(v));
        }
    // GRBG: (0, 1) is red, (1, 0) blue; 14-bit ceiling.
    const long long red = static_cast<long long>(1.7 * 8192), blue = static_cast<long long>(1.4 * 8192);
    // Repeats the node's fixed-point steps. For c = 1000 and the red gain, 1.7 * 8192 is cut to
    // 13926; (936 * 13926) >> 13 is 1591, and adding 64 gives 1655. The shift comes before the
    // offset is added back, and the 14-bit limit of 16383 comes last.
    auto balance = [](long long c, long long g)
    {
        const long long v = (((c - 64) * g) >> 13) + 64;
        return static_cast<unsigned short>(v < 0 ? 0 : v > 16383 ? 16383 : v);
    };
    EXPECT_EQ(mosaicOut.m_planes[0][10][1], balance(raw.m_planes[0][10][1], red));
    EXPECT_EQ(mosaicOut.m_planes[0][11][0], balance(raw.m_planes[0][11][0], blue));
    // Odd row and odd column is green in GRBG. No green gain was sent, so 8192, which stands for
    // 1.0, applies.
    EXPECT_EQ(mosaicOut.m_planes[0][11][1], balance(raw.m_planes[0][11][1], 8192));
}
