#ifndef PLUGINS_TINTOPS_GAMMA_GAMMACPUNODE_H
#define PLUGINS_TINTOPS_GAMMA_GAMMACPUNODE_H

#include <vector>

#include "plugins/tintops/frame/ColorCpuNodeFrame.h"
#include "plugins/tintops/gamma/GammaNodeBase.h"

// Gamma on the CPU, on the calling thread, on the first three planes; 1.0 costs no arithmetic.
class GammaCpuNode : public ColorCpuNodeFrame, private GammaNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorCpuNodeFrame::receiveMsg;

    GammaCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                 const Kivo::Memory::MemAllocator& allocator);
    ~GammaCpuNode() override;

    // One sample: pow(c / 65535, gamma) * 65535 truncated, 0 below 0 or for a NaN, 65535 above
    // full scale.
    static unsigned short gammaSample(unsigned short c, double gamma);

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

private:
    // The results of gammaSample for every code value, kept while gamma stays; large images look
    // their samples up instead of calling pow for each.
    const std::vector<unsigned short>& table();

    std::vector<unsigned short> gammaTable;
    double tableGamma;
};

#endif
