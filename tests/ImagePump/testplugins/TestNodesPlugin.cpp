// A level-7 node plug-in with real nodes for the factory, meta-node and transition tests.
//  Source   CPU source of a w x h image of n planes (messages "width", "height", "planes")
//  Invert   CPU and GPU: out = 65535 - in + offset ("setOffset", int); can be disabled
//  Mix      CPU, declares in ports src and matte and out port result (node: in0, in1, out)
//  Gain     CPU, declares in port src (node: in)
//  BadPorts CPU, declares one in port "nothere" on a node with in0 and in1
//  GpuOnly  GPU only, one in and one out port
//  Sink     CPU pass-through

#include "GpuNodes/NodeGpuProcKadic.h"
#include "GpuNodes/NodePluginInterface.h"
#include "IpGraph/NodeImgProcKadic.h"
#include "IpGraph/NodeImgProcRoot.h"
#include "IpGraph/NodePortImg.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"

#include <GL/glew.h>
#include <boost/thread/locks.hpp>

#include <cstring>
#include <typeinfo>

namespace
{
typedef std::pair<std::string, boost::any> Msg;

// The result wraps at 16 bits and is not clamped. With offset 10, 1000 becomes 64545; with offset
// 1, 0 gives 65536 and wraps to 0.
unsigned short inverted(unsigned short v, int offset)
{
    return static_cast<unsigned short>((65535 - v + offset) & 0xFFFF);
}

// The image is a fixed function of the size, so a test can compute the expected samples itself. A
// size message marks the node dirty, and the next process call builds the image anew.
class SourceNode : public NodeImgProcRoot
{
public:
    SourceNode(const ElementIdHashedString& id, const Ravell::Alignment& a, const Kivo::Memory::MemAllocator& m)
        : NodeImgProcRoot(1, id, a, m)
    {
    }
    void createInputSequence() override {}
    bool inputChanged() override { return false; }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        Ravell::img<unsigned short> image(planes, height, width, alignment, *allocator);
        // The factors make neighbours in x, y and plane differ, and the cast keeps the low 16
        // bits: x = 1 in row 0 of plane 0 gives 6839, while the first sample of plane 1 is 105091
        // - 65536 = 39555.
        for (long p = 0; p < planes; ++p)
            for (long y = 0; y < height; ++y)
                for (long x = 0; x < width; ++x)
                    image.m_planes[p][y][x] = static_cast<unsigned short>((x * 977 + y * 4099 + p * 15013) * 7);
        outPorts[0]->setImg(image);
    }
    MsgReply receiveMsg(const Msg& msg) override
    {
        try
        {
            // A null target marks a message that is not a size, which goes to the base class. A
            // wrong value type throws before the assignment, so the field keeps its value.
            long* target = msg.first == "width"    ? &width
                           : msg.first == "height" ? &height
                           : msg.first == "planes" ? &planes
                                                   : nullptr;
            if (!target)
                return NodeImgProcRoot::receiveMsg(msg);
            *target = boost::any_cast<int>(msg.second);
            // Sent for each accepted size, even one equal to the current value.
            setDirty();
            MsgReply r;
            r.setType(MsgHandled, nullptr);
            r.dirty = true;
            return r;
        }
        catch (const std::bad_cast& e)
        {
            return replyInvalidDataType(msg, e);
        }
    }
    // The default width is repeated as "7" in getParamDefaultValue, so the two have to change
    // together.
    long width = 7, height = 5, planes = 3;
};

// Parameters shared by both implementations of Invert.
struct InvertParams
{
    // Added after the inversion; it may be negative, and the sum wraps in inverted().
    int offset = 0;
    bool disabled = false;
    // Applies a known message; false for others. Throws bad_any_cast on a wrong value type.
    bool apply(const Msg& msg)
    {
        if (msg.first == "setOffset")
            offset = boost::any_cast<int>(msg.second);
        else if (msg.first == "disable")
            disabled = boost::any_cast<bool>(msg.second);
        else
            return false;
        return true;
    }
};

