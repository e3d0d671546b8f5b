/*
 * Checks the copying of 16-bit images between CPU memory and GPU textures, and the TransitionNode
 * that does it between two meta nodes. The first tests call the static transition functions
 * directly and compare pixels, error texts and locking. The later ones build a chain of source,
 * transition and target, choose a render mode at each end and call process. The pair of modes
 * decides between sharing planes, uploading, downloading and handing on a texture.
 */
#include "GpuNodes/MetaNode.h"
#include "GpuNodes/NodeGpuProcKadic.h"
#include "GpuNodes/TransitionNode.h"
#include "IpGraph/NodeImgProcKadic.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/gpu/support/GlTestEnvironment.h"
#include "tests/support/PluginTestSupport.h"

#include <boost/thread/locks.hpp>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
typedef Ravell::img<unsigned short> Image;
const unsigned int RECT = GL_TEXTURE_RECTANGLE_ARB;

// Rows of 16-byte aligned planes: odd widths leave padding at each row's end (Offs > 0).
Image makeImage(long planes, long height, long width, unsigned seed, long scanline = 16)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Image image(planes, height, width, Ravell::Alignment(64, scanline, 0, 8, 1), allocator);
    // Mixes column, row, plane and seed so that swapped planes or shifted rows show up as
    // differences. With x 0, y 1, plane 0 and seed 5 the sample is (40503 + 5) >> 3 = 5063. The
    // shift drops three bits, so close seeds can agree: 1 and 4 both give 0 at the origin.
    for (long p = 0; p < planes; ++p)
        for (long y = 0; y < height; ++y)
            for (long x = 0; x < width; ++x)
                image.m_planes[p][y][x] =
                    static_cast<unsigned short>((x * 2654435761u + y * 40503u + p * 977u + seed) >> 3);
    return image;
}

// Goes by the extents of a, so b must be at least as large and both need the given number of
// planes. Padding at the row ends is not compared.
bool samePixels(const Image& a, const Image& b, long planes)
{
    for (long p = 0; p < planes; ++p)
        for (long y = 0; y < a.m_planes[p].DY(); ++y)
            for (long x = 0; x < a.m_planes[p].DX(); ++x)
                if (a.m_planes[p][y][x] != b.m_planes[p][y][x])
                    return false;
    return true;
}

// Hands the error back because a gtest ASSERT would only leave the helper, not the test, and needs
// a void function.
ErrorValue createRect(velora::Texture& t, int w, int h, int planes)
{
    return t.create(w, h, planes, RECT, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}
} // namespace

// One-plane images of odd widths: packed 16-bit rows whose length is no multiple of 4 bytes.
TEST_F(GpuGlTest, TransitionOnePlaneRoundTripsBitExact)
{
    // At two bytes a sample, widths 1, 3, 7 and 33 give rows of 2, 6, 14 and 66 bytes, none a
    // multiple of 4; width 16 gives 32 and is the even case.
    for (long w : {1L, 3L, 7L, 16L, 33L})
        for (long scanline : {1L, 16L})
        {
            Image in = makeImage(1, 5, w, static_cast<unsigned>(w), scanline);
            velora::Texture t(gpu);
            ASSERT_FALSE(createRect(t, static_cast<int>(w), 5, 1).isError());
            ErrorValue e = TransitionNode::transitionCpuGpu(in, t);
            ASSERT_FALSE(e.isError()) << e.getMsg();
            // The mapped samples are packed without padding, hence the index y * w + x, while the
            // image is read through its own rows.
            std::vector<unsigned short> packed = mapRead<unsigned short>(gpu, t);
            for (long y = 0; y < 5; ++y)
                for (long x = 0; x < w; ++x)
                    ASSERT_EQ(packed[y * w + x], in.m_planes[0][y][x]) << "width " << w << " at " << x << "," << y;

            // Filled from another seed, so a download that wrote nothing could not pass: the first
            // sample starts as 999 >> 3 = 124, not the input's value.
            Image out = makeImage(1, 5, w, 999u, scanline);
            e = TransitionNode::transitionGpuCpu(t, out);
            ASSERT_FALSE(e.isError()) << e.getMsg();
            EXPECT_TRUE(samePixels(in, out, 1)) << "width " << w << ", scanline " << scanline;
        }
}

