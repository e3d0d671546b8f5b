/*
 * Provides nodes whose runs and messages can be counted from outside. In all of them process calls
 * Node::process first, then counts and logs the run, reads its input if it has one, and stores the
 * result with setImg or setData. Tests steer them through public fields such as level, offset or
 * failWith, which are read at the next run, and through messages to TestPassThrough. Both logs are
 * shared by all nodes in the process, so a test that compares a log must start from a cleared one.
 */
#ifndef TESTS_IPGRAPH_TESTNODES_H
#define TESTS_IPGRAPH_TESTNODES_H

// Small real node types for exercising the graph before any plug-in exists: a source, a
// pass-through with a configurable access policy and a node that measures into a value port.

#include <string>
#include <typeinfo>
#include <vector>

#include "IpGraph/NodeImgProcKadic.h"
#include "IpGraph/NodeImgProcRoot.h"
#include "IpGraph/NodeMessages.h"
#include "IpGraph/NodePortOutValue.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/support/ThrownBy.h"

namespace testnodes
{
inline Ravell::Alignment standardAlignment()
{
    return Ravell::Alignment(64, 16, 0, 8, 1);
}

using testsupport::thrownBy;

// Process calls of every test node in call order, by node name.
inline std::vector<std::string>& callLog()
{
    // A static local of an inline function is one object for the whole program, so test files
    // linked together see the same log, and entries stay until somebody clears them.
    static std::vector<std::string> log;
    return log;
}

// Receivers of node messages in delivery order, by node name.
inline std::vector<std::string>& msgLog()
{
    static std::vector<std::string> log;
    return log;
}

// A source with one or more image out ports; every run fills each asked port with `level`.
class TestSource : public NodeImgProcRoot
{
public:
    // In the initializers the inner rows, cols and planes are the parameters, the outer ones the
    // fields. The defaults give three planes of 4 rows by 6 columns.
    TestSource(const std::string& name, int outs = 1, long rows = 4, long cols = 6, long planes = 3)
        : NodeImgProcRoot(outs, ElementIdHashedString("TestSource", name), standardAlignment(),
                          Kivo::Memory::StandardMemAllocator()),
          rows(rows), cols(cols), planes(planes)
    {
    }

    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override
    {
        msgLog().push_back(id.name());
        return NodeImgProcRoot::receiveMsg(msg);
    }

    // Creates nothing and just counts the calls, so a test can tell how often it was asked.
    void createInputSequence() override { ++sequencesCreated; }
    bool inputChanged() override { return changed; }

    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        ++runs;
        // Counted and logged before the failure check, so a run that throws still appears in runs
        // and callLog.
        callLog().push_back(id.name());
        if (failWith)
            throw ErrorValue("%s", failText.c_str());
        // The cast is unchecked: the port passed in has to be one of this node's image out ports.
        NodePortOutImg* out = static_cast<NodePortOutImg*>(port);
        // Each run allocates a new image. setImg shares planes, so refilling the previous image
        // would change samples that others may still hold.
        Ravell::img<unsigned short> image(planes, rows, cols, alignment, *allocator);
        for (long p = 0; p < planes; ++p)
            image.m_planes[p].set(level);
        out->setImg(image);
    }

    long rows;
    long cols;
    long planes;
    unsigned short level = 100;
    int runs = 0;
    int sequencesCreated = 0;
    bool changed = false;
    bool failWith = false;
    std::string failText;
};

// n in ports, m out ports; every out port depends on every in port. Runs copy (Read), write in
// place (Write) or hand the input on (Propagate) and add `offset` to the samples.
// Messages: "offset" (int; marks outputs dirty), "touch" (reply dirty only), "policy" (int; policyChanged),
// "links" (bool: false drops the internal connections; internalConnectionsChanged),
// "fail" (any: MsgFailed).
class TestPassThrough : public NodeImgProcKadic
{
public:
    TestPassThrough(const std::string& name, int policy = DataAccessRead, int ins = 1, int outs = 1,
                    const std::string& type = "TestPassThrough")
        : NodeImgProcKadic(ins, outs, ElementIdHashedString(type, name), standardAlignment(),
                           Kivo::Memory::StandardMemAllocator())
    {
        for (NodePortInImg* in : inPorts)
            in->dataAccessPolicy = policy;
    }

