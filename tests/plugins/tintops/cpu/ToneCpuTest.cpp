// The Brightness, Saturation and Monochrome CPU nodes of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include <limits>

using tintops::difference;
using tintops::makeImage;

namespace
{
using TintOpsToneTest = CpuChainTest;

using tintops::planesOf;

// Closes each wrong-type failure text below. It is the wording of Boost's own bad_any_cast, so
// these tests also depend on that library's text.
const char* const kInvalidInt = "(boost::bad_any_cast: failed conversion using boost::any_cast).";
} // namespace

// Pins the formula (in - offset) * b + offset, rounded to nearest with halves going up and clamped
// to 0..65535, for in-place and separate output.
TEST_F(TintOpsToneTest, BrightnessKnownSamples)
{
    struct Case
    {
        double b;
        // Black level: taken off before the scaling and added back after it, so a sample equal to
        // the offset stays put whatever the brightness.
        int offset;
        unsigned short in;
        unsigned short out;
    };
    // With offset 4096, 5000 gives 904 * 2 + 4096 = 5904, and 100 gives -3896, which clamps to 0.
    // The halves fix the rounding: 3 * 0.5 = 1.5 becomes 2, and 43689 * 1.5 = 65533.5 becomes
    // 65534, one below the clamp.
    const Case cases[] = {
        {1.0, 0, 12345, 12345}, {1.0, 4096, 65535, 65535},
        {0.0, 0, 40000, 0},     {0.0, 4096, 40000, 4096},
        {0.0, 4096, 0, 4096},   {0.5, 0, 3, 2},
        {0.5, 0, 1, 1},         {2.0, 4096, 5000, 5904},
        {2.0, 4096, 100, 0},    {2.0, 4096, 40000, 65535},
        {-1.0, 0, 5, 0},        {1e300, 0, 1, 65535},
        {0.25, 0, 6, 2},        {1.5, 0, 43690, 65535},
        {1.5, 0, 43689, 65534},
    };
    for (const Case& c : cases)
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "b " << c.b << " offset " << c.offset << " sample " << c.in
                                            << (shared ? " separate" : " in place"));
            // All four planes are scaled.
            chain("Brightness", planesOf({c.in, c.in, c.in, c.in}), shared);
            set("setBrightness", c.b);
            set("setImageDataOffsetValue", c.offset);
            EXPECT_EQ(difference(run(), planesOf({c.out, c.out, c.out, c.out})), "");
            // An input that is shared must not be overwritten, so the node needs new memory;
            // otherwise it works in place.
            EXPECT_EQ(outputIsInputMemory(), !shared);
            graph.clear();
        }
}

// A new node starts at brightness 1.0: without any message the image comes out unchanged, yet the
// run is still logged.
TEST_F(TintOpsToneTest, BrightnessNewNodeAndLogLines)
{
    const Ravell::img<unsigned short> input = makeImage(2, 3, 4, tintops::scrambled);
    chain("Brightness", input);
    EXPECT_EQ(difference(run(), input), "");
    // The size reads planes x height x width, the argument order of makeImage.
    EXPECT_EQ(log.countContaining("BrightnessCpuNode processing 2x3x4 brightness 1.000000"), 1);
    set("setBrightness", 0.75);
    EXPECT_EQ(log.countContaining("BrightnessCpuNode set new brightness 0.750000"), 1);
    set("setBrightness", 0.75);
    // Searching for the text without its number catches any further change line, so a count of 1
    // shows that the repeated 0.75 was not logged.
    EXPECT_EQ(log.countContaining("BrightnessCpuNode set new brightness"), 1);
}