TEST_F(GpuGlTest, TransitionThreePlanesGoThroughRgbaWithOpaqueAlpha)
{
    Image in = makeImage(3, 4, 9, 5u);
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 9, 4, 4).isError());
    ASSERT_FALSE(TransitionNode::transitionCpuGpu(in, t).isError());
    std::vector<unsigned short> rgba = mapRead<unsigned short>(gpu, t);
    // Starts at the first alpha sample and steps by one RGBA pixel.
    for (size_t i = 3; i < rgba.size(); i += 4)
        ASSERT_EQ(rgba[i], 0xFFFF);
    // Pixel 10 is row 1, column 1 at width 9; channel 1 is taken from plane 1.
    EXPECT_EQ(rgba[4 * 10 + 1], in.m_planes[1][1][1]);

    Image out = makeImage(3, 4, 9, 77u);
    ASSERT_FALSE(TransitionNode::transitionGpuCpu(t, out).isError());
    EXPECT_TRUE(samePixels(in, out, 3));

    // Fewer planes than the texture has colours is allowed when downloading: a single plane is
    // filled from the first channel.
    Image red = makeImage(1, 4, 9, 3u);
    ASSERT_FALSE(TransitionNode::transitionGpuCpu(t, red).isError());
    EXPECT_TRUE(samePixels(in, red, 1)) << "one plane takes the red samples";

    // An RGB texture interleaves without alpha.
    velora::Texture rgb(gpu);
    ASSERT_FALSE(createRect(rgb, 9, 4, 3).isError());
    ASSERT_FALSE(TransitionNode::transitionCpuGpu(in, rgb).isError());
    std::vector<unsigned short> packed = mapRead<unsigned short>(gpu, rgb);
    // Three samples a pixel: 3 * 9 * 2 skips two rows, 3 * 4 four pixels, and 2 picks the last
    // channel, index 68 in all.
    EXPECT_EQ(packed[3 * 9 * 2 + 3 * 4 + 2], in.m_planes[2][2][4]);
}

TEST_F(GpuGlTest, TransitionRefusesWhatItCannotCopy)
{
    velora::Texture rgb(gpu);
    ASSERT_FALSE(createRect(rgb, 6, 3, 3).isError());
    Image three = makeImage(3, 3, 6, 1u);
    // Three channels can be uploaded to but not downloaded from; downloads work with one or four.
    ErrorValue e = TransitionNode::transitionGpuCpu(rgb, three);
    EXPECT_EQ(e.getMsg(), "Unsupported number of color channels 3");
    // The texture was unmapped: it maps again.
    mapRead<unsigned short>(gpu, rgb);

    Image empty;
    // Without planes nothing takes the GPU mutex, even while another thread holds it.
    boost::mutex::scoped_lock held(velora::Gpu::mutex());
    // The lock is held by this very thread and is not recursive, so a call that tried to take it
    // could not get it.
    EXPECT_EQ(TransitionNode::transitionCpuGpu(empty, rgb).getMsg(), "Image has zero color channels");
    // Must come before the calls below, since a transition that has planes to copy may wait for
    // this mutex.
    held.unlock();

    // An image smaller than the texture is refused instead of read past its end.
    Image small = makeImage(3, 2, 6, 1u);
    // The image has 2 rows where the texture has 3. The plane count is fine, so the size alone
    // causes the refusal.
    e = TransitionNode::transitionCpuGpu(small, rgb);
    EXPECT_TRUE(e.isError());
    EXPECT_NE(e.getMsg().find("does not cover a texture of 6x3"), std::string::npos) << e.getMsg();
    velora::Texture rgba(gpu);
    ASSERT_FALSE(createRect(rgba, 6, 3, 4).isError());
    EXPECT_TRUE(TransitionNode::transitionGpuCpu(rgba, small).isError());
    mapRead<unsigned short>(gpu, rgba);
}

