// The ColorOffset and ColorOffsetRGB CPU nodes of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include <climits>

using tintops::difference;
using tintops::makeImage;

namespace
{
using TintOpsOffsetTest = CpuChainTest;

// Builds the expected image apart from the node: plane p gets offsets[p] added, and the result is
// clamped to 0..65535. In a one-plane image p stays 0, so g and b have no effect.
Ravell::img<unsigned short> withOffsets(const Ravell::img<unsigned short>& in, long long r, long long g, long long b)
{
    const long long offsets[3] = {r, g, b};
    return makeImage(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(),
                     [&](long p, long y, long x)
                     {
                         // This check must come before offsets[p] is read, since the array has
                         // three entries and a fourth plane would index past its end.
                         if (p > 2)
                             return in.m_planes[p][y][x];
                         const long long v = in.m_planes[p][y][x] + offsets[p];
                         // The clamp has to come before the cast, which would wrap around: 65535 +
                         // 12 = 65547 would turn into 11 instead of 65535.
                         return static_cast<unsigned short>(v < 0 ? 0 : v > 65535 ? 65535 : v);
                     });
}
} // namespace

TEST_F(TintOpsOffsetTest, OffsetsAtBothClamps)
{
    struct Case
    {
        const char* message;
        // Sent as an int; the Messages test shows that a double or a string is refused.
        int value;
        unsigned short in[3];
        unsigned short out[3];
    };
    // The rows hit the limits exactly and just beyond them. For blue, 64535 + 1000 is exactly
    // 65535, while 65000 + 1000 = 66000 has to be clamped. For setColorOffset 100, 65435 just fits
    // and 65436 is one too many. The rows for a single channel also show that the other two planes
    // keep their values.
    const Case cases[] = {
        {"setRedColorOffset", -500, {300, 300, 300}, {0, 300, 300}},
        {"setRedColorOffset", -500, {500, 501, 65535}, {0, 501, 65535}},
        {"setBlueColorOffset", 1000, {65000, 65000, 65000}, {65000, 65000, 65535}},
        {"setBlueColorOffset", 1000, {0, 1, 64535}, {0, 1, 65535}},
        {"setGreenColorOffset", 535, {10, 65000, 10}, {10, 65535, 10}},
        {"setColorOffset", 100, {0, 65435, 65436}, {100, 65535, 65535}},
        {"setColorOffset", -65535, {65535, 0, 40000}, {0, 0, 0}},
        {"setColorOffset", 65535, {0, 1, 2}, {65535, 65535, 65535}},
        // Near the ends of the int range the sums are formed in 64 bits: no wrap-around.
        {"setColorOffset", INT_MAX, {0, 65535, 1}, {65535, 65535, 65535}},
        {"setColorOffset", INT_MIN, {0, 65535, 1}, {0, 0, 0}},
    };
    // Both node types run the same table, so each has to accept the common message as well as the
    // channel messages.
    for (const char* type : {"ColorOffset", "ColorOffsetRGB"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << type << " " << c.message << " " << c.value);
            // A new node for each case starts without the offsets of the case before. The lambda
            // ignores row and column, so each plane is filled with one value.
            chain(type, makeImage(3, 2, 1, [&](long p, long, long) { return c.in[p]; }));
            set(c.message, c.value);
            EXPECT_EQ(difference(run(), makeImage(3, 2, 1, [&](long p, long, long) { return c.out[p]; })), "");
            // Nothing else reads the source here, so the node is expected to write its result over
            // its input.
            EXPECT_TRUE(outputIsInputMemory());
            // The graph was given plain pointers to the source and the node. It is cleared before
            // the next chain() replaces and destroys them.
            graph.clear();
        }
    // Matches the two cases that send -500 for red. The size is logged as planes x rows x columns,
    // as in makeImage(3, 2, 1).
    EXPECT_GT(log.countContaining("ColorOffsetCpuNode processing 3x2x1, offsets: r -500, g 0, b 0"), 0);
}

// One to four planes, in place and into a new image: a one-plane image gets only the red offset,
// a fourth plane keeps its values.
TEST_F(TintOpsOffsetTest, OneToFourPlanes)
{
    for (long planes = 1; planes <= 4; ++planes)
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << planes << " planes, shared " << shared);
            // Stays in the test as the reference for both the result and the source's own image.
            const Ravell::img<unsigned short> input = makeImage(planes, 4, 3, tintops::scrambled);
            chain("ColorOffsetRGB", input, shared);
            set("setRedColorOffset", 7000);
            set("setGreenColorOffset", -9000);
            set("setBlueColorOffset", 12);
            // The three messages are sent whatever the plane count is; withOffsets() ignores the
            // offsets that have no plane.
            EXPECT_EQ(difference(run(), withOffsets(input, 7000, -9000, 12)), "");
            // With a second consumer the source's memory must stay as it is for the other node, so
            // a separate output is expected.
            EXPECT_EQ(outputIsInputMemory(), !shared);
            // Also checked for the in-place run: there the node writes into producedData, and
            // source->image must still hold the original samples.
            EXPECT_EQ(difference(source->image, input), "");
            EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
            graph.clear();
        }
}