TEST_F(TintOpsToneTest, BrightnessMessages)
{
    std::unique_ptr<Node> b = cpuNode("Brightness", "b");
    NodePortOut* out = b->getOutPort("out");
    // Cleared by hand, so that the later checks see just what the messages do to the port.
    out->dirty = false;
    // An int is not converted to double: the cast out of the message value needs the exact type.
    // The "i" in the reply is the compiler's type name for int.
    Node::MsgReply r = tintops::send(*b, "setBrightness", 2);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(),
              std::string("ElementID(Brightness:b): invalid data type i in message 'setBrightness' ") + kInvalidInt);
    // The offset is strict the other way round: it takes an int and refuses a double.
    r = tintops::send(*b, "setImageDataOffsetValue", 2.0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    r = tintops::send(*b, "setBrightness", 1.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    // NaN is unequal to everything, so a plain != test would report a change here; the node must
    // not become dirty.
    r = tintops::send(*b, "setBrightness", std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*b, "setImageDataOffsetValue", 64);
    // A real change shows in two places, in the reply and on the output port.
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    r = tintops::send(*b, "setNumCpuThreads", 4);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(Brightness:b): unknown message type 'setNumCpuThreads'");
}

// Lightness is (max + min) / 2 and stays, while the distance of each colour from it is multiplied
// by the factor. Results are truncated, not rounded.
TEST_F(TintOpsToneTest, SaturationKnownPixels)
{
    struct Case
    {
        double f;
        // One value per plane; a row with four values checks that the fourth plane is left alone.
        std::vector<unsigned short> in;
        std::vector<unsigned short> out;
    };
    // For 40000, 20000, 20000 the lightness is 30000, so factor 0.5 turns the distances +10000 and
    // -10000 into +5000 and -5000: 35000 and 25000. A negative factor swaps the sides. Truncation
    // shows in 49999 for 50000, and in 49151 for 49151.25 from full red.
    const Case cases[] = {
        {0.0, {60000, 30000, 0}, {30000, 30000, 30000}},
        {0.5, {40000, 20000, 20000}, {35000, 25000, 25000}},
        {0.5, {60000, 30000, 0}, {45000, 30000, 15000}},
        {0.5, {65535, 0, 0}, {49151, 16383, 16383}},
        {2.0, {40000, 20000, 20000}, {49999, 10000, 10000}},
        {-0.5, {40000, 20000, 20000}, {25000, 35000, 35000}},
        {3.0, {20000, 30000, 40000}, {0, 29999, 60000}},
        {0.5, {20000, 30000, 40000, 7}, {25000, 30000, 35000, 7}},
        // Below -1 the HLS values leave 0..65535: they are clamped, not wrapped.
        {-3.0, {60000, 30000, 0}, {0, 30000, 65535}},
        {-3.0, {40000, 20000, 20000}, {0, 60000, 60000}},
    };
    for (const Case& c : cases)
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << "factor " << c.f << " red " << c.in[0] << (shared ? " separate" : " in place"));
            chain("Saturation", planesOf(c.in), shared);
            set("setSaturation", c.f);
            EXPECT_EQ(difference(run(), planesOf(c.out)), "");
            graph.clear();
        }
}

// With max equal to min there is no hue and no distance to scale, so no factor may move a grey
// pixel, not even by one through truncation.
TEST_F(TintOpsToneTest, SaturationGreyStaysAndOneIsExact)
{
    for (double f : {0.0, 0.3, 1.0, 2.5, -0.7, -4.0})
    {
        SCOPED_TRACE(f);
        // Black has max + min = 0, a zero divisor in the usual HLS saturation; the result must
        // still be 0. The 1 in the fourth plane must survive.
        chain("Saturation", planesOf({0, 0, 0, 1}, 1, 1));
        set("setSaturation", f);
        EXPECT_EQ(difference(run(), planesOf({0, 0, 0, 1}, 1, 1)), "");
        graph.clear();
        chain("Saturation", planesOf({32768, 32768, 32768}, 1, 1));
        set("setSaturation", f);
        EXPECT_EQ(difference(run(), planesOf({32768, 32768, 32768}, 1, 1)), "");
        graph.clear();
    }
    // No factor is set, so the default 1.0 applies. Other factors can lose one to truncation, so
    // exact equality is a real demand here.
    const Ravell::img<unsigned short> input = makeImage(4, 5, 6, tintops::scrambled);
    chain("Saturation", input, true);
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_FALSE(outputIsInputMemory());
    EXPECT_EQ(log.countContaining("SaturationCpuNode processing 4x5x6 saturation 1.000000"), 1);
}

