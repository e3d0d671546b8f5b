// The ColorMatrixAdaptive and ColorMatrixAdaptiveGainOffs CPU nodes of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include "ParallelNodes/GenericParallelProcessor.h"

#include <cmath>
#include <limits>

using tintops::difference;
using tintops::makeImage;

namespace
{
using TintOpsAdaptiveTest = CpuChainTest;

using tintops::kElements;
// Stored row by row, so output channel p uses entries 3 * p to 3 * p + 2. The rows add up to 0.9,
// 0.95 and 1.0, which turns a grey of 1000 into (900, 950, 1000).
const double kMatrix[9] = {0.5, 0.3, 0.1, 0.25, 0.9, -0.2, -0.5, 0.1, 1.4};

using tintops::pixel;

// The saturation measure as the node forms it.
double saturationOf(double r, double g, double b)
{
    // The sum of the squared channel differences, scaled so that (65535, 0, 0) comes out at about
    // 1. Any grey gives 0, and an offset common to all channels cancels out.
    return ((b - g) * (b - g) + (r - g) * (r - g) + (r - b) * (r - b)) * 1.1641887462193043e-10;
}

// The blend written out once more: matrix result at and below low, input at and above high.
Ravell::img<unsigned short> reference(const Ravell::img<unsigned short>& in, const double m[9], double low, double high,
                                      int offset, double negativeGain)
{
    const double d = offset;
    return makeImage(
        in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(),
        [&](long p, long y, long x)
        {
            // Planes after the third take no part in the matrix and pass through unchanged.
            if (p > 2)
                return in.m_planes[p][y][x];
            // The offset comes off first, so matrix and blend work on values that can be negative.
            const double c[3] = {in.m_planes[0][y][x] - d, in.m_planes[1][y][x] - d, in.m_planes[2][y][x] - d};
            const double s = saturationOf(c[0], c[1], c[2]);
            const double mat = m[3 * p] * c[0] + m[3 * p + 1] * c[1] + m[3 * p + 2] * c[2];
            double v = mat;
            if (s > low)
            {
                // Testing high before forming the ramp also covers low >= high: any s above low is
                // then at or above high too, so the division below never sees a zero or negative
                // width.
                if (s >= high)
                    v = c[p];
                else
                {
                    // a runs from 0 at low, all matrix, to 1 at high, all input.
                    const double a = (s - low) / (high - low);
                    v = mat * (1.0 - a) + c[p] * a;
                }
            }
            // The gain scales the distance below the offset, so it has to be applied before the
            // offset is added back. For an input of 3000 with offset 4096, the identity and gain
            // 0.5, -1096 becomes -548 and the result is 3548.
            if (!(v >= 0))
                v *= negativeGain;
            v += d;
            // The clamp comes last. Writing the test as !(v >= 0) sends a NaN to 0 as well, and
            // adding 0.5 before the truncating cast rounds to nearest.
            return static_cast<unsigned short>(!(v >= 0) ? 0 : v > 65535 ? 65535 : v + 0.5);
        });
}
} // namespace

