#ifndef PLUGINS_TINTOPS_SATURATION_SATURATIONCPUNODE_H
#define PLUGINS_TINTOPS_SATURATION_SATURATIONCPUNODE_H

#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

// Saturation in the hue-lightness-saturation model on 16-bit code values, on the calling thread.
class SaturationCpuNode : public ColorCpuNodeFrame
{
public:
    SaturationCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                      const Kivo::Memory::MemAllocator& allocator);
    ~SaturationCpuNode() override;

    // One pixel through the HLS round trip with factor f; results truncated and kept within
    // 0..65535, which only factors below -1 leave.
    static void saturate(double r, double g, double b, double f, unsigned short& outR, unsigned short& outG,
                         unsigned short& outB);

protected:
    // "setSaturation" (double).
    MsgReply receiveParameterMsg(const Message& msg) override;
    // Throws "saturation needs at least 3 color channels ..." for fewer than three planes.
    void checkInput(const Ravell::img<unsigned short>& input) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    double saturation;
};

#endif