TEST_F(GpuGlTest, TransitionWaitsForTheGpuMutex)
{
    Image in = makeImage(1, 4, 4, 2u);
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 4, 4, 1).isError());
    // Atomic because the holder thread writes them while the test thread reads them.
    std::atomic<bool> locked(false), released(false);
    std::thread holder(
        [&]
        {
            boost::lock_guard<boost::mutex> lock(velora::Gpu::mutex());
            // Set once the mutex is taken, so the loop below lets the transition start only when
            // it has something to wait for.
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // Set before the lock's scope ends: whoever gets the mutex next finds it true.
            released = true; // still held until the end of the scope
        });
    while (!locked)
        std::this_thread::yield();
    ErrorValue e = TransitionNode::transitionCpuGpu(in, t);
    // The transition can only have finished after the holder let the mutex go.
    const bool finishedAfterRelease = released;
    holder.join();
    EXPECT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE(finishedAfterRelease);
}

namespace
{
// A CPU node whose out port holds an image set by the test; one in port, like a processing node.
class ImageHolder : public NodeImgProcKadic
{
public:
    ImageHolder(const std::string& name, const Kivo::Memory::MemAllocator& a)
        : NodeImgProcKadic(1, 1, ElementIdHashedString("Holder", name), Ravell::Alignment(), a)
    {
        // Declares that this node reads its input, in contrast to the propagate policy that the
        // transition's in ports report.
        inPorts[0]->dataAccessPolicy = DataAccessRead;
    }
    std::vector<Edge> getInternalConnections() override { return {Edge(inPorts[0]->id, outPorts[0]->id)}; }
    NodePortOutImg* out() { return outPorts[0]; }
};

// The GPU counterpart of ImageHolder: one texture in, one texture out, with the out port exposed
// so that a test can place a texture there.
class TextureHolder : public NodeGpuProcKadic
{
public:
    TextureHolder(const std::string& name, velora::Gpu& gpu)
        : NodeGpuProcKadic(1, 1, ElementIdHashedString("Holder", name), gpu)
    {
    }
    std::vector<Edge> getInternalConnections() override
    {
        return {Edge(inTexturePorts[0]->id, outTexturePorts[0]->id)};
    }
    NodePortOutTexture* out() { return outTexturePorts[0]; }
};

// Builds source, transition and target, with both implementations at each end. Until setModes is
// called, both ends are on the CPU.
class TransitionNodeTest : public GpuGlTest
{
protected:
    void SetUp() override
    {
        // Runs first so that the base fixture's preparation is done before nodes are built on its
        // gpu.
        GpuGlTest::SetUp();
        sourceCpu = new ImageHolder("src", allocator);
        sourceGpu = new TextureHolder("src", gpu);
        targetCpu = new ImageHolder("dst", allocator);
        targetGpu = new TextureHolder("dst", gpu);
        // The meta nodes receive the raw pointers, which the fixture keeps just to reach the
        // implementations' ports; it never deletes them.
        source.reset(new MetaNode(ElementIdHashedString("Holder", "src"), sourceCpu, sourceGpu));
        target.reset(new MetaNode(ElementIdHashedString("Holder", "dst"), targetCpu, targetGpu));
        // The target is passed before the source, against the direction in which the data flows.
        transition.reset(new TransitionNode(ElementIdHashedString("Transition", "t"), gpu, target.get(), source.get(),
                                            Ravell::Alignment(), allocator));
        // Both implementations wired to the matching port pair, as the engine does.
        for (MetaNode::RenderMode mode : {MetaNode::RenderCpu, MetaNode::RenderGpu})
        {
            // Connects the CPU ports and the GPU ports separately, so changing a mode later needs
            // no rewiring.
            transition->getInPort("in", mode)->setParentPort(source->getOutPort("out", mode));
            target->getInPort("in", mode)->setParentPort(transition->getOutPort("out", mode));
        }
    }
    // Goes through the same message a user of the node would send. The names are lower case and
    // must be std::string, or the meta node refuses them.
    void setModes(const char* sourceMode, const char* targetMode)
    {
        source->receiveMsg(std::make_pair(std::string("rendermode"), boost::any(std::string(sourceMode))));
        target->receiveMsg(std::make_pair(std::string("rendermode"), boost::any(std::string(targetMode))));
    }

