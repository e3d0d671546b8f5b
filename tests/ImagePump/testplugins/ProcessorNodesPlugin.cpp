// Node plug-in for the graph processor tests. Every node records the messages it receives, and
// the plug-in answers queryAttribute("count:<node>") (messages received, int) and
// queryAttribute("last:<node>:<message>") (the last value, boost::any); sources count their runs
// under "count:run:<node>". queryAttribute("thread:<node>:<message>") is the last value that the
// calling thread delivered, for checks made from a render worker.
//  PSource        CPU source: planes x height x width image filled with level * 65535
//  PPass          out = in * gain when enabled; "relink" changes its internal connections
//  PValue         out port "mean": mean of the first plane times scale
//  PLuMaLu        applies its lumalu parameter: pre LUT, colour matrix + offset, post LUT
//  SequenceInput  a source whose plug-in declares no "filename" parameter
//  JobInput       a source with a "filename" parameter
//  Lut            a source again, for the test data-source plug-in
//  Crop           PPass with the integer crop parameters setCropX, setCropY, setCropDX, setCropDY
//  LaserRender    PPass under the film recorder's node type name
//  StereoViewer   PPass under the stereo viewer's node type name
// The node script scripts/Crop.js builds the Crop node's parameter panel with the four integer values.

#include "GpuNodes/NodePluginInterface.h"
#include "ImageInput/InputManager.h"
#include "ImageLuMaLu/ImageLuMaLu.h"
#include "IpGraph/NodeImgProc.h"
#include "IpGraph/NodeImgProcKadic.h"
#include "IpGraph/NodeImgProcRoot.h"
#include "IpGraph/NodePortImg.h"
#include "IpGraph/NodePortOutValue.h"

#include <boost/thread/locks.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <typeinfo>

