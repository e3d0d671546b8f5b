#ifndef PLUGINS_TINTOPS_BRIGHTNESS_BRIGHTNESSCPUNODE_H
#define PLUGINS_TINTOPS_BRIGHTNESS_BRIGHTNESSCPUNODE_H

#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

// (c - d) * b + d on every plane, on the calling thread.
class BrightnessCpuNode : public ColorCpuNodeFrame
{
public:
    BrightnessCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                      const Kivo::Memory::MemAllocator& allocator);
    ~BrightnessCpuNode() override;

protected:
    // "setBrightness" (double) and "setImageDataOffsetValue" (int).
    MsgReply receiveParameterMsg(const Message& msg) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    double brightness;
    int imageDataOffset;
};

#endif
