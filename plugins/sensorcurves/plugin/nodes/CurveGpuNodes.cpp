/*
 * Gives two curve node types their own way of bringing a CPU-made table to the GPU. Flags record
 * outstanding work, and refreshLut works through them in order: generate, upload and, for the tone
 * map type, send for display. Each flag is cleared after its step returns, so a step that throws
 * stays due.
 */
#include "plugins/sensorcurves/plugin/nodes/CurveGpuNodes.h"

#include "plugins/sensorcurves/plugin/nodes/DisplayLut.h"

QLutGpuNode::QLutGpuNode(ElementIdHashedString id, velora::Gpu& gpu, bool is16to12)
    : CurveGpuNodeFrame(id, gpu, true), QLutNodeBase(id, is16to12), m_lutUploadPending(true)
{
}

Node::MsgReply QLutGpuNode::receiveMsg(const Message& msg)
{
    MsgReply reply = QLutNodeBase::receiveMsg(msg);
    // Upload has its own flag, so a dirty reply causes a new upload even when m_lutChanged is
    // false and nothing is generated.
    if (reply.dirty)
        m_lutUploadPending = true;
    return continueMsg(msg, reply);
}

int QLutGpuNode::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessRead;
}

void QLutGpuNode::refreshLut()
{
    if (m_lutChanged)
    {
        bool dump = false;
        QLutNodeBase::generateLut(dump);
        // A failed diagnostic file is not reported.
        if (dump)
            dumpLut();
        m_lutChanged = false;
    }
    if (m_lutUploadPending)
    {
        upload(m_generator.getLut()->getValue(0));
        m_lutUploadPending = false;
    }
}

ToneMapCurveV3GpuNode::ToneMapCurveV3GpuNode(ElementIdHashedString id, velora::Gpu& gpu)
    : CurveGpuNode<ToneMapCurveV3NodeBase>(id, gpu)
{
}

void ToneMapCurveV3GpuNode::displayLut(bool valid)
{
    DisplayLut::send(*this, valid ? m_generator.getToneMapCurve12() : nullptr);
}

void ToneMapCurveV3GpuNode::process(NodePortOut* port, RenderState* state)
{
    // A disabled node is not failed by an unreadable look table.
    if (!isDisabled())
        requireReadableLookTable();
    CurveGpuNode<ToneMapCurveV3NodeBase>::process(port, state);
}

void ToneMapCurveV3GpuNode::refreshLut()
{
    if (m_lutChanged)
    {
        ErrorValue e = tryGenerateLut();
        if (e.isError())
        {
            // The empty table goes out before the error. The throw skips the clearing of
            // m_lutChanged below.
            displayLut(false);
            throw e;
        }
        m_lutChanged = false;
    }
    if (m_lutToUpload)
    {
        upload(m_generator.getLut()->getValue(0));
        m_lutToUpload = false;
    }
    if (m_lutToDisplay)
    {
        displayLut(true);
        m_lutToDisplay = false;
    }
}