namespace
{
typedef std::pair<std::string, boost::any> Msg;

// Nodes may receive messages on several threads while a test asks for the results, so the three
// maps are read and written only with mutex held.
struct Recorder
{
    boost::mutex mutex;
    // Keyed by node name for messages received and by "run:" plus the node name for the process
    // calls of a SourceNode, so both kinds of count share one map.
    std::map<std::string, int> counts;
    std::map<std::string, boost::any> last;
    // The thread id is part of the key, so two threads that deliver different values for one node
    // and message each keep their own, where last holds just the later one.
    std::map<std::pair<boost::thread::id, std::string>, boost::any> lastOnThread;
};

// The function-local static is built on first use and outlives a deleted plug-in object, so
// recorded values stay until queryAttribute("reset") clears them.
Recorder& recorder()
{
    static Recorder r;
    return r;
}

// Runs before the value's type is checked, so a message that ends in a failed reply is counted
// too. A derived node that hands a message on to its base must not call this as well, or the
// message counts twice.
void record(const Node& node, const Msg& msg)
{
    // One lock spans the three updates, so a query sees the count and the last value of the same
    // message together. boost::mutex is not recursive: a caller that already holds it would
    // deadlock here.
    boost::lock_guard<boost::mutex> lock(recorder().mutex);
    ++recorder().counts[node.getId().name()];
    recorder().last[node.getId().name() + ":" + msg.first] = msg.second;
    recorder().lastOnThread[std::make_pair(boost::this_thread::get_id(), node.getId().name() + ":" + msg.first)] =
        msg.second;
}

// Only carries the flag to the sender; a node that changes its data also has to call its own
// setDirty().
Node::MsgReply handled(bool dirty)
{
    Node::MsgReply r;
    r.setType(Node::MsgHandled, nullptr);
    r.dirty = dirty;
    return r;
}

Node::MsgReply failed(const Node& node, const Msg& msg)
{
    Node::MsgReply r;
    // The text of type().name() depends on the compiler, so this message is not the same on every
    // platform.
    r.setType(Node::MsgFailed, "%s: invalid data type %s in message '%s'", node.getId().asText().c_str(),
              msg.second.type().name(), msg.first.c_str());
    return r;
}

class SourceNode : public NodeImgProcRoot
{
public:
    SourceNode(const ElementIdHashedString& id, const Ravell::Alignment& a, const Kivo::Memory::MemAllocator& m)
        : NodeImgProcRoot(1, id, a, m)
    {
    }
    // JobInput registers one root sequence; the action "poke" makes its input count as changed once.
    void createInputSequence() override
    {
        // The dynamic_cast gives null for a null manager or one of another class, and then nothing
        // is registered. The other source types register no sequence.
        if (id.type() == "JobInput")
            if (InputManager* manager = dynamic_cast<InputManager*>(inputManager))
                manager->addRootSequence(id, "main", "out", nullptr);
    }
    bool inputChanged() override
    {
        const bool changed = poked;
        poked = false;
        return changed;
    }
    ErrorValue executeAction(const Msg& action) override
    {
        // The result of the comparison is assigned, so an action with another name clears a poke
        // that inputChanged() has not yet consumed.
        poked = action.first == "poke";
        return ErrorValue();
    }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        {
            // The inner block frees the mutex before the image is built, so other threads can
            // record messages during a long fill.
            boost::lock_guard<boost::mutex> lock(recorder().mutex);
            ++recorder().counts["run:" + id.name()];
        }
        Ravell::img<unsigned short> image(planes, height, width, alignment, *allocator);
        // The cap at 1.0 keeps the product within 16 bits: level 2.0 gives 65535. The default 0.25
        // gives 16383.75, which rounds to 16384.
        const unsigned short v = static_cast<unsigned short>(std::lround(std::min(1.0, level) * 65535.0));
        // Each row is filled through its own row pointer, so nothing is assumed about padding
        // between rows.
        for (long p = 0; p < planes; ++p)
            for (long y = 0; y < height; ++y)
                std::fill(image.m_planes[p][y], image.m_planes[p][y] + width, v);
        outPorts[0]->setImg(image);
    }
    MsgReply receiveMsg(const Msg& msg) override
    {
        record(*this, msg);
        try
        {
            if (msg.first == "width" || msg.first == "height" || msg.first == "planes")
            {
                // any_cast needs the exact type: an int is taken and widened to long, while a long
                // or a double throws bad_any_cast, which derives from std::bad_cast and so ends in
                // failed().
                const long v = boost::any_cast<int>(msg.second);
                // All three fields are long, so the conditional yields a reference to the chosen
                // one and the assignment below writes into the node. Sending width 16 to a new
                // node leaves changed false; sending 32 makes it dirty.
                long& target = msg.first == "width" ? width : msg.first == "height" ? height : planes;
                const bool changed = target != v;
                target = v;
                if (changed)
                    setDirty();
                return handled(changed);
            }
            if (msg.first == "level")
            {
                const double v = boost::any_cast<double>(msg.second);
                const bool changed = level != v;
                level = v;
                if (changed)
                    setDirty();
                return handled(changed);
            }
            if (msg.first == "setFileName")
            {
                // The cast only checks the type, and the name has no effect on the image. A value
                // that is not a std::string throws and gets the failed reply.
                boost::any_cast<std::string>(msg.second);
                return handled(false);
            }
            if (msg.first == "disable")
            {
                // A source accepts the switch without acting on it; process fills the image either
                // way, so the reply is not dirty.
                boost::any_cast<bool>(msg.second);
                return handled(false);
            }
        }
        catch (const std::bad_cast&)
        {
            return failed(*this, msg);
        }
        // This call stands outside the try block, so a bad_cast from the base class is not turned
        // into a failed() reply. PassNode makes its base call inside the block, where it is.
        return NodeImgProcRoot::receiveMsg(msg);
    }
    // The starting size and level equal the strings that getParamDefaultValue gives for source
    // types, so a change here belongs there too.
    long width = 16, height = 8, planes = 3;
    double level = 0.25;
    bool poked = false;
};

