#ifndef PLUGINS_TINTOPS_VIDEOCURVE_VIDEOCURVECPUNODE_H
#define PLUGINS_TINTOPS_VIDEOCURVE_VIDEOCURVECPUNODE_H

#include "plugins/tintops/frame/ColorCpuNodeFrame.h"
#include "plugins/tintops/videocurve/VideoCurveNodeBase.h"

// The video curve on the CPU, on the calling thread: one table look-up per sample, on every plane.
class VideoCurveCpuNode : public ColorCpuNodeFrame, private VideoCurveNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorCpuNodeFrame::receiveMsg;

    VideoCurveCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                      const Kivo::Memory::MemAllocator& allocator);
    ~VideoCurveCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;
};

#endif
