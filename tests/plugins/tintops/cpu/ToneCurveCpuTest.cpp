// The Gamma and VideoCurve CPU nodes of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include <cmath>
#include <limits>

using tintops::difference;
using tintops::makeImage;

namespace
{
using TintOpsToneTest = CpuChainTest;

// Lays the values out as one row, the same in each plane, so that one list serves as input and
// another as expected output.
Ravell::img<unsigned short> samples(const std::vector<unsigned short>& values, long planes = 3)
{
    return makeImage(planes, 1, static_cast<long>(values.size()), [&](long, long, long x) { return values[x]; });
}

// The gamma formula written out once more: truncated, not rounded.
unsigned short gammaOf(unsigned short c, double gamma)
{
    // Multiplies by the reciprocal instead of dividing, as the two can differ in the last bit and
    // the tests compare truncated values exactly.
    const double y = std::pow(c * (1.0 / 65535.0), gamma);
    // NaN must be caught first, since it fails both range tests. The range is checked before the
    // cast because converting an infinite or too large double to an integer is undefined.
    return y != y || y < 0 ? 0 : y > 1.0 ? 65535 : static_cast<unsigned short>(y * 65535.0);
}

// Builds the expected image: f is applied to the planes below coveredPlanes and the others are
// copied. A count above the number of planes simply covers them all.
Ravell::img<unsigned short> mapped(const Ravell::img<unsigned short>& in, long coveredPlanes,
                                   const std::function<unsigned short(unsigned short)>& f)
{
    // Height and width come from plane 0, so the planes must be of equal size.
    return makeImage(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(),
                     [&](long p, long y, long x)
                     { return p < coveredPlanes ? f(in.m_planes[p][y][x]) : in.m_planes[p][y][x]; });
}

// The curve of the default parameters, for entries away from the worked values.
double encoded(double x)
{
    const double g = 0.45, b = 4.5, w = 1.099;
    // The point where both segments have the same slope, from g * w * x^(g - 1) = b. With these
    // numbers it is about 0.01805, which is 1182.6 on the 16-bit scale.
    const double l = std::pow(b / (g * w), 1.0 / (g - 1.0));
    // Shifts the power segment so that it meets the straight one at l. It is about 0.0992, so full
    // scale encodes to 0.99975, or 65519 and not 65535.
    const double o = w * std::pow(l, g) - b * l;
    return x > l ? w * std::pow(x, g) - o : x * b;
}
} // namespace

// Checks in-place results against values worked out by hand, with the ends of the range and
// exponents that leave it.
TEST_F(TintOpsToneTest, GammaKnownSamplesTruncated)
{
    struct Case
    {
        double gamma;
        std::vector<unsigned short> in;
        std::vector<unsigned short> out;
    };
    // For gamma 2, 1000 gives 1000 * 1000 / 65535 = 15.26, so 15. For gamma 0.5, 1 gives 255.998,
    // so 255.
    const Case cases[] = {
        {2.0, {32768, 65535, 0, 1000}, {16384, 65535, 0, 15}},
        // 32767.75: truncation, not rounding.
        {0.5, {16384, 0, 65535, 1}, {32767, 0, 65535, 255}},
        // pow(0, 0) is 1.
        {0.0, {0, 1, 40000, 65535}, {65535, 65535, 65535, 65535}},
        // pow(0, -1) is infinite, every other fraction gives more than 1.
        {-1.0, {0, 1, 40000, 65535}, {65535, 65535, 65535, 65535}},
        {-0.25, {0, 7, 65534, 65535}, {65535, 65535, 65535, 65535}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "gamma " << c.gamma);
        chain("Gamma", samples(c.in));
        set("setGamma", c.gamma);
        EXPECT_EQ(difference(run(), samples(c.out)), "");
        EXPECT_TRUE(outputIsInputMemory());
        graph.clear();
    }
    EXPECT_GT(log.countContaining("GammaCpuNode processing 3x1x4, gamma 2.000000"), 0);
}

// Images of 65536 samples and more are looked up in a table of the same pow results: every
// sample is bit-identical to the formula.
TEST_F(TintOpsToneTest, GammaTableGivesTheFormulasSamples)
{
    // 90000 samples over all planes but just 30000 in one, so the limit of 65536 is passed by the
    // whole image and not by a single plane.
    const Ravell::img<unsigned short> input = makeImage(3, 150, 200, tintops::scrambled);
    // Each plane holds every 16-bit value once, 0 to 65535, so no table entry goes unchecked.
    const Ravell::img<unsigned short> ramp =
        makeImage(3, 256, 256, [](long, long y, long x) { return static_cast<unsigned short>(y * 256 + x); });
    // Zero and the negative exponent fill the table with clamped entries; 7.0 pushes small samples
    // down to 0.
    for (double g : {2.2, 0.45, 1.0 / 2.6, 0.0, -0.5, 7.0})
    {
        SCOPED_TRACE(g);
        for (const Ravell::img<unsigned short>* image : {&input, &ramp})
        {
            chain("Gamma", *image);
            set("setGamma", g);
            EXPECT_EQ(difference(run(), mapped(*image, 3, [&](unsigned short c) { return gammaOf(c, g); })), "");
            // The kept table serves the next frame.
            EXPECT_EQ(difference(run(), mapped(*image, 3, [&](unsigned short c) { return gammaOf(c, g); })), "");
            graph.clear();
        }
    }
}