// One in, one out; the image passes (scaled by gain when enabled).
class PassNode : public NodeImgProcKadic
{
public:
    PassNode(const ElementIdHashedString& id, const Ravell::Alignment& a, const Kivo::Memory::MemAllocator& m)
        : NodeImgProcKadic(1, 1, id, a, m)
    {
        // process reads the input samples and writes to a new image, so read access is enough.
        inPorts[0]->dataAccessPolicy = DataAccessRead;
    }
    std::vector<Edge> getInternalConnections() override { return {Edge(inPorts[0]->id, outPorts[0]->id)}; }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        Ravell::img<unsigned short>& in = inPorts[0]->getImg();
        // Either switch is enough to bypass the gain: enabled follows the "setEnabled" message,
        // disabled follows "disable". The input image is then handed on and no new one is built.
        if (!enabled || disabled)
        {
            outPorts[0]->setImg(in);
            return;
        }
        // The size comes from the first plane, so the input needs at least one plane, and the
        // loops below rely on the others being no larger.
        Ravell::img<unsigned short> out(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(), alignment, *allocator);
        // Products above 65535 saturate and do not wrap. With gain 1.5, 16384 becomes 24576, while
        // 50000 would be 75000 and becomes 65535.
        for (long p = 0; p < in.m_dc; ++p)
            for (long y = 0; y < in.m_planes[p].DY(); ++y)
                for (long x = 0; x < in.m_planes[p].DX(); ++x)
                    out.m_planes[p][y][x] =
                        static_cast<unsigned short>(std::min(65535.0, std::round(in.m_planes[p][y][x] * gain)));
        outPorts[0]->setImg(out);
    }
    MsgReply receiveMsg(const Msg& msg) override
    {
        record(*this, msg);
        try
        {
            // Gain, enabled, disable and note leave the chain and reach setDirty() below, so they
            // reply dirty even when the value is unchanged. Relink and messages unknown here
            // return from inside the chain.
            if (msg.first == "setGain")
                gain = boost::any_cast<double>(msg.second);
            else if (msg.first == "setEnabled")
                enabled = boost::any_cast<bool>(msg.second);
            else if (msg.first == "disable")
                disabled = boost::any_cast<bool>(msg.second);
            else if (msg.first == "setNote")
                boost::any_cast<std::string>(msg.second);
            else if (msg.first == "relink")
            {
                // Reports new internal connections only when the value changes.
                const bool v = boost::any_cast<bool>(msg.second);
                // Both flags compare against the old value, so relinked is overwritten only after
                // them. It starts false: sending true, true, false reports a change, no change, a
                // change.
                MsgReply r = handled(v != relinked);
                r.internalConnectionsChanged = v != relinked;
                relinked = v;
                return r;
            }
            else
                return NodeImgProcKadic::receiveMsg(msg);
        }
        catch (const std::bad_cast&)
        {
            return failed(*this, msg);
        }
        setDirty();
        return handled(true);
    }
    double gain = 1.0;
    bool enabled = true;
    bool disabled = false;
    bool relinked = false;
};

// Turns an image into one number. It holds its two ports as members and does not use the port
// lists of the Kadic base, so it supplies port lookup, setDirty and reparentPorts itself.
class ValueNode : public NodeImgProc
{
public:
    ValueNode(const ElementIdHashedString& id, const Ravell::Alignment& a, const Kivo::Memory::MemAllocator& m)
        : NodeImgProc(id, a, m), in(this, "in"), mean(this, "mean")
    {
        in.dataAccessPolicy = DataAccessRead;
    }
    std::vector<Edge> getInternalConnections() override { return {Edge(in.id, mean.id)}; }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        Ravell::img<unsigned short>& image = in.getImg();
        // m_planes[0] is read below, so an image without planes is refused with an exception that
        // names the node.
        if (image.m_dc < 1)
            throw ErrorValue("%s: empty input", id.asText().c_str());
        double sum = 0.0;
        const Ravell::matrix<unsigned short>& plane = image.m_planes[0];
        for (long y = 0; y < plane.DY(); ++y)
            for (long x = 0; x < plane.DX(); ++x)
                sum += plane[y][x];
        // A default source has 16 x 8 = 128 samples of 16384, so sum is 2097152 and the mean
        // 16384; scale 0.5 makes it 8192.
        double value = scale * sum / static_cast<double>(plane.DY() * plane.DX());
        mean.setData(value);
    }
    // An unknown name throws an ErrorValue and does not return null.
    NodePortOut* getOutPort(const std::string& name) override
    {
        if (name == mean.name())
            return &mean;
        throw ErrorValue("Out port with ID '%s' not found", name.c_str());
    }
    NodePortIn* getInPort(const std::string& name) override
    {
        if (name == in.name())
            return &in;
        throw ErrorValue("In port with ID '%s' not found", name.c_str());
    }
    void setDirty() override { mean.dirty = true; }
    MsgReply receiveMsg(const Msg& msg) override
    {
        record(*this, msg);
        // Every message but "scale" gets the unknown-message reply, "disable" included, although
        // record() has already counted it.
        if (msg.first != "scale")
            return replyUnknownMessage(msg);
        try
        {
            scale = boost::any_cast<double>(msg.second);
        }
        catch (const std::bad_cast&)
        {
            return failed(*this, msg);
        }
        setDirty();
        return handled(true);
    }
    // Both ports point to their owner, so the two pointers have to change together. The ports
    // themselves stay members of this object, which must therefore outlive their use by the other
    // node.
    void reparentPorts(Node* node) override
    {
        in.owner = node;
        mean.owner = node;
    }
    NodePortInImg in;
    NodePortOutValue<double> mean;
    double scale = 1.0;
};

