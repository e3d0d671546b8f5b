/*
 * Carries data along a connection between two MetaNodes whose render modes may differ. The node
 * has an image and a texture version of its in and out port; process looks at the modes of both
 * neighbours, then uploads, downloads or simply passes the data on, together with its metadata.
 * The two copy methods hold the mutex of velora::Gpu while they map, copy and unmap, and report
 * failures as ErrorValue, which process throws.
 */
#include "GpuNodes/TransitionNode.h"

#include "foundation/HighPerfTimer.h"
#include "foundation/KivoMem/MemAllocator.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"

#include <GL/glew.h>
#include <boost/thread/locks.hpp>
#include <boost/thread/mutex.hpp>

#include <cstring>

namespace
{
long imageWidth(const Ravell::img<unsigned short>& image)
{
    // An image without planes has no m_planes[0] to ask, so its size is 0.
    return image.m_dc > 0 ? image.m_planes[0].DX() : 0;
}

long imageHeight(const Ravell::img<unsigned short>& image)
{
    return image.m_dc > 0 ? image.m_planes[0].DY() : 0;
}

// The texture's size drives the copy: a smaller image would be read or written past its end.
ErrorValue checkFits(const Ravell::img<unsigned short>& image, long w, long h, int planesNeeded)
{
    // The plane count is tested first, so a missing plane is never accessed. Larger images pass: a
    // 1920x1080 texture needing 3 planes accepts three of 2048x1080 but refuses an image with two
    // planes.
    for (long p = 0; p < planesNeeded; ++p)
        if (p >= image.m_dc || image.m_planes[p].DX() < w || image.m_planes[p].DY() < h)
            return ErrorValue("Image of %ld planes of %ldx%ld does not cover a texture of %ldx%ld with %d planes",
                              static_cast<long>(image.m_dc), imageWidth(image), imageHeight(image), w, h, planesNeeded);
    return ErrorValue();
}
} // namespace

// Image and texture ports share the names "in" and "out", so the graph sees one port of each kind.
// The neighbour nodes are kept as plain pointers and not deleted here; alignment and allocator
// serve the images that process creates for downloads.
TransitionNode::TransitionNode(const ElementIdHashedString& id, velora::Gpu& gpu, MetaNode* target, MetaNode* source,
                               Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator)
    : Node(id), device(&gpu), textureIn(this, "in"), textureOut(this, gpu, "out"), imageIn(this, "in"),
      imageOut(this, "out"), sourceNode(source), targetNode(target), alignment(alignment),
      allocator(allocator.newAllocator())
{
    // The graph may hand the input on unchanged.
    textureIn.dataAccessPolicy = DataAccessPropagate;
    imageIn.dataAccessPolicy = DataAccessPropagate;
}

TransitionNode::~TransitionNode() {}

NodePortIn* TransitionNode::getInPort(const std::string&, MetaNode::RenderMode mode)
{
    // The name is ignored, as there is one in port per form; a mode other than RenderCpu selects
    // the texture.
    if (mode == MetaNode::RenderCpu)
        return &imageIn;
    return &textureIn;
}

NodePortOut* TransitionNode::getOutPort(const std::string&, MetaNode::RenderMode mode)
{
    if (mode == MetaNode::RenderCpu)
        return &imageOut;
    return &textureOut;
}

NodePortIn* TransitionNode::getInPort(const std::string& name)
{
    // Comparing with the image port is enough, because the texture port has the same name.
    if (name != imageIn.name())
    {
        logError("In port with ID '%s' not found", name.c_str());
        throw ErrorValue("In port with ID '%s' not found", name.c_str());
    }
    // The in side follows the source's mode and the out side, in getOutPort, follows the target's.
    // Without a source node the texture port is returned.
    if (sourceNode && sourceNode->onCpu())
        return &imageIn;
    return &textureIn;
}

NodePortOut* TransitionNode::getOutPort(const std::string& name)
{
    if (name != imageOut.name())
    {
        logError("Out port with ID '%s' not found in node %s", name.c_str(), id.asText().c_str());
        throw ErrorValue("Out port with ID '%s' not found in node %s", name.c_str(), id.asText().c_str());
    }
    if (targetNode && targetNode->onCpu())
        return &imageOut;
    return &textureOut;
}