// Common receiveMsg of InvertCpu and InvertGpu. Base has to be named by the caller, because it
// would otherwise be deduced as the derived class.
template <typename Base>
Node::MsgReply invertReply(Base& node, InvertParams& params, const Msg& msg)
{
    try
    {
        // The qualified call goes straight to the base version. A plain node.receiveMsg(msg) would
        // dispatch back to the Invert class and recurse without end.
        if (!params.apply(msg))
            return node.Base::receiveMsg(msg);
        // Reached only when apply() has stored a value, since a wrong type has thrown by then and
        // is answered below with a failed reply.
        node.setDirty();
        Node::MsgReply r;
        r.setType(Node::MsgHandled, nullptr);
        r.dirty = true;
        return r;
    }
    catch (const std::bad_cast& e)
    {
        Node::MsgReply r;
        r.setType(Node::MsgFailed, "%s: invalid data type %s in message '%s' (%s).", node.getId().asText().c_str(),
                  msg.second.type().name(), msg.first.c_str(), e.what());
        return r;
    }
}

class InvertCpu : public NodeImgProcKadic
{
public:
    InvertCpu(const ElementIdHashedString& id, const Ravell::Alignment& a, const Kivo::Memory::MemAllocator& m)
        : NodeImgProcKadic(1, 1, id, a, m)
    {
        // The result goes to a separate image, so the input is only read.
        inPorts[0]->dataAccessPolicy = DataAccessRead;
    }
    std::vector<Edge> getInternalConnections() override { return {Edge(inPorts[0]->id, outPorts[0]->id)}; }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        Ravell::img<unsigned short>& in = inPorts[0]->getImg();
        // Size and plane count follow the input, whose first plane must exist because its
        // dimensions are used for the whole result.
        Ravell::img<unsigned short> out(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(), alignment, *allocator);
        // When disabled, the samples are still copied one by one into the new image, so the output
        // does not share the input's image.
        for (long p = 0; p < in.m_dc; ++p)
            for (long y = 0; y < in.m_planes[p].DY(); ++y)
                for (long x = 0; x < in.m_planes[p].DX(); ++x)
                    out.m_planes[p][y][x] =
                        params.disabled ? in.m_planes[p][y][x] : inverted(in.m_planes[p][y][x], params.offset);
        outPorts[0]->setImg(out);
        // The pixels go into a fresh image, so the metadata has to be carried over separately.
        outPorts[0]->setMetaData(*inPorts[0]->getMetaData());
    }
    MsgReply receiveMsg(const Msg& msg) override { return invertReply<NodeImgProcKadic>(*this, params, msg); }
    InvertParams params;
};

// Works on textures: the result texture is written through the GPU's pixel buffers.
class InvertGpu : public NodeGpuProcKadic
{
public:
    InvertGpu(const ElementIdHashedString& id, velora::Gpu& gpu) : NodeGpuProcKadic(1, 1, id, gpu)
    {
        inTexturePorts[0]->dataAccessPolicy = DataAccessRead;
    }
    std::vector<Edge> getInternalConnections() override
    {
        return {Edge(inTexturePorts[0]->id, outTexturePorts[0]->id)};
    }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        velora::Texture& in = inTexturePorts[0]->getTexture();
        velora::Texture out(gpu());
        // The result has the size and plane count of the input, which the copy back relies on: it
        // writes as many bytes as were read.
        ErrorValue e = out.create(in.width(), in.height(), in.planes(), GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST,
                                  GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        if (e.isError())
            throw e;
        // Two bytes make one 16-bit sample. The work is done in this copy in main memory, so the
        // input texture is mapped only for reading.
        std::vector<unsigned short> samples(in.sizeInBytes() / 2);
        {
            // One lock covers both map and unmap pairs. A throw leaves the block and releases it,
            // and the ports are set only after it is free.
            boost::lock_guard<boost::mutex> lock(velora::Gpu::mutex());
            veloraMemoryManager* memory = gpu().memoryManager();
            void* p = nullptr;
            if ((e = memory->map(in, p, veloraMemoryManager::READ)).isError())
                throw e;
            // The mapped pointer is good only until unmap, so the samples are copied out first.
            memcpy(samples.data(), p, samples.size() * 2);
            if ((e = memory->unmap(in, veloraMemoryManager::READ)).isError())
                throw e;
            // Alpha (the fourth sample of RGBA) stays as it is.
            const size_t step = in.planes() == 4 ? 4 : 1;
            // With four planes the indices 3, 7, 11 and so on are skipped; with another plane
            // count step is 1 and each sample is inverted. When disabled, the samples go back
            // unchanged.
            for (size_t i = 0; i < samples.size(); ++i)
                if (!params.disabled && (step == 1 || i % 4 != 3))
                    samples[i] = inverted(samples[i], params.offset);
            // p is reused and now points to the buffer of out; the input was unmapped above.
            if ((e = memory->map(out, p, veloraMemoryManager::WRITE)).isError())
                throw e;
            memcpy(p, samples.data(), samples.size() * 2);
            if ((e = memory->unmap(out, veloraMemoryManager::WRITE)).isError())
                throw e;
        }
        // Handed over only after the last unmap succeeded, so an error leaves the out port as it
        // was.
        outTexturePorts[0]->setTexture(out);
        outTexturePorts[0]->setMetaData(*inTexturePorts[0]->getMetaData());
    }
    MsgReply receiveMsg(const Msg& msg) override { return invertReply<NodeGpuProcKadic>(*this, params, msg); }
    InvertParams params;
};

