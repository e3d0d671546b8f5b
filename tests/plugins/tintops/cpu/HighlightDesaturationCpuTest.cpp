// The HighlightDesaturation CPU node of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include <limits>

using tintops::difference;
using tintops::makeImage;

namespace
{


using tintops::pixel;

// The luminance as the node forms it: weights on code values, divided by 65536.
double luminanceOf(double r, double g, double b)
{
    // The terms are added in the order green, red, blue. Some tests use the result itself as a
    // threshold, and another order could differ in the last bit and put the pixel on the wrong
    // side. White gives 65535 / 65536, just below 1.
    return g * (0.587 / 65536.0) + r * (0.299 / 65536.0) + b * (0.114 / 65536.0);
}

} // namespace

// Adds a helper that sends the four thresholds; the chain itself comes from the base class.
class TintOpsHighlightThresholds : public CpuChainTest
{
public:
    // The values go out one by one, so the node may hold a set that is out of order in between.
    // That is harmless because the order is checked when processing and not when a message
    // arrives.
    void thresholds(double dark, double low, double mid, double high)
    {
        set("setDarkThreshold", dark);
        set("setLowThreshold", low);
        set("setMidThreshold", mid);
        set("setHighThreshold", high);
    }
};

// Each channel moves towards the grey of its pixel by a weight a: out = in + a * (grey - in). The
// weight falls in a straight line from 1 at dark to 0 at low, stays 0 up to mid, and rises to 1 at
// high.
TEST_F(TintOpsHighlightThresholds, KnownPixelsWithTheInitialThresholds)
{
    struct Case
    {
        const char* what;
        unsigned short in[3];
        unsigned short out[3];
    };
    // For the shadow ramp the grey is 299 + 1174 + 57 = 1530 and a = 1 - 0.0233 / 0.05 = 0.533, so
    // red becomes 1000 + 0.533 * 530, rounded to 1283. In the half-way highlight the grey is
    // 58982.4, and red becomes (50000 + 58982.4) / 2, rounded to 54491.
    const Case cases[] = {
        {"black: a = 1, stays black", {0, 0, 0}, {0, 0, 0}},
        {"white: fully grey, stays white", {65535, 65535, 65535}, {65535, 65535, 65535}},
        {"bright saturated: the weighted sum", {65535, 65535, 50000}, {63764, 63764, 63764}},
        {"mid grey unchanged", {30000, 30000, 30000}, {30000, 30000, 30000}},
        {"coloured mid tone unchanged", {60000, 20000, 5000}, {60000, 20000, 5000}},
        // Y = 0.0233: a = 0.533 towards the grey 1530.
        {"shadow ramp", {1000, 2000, 500}, {1283, 1749, 1049}},
        // Y = 0.9 between mid 0.85 and the initial high 0.95: half grey.
        {"highlight ramp half way", {50000, 64840, 52380}, {54491, 61911, 55681}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        chain("HighlightDesaturation", pixel(c.in[0], c.in[1], c.in[2]));
        EXPECT_EQ(difference(run(), pixel(c.out[0], c.out[1], c.out[2])), "");
        EXPECT_TRUE(outputIsInputMemory());
        graph.clear();
    }
    // No threshold was sent, so the logged values are the initial ones. The trailing 1x1 is the
    // single row and column of pixel().
    EXPECT_GT(log.countContaining("HighlightDesaturationCpuNode processing 3x1x1, w=(0.299000,0.587000,0.114000) "
                                  "dark,low,mid,high=(0.000000,0.050000,0.850000,0.950000)"),
              0);
}

TEST_F(TintOpsHighlightThresholds, RampsAndEqualNeighbours)
{
    const unsigned short in[3] = {60000, 20000, 5000};
    // Thresholds equal to y place the pixel exactly on a limit, which works only if this is formed
    // just as the node forms it.
    const double y = luminanceOf(in[0], in[1], in[2]);
    // 0.299 * 60000 + 0.587 * 20000 + 0.114 * 5000 = 30250, the value all three channels take when
    // the pixel turns fully grey.
    const unsigned short grey = static_cast<unsigned short>(65536.0 * y + 0.5);
    struct Case
    {
        const char* what;
        // In the order dark, low, mid, high, as thresholds() takes them.
        double t[4];
        unsigned short out[3];
    };
    // At low and at mid the pixel is unchanged; at dark and at high it is fully grey. Where two
    // thresholds coincide the ramp has no width, and the result must still be one of the two end
    // states. In the last row a = (0.4616 - 0.05) / 0.9 = 0.457, so red falls from 60000 to 46395.
    const Case cases[] = {
        {"dark equals low equals Y: unchanged", {y, y, 0.85, 0.95}, {60000, 20000, 5000}},
        {"Y at dark below low: grey", {y, y + 0.1, 0.85, 0.95}, {grey, grey, grey}},
        {"Y below dark: grey", {y + 0.01, y + 0.1, 0.85, 0.95}, {grey, grey, grey}},
        {"low equals mid equals Y: unchanged", {0.0, y, y, 0.95}, {60000, 20000, 5000}},
        {"mid equals high below Y: grey", {0.0, 0.05, y - 0.1, y - 0.1}, {grey, grey, grey}},
        {"Y at high: grey", {0.0, 0.05, 0.1, y}, {grey, grey, grey}},
        // Equal neighbours pass the order check; Y lies on the ramp from 0.05 to 0.95.
        {"equal neighbours accepted", {0.0, 0.05, 0.05, 0.95}, {46395, 24687, 16547}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        chain("HighlightDesaturation", pixel(in[0], in[1], in[2]));
        thresholds(c.t[0], c.t[1], c.t[2], c.t[3]);
        EXPECT_EQ(difference(run(), pixel(c.out[0], c.out[1], c.out[2])), "");
        graph.clear();
    }
}

TEST_F(TintOpsHighlightThresholds, ThresholdsOutOfOrderFailEveryRun)
{
    chain("HighlightDesaturation", pixel(1, 2, 3));
    // Dark lies above low; the two later sets break the order at low and mid, and at mid and high.
    thresholds(0.1, 0.05, 0.85, 0.95);
    const std::string text = "Processing failed in node ElementID(HighlightDesaturation:n)\n  - thresholds (0.100000, "
                             "0.050000,0.850000,0.950000) are not monotone";
    EXPECT_EQ(failure(), text);
    // The second run must fail like the first: run() marks the node dirty again, so the check is
    // repeated, and the log below holds two entries.
    EXPECT_EQ(failure(), text);
    EXPECT_EQ(log.countContaining("process failed: thresholds (0.100000, 0.050000,0.850000,0.950000) are not monotone"),
              2);
    thresholds(0.0, 0.5, 0.4, 0.95);
    EXPECT_NE(failure().find("\n  - thresholds (0.000000, 0.500000,0.400000,0.950000) are not monotone"),
              std::string::npos);
    thresholds(0.0, 0.05, 0.85, 0.8);
    EXPECT_NE(failure().find("are not monotone"), std::string::npos);
    // Repaired: the deepest shadow becomes its grey.
    set("setHighThreshold", 0.9);
    // The same node works again once the order is right. The luminance of (1, 2, 3) is 1.815 in
    // code values and a is almost 1, so each channel rounds to 2.
    EXPECT_EQ(difference(run(), pixel(2, 2, 2)), "");
}

TEST_F(TintOpsHighlightThresholds, PlanesInPlaceAndShared)
{
    for (long planes : {3L, 4L})
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << planes << " planes, shared " << shared);
            const Ravell::img<unsigned short> input =
                makeImage(planes, 1, 3,
                          [](long p, long, long x)
                          {
                              // One row of the table per pixel and one column per plane; the last
                              // column is read only when there are four planes.
                              const unsigned short v[3][4] = {
                                  {1000, 2000, 500, 7}, {30000, 30000, 30000, 8}, {65535, 65535, 50000, 9}};
                              return v[x][p];
                          });
            chain("HighlightDesaturation", input, shared);
            const Ravell::img<unsigned short> expected =
                makeImage(planes, 1, 3,
                          [](long p, long, long x)
                          {
                              // The results of the shadow ramp, the mid grey and the bright
                              // saturated pixel from the known pixels, with the fourth plane
                              // unchanged.
                              const unsigned short v[3][4] = {
                                  {1283, 1749, 1049, 7}, {30000, 30000, 30000, 8}, {63764, 63764, 63764, 9}};
                              return v[x][p];
                          });
            EXPECT_EQ(difference(run(), expected), "");
            EXPECT_EQ(outputIsInputMemory(), !shared);
            EXPECT_EQ(difference(source->image, input), "");
            EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
            graph.clear();
        }
    // The luminance needs three channels, so one or two planes must end in an error that names the
    // plane count.
    for (long planes : {1L, 2L})
    {
        chain("HighlightDesaturation", makeImage(planes, 2, 2, tintops::scrambled));
        EXPECT_EQ(failure(), "Processing failed in node ElementID(HighlightDesaturation:n)\n  - number of colors to "
                             "small (" +
                                 std::to_string(planes) + "), must be 3 at least");
        graph.clear();
    }
}