std::vector<Edge> TransitionNode::getInternalConnections()
{
    // The edge is built from the image ports' ids, even while the textures carry the data.
    return std::vector<Edge>(1, Edge(imageIn.id, imageOut.id));
}

void TransitionNode::setDirty()
{
    // Both forms are marked, because the neighbours' modes decide which one is handed out and they
    // can change.
    imageOut.dirty = true;
    textureOut.dirty = true;
}

ErrorValueTyped<Node::MsgReturnType> TransitionNode::receiveMsg(const std::pair<std::string, boost::any>&)
{
    // Each message is reported as handled without being looked at, as this node takes no
    // parameters from messages.
    MsgReply reply;
    reply.setType(MsgHandled, nullptr);
    return reply;
}

// The ports keep naming this node as their owner.
void TransitionNode::reparentPorts(Node*) {}

MetaNode* TransitionNode::getParentNode()
{
    // The image port is tried first, then the texture port; with neither connected the result is
    // null. The feeding port must name a MetaNode as owner, which holds once MetaNode's
    // constructor has reparented the ports of its implementations.
    NodePortOut* feeder = imageIn.getParentPort();
    if (!feeder)
        feeder = textureIn.getParentPort();
    if (!feeder)
        return nullptr;
    MetaNode* meta = dynamic_cast<MetaNode*>(feeder->owner);
    if (!meta)
        throw ErrorValue(
            "Internal error: Node of type '%s' is not of type MetaNode. If you have more in or out ports in "
            "your node than the base class provides, you have to reimplement Node::reparentPorts() and "
            "reparent your own ports and call reparentPorts() of your base class.",
            feeder->owner ? feeder->owner->getId().type().c_str() : "");
    return meta;
}