    testsupport::LogLines log;
    Kivo::Memory::StandardMemAllocator allocator;
    ImageHolder* sourceCpu;
    TextureHolder* sourceGpu;
    ImageHolder* targetCpu;
    TextureHolder* targetGpu;
    // Members are destroyed in reverse order: the transition goes before the meta nodes it was
    // given, and the allocator outlives them all.
    std::unique_ptr<MetaNode> source, target;
    std::unique_ptr<TransitionNode> transition;
};

// Counts lines, not occurrences: the comparison yields 0 or 1, so a line that holds the text twice
// still adds one.
int countContaining(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l.find(text) != std::string::npos;
    return n;
}
} // namespace

TEST_F(TransitionNodeTest, CpuToCpuSharesThePlanes)
{
    sourceCpu->out()->setImg(makeImage(3, 4, 5, 1u));
    transition->process(nullptr, nullptr);
    Image& passed = static_cast<NodePortOutImg*>(transition->getOutPort("out"))->getImg();
    // Compares where the first row lies, not its pixels: equal means that the output uses the
    // source's memory and nothing was copied.
    EXPECT_EQ(passed.m_planes[0][0], sourceCpu->out()->getImg().m_planes[0][0]);
    EXPECT_TRUE(log.has("DBG: ElementID(Transition:t)::process: CPU -> CPU"));
    EXPECT_EQ(transition->getInternalConnections().size(), 1u);
    EXPECT_EQ(transition->getInPort("in", MetaNode::RenderCpu)->getDataAccessPolicy(), DataAccessPropagate);
    EXPECT_EQ(transition->getInPort("in", MetaNode::RenderGpu)->getDataAccessPolicy(), DataAccessPropagate);
}

TEST_F(TransitionNodeTest, UploadReusesItsTextureUntilTheImageChanges)
{
    setModes("cpu", "gpu");
    // Without a mode the out port follows the target's mode, and the in port the source's.
    EXPECT_EQ(transition->getOutPort("out"), transition->getOutPort("out", MetaNode::RenderGpu));
    // The arguments are planes, height and width, so this image is 7 wide and 6 high and shows up
    // as 7x6 in the log text below.
    Image image = makeImage(3, 6, 7, 3u);
    sourceCpu->out()->setImg(image);
    transition->process(nullptr, nullptr);
    // A copy of the handle, which keeps this texture alive after the port has moved on to another
    // one.
    velora::Texture first = static_cast<NodePortOutTexture*>(transition->getOutPort("out"))->getTexture();
    // Three planes travel in a four-plane texture, because that is the form that can be downloaded
    // again.
    EXPECT_EQ(first.planes(), 4);
    transition->process(nullptr, nullptr);
    velora::Texture& second = static_cast<NodePortOutTexture*>(transition->getOutPort("out"))->getTexture();
    EXPECT_EQ(second.id(), first.id());
    std::string bench = "BENCH CPU -> GPU (id:" + std::to_string(first.id()) + " 7x6x4)";
    // Two lines with the same id: every pass uploads the pixels anew, and just the texture is
    // reused.
    EXPECT_EQ(countContaining(log.lines(), bench), 2);

    Image back = makeImage(3, 6, 7, 0u);
    ASSERT_FALSE(TransitionNode::transitionGpuCpu(second, back).isError());
    EXPECT_TRUE(samePixels(image, back, 3));

    // Width and plane count both change, so the old texture no longer fits and a new one is made.
    sourceCpu->out()->setImg(makeImage(1, 6, 9, 4u));
    transition->process(nullptr, nullptr);
    velora::Texture& third = static_cast<NodePortOutTexture*>(transition->getOutPort("out"))->getTexture();
    EXPECT_EQ(third.planes(), 1);
    EXPECT_EQ(third.width(), 9);
    EXPECT_TRUE(first.isValid()) << "the old texture lives on in other handles";

    sourceCpu->out()->setImg(makeImage(2, 6, 9, 4u));
    EXPECT_THROW(transition->process(nullptr, nullptr), ErrorValue) << "two planes make no texture";
}