    // The edges are grouped by out port: with two in and two out ports there are four, first both
    // in ports to the first out port, then both to the second. With links off the list is empty.
    std::vector<Edge> getInternalConnections() override
    {
        std::vector<Edge> edges;
        if (!links)
            return edges;
        for (NodePortOutImg* out : outPorts)
        {
            for (NodePortInImg* in : inPorts)
                edges.push_back(Edge(in->id, out->id));
        }
        return edges;
    }

    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        ++runs;
        callLog().push_back(id.name());
        if (failWith)
            throw ErrorValue("%s", failText.c_str());
        // Although the edges name all in ports, the samples come from the first one alone, so a
        // node that is run needs at least one in port.
        NodePortInImg* in = inPorts.front();
        Ravell::img<unsigned short>& source = in->getImg();
        // A connected parent that has not run, or whose memory was freed, delivers an image
        // without planes. Without this check m_planes[0] would be read below.
        if (source.m_dc < 1)
            throw ErrorValue("%s: empty input", id.asText().c_str());
        for (NodePortOutImg* out : outPorts)
        {
            // Normally just the requested port is filled; fillAll makes one run serve all out
            // ports.
            if (out != port && !fillAll)
                continue;
            const int policy = in->getDataAccessPolicy();
            // Propagate passes the input on whatever offset is. Write does so when offset is 0 and
            // no copy is demanded, since there is nothing to change.
            if (policy == DataAccessPropagate || (policy == DataAccessWrite && !in->copyOnWrite && offset == 0))
            {
                out->setImg(source);
                continue;
            }
            Ravell::img<unsigned short> result;
            // In-place writing: the result refers to the planes of the source, so adding the
            // offset also changes what the parent port holds. With copyOnWrite set, Write takes
            // the copying branch like Read.
            if (policy == DataAccessWrite && !in->copyOnWrite)
                result.map(source);
            else
            {
                // The size is taken from plane 0 and used for all planes, so the planes of an
                // input must be equally large.
                result.initialize(source.m_dc, source.m_planes[0].DY(), source.m_planes[0].DX(), alignment, *allocator);
                for (long p = 0; p < source.m_dc; ++p)
                    copyPlane(source.m_planes[p], result.m_planes[p]);
            }
            for (long p = 0; p < result.m_dc; ++p)
                addToPlane(result.m_planes[p], offset);
            out->setImg(result);
        }
    }

    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override
    {
        msgLog().push_back(id.name());
        try
        {
            MsgReply reply;
            // The reply starts as handled; the branches below add flags to it, and "fail" replaces
            // the type.
            reply.setType(MsgHandled, nullptr);
            if (msg.first == "offset")
            {
                // any_cast wants exactly an int. It throws before the assignment on any other
                // type, so the old offset and the dirty flags stay as they were.
                offset = boost::any_cast<int>(msg.second);
                setDirty();
                reply.dirty = true;
            }
            else if (msg.first == "touch")
                reply.dirty = true;
            else if (msg.first == "policy")
            {
                // Unpacked before the loop so that a wrong type changes no port.
                const int policy = boost::any_cast<int>(msg.second);
                for (NodePortInImg* in : inPorts)
                    in->dataAccessPolicy = policy;
                reply.policyChanged = true;
            }
            else if (msg.first == "links")
            {
                links = boost::any_cast<bool>(msg.second);
                reply.internalConnectionsChanged = true;
            }
            else if (msg.first == "fail")
                reply.setType(MsgFailed, "%s: cannot use '%s'", id.asText().c_str(), msg.first.c_str());
            else
                return NodeImgProcKadic::receiveMsg(msg);
            return reply;
        }
        catch (const std::bad_cast& e)
        {
            // boost::bad_any_cast derives from std::bad_cast, so a message carrying the wrong type
            // ends here as a reply instead of an exception.
            return replyInvalidDataType(msg, e);
        }
        catch (...)
        {
            return replyUnknownDataType(msg);
        }
    }

    // Loops over the size of the source plane; the target has to be allocated at least that large.
    static void copyPlane(const Ravell::matrix<unsigned short>& from, Ravell::matrix<unsigned short>& to)
    {
        for (long y = 0; y < from.DY(); ++y)
        {
            for (long x = 0; x < from.DX(); ++x)
                to[y][x] = from[y][x];
        }
    }

    static void addToPlane(Ravell::matrix<unsigned short>& plane, int offset)
    {
        if (offset == 0)
            return;
        for (long y = 0; y < plane.DY(); ++y)
        {
            // The sum is an int and is cut back to 16 bits, so it wraps around: 65535 plus 1 gives
            // 0, and 0 plus -1 gives 65535.
            for (long x = 0; x < plane.DX(); ++x)
                plane[y][x] = static_cast<unsigned short>(plane[y][x] + offset);
        }
    }

    int offset = 0;
    bool links = true;
    bool fillAll = false;
    int runs = 0;
    bool failWith = false;
    std::string failText;
};

// One image in port (Read), one double value out port "mean": the mean of plane 0.
class TestValueNode : public NodeImgProc
{
public:
    explicit TestValueNode(const std::string& name)
        : NodeImgProc(ElementIdHashedString("TestValueNode", name), standardAlignment(),
                      Kivo::Memory::StandardMemAllocator()),
          in(this, "in"), mean(this, "mean")
    {
        in.dataAccessPolicy = DataAccessRead;
    }

    std::vector<Edge> getInternalConnections() override { return std::vector<Edge>(1, Edge(in.id, mean.id)); }

    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        ++runs;
        callLog().push_back(id.name());
        Ravell::img<unsigned short>& image = in.getImg();
        if (image.m_dc < 1)
            throw ErrorValue("%s: empty input", id.asText().c_str());
        // Summing in double avoids integer overflow on large planes. A default TestSource image
        // has 4 x 6 samples of 100, so the sum is 2400, and 2400 / 24 gives a mean of 100.
        double sum = 0.0;
        const Ravell::matrix<unsigned short>& plane = image.m_planes[0];
        for (long y = 0; y < plane.DY(); ++y)
        {
            for (long x = 0; x < plane.DX(); ++x)
                sum += plane[y][x];
        }
        double value = sum / static_cast<double>(plane.DY() * plane.DX());
        mean.setData(value);
    }

    NodePortOut* getOutPort(const std::string& name) override
    {
        // Answers null for a name it lacks, as some nodes do.
        return name == mean.name() ? &mean : nullptr;
    }
    // Throws for an unknown name, unlike getOutPort above, so callers have to handle the two
    // differently.
    NodePortIn* getInPort(const std::string& name) override
    {
        if (name == in.name())
            return &in;
        throw ErrorValue("In port with ID '%s' not found", name.c_str());
    }
    void setDirty() override { mean.dirty = true; }
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override
    {
        msgLog().push_back(id.name());
        // Knows no messages of its own: each one is logged and answered as unknown.
        return replyUnknownMessage(msg);
    }
    void reparentPorts(Node* node) override
    {
        // Both ports point back to their node, so they have to be switched together when another
        // node takes over.
        in.owner = node;
        mean.owner = node;
    }

    NodePortInImg in;
    NodePortOutValue<double> mean;
    int runs = 0;
};
} // namespace testnodes

#endif