// Copies its first in port to its out port.
class PassCpu : public NodeImgProcKadic
{
public:
    PassCpu(int ins, const ElementIdHashedString& id, const Ravell::Alignment& a, const Kivo::Memory::MemAllocator& m)
        : NodeImgProcKadic(ins, 1, id, a, m)
    {
        // The number of in ports varies, so the policy is set in a loop and not for port 0 alone.
        for (NodePortInImg* p : inPorts)
            p->dataAccessPolicy = DataAccessRead;
    }
    std::vector<Edge> getInternalConnections() override
    {
        // Each in port is linked to the out port, so the output counts as depending on the second
        // input too, although process copies just the first.
        std::vector<Edge> edges;
        for (NodePortInImg* p : inPorts)
            edges.push_back(Edge(p->id, outPorts[0]->id));
        return edges;
    }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        outPorts[0]->setImg(inPorts[0]->getImg());
        outPorts[0]->setMetaData(*inPorts[0]->getMetaData());
    }
};

// Has no process of its own and inherits that of NodeGpuProcKadic; it adds the edge from its in
// port to its out port.
class PassGpu : public NodeGpuProcKadic
{
public:
    PassGpu(const ElementIdHashedString& id, velora::Gpu& gpu) : NodeGpuProcKadic(1, 1, id, gpu) {}
    std::vector<Edge> getInternalConnections() override
    {
        return {Edge(inTexturePorts[0]->id, outTexturePorts[0]->id)};
    }
};

bool is(const std::string& type, const char* name)
{
    return type == name;
}