// No offset is sent, so this runs a new node with its initial offsets of zero.
TEST_F(TintOpsOffsetTest, ZeroOffsetsComputeAndLogNothing)
{
    for (long planes : {1L, 2L, 4L})
        for (bool shared : {false, true})
        {
            SCOPED_TRACE(testing::Message() << planes << " planes, shared " << shared);
            const Ravell::img<unsigned short> input = makeImage(planes, 3, 3, tintops::scrambled);
            chain("ColorOffset", input, shared);
            EXPECT_EQ(difference(run(), input), "");
            // Even with nothing to compute, a shared input must not be handed on as the output;
            // its samples are copied.
            EXPECT_EQ(outputIsInputMemory(), !shared);
            graph.clear();
        }
    // Checked after the loops, so it covers all six combinations of plane count and sharing.
    EXPECT_EQ(log.countContaining("ColorOffsetCpuNode processing"), 0);
}

// Follows two flags: the reply's dirty tells whether the message changed a value, and the port's
// dirty whether the output must be computed again.
TEST_F(TintOpsOffsetTest, Messages)
{
    // This node stands outside the graph and gets its messages through send(), because set() does
    // not return the reply.
    std::unique_ptr<Node> offset = cpuNode("ColorOffset", "o");
    NodePortOut* out = offset->getOutPort("out");
    // Cleared by hand so that a later true can only come from a message sent below.
    out->dirty = false;
    // Zero is what a new node already holds, so the message is handled without a change.
    Node::MsgReply r = tintops::send(*offset, "setColorOffset", 0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    r = tintops::send(*offset, "setColorOffset", 100);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    out->dirty = false;
    // (100, 100, 100): no change.
    r = tintops::send(*offset, "setColorOffset", 100);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    // A "ColorOffset" node takes the channel messages too; (100, 0, 100) then differs.
    r = tintops::send(*offset, "setGreenColorOffset", 0);
    EXPECT_TRUE(r.dirty);
    // Comparing just one channel with 100 would miss this change, since red and blue already match
    // and green alone is 0.
    r = tintops::send(*offset, "setColorOffset", 100);
    EXPECT_TRUE(r.dirty);

    // The type must match exactly; 1.5 is not rounded to an int. The "d" in the text is the
    // compiler's type name for double.
    r = tintops::send(*offset, "setColorOffset", 1.5);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorOffset:o): invalid data type d in message 'setColorOffset' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    r = tintops::send(*offset, "setRedColorOffset", std::string("5"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    // Other nodes of the plug-in take these names. Here the reply is MsgUnknown, which is distinct
    // from MsgFailed for a known name with a wrong type.
    for (const char* name : {"setImageDataOffsetValue", "setNumCpuThreads", "setThreadingModel"})
    {
        r = tintops::send(*offset, name, 4);
        EXPECT_EQ(r.type, Node::MsgUnknown) << name;
        EXPECT_EQ(r.getMsg(), std::string("ElementID(ColorOffset:o): unknown message type '") + name + "'");
    }

    // The failed messages changed nothing: (100, 100, 100) still.
    Ravell::img<unsigned short> input = makeImage(3, 1, 1, [](long, long, long) { return 1000; });
    chain("ColorOffset", input);
    set("setColorOffset", 100);
    // Sent straight to the node, since set() expects its message to succeed.
    tintops::send(*node, "setColorOffset", 1.5);
    tintops::send(*node, "setGreenColorOffset", 2.5);
    // 1000 + 100 = 1100 in each plane, so neither 1.5 nor 2.5 left a trace.
    EXPECT_EQ(difference(run(), makeImage(3, 1, 1, [](long, long, long) { return 1100; })), "");
}

TEST_F(TintOpsOffsetTest, DisabledPassesTheInputThrough)
{
    const Ravell::img<unsigned short> input = makeImage(3, 2, 2, tintops::scrambled);
    chain("ColorOffsetRGB", input);
    set("setRedColorOffset", 300);
    set("disable", true);
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_TRUE(outputIsInputMemory());
    set("disable", false);
    // Enabling the node again must restore write access on the input port, or it could not work in
    // place.
    EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessWrite);
    // The red offset of 300 was kept while the node was disabled; it is not sent again.
    EXPECT_EQ(difference(run(), withOffsets(input, 300, 0, 0)), "");
}
