#ifndef PLUGINS_TINTOPS_MONOCHROME_MONOCHROMECPUNODE_H
#define PLUGINS_TINTOPS_MONOCHROME_MONOCHROMECPUNODE_H

#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

// A weighted grey of red, green and blue written into all three planes, on the calling thread.
class MonochromeCpuNode : public ColorCpuNodeFrame
{
public:
    MonochromeCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                      const Kivo::Memory::MemAllocator& allocator);
    ~MonochromeCpuNode() override;

protected:
    // The three weights (double) and "setNormalizeCoeffSum" (bool).
    MsgReply receiveParameterMsg(const Message& msg) override;
    // One plane is grey already; zero and two planes are refused.
    void checkInput(const Ravell::img<unsigned short>& input) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    double weightRed;
    double weightGreen;
    double weightBlue;
    bool normalizeCoeffSum;
};

#endif