// Each type name has to agree across getTypes, the two create overloads, the two implementation
// queries and getPorts. The overload chooses the side: Invert exists for CPU and GPU, GpuOnly only
// for the GPU, the rest only for the CPU.
class TestNodesPlugin : public NodePluginInterface
{
public:
    int featureLevel() const override { return 7; }
    std::vector<const char*> getTypes() override
    {
        return {"Source", "Invert", "Mix", "Gain", "BadPorts", "GpuOnly", "Sink"};
    }
    Node* create(const std::string& type, ElementIdHashedString id, Ravell::Alignment a,
                 const Kivo::Memory::MemAllocator& m) override
    {
        if (is(type, "Source"))
            return new SourceNode(id, a, m);
        if (is(type, "Invert"))
            return new InvertCpu(id, a, m);
        // Both get two in ports and differ only in the names that getPorts declares for them.
        if (is(type, "Mix") || is(type, "BadPorts"))
            return new PassCpu(2, id, a, m);
        if (is(type, "Gain") || is(type, "Sink"))
            return new PassCpu(1, id, a, m);
        // Also the answer for GpuOnly, which isCpuImplemented denies.
        return nullptr;
    }
    Node* create(const std::string& type, ElementIdHashedString id, velora::Gpu& gpu) override
    {
        if (is(type, "Invert"))
            return new InvertGpu(id, gpu);
        if (is(type, "GpuOnly"))
            return new PassGpu(id, gpu);
        // CPU-only types end here, in agreement with isGpuImplemented.
        return nullptr;
    }
    bool isGpuImplemented(const std::string& type) const override { return is(type, "Invert") || is(type, "GpuOnly"); }
    bool isCpuImplemented(const std::string& type) const override
    {
        return is(type, "Source") || is(type, "Invert") || is(type, "Mix") || is(type, "Gain") ||
               is(type, "BadPorts") || is(type, "Sink");
    }
    void getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping) override
    {
        if (is(type, "Invert"))
        {
            mapping["offset"] = std::make_pair(std::string("setOffset"), static_cast<int>(ParamInt));
            // InvertParams does not know "setLabel", so invertReply passes it to the base class.
            // The same holds for "setLutFileName" and SourceNode below.
            mapping["label"] = std::make_pair(std::string("setLabel"), static_cast<int>(ParamString));
            // Two parameters of one message: the smaller name stands for it in the processing XML.
            mapping["shift"] = std::make_pair(std::string("setOffset"), static_cast<int>(ParamInt));
        }
        if (is(type, "Source"))
        {
            mapping["width"] = std::make_pair(std::string("width"), static_cast<int>(ParamInt));
            mapping["lut"] = std::make_pair(std::string("setLutFileName"), static_cast<int>(ParamString));
        }
    }
    const char* getParamDescription(const std::string& type, const std::string& param) const override
    {
        return is(type, "Invert") && param == "offset" ? "Added after inverting" : nullptr;
    }
    const char* getParamDefaultValue(const std::string& type, const std::string& param) const override
    {
        if (is(type, "Invert") && param == "offset")
            return "0";
        if (is(type, "Source") && param == "width")
            return "7";
        return nullptr;
    }
    std::vector<std::string> enumerateValues(const std::string& type, const std::string& param) override
    {
        // The label values are the only enumerated ones; an empty list stands for a parameter
        // without a fixed choice.
        if (is(type, "Invert") && param == "label")
            return {"a", "b"};
        return {};
    }
    void getPorts(const std::string& type, std::vector<std::string>& in, std::vector<std::string>& out) const override
    {
        if (is(type, "Source"))
            out.push_back("out");
        else if (is(type, "Mix"))
        {
            // These names differ from those of the node's own ports, so a lookup on the PassCpu
            // object needs a translation from declared to real names.
            in.push_back("src");
            in.push_back("matte");
            out.push_back("result");
        }
        else if (is(type, "Gain"))
        {
            in.push_back("src");
            out.push_back("out");
        }
        else if (is(type, "BadPorts"))
        {
            // No node here has a port of this name, which gives the tests a declaration that
            // cannot be matched.
            in.push_back("nothere");
            out.push_back("out");
        }
        else if (isCpuImplemented(type) || isGpuImplemented(type))
        {
            // Serves Invert, GpuOnly and Sink. A type that neither query knows adds no ports.
            in.push_back("in");
            out.push_back("out");
        }
    }
    void getVersion(const std::string&, int& a, int& b, int& c, int& d) const override
    {
        a = 2;
        b = 0;
        c = 1;
        d = 9;
    }
    std::vector<std::string> getCategories(const std::string& type) const override
    {
        return is(type, "Invert") ? std::vector<std::string>{"Colour", "Test"} : std::vector<std::string>{};
    }
    bool canBeDisabled(const std::string& type) const override { return is(type, "Invert") || is(type, "Source"); }
};
} // namespace

// Looked up by its unmangled name; the caller owns the object until it passes it to
// plugin_destroy.
extern "C" NodePluginInterface* plugin_create()
{
    return new TestNodesPlugin();
}

// Frees the object with the same library's delete that matches the new in plugin_create.
extern "C" void plugin_destroy(NodePluginInterface* plugin)
{
    delete plugin;
}