TEST_F(TintOpsToneTest, SaturationNeedsThreePlanes)
{
    // One and two planes are the counts just below the minimum; the text must name the actual
    // count.
    for (long planes : {1L, 2L})
    {
        chain("Saturation", makeImage(planes, 2, 2, tintops::scrambled));
        set("setSaturation", 0.5);
        const std::string text =
            "saturation needs at least 3 color channels (image has only " + std::to_string(planes) + ")";
        // The error names the node and puts the reason on a line of its own, while the log carries
        // the same reason after "process failed: ".
        EXPECT_EQ(failure(), "Processing failed in node ElementID(Saturation:n)\n  - " + text);
        EXPECT_EQ(log.countContaining("process failed: " + text), 1);
        graph.clear();
    }
}

TEST_F(TintOpsToneTest, SaturationMessages)
{
    std::unique_ptr<Node> s = cpuNode("Saturation", "s");
    NodePortOut* out = s->getOutPort("out");
    out->dirty = false;
    Node::MsgReply r = tintops::send(*s, "setSaturation", 1);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(),
              std::string("ElementID(Saturation:s): invalid data type i in message 'setSaturation' ") + kInvalidInt);
    // 1.0 is the starting value, so the message is accepted without making anything dirty.
    r = tintops::send(*s, "setSaturation", 1.0);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*s, "setSaturation", 1.5);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    EXPECT_EQ(log.countContaining("SaturationCpuNode set new saturation 1.500000"), 1);
    // Unlike Brightness, this node knows no data offset, and the factor has no percent form.
    for (const char* name : {"setSaturationAsPercent", "setImageDataOffsetValue"})
    {
        r = tintops::send(*s, name, 50.0);
        EXPECT_EQ(r.type, Node::MsgUnknown) << name;
        EXPECT_EQ(r.getMsg(), std::string("ElementID(Saturation:s): unknown message type '") + name + "'");
    }
}

// The grey value is the weighted sum of the first three planes, rounded and clamped, and it is
// written to all three.
TEST_F(TintOpsToneTest, MonochromeKnownPixels)
{
    struct Case
    {
        double weights[3];
        // When true, the weights are divided by their sum first: 2, 1, 1 become 0.5, 0.25, 0.25,
        // so 40000, 20000, 0 give 25000.
        bool normalize;
        std::vector<unsigned short> in;
        unsigned short grey;
    };
    // 10000, 20000, 30000 give 2126 + 14304 + 2166 = 18596. In the zero-sum rows the weights must
    // be divided before they are applied: 1, -1, 0 become +inf, -inf and NaN, whose sum is NaN.
    // Dividing the finished sum instead, 20000 / 0, would give +inf and clamp to 65535.
    const Case cases[] = {
        {{0.2126, 0.7152, 0.0722}, true, {65535, 65535, 65535}, 65535},
        {{0.2126, 0.7152, 0.0722}, true, {10000, 20000, 30000}, 18596},
        {{0.2126, 0.7152, 0.0722}, true, {65535, 0, 0}, 13933},
        {{1.0, 1.0, 1.0}, false, {10000, 20000, 30000}, 60000},
        {{1.0, 1.0, 1.0}, false, {40000, 40000, 0}, 65535},
        {{2.0, 1.0, 1.0}, true, {40000, 20000, 0}, 25000},
        {{-1.0, 0.5, 0.0}, false, {40000, 20000, 0}, 0},
        {{0.5, 0.5, 0.0}, false, {3, 0, 0}, 2},
        // Normalised weights of a zero sum: not a number, so 0.
        {{1.0, -1.0, 0.0}, true, {40000, 20000, 100}, 0},
        {{0.0, 0.0, 0.0}, true, {40000, 20000, 100}, 0},
        {{2.0, -1.0, -1.0}, true, {40000, 20000, 100}, 0},
    };
    for (const Case& c : cases)
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.weights[0] << " " << c.weights[1] << " " << c.weights[2] << " "
                                            << c.in[0] << (shared ? " separate" : " in place"));
            std::vector<unsigned short> in = c.in;
            // A fourth plane with a value of its own, which must come out unchanged next to the
            // three grey ones.
            in.push_back(777);
            chain("Monochrome", planesOf(in), shared);
            set("setMonochromeWeightRed", c.weights[0]);
            set("setMonochromeWeightGreen", c.weights[1]);
            set("setMonochromeWeightBlue", c.weights[2]);
            set("setNormalizeCoeffSum", c.normalize);
            EXPECT_EQ(difference(run(), planesOf({c.grey, c.grey, c.grey, 777})), "");
            graph.clear();
        }
}

