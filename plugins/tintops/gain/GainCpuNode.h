#ifndef PLUGINS_TINTOPS_GAIN_GAINCPUNODE_H
#define PLUGINS_TINTOPS_GAIN_GAINCPUNODE_H

#include "plugins/tintops/frame/ColorCpuNodeFrame.h"
#include "plugins/tintops/gain/GainNodeBase.h"

// Gain on the CPU, on the calling thread, on the first three planes.
class GainCpuNode : public ColorCpuNodeFrame, private GainNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorCpuNodeFrame::receiveMsg;

    GainCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                const Kivo::Memory::MemAllocator& allocator);
    ~GainCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;
};

#endif