// Takes ports, connections and the remaining messages from PassNode but replaces process, so the
// image depends on transform and not on gain.
class LuMaLuNode : public PassNode
{
public:
    using PassNode::PassNode;
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        Ravell::img<unsigned short>& in = inPorts[0]->getImg();
        Ravell::img<unsigned short> out(in.m_dc, in.m_planes[0].DY(), in.m_planes[0].DX(), alignment, *allocator);
        // For a colormap of another size the matrix step is skipped as a whole: the pre values go
        // straight to the post LUTs and the offset is not added either.
        const bool matrix = transform.param.colormap.DY() == 3 && transform.param.colormap.DX() == 3;
        for (long y = 0; y < in.m_planes[0].DY(); ++y)
            for (long x = 0; x < in.m_planes[0].DX(); ++x)
            {
                // Channels the image lacks stay 0 and add nothing to the matrix sum, so a
                // one-plane image works without touching m_planes[1].
                double pre[3] = {0, 0, 0};
                // Without a pre LUT the sample passes unchanged. The table is indexed by the raw
                // sample, so it needs an entry for each 16-bit value, 65536 in all.
                for (long c = 0; c < 3 && c < in.m_dc; ++c)
                    pre[c] =
                        transform.preLuts[c] ? transform.preLuts[c]->table[in.m_planes[c][y][x]] : in.m_planes[c][y][x];
                // This is a second loop because each result channel mixes all three pre values,
                // which must be complete first.
                for (long c = 0; c < 3 && c < in.m_dc; ++c)
                {
                    // Example: the row 0.5, 0.5, 0 with offset 100 turns pre values 1000, 3000, 0
                    // into 500 + 1500 + 0 + 100 = 2100.
                    double v = pre[c];
                    if (matrix)
                        v = transform.param.colormap[c][0] * pre[0] + transform.param.colormap[c][1] * pre[1] +
                            transform.param.colormap[c][2] * pre[2] + transform.param.offset;
                    // Matrix and offset can leave the 16-bit range, and index addresses the post
                    // table, so v is clamped first: -20 becomes 0 and 70000 becomes 65535.
                    const long index = std::lround(std::max(0.0, std::min(65535.0, v)));
                    out.m_planes[c][y][x] = transform.postLuts[c] ? transform.postLuts[c]->table[index]
                                                                  : static_cast<unsigned short>(index);
                }
            }
        outPorts[0]->setImg(out);
    }
    MsgReply receiveMsg(const Msg& msg) override
    {
        // PassNode::receiveMsg records what it is given, so only "setTransform" is recorded here
        // and each message counts once.
        if (msg.first != "setTransform")
            return PassNode::receiveMsg(msg);
        record(*this, msg);
        try
        {
            // If the cast throws, the assignment does not happen and the earlier transform stays
            // in force.
            transform = boost::any_cast<ImageLuMaLu>(msg.second);
        }
        catch (const std::bad_cast&)
        {
            return failed(*this, msg);
        }
        setDirty();
        return handled(true);
    }
    ImageLuMaLu transform;
};