// Exponent 1 has to be a bypass: scaling to a fraction and back with truncation could lower a
// sample by one, and no processing line may appear.
TEST_F(TintOpsToneTest, GammaOneTouchesNothingAndLogsNothing)
{
    const Ravell::img<unsigned short> input = makeImage(4, 5, 6, tintops::scrambled);
    for (bool shared : {false, true})
    {
        SCOPED_TRACE(shared ? "separate output" : "in place");
        chain("Gamma", input, shared);
        set("setGamma", 1.0);
        EXPECT_EQ(difference(run(), input), "");
        // A shared input still needs an output of its own, even with nothing to compute.
        EXPECT_EQ(outputIsInputMemory(), !shared);
        EXPECT_EQ(difference(source->image, input), "");
        graph.clear();
    }
    // Counted after both runs, so neither the in-place nor the separate one may log.
    EXPECT_EQ(log.countContaining("GammaCpuNode processing"), 0);
}

// One to four planes, in place and into a new image: the first three planes are raised, a fourth
// is copied or left alone.
TEST_F(TintOpsToneTest, GammaOnOneToFourPlanes)
{
    for (long planes = 1; planes <= 4; ++planes)
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << planes << " planes, shared " << shared);
            // At most 48 samples, far below the table limit, so this covers the direct
            // computation.
            const Ravell::img<unsigned short> input = makeImage(planes, 3, 4, tintops::scrambled);
            chain("Gamma", input, shared);
            set("setGamma", 2.4);
            // The 3 covers all planes of the smaller images and leaves out just the fourth one.
            EXPECT_EQ(difference(run(), mapped(input, 3, [](unsigned short c) { return gammaOf(c, 2.4); })), "");
            EXPECT_EQ(outputIsInputMemory(), !shared);
            EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
            graph.clear();
        }
}

