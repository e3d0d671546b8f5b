#ifndef PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVECPUNODES_H
#define PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVECPUNODES_H

#include "plugins/sensorcurves/nodebases/Camera2VideoCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/QLutNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/VexilNodeBase.h"
#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"
#include "plugins/sensorcurves/plugin/nodes/CurveCpuNodeFrame.h"

// A curve type's CPU node: the frame joined with the type's node base. Messages reach the base
// first; the table is built before the stripes whenever the base marked it outdated.
template <class Base>
class CurveCpuNode : public CurveCpuNodeFrame, public Base
{
public:
    CurveCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                 const Kivo::Memory::MemAllocator& allocator)
        : CurveCpuNodeFrame(id, alignment, allocator), Base(id)
    {
    }

    MsgReply receiveMsg(const Message& msg) override
    {
        logReceived(msg.first);
        return continueMsg(msg, Base::receiveMsg(msg));
    }

protected:
    void refreshLut() override
    {
        if (!Base::m_lutChanged)
            return;
        Base::generateLut();
        Base::m_lutChanged = false;
    }
    const unsigned short* lutValues() override { return Base::m_generator.getLut()->getValue(0); }
};

class VexilCpuNode : public CurveCpuNode<VexilNodeBase>
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    VexilCpuNode(ElementIdHashedString id, Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator);

protected:
    void logReceived(const std::string& name) const override;
};

class Vexilv3CpuNode : public CurveCpuNode<Vexilv3NodeBase>
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    Vexilv3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator);

protected:
    void logReceived(const std::string& name) const override;
};

class Camera2VideoCurveCpuNode : public CurveCpuNode<Camera2VideoCurveNodeBase>
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    Camera2VideoCurveCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                             const Kivo::Memory::MemAllocator& allocator);

protected:
    void logReceived(const std::string& name) const override;
    bool logsThreadingSteps() const override { return true; }
    int lutBitDepth() const override { return m_lutBitDepth; }
};

class Camera2VideoCurveV3CpuNode : public CurveCpuNode<Camera2VideoCurveV3NodeBase>
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    Camera2VideoCurveV3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                               const Kivo::Memory::MemAllocator& allocator);

protected:
    void logReceived(const std::string& name) const override;
    bool logsThreadingSteps() const override { return true; }
    int lutBitDepth() const override { return m_lutBitDepth; }
};

class GammaCurveV3CpuNode : public CurveCpuNode<GammaCurveV3NodeBase>
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    GammaCurveV3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                        const Kivo::Memory::MemAllocator& allocator);
};

class ToneMapCurveCpuNode : public CurveCpuNode<ToneMapCurveNodeBase>
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    ToneMapCurveCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                        const Kivo::Memory::MemAllocator& allocator);
};

// Both quantisation types; is16to12 chooses the direction.
class QLutCpuNode : public CurveCpuNodeFrame, public QLutNodeBase
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    QLutCpuNode(ElementIdHashedString id, Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator,
                bool is16to12);
    MsgReply receiveMsg(const Message& msg) override;

protected:
    // Parses both texts, builds the table and writes the dump file when a text asks for it.
    void refreshLut() override;
    const unsigned short* lutValues() override { return m_generator.getLut()->getValue(0); }
    Ravell::Alignment outputAlignment() const override { return Ravell::Alignment(); }
};

// Also sends the 12-bit display curve after every build, and an empty table after a failed one.
class ToneMapCurveV3CpuNode : public CurveCpuNode<ToneMapCurveV3NodeBase>
{
public:
    using ParallelProcessor = CurveCpuNodeFrame::ParallelProcessor;
    ToneMapCurveV3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                          const Kivo::Memory::MemAllocator& allocator);
    // Throws the first error of the node's message channel.
    void displayLut(bool valid) override;
    // A look table file that cannot be read fails the frame in the node's own words.
    void process(NodePortOut* port, RenderState* state) override;

protected:
    void refreshLut() override;
};

#endif