TEST_F(TransitionNodeTest, DownloadMakesANewImageEachPass)
{
    setModes("gpu", "cpu");
    // Found through the owner of the connected port, which is the meta node and not the
    // implementation that made the port.
    EXPECT_EQ(transition->getParentNode(), source.get());
    EXPECT_EQ(transition->getInPort("in"), transition->getInPort("in", MetaNode::RenderGpu));
    Image image = makeImage(3, 3, 5, 8u);
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 5, 3, 4).isError());
    ASSERT_FALSE(TransitionNode::transitionCpuGpu(image, t).isError());
    sourceGpu->out()->setTexture(t);

    transition->process(nullptr, nullptr);
    Image& out = static_cast<NodePortOutImg*>(transition->getOutPort("out"))->getImg();
    // The texture has four planes but the image gets three: the alpha channel is dropped.
    EXPECT_EQ(out.m_dc, 3);
    EXPECT_TRUE(samePixels(image, out, 3));
    EXPECT_EQ(
        countContaining(log.lines(), "transitionGpuCpu: BENCH GPU -> CPU (id:" + std::to_string(t.id()) + " 5x3x4)"),
        1);
}

TEST_F(TransitionNodeTest, GpuToGpuHandsOnTheTexture)
{
    setModes("gpu", "gpu");
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 2, 2, 1).isError());
    sourceGpu->out()->setTexture(t);
    transition->process(nullptr, nullptr);
    // The same id means that the target works on the source's own texture, with no copy through
    // the CPU.
    EXPECT_EQ(static_cast<NodePortOutTexture*>(transition->getOutPort("out"))->getTexture().id(), t.id());
    EXPECT_TRUE(log.has("DBG: ElementID(Transition:t)::process: GPU -> GPU: Setting output texture."));
}

TEST_F(TransitionNodeTest, PortTextureSharesTheGivenTexture)
{
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 3, 2, 1).isError());
    sourceGpu->out()->setTexture(t);
    // Setting a texture leaves the port marked as up to date.
    EXPECT_FALSE(sourceGpu->out()->dirty);
    std::vector<unsigned short> later = {1, 2, 3, 4, 5, 6};
    // Written through t after the port was given it; reading the six samples (3 wide, 2 high, one
    // plane) back through the port shows one shared texture.
    ASSERT_FALSE(mapWrite(gpu, t, later).isError());
    EXPECT_EQ(mapRead<unsigned short>(gpu, sourceGpu->out()->getTexture()), later);
}

TEST_F(TransitionNodeTest, LookupsMessagesAndParents)
{
    try
    {
        transition->getInPort("input");
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "In port with ID 'input' not found");
    }
    try
    {
        transition->getOutPort("output");
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Out port with ID 'output' not found in node ElementID(Transition:t)");
    }
    // The transition accepts a message it has no use for and changes nothing, where the processing
    // nodes answer unknown.
    Node::MsgReply r = transition->receiveMsg(std::make_pair(std::string("anything"), boost::any(1)));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);

    // A feeder whose ports were not handed to a meta node.
    ImageHolder stray("stray", allocator);
    // The source is on the CPU, so the CPU in port decides the parent. The stray node still owns
    // its port itself, which makes the parent something other than a MetaNode.
    transition->getInPort("in", MetaNode::RenderCpu)->setParentPort(stray.out());
    try
    {
        transition->getParentNode();
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message and leaves the rest open.
        EXPECT_EQ(e.getMsg().rfind("Internal error: Node of type 'Holder' is not of type MetaNode.", 0), 0u);
    }
    // Disconnects the stray node, a local of this test, before it goes away; with both in ports
    // free there is no parent and the result is null, not an error.
    transition->getInPort("in", MetaNode::RenderCpu)->setParentPort(nullptr);
    transition->getInPort("in", MetaNode::RenderGpu)->setParentPort(nullptr);
    EXPECT_EQ(transition->getParentNode(), nullptr);

    transition->getOutPort("out", MetaNode::RenderCpu)->dirty = false;
    transition->getOutPort("out", MetaNode::RenderGpu)->dirty = false;
    // Marks the out ports of both modes, whichever the target uses, so a later mode change does
    // not find stale data taken for current.
    transition->setDirty();
    EXPECT_TRUE(transition->getOutPort("out", MetaNode::RenderCpu)->dirty);
    EXPECT_TRUE(transition->getOutPort("out", MetaNode::RenderGpu)->dirty);
}