// Passes the image; keeps the four crop values it was sent.
class CropNode : public PassNode
{
public:
    using PassNode::PassNode;
    MsgReply receiveMsg(const Msg& msg) override
    {
        if (msg.first != "setCropX" && msg.first != "setCropY" && msg.first != "setCropDX" && msg.first != "setCropDY")
            return PassNode::receiveMsg(msg);
        record(*this, msg);
        try
        {
            // Only the type is checked here. The number is kept by the recorder, where a test
            // finds it under "last:<node>:setCropX"; the image does not depend on it, so the reply
            // is not dirty.
            boost::any_cast<int>(msg.second);
        }
        catch (const std::bad_cast&)
        {
            return failed(*this, msg);
        }
        return handled(false);
    }
};

bool is(const std::string& type, const char* name)
{
    return type == name;
}

// Pass-through nodes under the names whose previews the viewer widget recognises.
bool isViewerPass(const std::string& type)
{
    return is(type, "LaserRender") || is(type, "StereoViewer");
}

// Lut is a source that the test data-source plug-in serves.
bool isSource(const std::string& type)
{
    return is(type, "PSource") || is(type, "SequenceInput") || is(type, "JobInput") || is(type, "Lut");
}

// param is the public name and message the string that receiveMsg compares. Assigning through
// operator[] replaces an entry already present for param.
void add(NodeMessageMapping& m, const char* param, const char* message, int type)
{
    m[param] = std::make_pair(std::string(message), type);
}