// One plane counts as grey already and passes with its samples unchanged; two planes are refused.
TEST_F(TintOpsToneTest, MonochromePlaneCounts)
{
    const Ravell::img<unsigned short> grey = makeImage(1, 3, 4, tintops::scrambled);
    for (bool shared : {false, true})
    {
        chain("Monochrome", grey, shared);
        EXPECT_EQ(difference(run(), grey), "");
        EXPECT_EQ(outputIsInputMemory(), !shared);
        graph.clear();
    }
    chain("Monochrome", makeImage(2, 3, 4, tintops::scrambled));
    EXPECT_EQ(failure(),
              "Processing failed in node ElementID(Monochrome:n)\n  - can't make a 2 channel image monochrome");
    EXPECT_EQ(log.countContaining("process failed: can't make a 2 channel image monochrome"), 1);
}

TEST_F(TintOpsToneTest, MonochromeMessages)
{
    std::unique_ptr<Node> m = cpuNode("Monochrome", "m");
    NodePortOut* out = m->getOutPort("out");
    out->dirty = false;
    // Normalising is on from the start, so sending true changes nothing.
    Node::MsgReply r = tintops::send(*m, "setNormalizeCoeffSum", true);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*m, "setNormalizeCoeffSum", 1);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(),
              std::string("ElementID(Monochrome:m): invalid data type i in message 'setNormalizeCoeffSum' ") +
                  kInvalidInt);
    // 0.7152 is the starting green weight, so neither the reply nor the port turns dirty.
    r = tintops::send(*m, "setMonochromeWeightGreen", 0.7152);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    const char* names[3] = {"setMonochromeWeightRed", "setMonochromeWeightGreen", "setMonochromeWeightBlue"};
    // Matches names entry by entry; the log must name the colour whose weight was sent.
    const char* lines[3] = {"MonochromeCpuNode set new red weight 0.500000",
                            "MonochromeCpuNode set new green weight 0.500000",
                            "MonochromeCpuNode set new blue weight 0.500000"};
    for (int k = 0; k < 3; ++k)
    {
        r = tintops::send(*m, names[k], 0.5);
        EXPECT_TRUE(r.dirty);
        EXPECT_EQ(log.countContaining(lines[k]), 1);
    }
    r = tintops::send(*m, "setNormalizeCoeffSum", false);
    EXPECT_TRUE(r.dirty);
    r = tintops::send(*m, "setImageDataOffsetValue", 0);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(Monochrome:m): unknown message type 'setImageDataOffsetValue'");
}

// Disabling switches the input port's access policy, so the image goes on without being touched or
// copied.
TEST_F(TintOpsToneTest, DisabledNodesPassTheInputThrough)
{
    // For Monochrome, equality proves the bypass, since its starting weights would turn these
    // three planes grey. The other two start at 1.0 and change nothing anyway.
    const Ravell::img<unsigned short> input = makeImage(3, 3, 4, tintops::scrambled);
    for (const char* type : {"Brightness", "Saturation", "Monochrome"})
    {
        SCOPED_TRACE(type);
        chain(type, input);
        set("disable", true);
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessPropagate);
        EXPECT_EQ(difference(run(), input), "");
        EXPECT_TRUE(outputIsInputMemory());
        // The metadata of the image must travel along even when the node does no work.
        EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
        set("disable", false);
        // Enabling again must bring back write access, which the node needs to work in place.
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessWrite);
        graph.clear();
    }
}