TEST_F(TintOpsAdaptiveTest, ThresholdsAtBelowAndAbove)
{
    // Saturation 0.09010820895737416: between the defaults' ramp ends of the gain-offset type, far
    // below the adaptive type's 0.5.
    const unsigned short in[3] = {30000, 12000, 9000};
    // Taken from the same formula instead of a typed constant, so that the thresholds below can
    // equal the pixel's saturation exactly or miss it by one floating-point step.
    const double s = saturationOf(in[0], in[1], in[2]);
    // For the first channel the matrix gives 0.5 * 30000 + 0.3 * 12000 + 0.1 * 9000 = 19500. The
    // half-way case shows that clamping follows the blend: the third channel is (-1200 + 9000) / 2
    // = 3900, whereas clamping first would give 4500.
    struct Case
    {
        const char* what;
        double low;
        double high;
        unsigned short out[3];
    };
    // Matrix result (19500, 16500, -1200 clamped to 0); input (30000, 12000, 9000).
    const Case cases[] = {
        {"defaults: below low", 0.5, 0.75, {19500, 16500, 0}},
        {"at low", s, 0.75, {19500, 16500, 0}},
        {"just above high", s / 4, std::nextafter(s, 0.0), {30000, 12000, 9000}},
        {"at high", s / 4, s, {30000, 12000, 9000}},
        {"half way", s - 0.01, s + 0.01, {24750, 14250, 3900}},
        {"low above high, below low", s, s / 2, {19500, 16500, 0}},
        {"low above high, above low", std::nextafter(s, 0.0), 0.0, {30000, 12000, 9000}},
        {"low equals high", s / 2, s / 2, {30000, 12000, 9000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        chain("ColorMatrixAdaptive", pixel(in[0], in[1], in[2]));
        // The adaptive type refuses to process until it has a threading model, so this has to
        // precede run().
        sendThreadingDefaults();
        for (int k = 0; k < 9; ++k)
            set(kElements[k], kMatrix[k]);
        set("setSaturationLowThreshold", c.low);
        set("setSaturationHighThreshold", c.high);
        EXPECT_EQ(difference(run(), pixel(c.out[0], c.out[1], c.out[2])), "");
        graph.clear();
    }
}

TEST_F(TintOpsAdaptiveTest, KnownPixels)
{
    struct Case
    {
        const char* what;
        double m[9];
        int offset;
        double negativeGain;
        unsigned short in[3];
        unsigned short out[3];
    };
    // The thresholds stay at their defaults, and the saturated pixel measures only about 0.37,
    // below 0.5, so every case shows the plain matrix result. In the offset case 5000 - 4096 = 904
    // is doubled to 1808 and becomes 5904. With gain 0.5, 3896 is 200 below the offset; the matrix
    // halves that to -100 and the gain to -50, giving 4046.
    const Case cases[] = {
        {"grey gets the matrix", {2, 0, 0, 0, 1, 0, 0, 0, 0.5}, 0, 1.0, {1000, 1000, 1000}, {2000, 1000, 500}},
        {"saturated below low",
         {0.5, 0.3, 0.1, 0.25, 0.9, -0.2, -0.5, 0.1, 1.4},
         0,
         1.0,
         {50000, 10000, 10000},
         {29000, 19500, 0}},
        {"identity, half gain below the offset",
         {1, 0, 0, 0, 1, 0, 0, 0, 1},
         4096,
         0.5,
         {3000, 4096, 5000},
         {3548, 4096, 5000}},
        {"-100 with gain 0.5", {0.5, 0, 0, 0, 1, 0, 0, 0, 1}, 4096, 0.5, {3896, 3896, 3896}, {4046, 3996, 3996}},
        {"-100 with gain 1", {0.5, 0, 0, 0, 1, 0, 0, 0, 1}, 4096, 1.0, {3896, 3896, 3896}, {3996, 3896, 3896}},
        {"offset moves the matrix", {2, 0, 0, 0, 1, 0, 0, 0, 1}, 4096, 1.0, {5000, 6000, 7000}, {5904, 6000, 7000}},
        {"saturates", {4, 0, 0, 0, 1, 0, 0, 0, -1}, 0, 1.0, {20000, 20000, 20000}, {65535, 20000, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        chain("ColorMatrixAdaptive", pixel(c.in[0], c.in[1], c.in[2]));
        sendThreadingDefaults();
        // The whole matrix is sent for each case, including entries that equal the defaults.
        for (int k = 0; k < 9; ++k)
            set(kElements[k], c.m[k]);
        set("setImageDataOffsetValue", c.offset);
        set("setNegativeValueGain", c.negativeGain);
        EXPECT_EQ(difference(run(), pixel(c.out[0], c.out[1], c.out[2])), "");
        graph.clear();
    }
    EXPECT_GT(log.countContaining("AdaptiveColorMatrixCpuNode processing 3x1x1"), 0);
}

// The identity with gain 1.0 hands every pixel back unchanged, whatever the thresholds.
TEST_F(TintOpsAdaptiveTest, IdentityKeepsEveryPixel)
{
    const Ravell::img<unsigned short> input = makeImage(3, 9, 11, tintops::scrambled);
    // The last low value lies above the high threshold of 0.3, so the reversed order is covered
    // along with two normal ramps. Matrix result and input are the same here, so any mix of them
    // rounds back to the input.
    for (double low : {0.0, 0.1, 0.5})
    {
        chain("ColorMatrixAdaptive", input);
        sendThreadingDefaults();
        set("setSaturationLowThreshold", low);
        set("setSaturationHighThreshold", 0.3);
        EXPECT_EQ(difference(run(), input), "");
        graph.clear();
    }
}

// Three and four planes, in place and with a shared input; the fourth plane is copied or left.
TEST_F(TintOpsAdaptiveTest, InPlaceAndWithASharedInput)
{
    for (long planes : {3L, 4L})
        for (bool shared : {false, true})
            for (const char* type : {"ColorMatrixAdaptive", "ColorMatrixAdaptiveGainOffs"})
            {
                SCOPED_TRACE(testing::Message() << type << " " << planes << " planes, shared " << shared);
                const Ravell::img<unsigned short> input = makeImage(planes, 6, 7, tintops::scrambled);
                chain(type, input, shared);
                sendThreadingDefaults();
                // The same messages go to both types although each knows only some of them. The
                // gain-offset type has no saturation threshold messages, for instance, and keeps
                // the ramp derived from its gain and offs.
                for (int k = 0; k < 9; ++k)
                    set(kElements[k], kMatrix[k]);
                set("setImageDataOffsetValue", 1000);
                set("setAlgorithm", 1);
                set("setSaturationLowThreshold", 0.05);
                set("setSaturationHighThreshold", 0.3);
                const bool gainOffs = std::string(type) == "ColorMatrixAdaptiveGainOffs";
                // Algorithm 1 is the floating-point path, which is the one reference() can match
                // exactly. The two long constants are the ramp ends that belong to the default
                // gain and offs.
                const Ravell::img<unsigned short> expected =
                    gainOffs ? reference(input, kMatrix, 0.0039081580473521865, 0.035165789304983444, 1000, 1.0)
                             : reference(input, kMatrix, 0.05, 0.3, 1000, 1.0);
                EXPECT_EQ(difference(run(), expected), "");
                // With the input to itself the node works in the memory it was given; a shared
                // input must end up in a different buffer.
                EXPECT_EQ(outputIsInputMemory(), !shared);
                // The source's kept image has to survive even the runs that work in place.
                EXPECT_EQ(difference(source->image, input), "");
                EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
                graph.clear();
            }
    EXPECT_GT(log.countContaining("Processing copyOnWrite"), 0);
    EXPECT_GT(log.countContaining("ColorMatrixCpuNode processing 4x6x7"), 0);
}

TEST_F(TintOpsAdaptiveTest, FewerThanThreePlanesFail)
{
    for (const char* type : {"ColorMatrixAdaptive", "ColorMatrixAdaptiveGainOffs"})
        for (long planes : {1L, 2L})
        {
            chain(type, makeImage(planes, 2, 2, tintops::scrambled));
            sendThreadingDefaults();
            // The message has two parts, the failing node and then the cause. The n is the name of
            // the node under test, and the count at the end is the number of planes sent.
            EXPECT_EQ(failure(), std::string("Processing failed in node ElementID(") + type +
                                     ":n)\n  - Minimum 3 color channels required (input image has only " +
                                     std::to_string(planes) + ")");
            graph.clear();
        }
}

TEST_F(TintOpsAdaptiveTest, NoThreadingModelNoProcessing)
{
    chain("ColorMatrixAdaptive", pixel(1, 2, 3));
    // Both levels of the cause appear: the step that failed and the empty model name behind it.
    EXPECT_EQ(failure(),
              "Processing failed in node ElementID(ColorMatrixAdaptive:n)\n  - setThreadingModel failed\n  - "
              "invalid threading model ''");
    // The same node recovers once the model arrives, without a new graph. Its default matrix is
    // the identity, so the pixel comes back unchanged.
    sendThreadingDefaults();
    EXPECT_EQ(difference(run(), pixel(1, 2, 3)), "");
}

// Every threading model, with one and with four threads, gives the same samples.
TEST_F(TintOpsAdaptiveTest, EveryThreadingModelGivesTheSameOutput)
{
    Ravell::img<unsigned short> input = makeImage(3, 61, 47, tintops::scrambled);
    // Computed once and outside the node, so every model is held to the reference and not merely
    // to the other models.
    const Ravell::img<unsigned short> expected = reference(input, kMatrix, 0.02, 0.2, 2048, 0.25);
    // The names come from the processor itself, so a model added to its list is tested without a
    // change here.
    for (const std::string& model : GenericParallelProcessor::getThreadingModelNames())
        for (int threads : {1, 4})
        {
            SCOPED_TRACE(model + " " + std::to_string(threads));
            chain("ColorMatrixAdaptive", input);
            for (int k = 0; k < 9; ++k)
                set(kElements[k], kMatrix[k]);
            set("setImageDataOffsetValue", 2048);
            set("setNegativeValueGain", 0.25);
            set("setSaturationLowThreshold", 0.02);
            set("setSaturationHighThreshold", 0.2);
            set("setThreadingModel", model);
            set("setThreadingGroupId", std::string("tintops-adaptive-test"));
            set("setNumCpuThreads", threads);
            EXPECT_EQ(difference(run(), expected), "");
            // The second run uses the same node and settings, so state left over from the first
            // would show as a difference.
            EXPECT_EQ(difference(run(), expected), "");
            graph.clear();
        }
}

TEST_F(TintOpsAdaptiveTest, AdaptiveMessages)
{
    std::unique_ptr<Node> m = cpuNode("ColorMatrixAdaptive", "a");
    NodePortOut* out = m->getOutPort("out");
    // Cleared by hand, so that a true value later can only come from a message sent below.
    out->dirty = false;
    for (const char* name : {"setSaturationLowThreshold", "setSaturationHighThreshold", "setNegativeValueGain"})
    {
        SCOPED_TRACE(name);
        // These are the defaults. Sending the value a node already holds must be accepted without
        // marking anything dirty.
        const double current = std::string(name) == "setSaturationLowThreshold" ? 0.5
                               : std::string(name) == "setNegativeValueGain"    ? 1.0
                                                                                : 0.75;
        Node::MsgReply r = tintops::send(*m, name, current);
        EXPECT_EQ(r.type, Node::MsgHandled);
        EXPECT_FALSE(r.dirty);
        // A NaN is also reported as handled but leaves node and port clean.
        r = tintops::send(*m, name, std::numeric_limits<double>::quiet_NaN());
        EXPECT_EQ(r.type, Node::MsgHandled);
        EXPECT_FALSE(r.dirty);
        EXPECT_FALSE(out->dirty);
        // boost::any_cast does not convert between number types, so the int 1 is refused where a
        // double is expected. The i in the message is the type's name as typeid gives it.
        r = tintops::send(*m, name, 1);
        EXPECT_EQ(r.type, Node::MsgFailed);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(ColorMatrixAdaptive:a): invalid data type i in message '") + name +
                                  "' (boost::bad_any_cast: failed conversion using boost::any_cast).");
    }
    // The reverse case: the offset is an int message and refuses a double, even one with a whole
    // value.
    Node::MsgReply r = tintops::send(*m, "setImageDataOffsetValue", 4096.0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorMatrixAdaptive:a): invalid data type d in message 'setImageDataOffsetValue' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    // 0.9 differs from the default 0.75, so now both the reply and the out port turn dirty.
    r = tintops::send(*m, "setSaturationHighThreshold", 0.9);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    // 1.0 is already on the diagonal of the default identity, so nothing changes; the off-diagonal
    // entry set next does.
    r = tintops::send(*m, "set22", 1.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*m, "set21", -0.5);
    EXPECT_TRUE(r.dirty);
    r = tintops::send(*m, "setThreadingModel", std::string("OpenMP"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    r = tintops::send(*m, "setGain", 2.0);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorMatrixAdaptive:a): unknown message type 'setGain'");
}

// Algorithms 0 and 1 with the defaults (gain 2, offs 512).
TEST_F(TintOpsAdaptiveTest, GainOffsAlgorithmsAtTheDefaults)
{
    struct Case
    {
        const char* what;
        unsigned short in[3];
        unsigned short integer[3];
        unsigned short floating[3];
    };
    // The integer path blends with a weight in 4096ths that stops at 4095, so a trace of the
    // matrix result stays in even far beyond the ramp. For (30000, 12000, 9000) the first channel
    // is 30000 - 10500 / 4096, about 29997.4, and is cut to 29997, while the floating path returns
    // 30000.
    const Case cases[] = {
        {"grey", {1000, 1000, 1000}, {900, 950, 1000}, {900, 950, 1000}},
        {"12-bit 200, 0, 0", {3200, 0, 0}, {1600, 800, 0}, {1600, 800, 0}},
        {"weakly saturated", {5000, 4200, 3900}, {4150, 4250, 3380}, {4150, 4250, 3380}},
        // Integer weight 130 of 4096; the floating ramp gives the same mix up to rounding.
        {"on the ramp", {20000, 16000, 15000}, {16417, 16387, 12676}, {16416, 16387, 12675}},
        // Integer weight 4095: 1/4096 of the matrix result remains.
        {"full-range red", {65535, 0, 0}, {65527, 3, 0}, {65535, 0, 0}},
        {"beyond the ramp", {30000, 12000, 9000}, {29997, 12001, 8997}, {30000, 12000, 9000}},
    };
    for (const Case& c : cases)
        for (int algorithm : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << c.what << ", algorithm " << algorithm);
            chain("ColorMatrixAdaptiveGainOffs", pixel(c.in[0], c.in[1], c.in[2]));
            // No threading messages are sent, because this type runs without them.
            for (int k = 0; k < 9; ++k)
                set(kElements[k], kMatrix[k]);
            set("setAlgorithm", algorithm);
            const unsigned short* out = algorithm == 0 ? c.integer : c.floating;
            EXPECT_EQ(difference(run(), pixel(out[0], out[1], out[2])), "");
            graph.clear();
        }
    EXPECT_GT(log.countContaining("ColorMatrixCpuNode processing 3x1x1"), 0);
}

// Truncation, then an arithmetic shift: blend sums of -1 and -4097 give -1 and -2.
TEST_F(TintOpsAdaptiveTest, GainOffsIntegerShiftsRoundDown)
{
    struct Case
    {
        double m00;
        int offset;
        unsigned short in;
        unsigned short integer;
        unsigned short floating;
    };
    // Coefficients are multiples of 1/4096, so an input one below the offset gives a tiny negative
    // sum. In the second case -4097 / 4096 rounds down to -2 and 10 - 2 = 8, while the floating
    // path gets about 8.9998 and rounds to 9. Without an offset the negative results clamp to 0 on
    // both paths.
    const Case cases[] = {
        {1.0 / 4096, 10, 9, 9, 10},
        {4097.0 / 4096, 10, 9, 8, 9},
        {-1.0 / 4096, 0, 1, 0, 0},
        {-4097.0 / 4096, 0, 1, 0, 0},
    };
    for (const Case& c : cases)
        for (int algorithm : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << c.m00 << " offset " << c.offset << " algorithm " << algorithm);
            chain("ColorMatrixAdaptiveGainOffs", pixel(c.in, c.in, c.in));
            set("set00", c.m00);
            set("setImageDataOffsetValue", c.offset);
            set("setAlgorithm", algorithm);
            // Only set00 is changed, so the first plane is the one that shows the effect. The
            // pixel is grey, which keeps its saturation at 0 and the input out of the blend.
            EXPECT_EQ(run().m_planes[0][0][0], algorithm == 0 ? c.integer : c.floating);
            graph.clear();
        }
}

// Products beyond the 32-bit range are formed in 64 bits: a huge gain saturates the fade weight,
// huge coefficients saturate the samples.
TEST_F(TintOpsAdaptiveTest, GainOffsIntegerProductsBeyond32Bits)
{
    chain("ColorMatrixAdaptiveGainOffs",
          makeImage(3, 1, 2,
                    [](long p, long, long x)
                    {
                        // One row of two pixels, indexed by column first and then by plane.
                        const unsigned short v[2][3] = {{65535, 0, 0}, {40000, 30000, 20000}};
                        return v[x][p];
                    }));
    for (int k = 0; k < 9; ++k)
        set(kElements[k], kMatrix[k]);
    set("setGain", 1.0e6);
    EXPECT_EQ(difference(run(), makeImage(3, 1, 2,
                                          [](long p, long, long x)
                                          {
                                              // Both pixels get weight 4095. For the second the
                                              // matrix gives 31000 in the first channel, so the
                                              // result is 40000 - 9000 / 4096, about 39997.8, cut
                                              // to 39997.
                                              const unsigned short v[2][3] = {{65527, 3, 0}, {39997, 30000, 19997}};
                                              return v[x][p];
                                          })),
              "");
    graph.clear();

    chain("ColorMatrixAdaptiveGainOffs", pixel(1000, 1000, 1000));
    set("set00", 1.0e6);
    set("set11", -1.0e6);
    // The pixel is grey, so the matrix result counts: 1000 * 1.0e6 ends at 65535, the negative
    // product at 0, and the untouched third channel keeps 1000.
    EXPECT_EQ(difference(run(), pixel(65535, 0, 1000)), "");
    set("set00", std::numeric_limits<double>::infinity());
    // An infinite coefficient must saturate in the same way as a merely huge one.
    EXPECT_EQ(difference(run(), pixel(65535, 0, 1000)), "");
}

TEST_F(TintOpsAdaptiveTest, GainOffsMessagesAndDerivedThresholds)
{
    // Gain 0: the low threshold becomes 1.0, every pixel gets the matrix result.
    for (int algorithm : {0, 1})
    {
        chain("ColorMatrixAdaptiveGainOffs", pixel(65535, 0, 0));
        for (int k = 0; k < 9; ++k)
            set(kElements[k], kMatrix[k]);
        set("setAlgorithm", algorithm);
        set("setGain", 0.0);
        // The matrix gives 32767.5 and 16383.75. The integer path truncates both and the floating
        // path rounds both up, so adding the algorithm number, 0 or 1, yields the expected value
        // for either.
        EXPECT_EQ(difference(run(), pixel(32767 + algorithm, 16383 + algorithm, 0)), "") << algorithm;
        graph.clear();
    }

    // A separate node that has received no messages yet, so the values sent next are compared with
    // its defaults.
    std::unique_ptr<Node> m = cpuNode("ColorMatrixAdaptiveGainOffs", "a");
    NodePortOut* out = m->getOutPort("out");
    out->dirty = false;
    Node::MsgReply r = tintops::send(*m, "setOffs", 512.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*m, "setGain", 2.0);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*m, "setAlgorithm", 0);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    r = tintops::send(*m, "setGain", 2);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorMatrixAdaptiveGainOffs:a): invalid data type i in message 'setGain' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    r = tintops::send(*m, "setAlgorithm", 1.0);
    EXPECT_EQ(r.type, Node::MsgFailed);
    // The message accepts any int and marks the node dirty; whether the algorithm exists is
    // checked only when the node runs.
    r = tintops::send(*m, "setAlgorithm", 2);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    // The adaptive type answers to these names, this type does not. All three get a string, and
    // the reply is still an unknown message rather than an invalid type, so the name is decided
    // before the value is looked at.
    for (const char* name : {"setThreadingModel", "setNumCpuThreads", "setSaturationLowThreshold"})
    {
        r = tintops::send(*m, name, std::string("OpenMP"));
        EXPECT_EQ(r.type, Node::MsgUnknown) << name;
        EXPECT_EQ(r.getMsg(),
                  std::string("ElementID(ColorMatrixAdaptiveGainOffs:a): unknown message type '") + name + "'");
    }
}

