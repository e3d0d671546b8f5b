#ifndef PLUGINS_TINTOPS_HIGHLIGHTDESATURATION_HIGHLIGHTDESATURATIONCPUNODE_H
#define PLUGINS_TINTOPS_HIGHLIGHTDESATURATION_HIGHLIGHTDESATURATIONCPUNODE_H

#include "plugins/tintops/frame/ColorCpuNodeFrame.h"
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationNodeBase.h"

// Highlight desaturation on the CPU, on the calling thread, on the first three planes.
class HighlightDesaturationCpuNode : public ColorCpuNodeFrame, private HighlightDesaturationNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorCpuNodeFrame::receiveMsg;

    HighlightDesaturationCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                 const Kivo::Memory::MemAllocator& allocator);
    ~HighlightDesaturationCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    // At least three planes, then ordered thresholds.
    void checkInput(const Ravell::img<unsigned short>& input) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;
};

#endif
