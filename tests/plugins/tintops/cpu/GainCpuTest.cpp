// The Gain CPU node of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include <cmath>
#include <limits>

using tintops::difference;
using tintops::makeImage;

namespace
{
// One sample and its expected result: (in - offset) * 2^gain + offset, rounded to the nearest code
// value with halves going up, then clamped to 0..65535.
struct GainCase
{
    // The exponent of two, not a factor: 1.0 doubles, -1.0 halves and 0.0 changes nothing.
    double gain;
    int offset;
    unsigned short in;
    unsigned short out;
};

// With offset 4096, a sample of 4096 stays fixed, 5096 gives 1000 * 2 + 4096 = 6096, and 0 gives
// -4096, which is clamped to 0. Halving 3 gives 1.5 and so 2; halving 1 gives 0.5 and so 1. The
// gain of -30 shrinks the distance from the offset to almost nothing, which leaves the offset
// itself. The last row has an offset above the sample range, and its result of -70000 lands on 0.
const GainCase kGainCases[] = {
    {1.0, 0, 1000, 2000},     {1.0, 0, 40000, 65535},  {-1.0, 0, 3, 2},        {-1.0, 0, 1, 1},
    {1.0, 4096, 4096, 4096},  {1.0, 4096, 5096, 6096}, {1.0, 4096, 0, 0},      {16.0, 0, 1, 65535},
    {-30.0, 100, 65535, 100}, {-30.0, 0, 65535, 0},    {0.5, 0, 10000, 14142}, {1.0, 70000, 0, 0},
};

using TintOpsGainTest = CpuChainTest;
} // namespace

TEST_F(TintOpsGainTest, KnownSamplesInPlaceOnEveryColourPlane)
{
    for (const GainCase& c : kGainCases)
    {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " offset " << c.offset << " sample " << c.in);
        Ravell::img<unsigned short> input = makeImage(3, 2, 3, [&](long, long, long) { return c.in; });
        chain("Gain", input);
        set("setGain", c.gain);
        set("setImageDataOffsetValue", c.offset);
        // run() returns a copy, so the memory check on the next line looks at the node's output
        // port and not at this image.
        Ravell::img<unsigned short> out = run();
        EXPECT_TRUE(outputIsInputMemory());
        EXPECT_EQ(difference(out, makeImage(3, 2, 3, [&](long, long, long) { return c.out; })), "");
        // Clears the graph before chain() destroys the source and node it points to.
        graph.clear();
    }
}

TEST_F(TintOpsGainTest, FourthPlaneCopiedOrLeftAloneAndMetadataPassedOn)
{
    // Each sample has its own value, from 1 to 325, so a mixed-up plane, row or column shows as a
    // difference. Doubling gives 450 at most in the colour planes, so no clamp can hide an error.
    Ravell::img<unsigned short> input = makeImage(
        4, 3, 5, [](long p, long y, long x) { return static_cast<unsigned short>(100 * p + 10 * y + x + 1); });
    Ravell::img<unsigned short> doubled =
        makeImage(4, 3, 5,
                  [&](long p, long y, long x) {
                      // Gain 1.0 doubles the first three planes; the fourth is expected unchanged.
                      return static_cast<unsigned short>(p < 3 ? 2 * input.m_planes[p][y][x] : input.m_planes[p][y][x]);
                  });
    for (bool shared : {false, true})
    {
        SCOPED_TRACE(shared ? "separate output" : "in place");
        chain("Gain", input, shared);
        set("setGain", 1.0);
        EXPECT_EQ(difference(run(), doubled), "");
        // The two passes take different paths for the fourth plane: in place it is simply left
        // alone, while a separate output needs it copied.
        EXPECT_EQ(outputIsInputMemory(), !shared);
        EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
        // run() marks the node dirty first, so a clean port here shows that processing reset the
        // flag.
        EXPECT_FALSE(node->getOutPort("out")->dirty);
        graph.clear();
    }
}