void TransitionNode::process(NodePortOut*, RenderState*)
{
    // The source is found through the connection, not taken from sourceNode, while the target is
    // the one given to the constructor.
    MetaNode* source = getParentNode();
    MetaNode* target = targetNode;
    if (!source)
        throw ErrorValue("internal error: transition node %s has no connected input", id.asText().c_str());
    // Without a target both flags are false, so the data stays in the form the source delivers.
    const bool targetOnCpu = target && target->onCpu();
    const bool targetOnGpu = target && target->onGpu();

    if (source->onCpu() && targetOnGpu)
    {
        const Ravell::img<unsigned short>& image = imageIn.getImg();
        const int width = static_cast<int>(imageWidth(image));
        const int height = static_cast<int>(imageHeight(image));
        const int planes = static_cast<int>(image.m_dc);
        // Images of three or more planes travel as four channels: a 1920x1080 image with 3 planes
        // needs a 1920x1080x4 texture, one with a single plane a 1920x1080x1 texture.
        const int channels = planes < 3 ? planes : 4;
        velora::Texture& held = textureOut.getTexture();
        // A texture that still has the right size and channel count is filled again, which saves
        // creating one per frame.
        if (!(held.isValid() && held.width() == width && held.height() == height && held.planes() == channels))
        {
            // Other holders may still use the old storage, so the port gets a new handle before
            // create.
            if (held.isValid())
                textureOut.texture = velora::Texture(*device);
            ErrorValue e = textureOut.texture.create(width, height, channels, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST,
                                                     GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
            if (e.isError())
                throw e;
        }
        // The upload goes through a second handle of the port's texture. setTexture below marks
        // the port clean only after the copy has succeeded; a throw before it leaves the dirty
        // flag as it was.
        velora::Texture handle = textureOut.getTexture();
        Kivo::HighPerfTimer timer;
        timer.cleartime();
        ErrorValue e = transitionCpuGpu(image, handle);
        if (e.isError())
            throw e.propagate("Error in transition from CPU to GPU");
        double ms = timer.diff_sec() * 1000.0;
        // Bytes become MiB and milliseconds become seconds: 16 MiB in 8 ms is 2000 MB/sec.
        double throughput = handle.sizeInBytes() / 1048576.0 / ms * 1000.0;
        logDebug("process: BENCH CPU -> GPU (id:%d %dx%dx%d): %7.3f [ms], throughput = %7.3f [MB/sec]",
                 static_cast<int>(handle.id()), handle.width(), handle.height(), handle.planes(), ms, throughput);
        textureOut.setTexture(handle);
        textureOut.setMetaData(*imageIn.getMetaData());
    }
    else if (source->onCpu())
    {
        logDebug("process: CPU -> CPU");
        imageOut.setImg(imageIn.getImg());
        imageOut.setMetaData(*imageIn.getMetaData());
    }
    else if (source->onGpu() && targetOnCpu)
    {
        velora::Texture& texture = textureIn.getTexture();
        // One and two channels keep their count and larger counts become 3, so a four-channel
        // texture loses its fourth channel.
        const long planes = texture.planes() <= 2 ? texture.planes() : 3;
        // The constructor takes the height before the width.
        Ravell::img<unsigned short> image(planes, texture.height(), texture.width(), alignment, *allocator);
        Kivo::HighPerfTimer timer;
        timer.cleartime();
        ErrorValue e = transitionGpuCpu(texture, image);
        if (e.isError())
            throw e.propagate("Error in transition from GPU to CPU");
        double ms = timer.diff_sec() * 1000.0;
        double throughput = texture.sizeInBytes() / 1048576.0 / ms * 1000.0;
        logDebug("transitionGpuCpu: BENCH GPU -> CPU (id:%d %dx%dx%d): %7.3f [ms], throughput = %7.3f [MB/sec]",
                 static_cast<int>(texture.id()), texture.width(), texture.height(), texture.planes(), ms, throughput);
        imageOut.setImg(image);
        imageOut.setMetaData(*textureIn.getMetaData());
    }
    else if (source->onGpu())
    {
        logDebug("process: GPU -> GPU: Setting output texture.");
        // No pixels are copied: the out port becomes another handle of the source's texture.
        textureOut.setTexture(textureIn.getTexture());
        textureOut.setMetaData(*textureIn.getMetaData());
    }
}

ErrorValue TransitionNode::transitionCpuGpu(const Ravell::img<unsigned short>& image, velora::Texture& texture)
{
    // Tested before the lock and the mapping, so this refusal has nothing to undo.
    if (image.m_dc < 1)
        return ErrorValue("Image has zero color channels");
    // Held until return, so that mapping, copying and unmapping form one unit for other users of
    // this mutex.
    boost::lock_guard<boost::mutex> lock(velora::Gpu::mutex());

    const long h = texture.height();
    const long w = texture.width();
    const int t = texture.planes();
    // The texture's channel count sets the need: one channel takes one plane, otherwise red, green
    // and blue must exist. A one-plane image is therefore refused for a four-channel texture.
    // Checking before map means a refusal leaves nothing mapped.
    ErrorValue fits = checkFits(image, w, h, t == 1 ? 1 : 3);
    if (fits.isError())
        return fits;
    void* mapped = nullptr;
    veloraMemoryManager* memory = texture.gpu().memoryManager();
    ErrorValue e = memory->map(texture, mapped, veloraMemoryManager::WRITE);
    if (e.isError())
        return e;
    // The mapped buffer holds packed rows; the memory manager sets the pixel row alignment to match.
    unsigned short* out = static_cast<unsigned short*>(mapped);
    if (t == 1)
    {
        const Ravell::matrix<unsigned short>& plane = image.m_planes[0];
        // A zero Offs() is taken as rows without gaps, so one memcpy moves the whole plane;
        // otherwise each row is copied alone. The factor 2 is the size of a 16-bit sample:
        // 1920x1080 makes 4147200 bytes.
        if (plane.Offs() == 0)
            memcpy(out, plane[0], static_cast<size_t>(h * w) * 2);
        else
            for (long y = 0; y < h; ++y)
                memcpy(out + y * w, plane[y], static_cast<size_t>(w) * 2);
    }
    else
    {
        const Ravell::matrix<unsigned short>& r = image.m_planes[0];
        const Ravell::matrix<unsigned short>& g = image.m_planes[1];
        const Ravell::matrix<unsigned short>& b = image.m_planes[2];
        // Separate planes are interleaved pixel by pixel. out runs on across row ends, which works
        // because the mapped rows are packed.
        for (long y = 0; y < h; ++y)
        {
            const unsigned short* rr = r[y];
            const unsigned short* gg = g[y];
            const unsigned short* bb = b[y];
            // Four-channel pixels get the 16-bit maximum as their fourth value: 100, 200, 300 is
            // written as 100, 200, 300, 65535.
            if (t == 3)
                for (long x = 0; x < w; ++x)
                {
                    *out++ = rr[x];
                    *out++ = gg[x];
                    *out++ = bb[x];
                }
            else
                for (long x = 0; x < w; ++x)
                {
                    *out++ = rr[x];
                    *out++ = gg[x];
                    *out++ = bb[x];
                    *out++ = 0xFFFF;
                }
        }
    }
    // The mode must match the one given to map. A failure here becomes the result, so process does
    // not mark the port clean.
    return memory->unmap(texture, veloraMemoryManager::WRITE);
}

ErrorValue TransitionNode::transitionGpuCpu(velora::Texture& texture, Ravell::img<unsigned short>& image)
{
    boost::lock_guard<boost::mutex> lock(velora::Gpu::mutex());

    const long h = texture.height();
    const long w = texture.width();
    const int t = texture.planes();
    const long p = image.m_dc;
    // These are the pairs with a copy loop below: one plane from one or four channels, or three
    // and more planes from four channels. Other pairs skip the size check and end in the error
    // branch.
    const bool supported = (p == 1 && (t == 1 || t == 4)) || (p >= 3 && t == 4);
    if (supported)
    {
        ErrorValue fits = checkFits(image, w, h, p == 1 ? 1 : 3);
        if (fits.isError())
            return fits;
    }
    void* mapped = nullptr;
    veloraMemoryManager* memory = texture.gpu().memoryManager();
    ErrorValue e = memory->map(texture, mapped, veloraMemoryManager::READ);
    if (e.isError())
        return e;
    const unsigned short* in = static_cast<const unsigned short*>(mapped);
    // A copy error is stored instead of returned at once, because the texture is mapped by now and
    // must be unmapped first.
    ErrorValue copied;
    if (p == 1 && t == 1)
    {
        Ravell::matrix<unsigned short>& plane = image.m_planes[0];
        if (plane.Offs() == 0)
            memcpy(plane[0], in, static_cast<size_t>(h * w) * 2);
        else
            for (long y = 0; y < h; ++y)
                memcpy(plane[y], in + y * w, static_cast<size_t>(w) * 2);
    }
    else if (p == 1 && t == 4)
    {
        // Only the first channel of each pixel is kept, and in moves four samples at a time.
        // process does not request this pair, since it gives a four-channel texture three planes.
        Ravell::matrix<unsigned short>& plane = image.m_planes[0];
        for (long y = 0; y < h; ++y)
        {
            unsigned short* row = plane[y];
            for (long x = 0; x < w; ++x, in += 4)
                row[x] = in[0];
        }
    }
    else if (p >= 3 && t == 4)
    {
        // The reverse of the upload: in[3] is skipped, so 100, 200, 300, 65535 comes back as 100,
        // 200, 300. Planes beyond the third are not written.
        for (long y = 0; y < h; ++y)
        {
            unsigned short* rr = image.m_planes[0][y];
            unsigned short* gg = image.m_planes[1][y];
            unsigned short* bb = image.m_planes[2][y];
            for (long x = 0; x < w; ++x, in += 4)
            {
                rr[x] = in[0];
                gg[x] = in[1];
                bb[x] = in[2];
            }
        }
    }
    else
        copied = ErrorValue("Unsupported number of color channels %ld", p);
    ErrorValue unmapped = memory->unmap(texture, veloraMemoryManager::READ);
    // The copy error takes precedence, as it names the cause; otherwise the result of unmap
    // decides.
    return copied.isError() ? copied : unmapped;
}