// Talks to a node outside any graph, so that its output port changes through these messages alone.
TEST_F(TintOpsToneTest, GammaMessages)
{
    std::unique_ptr<Node> gamma = cpuNode("Gamma", "g");
    NodePortOut* out = gamma->getOutPort("out");
    out->dirty = false;
    // 1.0 is the starting gamma, hence handled but not dirty.
    Node::MsgReply r = tintops::send(*gamma, "setGamma", 1.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    // Even a float is refused, although it would fit into a double; the reply names the type as
    // "f".
    r = tintops::send(*gamma, "setGamma", 2.2f);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(Gamma:g): invalid data type f in message 'setGamma' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    r = tintops::send(*gamma, "setGamma", 2);
    EXPECT_EQ(r.getMsg(), "ElementID(Gamma:g): invalid data type i in message 'setGamma' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    // NaN has the right type, so it is handled, but it must not count as a change.
    r = tintops::send(*gamma, "setGamma", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    // A negative gamma is accepted as it is, with no limit applied.
    r = tintops::send(*gamma, "setGamma", -3.0);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    for (const char* name : {"setImageDataOffsetValue", "setNumCpuThreads"})
    {
        r = tintops::send(*gamma, name, 1);
        EXPECT_EQ(r.type, Node::MsgUnknown);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(Gamma:g): unknown message type '") + name + "'");
    }
}

// Entries on both sides of the break point, in both directions. Unlike Gamma, this curve rounds to
// nearest.
TEST_F(TintOpsToneTest, VideoCurveWorkedEntries)
{
    struct Case
    {
        // True encodes with the curve, false applies its inverse.
        bool toVideo;
        std::vector<unsigned short> in;
        std::vector<unsigned short> out;
    };
    // 1182 is the last entry of the straight segment (1182 * 4.5), 1183 the first of the power
    // segment (5323; the straight one would give 5324).
    const Case cases[] = {
        {true, {0, 1000, 32768, 65535, 1182, 1183}, {0, 4500, 46220, 65519, 5319, 5323}},
        // Decoding full scale gives 1.0005: clamped.
        {false, {6553, 32768, 65535, 0, 4500}, {1474, 17028, 65535, 0, 1000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toVideo ? "encode" : "decode");
        chain("VideoCurve", samples(c.in));
        set("setConvertToVideo", c.toVideo);
        EXPECT_EQ(difference(run(), samples(c.out)), "");
        EXPECT_TRUE(outputIsInputMemory());
        graph.clear();
    }
    // Neither the runs nor the messages above may leave a line from this node.
    EXPECT_EQ(log.countContaining("VideoCurveCpuNode"), 0);
}

// Gamma 1.0: the exponent 1 / (g - 1) is infinite, both break points too, and only the straight
// segment is left in both directions.
TEST_F(TintOpsToneTest, VideoCurveDegenerateGammaOne)
{
    // 14563 and 14564 lie around the clamp: times 4.5 they give 65533.5, rounded to 65534, and
    // 65538, cut to 65535. 1 and 3 give 4.5 and 13.5, which round up to 5 and 14.
    const std::vector<unsigned short> in = {0, 1, 3, 1000, 14563, 14564, 40000, 65535};
    chain("VideoCurve", samples(in));
    set("setGamma", 1.0);
    EXPECT_EQ(difference(run(), samples({0, 5, 14, 4500, 65534, 65535, 65535, 65535})), "");
    set("setConvertToVideo", false);
    // Expected from the original samples, not from the encoded ones: 40000 / 4.5 = 8888.9, so
    // 8889.
    EXPECT_EQ(difference(run(), samples({0, 0, 1, 222, 3236, 3236, 8889, 14563})), "");
    set("setBlackGain", 2.0);
    // A new black gain must reach the next run: 65535 / 2 = 32767.5, so 32768.
    EXPECT_EQ(difference(run(), samples({0, 1, 2, 500, 7282, 7282, 20000, 32768})), "");
}

// Runs with the starting parameters, which encode, and compares with the formula written out
// above.
TEST_F(TintOpsToneTest, VideoCurveMapsEveryPlane)
{
    for (long planes = 1; planes <= 4; ++planes)
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << planes << " planes, shared " << shared);
            const Ravell::img<unsigned short> input = makeImage(planes, 3, 5, tintops::scrambled);
            chain("VideoCurve", input, shared);
            // Coverage 4 means that a fourth plane goes through the curve too, whereas Gamma
            // leaves it alone.
            EXPECT_EQ(difference(run(), mapped(input, 4,
                                               [](unsigned short c)
                                               {
                                                   const double v = encoded(c * (1.0 / 65535.0)) * 65535.0;
                                                   // Adding 0.5 before the cast rounds to nearest; the
                                                   // clamp comes first so that the cast stays in range.
                                                   return static_cast<unsigned short>(v > 65535 ? 65535 : v + 0.5);
                                               })),
                      "");
            EXPECT_EQ(outputIsInputMemory(), !shared);
            // The source's own image must stay intact, also when the node writes in place.
            EXPECT_EQ(difference(source->image, input), "");
            graph.clear();
        }
}

// Follows one node through several runs: a real change must show in the next result, and refused
// or equal values must not.
TEST_F(TintOpsToneTest, VideoCurveMessagesAndTheTable)
{
    const Ravell::img<unsigned short> input = samples({1000, 32768, 65535});
    chain("VideoCurve", input);
    // Kept as the reference for every later return to the starting settings.
    const Ravell::img<unsigned short> encodedImage = run();
    EXPECT_EQ(difference(encodedImage, samples({4500, 46220, 65519})), "");

    Node::MsgReply r = tintops::send(*node, "setConvertToVideo", false);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(node->getOutPort("out")->dirty);
    const Ravell::img<unsigned short> decodedImage = run();
    r = tintops::send(*node, "setConvertToVideo", true);
    EXPECT_TRUE(r.dirty);
    // Switching back must give the first result again exactly, with nothing left over from
    // decoding.
    EXPECT_EQ(difference(run(), encodedImage), "");

    // Wrong types and equal values leave the table as it is.
    r = tintops::send(*node, "setConvertToVideo", 0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(VideoCurve:n): invalid data type i in message 'setConvertToVideo' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    r = tintops::send(*node, "setGamma", 0.5f);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(VideoCurve:n): invalid data type f in message 'setGamma' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    // Cleared here, so that the check after the loop speaks for these messages alone.
    node->getOutPort("out")->dirty = false;
    for (const char* name : {"setGamma", "setBlackGain", "setWhiteGain"})
    {
        // The starting value of each parameter, so that sending it is no change.
        const double current = std::string(name) == "setGamma"       ? 0.45
                               : std::string(name) == "setBlackGain" ? 4.5
                                                                     : 1.099;
        r = tintops::send(*node, name, current);
        EXPECT_EQ(r.type, Node::MsgHandled) << name;
        EXPECT_FALSE(r.dirty) << name;
        r = tintops::send(*node, name, std::numeric_limits<double>::quiet_NaN());
        EXPECT_FALSE(r.dirty) << name;
    }
    EXPECT_FALSE(node->getOutPort("out")->dirty);
    EXPECT_EQ(difference(run(), encodedImage), "");

    // Several changes, one table.
    set("setWhiteGain", 1.2);
    set("setWhiteGain", 1.099);
    EXPECT_EQ(difference(run(), encodedImage), "");
    // Makes sure the two directions differ at all; otherwise the comparisons above would prove
    // nothing.
    EXPECT_NE(difference(decodedImage, encodedImage), "");

    for (const char* name : {"setImageDataOffsetValue", "setThreadingModel"})
    {
        r = tintops::send(*node, name, 1);
        EXPECT_EQ(r.type, Node::MsgUnknown);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(VideoCurve:n): unknown message type '") + name + "'");
    }
}
