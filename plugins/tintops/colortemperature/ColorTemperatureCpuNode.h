#ifndef PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATURECPUNODE_H
#define PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATURECPUNODE_H

#include "plugins/tintops/colortemperature/ColorTemperaturCalculator.h"
#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

// The colour balance formula with gains from a colour temperature, on the calling thread.
class ColorTemperatureCpuNode : public ColorCpuNodeFrame
{
public:
    ColorTemperatureCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                            const Kivo::Memory::MemAllocator& allocator);
    ~ColorTemperatureCpuNode() override;

protected:
    // "setColorTemperature" (double) and "setImageDataOffsetValue" (int).
    MsgReply receiveParameterMsg(const Message& msg) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    ColorTemperaturCalculator calculator;
    double colorTemperature;
    // Red, green and blue for colorTemperature, computed when it changes.
    double gains[3];
    int imageDataOffset;
};

#endif
