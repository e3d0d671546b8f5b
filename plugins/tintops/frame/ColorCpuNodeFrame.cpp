/*
 * Does the part of a CPU node that does not depend on its formula: the order of message handlers,
 * the choice of output memory and the hand-over to the out port. process calls the hooks in a
 * fixed order, prepareProcessing, checkInput and processImage, then copies the planes the formula
 * left out.
 */
#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

#include <algorithm>

ColorCpuNodeFrame::ColorCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                     const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProcMonadic(id, alignment, allocator)
{
    canBeDisabled = true;
    inPort.dataAccessPolicy = DataAccessWrite;
}

ColorCpuNodeFrame::~ColorCpuNodeFrame() {}

int ColorCpuNodeFrame::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessWrite;
}

Node::MsgReply ColorCpuNodeFrame::receiveMsg(const Message& msg)
{
    MsgReply reply = receiveParameterMsg(msg);
    // A changed parameter makes the output stale, so the out port is marked and the message goes
    // no further.
    if (reply.dirty)
    {
        outPort.dirty = true;
        return reply;
    }
    // Only an unknown name is offered to the later handlers; a known message that changed nothing
    // ends here.
    if (reply.type != MsgUnknown)
        return reply;
    if (receiveFurtherMsg(msg, reply))
        return reply;
    return NodeImgProcMonadic::receiveMsg(msg);
}

bool ColorCpuNodeFrame::receiveFurtherMsg(const Message&, MsgReply&)
{
    return false;
}

void ColorCpuNodeFrame::prepareProcessing() {}

void ColorCpuNodeFrame::checkInput(const Ravell::img<unsigned short>&) {}

long ColorCpuNodeFrame::outputPlanes(const Ravell::img<unsigned short>& input)
{
    return static_cast<long>(input.m_dc);
}

long ColorCpuNodeFrame::rowsOf(const Ravell::img<unsigned short>& image)
{
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DY()) : 0;
}

long ColorCpuNodeFrame::columnsOf(const Ravell::img<unsigned short>& image)
{
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DX()) : 0;
}

void ColorCpuNodeFrame::copyPlanes(Ravell::img<unsigned short>& output, const Ravell::img<unsigned short>& input,
                                   long from)
{
    // The smaller count bounds the copy, because an override of outputPlanes may ask for more or
    // fewer planes than the input has.
    const long planes = std::min(static_cast<long>(input.m_dc), static_cast<long>(output.m_dc));
    for (long p = from; p < planes; ++p)
        Ravell::matcopy(output.m_planes[p], input.m_planes[p]);
}

void ColorCpuNodeFrame::process(NodePortOut*, RenderState*)
{
    guardedProcess(
        [&]
        {
            prepareProcessing();
            Ravell::img<unsigned short>& input = inPort.getImg();
            checkInput(input);
            Ravell::img<unsigned short> output;
            // The input is overwritten only when the port asks for no copy and the policy is not
            // read-only. A derived node whose policy is DataAccessRead therefore gets a new image.
            const bool inPlace = !inPort.copyOnWrite && currentDataAccessPolicy() != DataAccessRead;
            if (inPlace)
                output.map(input);
            else
                output.adjust(outputPlanes(input), rowsOf(input), columnsOf(input), alignment, *allocator);
            const long written = processImage(input, output);
            // With 4 planes and 3 written, only the plane with index 3 is copied. In place the
            // remaining planes already hold their values.
            if (!inPlace)
                copyPlanes(output, input, written);
            outPort.setImg(output);
            outPort.setMetaData(*inPort.getMetaData());
        });
}
