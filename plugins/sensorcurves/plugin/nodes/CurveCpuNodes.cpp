/*
 * Holds the parts in which the CPU curve nodes differ from the shared frame: what they log on a
 * message and how their table is brought up to date. A message goes to the type's node base first
 * and then through the frame's continueMsg; a frame calls refreshLut, which rebuilds only while
 * m_lutChanged is set. That flag is lowered after a successful build, so a failed one is repeated
 * on the next frame.
 */
#include "plugins/sensorcurves/plugin/nodes/CurveCpuNodes.h"

#include "plugins/sensorcurves/plugin/nodes/DisplayLut.h"

VexilCpuNode::VexilCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                           const Kivo::Memory::MemAllocator& allocator)
    : CurveCpuNode<VexilNodeBase>(id, alignment, allocator)
{
}

// Called by receiveMsg before the node base sees the message, so refused messages are logged too.
void VexilCpuNode::logReceived(const std::string& name) const
{
    logDebug("VexilCpuNode receiving message: %s", name.c_str());
}

Vexilv3CpuNode::Vexilv3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                               const Kivo::Memory::MemAllocator& allocator)
    : CurveCpuNode<Vexilv3NodeBase>(id, alignment, allocator)
{
}

void Vexilv3CpuNode::logReceived(const std::string& name) const
{
    logDebug("Vexilv3CpuNode receiving message: %s", name.c_str());
}

Camera2VideoCurveCpuNode::Camera2VideoCurveCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                                   const Kivo::Memory::MemAllocator& allocator)
    : CurveCpuNode<Camera2VideoCurveNodeBase>(id, alignment, allocator)
{
}

void Camera2VideoCurveCpuNode::logReceived(const std::string& name) const
{
    logDebug("receiving message: %s", name.c_str());
}

Camera2VideoCurveV3CpuNode::Camera2VideoCurveV3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                                       const Kivo::Memory::MemAllocator& allocator)
    : CurveCpuNode<Camera2VideoCurveV3NodeBase>(id, alignment, allocator)
{
}

void Camera2VideoCurveV3CpuNode::logReceived(const std::string& name) const
{
    logDebug("receiving message: %s", name.c_str());
}

GammaCurveV3CpuNode::GammaCurveV3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                         const Kivo::Memory::MemAllocator& allocator)
    : CurveCpuNode<GammaCurveV3NodeBase>(id, alignment, allocator)
{
}

ToneMapCurveCpuNode::ToneMapCurveCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                         const Kivo::Memory::MemAllocator& allocator)
    : CurveCpuNode<ToneMapCurveNodeBase>(id, alignment, allocator)
{
}

// Joins the frame directly, without the CurveCpuNode template, because its generateLut takes a
// dump argument that the template's refreshLut does not pass.
QLutCpuNode::QLutCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                         const Kivo::Memory::MemAllocator& allocator, bool is16to12)
    : CurveCpuNodeFrame(id, alignment, allocator), QLutNodeBase(id, is16to12)
{
}

Node::MsgReply QLutCpuNode::receiveMsg(const Message& msg)
{
    logDebug("QLutCpuNode receiving message: %s", msg.first.c_str());
    return continueMsg(msg, QLutNodeBase::receiveMsg(msg));
}

void QLutCpuNode::refreshLut()
{
    if (!m_lutChanged)
        return;
    bool dump = false;
    QLutNodeBase::generateLut(dump);
    // A failed diagnostic file does not stop processing.
    if (dump)
        dumpLut();
    m_lutChanged = false;
}

ToneMapCurveV3CpuNode::ToneMapCurveV3CpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                             const Kivo::Memory::MemAllocator& allocator)
    : CurveCpuNode<ToneMapCurveV3NodeBase>(id, alignment, allocator)
{
}

void ToneMapCurveV3CpuNode::displayLut(bool valid)
{
    DisplayLut::send(*this, valid ? m_generator.getToneMapCurve12() : nullptr);
}

// The check runs before the frame's process and so outside its guardedProcess, which keeps the
// error as thrown; a disabled node skips it and needs no readable file.
void ToneMapCurveV3CpuNode::process(NodePortOut* port, RenderState* state)
{
    if (!disabled)
        requireReadableLookTable();
    CurveCpuNode<ToneMapCurveV3NodeBase>::process(port, state);
}

void ToneMapCurveV3CpuNode::refreshLut()
{
    if (m_lutChanged)
    {
        // This build reports failure by return value, which leaves room to send the empty display
        // table before the error ends the frame.
        ErrorValue e = tryGenerateLut();
        if (e.isError())
        {
            displayLut(false);
            throw e;
        }
        m_lutChanged = false;
    }
    if (m_lutToDisplay)
    {
        // The flag is lowered only after sending, so a send that throws is repeated on the next
        // frame without building the table again.
        displayLut(true);
        m_lutToDisplay = false;
    }
}