// 2^0 is 1, so the samples do not change, but the shared input still calls for a separate image,
// filled in all four planes.
TEST_F(TintOpsGainTest, ZeroGainWithSharedInputCopiesEveryPlane)
{
    Ravell::img<unsigned short> input = makeImage(4, 6, 7, tintops::scrambled);
    chain("Gain", input, true);
    set("setGain", 0.0);
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_FALSE(outputIsInputMemory());
    EXPECT_EQ(difference(source->image, input), "");
}

// No gain is sent, so the initial gain of 1.0 is at work: (500 - 100) * 2 + 100 = 900. Without the
// offset the result would be 1000.
TEST_F(TintOpsGainTest, NewNodeAppliesOneStop)
{
    chain("Gain", makeImage(3, 1, 2, [](long, long, long) { return 500; }));
    set("setImageDataOffsetValue", 100);
    EXPECT_EQ(difference(run(), makeImage(3, 1, 2, [](long, long, long) { return 900; })), "");
}

TEST_F(TintOpsGainTest, MessageReplies)
{
    std::unique_ptr<Node> gain = cpuNode("Gain", "g");
    NodePortOut* out = gain->getOutPort("out");
    out->dirty = false;

    // A new node already holds a gain of 1.0, so this is handled without a change.
    Node::MsgReply r = tintops::send(*gain, "setGain", 1.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    EXPECT_EQ(r.getMsg(), "");

    // An int is not converted to double, so a caller has to send 2.0 and not 2.
    r = tintops::send(*gain, "setGain", 2);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(Gain:g): invalid data type i in message 'setGain' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    EXPECT_FALSE(out->dirty);

    // The other way round: this value is an int, and a double is refused.
    r = tintops::send(*gain, "setImageDataOffsetValue", 1.5);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(Gain:g): invalid data type d in message 'setImageDataOffsetValue' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");

    // NaN has the right type and is accepted, but it must not count as a change. A plain
    // inequality test would report one, because NaN differs from every value.
    r = tintops::send(*gain, "setGain", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);

    r = tintops::send(*gain, "setGain", 0.5);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);

    r = tintops::send(*gain, "setThreadingModel", std::string("OpenMP"));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(Gain:g): unknown message type 'setThreadingModel'");
}

// The gain of 3.0 would multiply by 8, so equal samples show that the disabled node did no
// processing.
TEST_F(TintOpsGainTest, DisabledPassesTheInputThrough)
{
    Ravell::img<unsigned short> input = makeImage(3, 2, 2, tintops::scrambled);
    chain("Gain", input);
    set("setGain", 3.0);
    bool changed = false;
    graph.sendMsg(node->getId(), std::make_pair(std::string("disable"), boost::any(true)), changed);
    // Disabling changes the access policy of the input port at once, before any run; enabling has
    // to bring back write access.
    EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessPropagate);
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_TRUE(outputIsInputMemory());
    EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
    graph.sendMsg(node->getId(), std::make_pair(std::string("disable"), boost::any(false)), changed);
    EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessWrite);
}

// Infinite gains give NaN or infinite values: they land on 0 or 65535, never in an undefined
// conversion.
TEST_F(TintOpsGainTest, InfiniteGainSaturatesAndNaNGivesZero)
{
    // The columns hold 0, 1 and 2. An infinite gain makes the factor infinite, so the first column
    // becomes 0 * inf and the other two become infinity.
    chain("Gain", makeImage(3, 1, 3, [](long, long, long x) { return static_cast<unsigned short>(x); }));
    set("setGain", std::numeric_limits<double>::infinity());
    Ravell::img<unsigned short> out = run();
    for (long p = 0; p < 3; ++p)
    {
        EXPECT_EQ(out.m_planes[p][0][0], 0) << "0 * inf is NaN";
        EXPECT_EQ(out.m_planes[p][0][1], 65535);
        EXPECT_EQ(out.m_planes[p][0][2], 65535);
    }
}
