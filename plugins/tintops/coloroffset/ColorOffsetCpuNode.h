#ifndef PLUGINS_TINTOPS_COLOROFFSET_COLOROFFSETCPUNODE_H
#define PLUGINS_TINTOPS_COLOROFFSET_COLOROFFSETCPUNODE_H

#include "plugins/tintops/coloroffset/ColorOffsetNodeBase.h"
#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

// Colour offsets on the CPU, on the calling thread, on the first three planes; offsets of 0 cost
// no arithmetic.
class ColorOffsetCpuNode : public ColorCpuNodeFrame, private ColorOffsetNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorCpuNodeFrame::receiveMsg;

    ColorOffsetCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                       const Kivo::Memory::MemAllocator& allocator);
    ~ColorOffsetCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;
};

#endif
