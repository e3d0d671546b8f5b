#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGAINOFFSCPUNODE_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGAINOFFSCPUNODE_H

#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsNodeBase.h"
#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

// The adaptive colour matrix with gain and offset on the CPU, on the calling thread, with the
// integer (0) or the floating-point (1) algorithm.
class AdaptiveColorMatrixGainOffsCpuNode : public ColorCpuNodeFrame, private AdaptiveColorMatrixGainOffsNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorCpuNodeFrame::receiveMsg;

    AdaptiveColorMatrixGainOffsCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                       const Kivo::Memory::MemAllocator& allocator);
    ~AdaptiveColorMatrixGainOffsCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void checkInput(const Ravell::img<unsigned short>& input) override;
    // Throws "invalid algorithm %d" for an algorithm other than 0 and 1.
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;
};

#endif