TEST_F(TintOpsHighlightThresholds, Messages)
{
    std::unique_ptr<Node> h = cpuNode("HighlightDesaturation", "h");
    NodePortOut* out = h->getOutPort("out");
    out->dirty = false;
    const char* names[4] = {"setDarkThreshold", "setLowThreshold", "setMidThreshold", "setHighThreshold"};
    // The values a new node holds; sending them again must not count as a change.
    const double initial[4] = {0.0, 0.05, 0.85, 0.95};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(names[i]);
        Node::MsgReply r = tintops::send(*h, names[i], initial[i]);
        EXPECT_EQ(r.type, Node::MsgHandled);
        EXPECT_FALSE(r.dirty);
        // NaN is taken without an error but leaves the threshold as it was.
        r = tintops::send(*h, names[i], std::numeric_limits<double>::quiet_NaN());
        EXPECT_FALSE(r.dirty);
        r = tintops::send(*h, names[i], 1);
        EXPECT_EQ(r.type, Node::MsgFailed);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(HighlightDesaturation:h): invalid data type i in message '") +
                                  names[i] + "' (boost::bad_any_cast: failed conversion using boost::any_cast).");
    }
    // Covers the twelve messages of the loop: repeated values, NaN and wrong types all leave the
    // output valid.
    EXPECT_FALSE(out->dirty);
    // Any value is accepted; the order is checked when processing.
    Node::MsgReply r = tintops::send(*h, "setMidThreshold", 2.0);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    for (const char* name : {"setImageDataOffsetValue", "setNumCpuThreads"})
    {
        r = tintops::send(*h, name, 0);
        EXPECT_EQ(r.type, Node::MsgUnknown);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(HighlightDesaturation:h): unknown message type '") + name + "'");
    }
}