// Algorithm 2 is accepted by the message and fails the run; the output keeps its last image.
TEST_F(TintOpsAdaptiveTest, GainOffsInvalidAlgorithmFailsTheRun)
{
    const Ravell::img<unsigned short> input = makeImage(3, 2, 3, tintops::scrambled);
    chain("ColorMatrixAdaptiveGainOffs", input, true);
    set("setAlgorithm", 1);
    // A successful run first, so that the output port holds an image the failing run could spoil.
    // The matrix entry sent afterwards would change that image if the failed run still computed
    // anything.
    const Ravell::img<unsigned short> first = run();
    set("set01", 0.25);
    set("setAlgorithm", 2);
    EXPECT_EQ(failure(), "Processing failed in node ElementID(ColorMatrixAdaptiveGainOffs:n)\n  - invalid algorithm 2");
    // Exactly one log entry for the one failed run so far.
    EXPECT_EQ(log.countContaining("process failed: invalid algorithm 2"), 1);
    // Has to be checked before the next run, while the port still shows what the failure left
    // behind.
    EXPECT_EQ(difference(tintops::outputOf(*node), first), "");
    EXPECT_EQ(difference(source->image, input), "");
    set("setAlgorithm", -1);
    // Negative numbers are refused at run time too, with the value repeated in the message.
    EXPECT_EQ(failure(),
              "Processing failed in node ElementID(ColorMatrixAdaptiveGainOffs:n)\n  - invalid algorithm -1");
}