// A node type appears in several places that must agree: getTypes names it, create builds it,
// isCpuImplemented claims it, and getPorts, the message mapping and the defaults describe it.
// Check each of them when adding a type.
class ProcessorNodesPlugin : public NodePluginInterface
{
public:
    int featureLevel() const override { return 7; }
    std::vector<const char*> getTypes() override
    {
        return {"PSource",  "PPass", "PValue", "PLuMaLu",     "SequenceInput",
                "JobInput", "Lut",   "Crop",   "LaserRender", "StereoViewer"};
    }
    Node* create(const std::string& type, ElementIdHashedString id, Ravell::Alignment a,
                 const Kivo::Memory::MemAllocator& m) override
    {
        if (isSource(type))
            return new SourceNode(id, a, m);
        if (is(type, "PPass") || isViewerPass(type))
            return new PassNode(id, a, m);
        if (is(type, "Crop"))
            return new CropNode(id, a, m);
        if (is(type, "PValue"))
            return new ValueNode(id, a, m);
        if (is(type, "PLuMaLu"))
            return new LuMaLuNode(id, a, m);
        // The tests above cover all ten names of getTypes, so null is the answer for a foreign
        // name.
        return nullptr;
    }
    Node* create(const std::string&, ElementIdHashedString, velora::Gpu&) override { return nullptr; }
    bool isGpuImplemented(const std::string&) const override { return false; }
    bool isCpuImplemented(const std::string& type) const override
    {
        return isSource(type) || is(type, "PPass") || is(type, "PValue") || is(type, "PLuMaLu") || is(type, "Crop") ||
               isViewerPass(type);
    }
    void getNodeMessageMapping(const std::string& type, NodeMessageMapping& m) override
    {
        // LaserRender and StereoViewer match no branch and add no parameters, although their
        // PassNode would accept the same messages as PPass.
        if (isSource(type))
        {
            add(m, "width", "width", ParamInt);
            add(m, "height", "height", ParamInt);
            add(m, "planes", "planes", ParamInt);
            add(m, "level", "level", ParamDouble);
            if (is(type, "JobInput"))
                add(m, "filename", "setFileName", ParamString);
        }
        else if (is(type, "PPass"))
        {
            add(m, "gain", "setGain", ParamDouble);
            add(m, "enabled", "setEnabled", ParamBool);
            add(m, "note", "setNote", ParamString);
            add(m, "relink", "relink", ParamBool);
            // PassNode has no branch for "setCurve" or "setShape", so both go on to
            // NodeImgProcKadic::receiveMsg after being recorded.
            add(m, "curve", "setCurve", ParamLut16Int);
            add(m, "shape", "setShape", ParamCustom);
        }
        else if (is(type, "PValue"))
            add(m, "scale", "scale", ParamDouble);
        else if (is(type, "PLuMaLu"))
            add(m, "transform", "setTransform", ParamLumalu);
        else if (is(type, "Crop"))
        {
            add(m, "setCropX", "setCropX", ParamInt);
            add(m, "setCropY", "setCropY", ParamInt);
            add(m, "setCropDX", "setCropDX", ParamInt);
            add(m, "setCropDY", "setCropDY", ParamInt);
        }
    }
    const char* getParamDescription(const std::string&, const std::string&) const override { return nullptr; }
    // The results are string literals, valid while the library is loaded. Null means no default,
    // as for note, relink and filename.
    const char* getParamDefaultValue(const std::string& type, const std::string& param) const override
    {
        if (isSource(type))
        {
            if (param == "width")
                return "16";
            if (param == "height")
                return "8";
            if (param == "planes")
                return "3";
            if (param == "level")
                return "0.25";
        }
        if (is(type, "PPass"))
        {
            if (param == "gain")
                return "1.5";
            if (param == "enabled")
                return "TRUE";
            if (param == "curve")
                return "lin";
            if (param == "shape")
                return "round";
        }
        if (is(type, "PValue") && param == "scale")
            return "1.0";
        if (is(type, "PLuMaLu") && param == "transform")
            return "none";
        if (is(type, "Crop"))
        {
            if (param == "setCropX" || param == "setCropY")
                return "0";
            if (param == "setCropDX")
                return "16";
            if (param == "setCropDY")
                return "8";
        }
        return nullptr;
    }
    std::vector<std::string> enumerateValues(const std::string&, const std::string&) override { return {}; }
    void getPorts(const std::string& type, std::vector<std::string>& in, std::vector<std::string>& out) const override
    {
        // Names are appended and the vectors are not cleared first. The last branch serves PPass,
        // PLuMaLu, Crop and the two viewer types, and also any unknown name.
        if (isSource(type))
            out.push_back("out");
        else if (is(type, "PValue"))
        {
            in.push_back("in");
            out.push_back("mean");
        }
        else
        {
            in.push_back("in");
            out.push_back("out");
        }
    }
    void getVersion(const std::string&, int& a, int& b, int& c, int& d) const override
    {
        a = 1;
        b = 4;
        c = 0;
        d = 2;
    }
    boost::any queryAttribute(const std::string& name) override
    {
        // Held for the whole call, so nothing below may call record(), which takes the same mutex.
        boost::lock_guard<boost::mutex> lock(recorder().mutex);
        // The compared length equals the prefix length, so "count:run:src" looks up "run:src". A
        // name not seen before is inserted with 0, and the caller gets an int 0, not an empty
        // value.
        if (name.compare(0, 6, "count:") == 0)
            return recorder().counts[name.substr(6)];
        // "last:pass:setGain" looks up "pass:setGain"; a message that never arrived yields an
        // empty boost::any.
        if (name.compare(0, 5, "last:") == 0)
            return recorder().last[name.substr(5)];
        // The lookup uses the id of the asking thread, so the query must run on the thread that
        // delivered the message; another thread gets an empty value.
        if (name.compare(0, 7, "thread:") == 0)
            return recorder().lastOnThread[std::make_pair(boost::this_thread::get_id(), name.substr(7))];
        if (name == "reset")
        {
            recorder().counts.clear();
            recorder().last.clear();
            recorder().lastOnThread.clear();
        }
        return boost::any();
    }
    std::vector<std::string> getCategories(const std::string&) const override { return {}; }
    bool canBeDisabled(const std::string& type) const override { return is(type, "PPass"); }
};
} // namespace

// C linkage keeps the name unmangled, so it can be looked up in the loaded library. The caller
// owns the object and gives it back through plugin_destroy.
extern "C" NodePluginInterface* plugin_create()
{
    return new ProcessorNodesPlugin();
}

// The delete belongs in the library that did the new, so both use the same heap. The recorder
// keeps its contents.
extern "C" void plugin_destroy(NodePluginInterface* plugin)
{
    delete plugin;
}
