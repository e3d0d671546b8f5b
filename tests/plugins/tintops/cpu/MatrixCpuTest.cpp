// The ColorMatrix and SaturationMatrix CPU nodes of the plug-in in a real graph.

#include "tests/plugins/tintops/cpu/CpuChain.h"

#include "ParallelNodes/GenericParallelProcessor.h"

#include <cmath>
#include <limits>

using tintops::difference;
using tintops::makeImage;

namespace
{
using TintOpsMatrixTest = CpuChainTest;

using tintops::kElements;

using tintops::pixel;

// The stripe formula written out once more, for a general reference.
Ravell::img<unsigned short> reference(const Ravell::img<unsigned short>& in, const double m[9], int offset)
{
    // The offset is taken off each channel before the matrix and added back after it, so it acts
    // as the zero point: with a factor of 2, a sample equal to the offset stays where it is.
    const double d = offset;
    return makeImage(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(),
                     [&](long p, long y, long x)
                     {
                         // The matrix covers three channels; further planes are passed on as they
                         // are.
                         if (p > 2)
                             return in.m_planes[p][y][x];
                         // Each output plane needs all three input channels of its pixel, so they
                         // are read from the untouched input and not from a result in progress.
                         const double r = in.m_planes[0][y][x] - d, g = in.m_planes[1][y][x] - d,
                                      b = in.m_planes[2][y][x] - d;
                         // The grouping is deliberate: red and green first, then the offset with
                         // its 0.5 for rounding, then blue. Floating-point sums depend on their
                         // order, and another grouping could tip a sample over to the next code
                         // value.
                         const double v = ((m[3 * p] * r + m[3 * p + 1] * g) + (d + 0.5)) + m[3 * p + 2] * b;
                         // The 0.5 is already in v, so cutting off the fraction rounds to nearest.
                         // NaN fails every comparison and needs its own test, v != v; it has to be
                         // caught before the cast, where its conversion would be undefined.
                         return static_cast<unsigned short>(v < 0 || v != v ? 0 : v >= 65535 ? 65535 : v);
                     });
}
} // namespace

// No element is sent, so this shows that a new node holds the identity matrix.
TEST_F(TintOpsMatrixTest, NewColorMatrixHandsItsInputThroughInPlace)
{
    Ravell::img<unsigned short> input = makeImage(3, 4, 5, tintops::scrambled);
    chain("ColorMatrix", input);
    sendThreadingDefaults();
    EXPECT_EQ(difference(run(), input), "");
    EXPECT_TRUE(outputIsInputMemory());
}

// The SaturationMatrix passes too because its initial factor of 1 adds no change to its identity
// matrix.
TEST_F(TintOpsMatrixTest, IdentityWithSharedInputGivesANewEqualImage)
{
    for (const char* type : {"ColorMatrix", "SaturationMatrix"})
    {
        SCOPED_TRACE(type);
        Ravell::img<unsigned short> input = makeImage(4, 4, 5, tintops::scrambled);
        chain(type, input, true);
        sendThreadingDefaults();
        EXPECT_EQ(difference(run(), input), "");
        // Equal samples are no reason to hand on the input: the second consumer still reads that
        // memory.
        EXPECT_FALSE(outputIsInputMemory());
        graph.clear();
    }
}

TEST_F(TintOpsMatrixTest, KnownPixels)
{
    struct Case
    {
        const char* what;
        // Row by row: m[3 * p + c] weights input channel c for output plane p. kElements lists the
        // message names in the same order.
        double m[9];
        int offset;
        unsigned short in[3];
        unsigned short out[3];
    };
    // With factor 2 and offset 4096, a sample of 5000 gives 904 * 2 + 4096 = 5904, 3000 gives
    // 1904, and 1000 gives -2096, clamped to 0. The halves 1.5 and 2.5 become 2 and 3, so they
    // round up and not to the even neighbour. In the last row 4 * 20000 = 80000 is clamped at the
    // top and -10 at the bottom.
    const Case cases[] = {
        {"swap red and green", {0, 1, 0, 1, 0, 0, 0, 0, 1}, 0, {100, 200, 300}, {200, 100, 300}},
        {"offset fixed", {2, 0, 0, 0, 1, 0, 0, 0, 1}, 4096, {4096, 7, 8}, {4096, 7, 8}},
        {"offset above", {2, 0, 0, 0, 1, 0, 0, 0, 1}, 4096, {5000, 7, 8}, {5904, 7, 8}},
        {"offset below", {2, 0, 0, 0, 1, 0, 0, 0, 1}, 4096, {3000, 7, 8}, {1904, 7, 8}},
        {"clamped at 0", {2, 0, 0, 0, 1, 0, 0, 0, 1}, 4096, {1000, 7, 8}, {0, 7, 8}},
        {"half rounds up", {0.5, 0, 0, 0, 0.5, 0, 0, 0, 1}, 0, {3, 5, 9}, {2, 3, 9}},
        {"saturates", {4, 0, 0, 0, 1, 0, 0, 0, -1}, 0, {20000, 65535, 10}, {65535, 65535, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        chain("ColorMatrix", pixel(c.in[0], c.in[1], c.in[2]));
        // Needed in each chain, since a new node has no threading model and would refuse to
        // process.
        sendThreadingDefaults();
        for (int k = 0; k < 9; ++k)
            set(kElements[k], c.m[k]);
        set("setImageDataOffsetValue", c.offset);
        EXPECT_EQ(difference(run(), pixel(c.out[0], c.out[1], c.out[2])), "");
        graph.clear();
    }
}

TEST_F(TintOpsMatrixTest, FourthPlaneCopiedOrLeftAlone)
{
    // The rows differ and the matrix is not symmetric, so swapped rows and columns would show in
    // the result.
    const double m[9] = {0.9, 0.2, -0.1, 0.05, 1.1, 0.0, -0.2, 0.3, 0.95};
    Ravell::img<unsigned short> input = makeImage(4, 5, 6, tintops::scrambled);
    for (bool shared : {false, true})
    {
        chain("ColorMatrix", input, shared);
        sendThreadingDefaults();
        for (int k = 0; k < 9; ++k)
            set(kElements[k], m[k]);
        // No offset was sent, so the reference uses the initial offset of 0.
        EXPECT_EQ(difference(run(), reference(input, m, 0)), "");
        EXPECT_EQ(outputIsInputMemory(), !shared);
        graph.clear();
    }
}

TEST_F(TintOpsMatrixTest, FewerThanThreePlanesFail)
{
    for (const char* type : {"ColorMatrix", "SaturationMatrix"})
    {
        chain(type, makeImage(2, 2, 2, tintops::scrambled));
        sendThreadingDefaults();
        EXPECT_EQ(failure(), std::string("Processing failed in node ElementID(") + type +
                                 ":n)\n  - Minimum 3 color channels required (input image has only 2)");
        // Expects exactly one entry for the failed run, so the log is emptied before the next node
        // type.
        EXPECT_EQ(log.countContaining("process failed: Minimum 3 color channels required (input image has only 2)"), 1);
        log.clear();
        // A failed run leaves the output marked as not computed, so the node is not taken for up
        // to date.
        EXPECT_TRUE(node->getOutPort("out")->dirty);
        graph.clear();
    }
}

TEST_F(TintOpsMatrixTest, NoThreadingModelNoProcessing)
{
    // Leaves out sendThreadingDefaults() on purpose, so the node still has no threading model when
    // it runs.
    chain("ColorMatrix", makeImage(3, 2, 2, tintops::scrambled));
    EXPECT_EQ(failure(), "Processing failed in node ElementID(ColorMatrix:n)\n  - setThreadingModel failed\n  - "
                         "invalid threading model ''");
    set("setThreadingModel", std::string("default"));
    // The model alone is enough; no thread count has been sent at this point.
    EXPECT_EQ(failure(), "(nothing thrown)");
}

// Threading settings change how the work is split but not the samples, so the reply may report a
// change while the output port stays valid.
TEST_F(TintOpsMatrixTest, ThreadingMessages)
{
    std::unique_ptr<Node> m = cpuNode("ColorMatrix", "m");
    NodePortOut* out = m->getOutPort("out");
    out->dirty = false;

    // The name is checked when the message arrives, and a refused name counts as no change.
    Node::MsgReply r = tintops::send(*m, "setThreadingModel", std::string("bogus"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorMatrix:m): invalid threading model 'bogus'");
    EXPECT_FALSE(r.dirty);

    r = tintops::send(*m, "setThreadingModel", std::string("None"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_EQ(r.getMsg(), "");
    EXPECT_TRUE(r.dirty);
    EXPECT_FALSE(out->dirty) << "a threading change alone does not change the image";
    // The same model once more is handled, but it is no longer a change.
    r = tintops::send(*m, "setThreadingModel", std::string("None"));
    EXPECT_FALSE(r.dirty);

    r = tintops::send(*m, "setNumCpuThreads", 4);
    EXPECT_TRUE(r.dirty);
    r = tintops::send(*m, "setNumCpuThreads", 4);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*m, "setThreadingGroupId", std::string("default"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty) << "the group starts as \"default\"";
    r = tintops::send(*m, "setThreadingGroupId", std::string("grading"));
    EXPECT_TRUE(r.dirty);

    r = tintops::send(*m, "setNumCpuThreads", std::string("4"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    // The long name is the compiler's own name for std::string in GNU's standard library, so this
    // text holds only for builds that use it.
    EXPECT_EQ(r.getMsg(), "ElementID(ColorMatrix:m): invalid data type NSt7__cxx1112basic_stringIcSt11char_"
                          "traitsIcESaIcEEE in message 'setNumCpuThreads' (boost::bad_any_cast: failed conversion "
                          "using boost::any_cast).");
    // Covers the whole sequence above: new model, thread count and group, and the failed messages.
    EXPECT_FALSE(out->dirty);
}

TEST_F(TintOpsMatrixTest, ElementMessages)
{
    std::unique_ptr<Node> m = cpuNode("ColorMatrix", "m");
    NodePortOut* out = m->getOutPort("out");
    out->dirty = false;
    // The diagonal of a new node is already 1.0, so nothing changes.
    Node::MsgReply r = tintops::send(*m, "set11", 1.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    r = tintops::send(*m, "set01", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*m, "set01", 1);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorMatrix:m): invalid data type i in message 'set01' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");
    // Unlike a threading setting, the offset takes part in the formula, so the output port becomes
    // dirty as well.
    r = tintops::send(*m, "setImageDataOffsetValue", 4096);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    // The name begins like an element message but is not one, and it must be reported as unknown
    // and not as a failure.
    r = tintops::send(*m, "set3", 1.0);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(ColorMatrix:m): unknown message type 'set3'");

    // The NaN left the element alone: the node is still the identity.
    chain("ColorMatrix", makeImage(3, 2, 3, tintops::scrambled));
    sendThreadingDefaults();
    set("set01", std::numeric_limits<double>::quiet_NaN());
    // A NaN stored in this element would turn the whole first plane to 0, because NaN samples land
    // there.
    EXPECT_EQ(difference(run(), makeImage(3, 2, 3, tintops::scrambled)), "");
    EXPECT_TRUE(outputIsInputMemory());
}

// Infinite elements make NaN and infinite values; they land on 0 and 65535.
TEST_F(TintOpsMatrixTest, InfiniteElementsGiveCheckedSamples)
{
    // The first plane holds 0 and 10 in its two columns; the other two planes hold 5 throughout.
    chain("ColorMatrix",
          makeImage(3, 1, 2, [](long p, long, long x) { return static_cast<unsigned short>(p == 0 ? x * 10 : 5); }));
    sendThreadingDefaults();
    set("set00", std::numeric_limits<double>::infinity());
    set("set11", -std::numeric_limits<double>::infinity());
    // Red is inf * 0 = NaN in the first column and inf * 10 in the second. Green is -inf * 5,
    // which lands on 0, and blue is still the identity and keeps its 5.
    Ravell::img<unsigned short> out = run();
    EXPECT_EQ(out.m_planes[0][0][0], 0) << "inf * 0 is NaN";
    EXPECT_EQ(out.m_planes[0][0][1], 65535);
    EXPECT_EQ(out.m_planes[1][0][0], 0);
    EXPECT_EQ(out.m_planes[2][0][0], 5);
}

TEST_F(TintOpsMatrixTest, SaturationKnownPixels)
{
    struct Case
    {
        // The saturation factor: 0 gives the luminance in each channel, 1 leaves the colour alone,
        // and larger values push the channels apart.
        double s;
        int offset;
        unsigned short in[3];
        unsigned short out[3];
    };
    // The result is L + s * (in - L), with L the weighted sum of the pixel. For (30000, 20000,
    // 10000) L is 21404, so a factor of 2 gives 38596, 18596 and -1404, which is clamped to 0. The
    // last row shows the same 21404 with an offset of 4096: the initial weights add up to 1, so
    // the offset cancels out.
    const Case cases[] = {
        {0.0, 0, {65535, 0, 0}, {13933, 13933, 13933}},
        {2.0, 0, {30000, 20000, 10000}, {38596, 18596, 0}},
        {0.5, 0, {40000, 20000, 10000}, {31765, 21765, 16765}},
        {0.0, 4096, {30000, 20000, 10000}, {21404, 21404, 21404}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "s " << c.s << " offset " << c.offset);
        chain("SaturationMatrix", pixel(c.in[0], c.in[1], c.in[2]));
        sendThreadingDefaults();
        set("setSaturationFactor", c.s);
        set("setImageDataOffsetValue", c.offset);
        EXPECT_EQ(difference(run(), pixel(c.out[0], c.out[1], c.out[2])), "");
        graph.clear();
    }
}

TEST_F(TintOpsMatrixTest, SaturationOneIsTheColorMatrixAndZeroTheWeightedRows)
{
    const double a[9] = {1.2, -0.1, 0.05, 0.02, 0.9, 0.1, -0.05, 0.2, 1.1};
    Ravell::img<unsigned short> input = makeImage(3, 7, 9, tintops::scrambled);
    chain("SaturationMatrix", input);
    sendThreadingDefaults();
    for (int k = 0; k < 9; ++k)
        set(kElements[k], a[k]);
    set("setImageDataOffsetValue", 2048);
    // The factor has not been sent yet and is still 1, so the saturation step must drop out and
    // leave the plain matrix.
    EXPECT_EQ(difference(run(), reference(input, a, 2048)), "");

    set("setSaturationFactor", 0.0);
    set("setSaturationRed", 0.3);
    set("setSaturationGreen", 0.6);
    set("setSaturationBlue", 0.1);
    // The combined matrix for factor 0. Column j is the weighted sum of column j over the three
    // rows of a; for j = 0 that is 0.36 + 0.012 - 0.005 = 0.367.
    double rows[9];
    for (int j = 0; j < 3; ++j)
    {
        // (1 - s) * L + s * A with s = 0, computed in the node's order.
        const double l = (0.3 * a[j] + 0.6 * a[3 + j] + 0.1 * a[6 + j]) * 1.0;
        // All three rows are the same, so each pixel comes out grey. The term with factor 0 adds
        // nothing but keeps the form of the general formula.
        rows[j] = rows[3 + j] = rows[6 + j] = l + 0.0 * a[j];
    }
    // The same node runs again with new settings; its elements and offset were kept, so the
    // combined matrix must be formed anew from them.
    EXPECT_EQ(difference(run(), reference(input, rows, 2048)), "");
}

TEST_F(TintOpsMatrixTest, SaturationMessages)
{
    std::unique_ptr<Node> s = cpuNode("SaturationMatrix", "s");
    NodePortOut* out = s->getOutPort("out");
    out->dirty = false;
    Node::MsgReply r = tintops::send(*s, "setSaturationFactor", 1.0);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(out->dirty);
    // The weights and the factor are doubles, and an int is refused for each of them.
    for (const char* name : {"setSaturationRed", "setSaturationGreen", "setSaturationBlue", "setSaturationFactor"})
    {
        r = tintops::send(*s, name, 1);
        EXPECT_EQ(r.type, Node::MsgFailed);
        EXPECT_EQ(r.getMsg(), std::string("ElementID(SaturationMatrix:s): invalid data type i in message '") + name +
                                  "' (boost::bad_any_cast: failed conversion using boost::any_cast).");
    }
    // Negative weights are accepted; the message does not check a range.
    r = tintops::send(*s, "setSaturationRed", -0.5);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(out->dirty);
    // The node also takes the element messages of the ColorMatrix, and this element is already
    // 1.0.
    r = tintops::send(*s, "set22", 1.0);
    EXPECT_FALSE(r.dirty);
    r = tintops::send(*s, "setThreadingModel", std::string("OpenMP"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    // Belongs to another node of the plug-in, so it is unknown here even though its type would
    // fit.
    r = tintops::send(*s, "setGain", 1.0);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(SaturationMatrix:s): unknown message type 'setGain'");
}

// Every threading model, with one and with four threads, gives the same samples.
TEST_F(TintOpsMatrixTest, EveryThreadingModelGivesTheSameOutput)
{
    const double a[9] = {1.3, -0.2, -0.1, -0.15, 1.25, -0.1, 0.05, -0.3, 1.25};
    // Neither 61 nor 47 can be divided by 4, so four threads cannot get equal shares and the
    // uneven remainder is tested too.
    Ravell::img<unsigned short> input = makeImage(3, 61, 47, tintops::scrambled);
    // One reference serves both types, since the SaturationMatrix keeps its initial factor of 1
    // and then equals the ColorMatrix.
    const Ravell::img<unsigned short> expected = reference(input, a, 1024);
    for (const char* type : {"ColorMatrix", "SaturationMatrix"})
        for (const std::string& model : GenericParallelProcessor::getThreadingModelNames())
            for (int threads : {1, 4})
            {
                SCOPED_TRACE(std::string(type) + " " + model + " " + std::to_string(threads));
                chain(type, input);
                for (int k = 0; k < 9; ++k)
                    set(kElements[k], a[k]);
                set("setImageDataOffsetValue", 1024);
                set("setThreadingModel", model);
                set("setThreadingGroupId", std::string("tintops-test"));
                set("setNumCpuThreads", threads);
                // The comparison is exact, so how the image is divided must not influence the
                // rounding of a single sample.
                EXPECT_EQ(difference(run(), expected), "");
                // Twice, with the stripes already set up.
                EXPECT_EQ(difference(run(), expected), "");
                graph.clear();
            }
}
