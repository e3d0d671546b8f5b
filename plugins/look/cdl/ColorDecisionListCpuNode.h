#ifndef PLUGINS_LOOK_CDL_COLORDECISIONLISTCPUNODE_H
#define PLUGINS_LOOK_CDL_COLORDECISIONLISTCPUNODE_H

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/look/cdl/ColorDecisionListNodeBase.h"
#include "plugins/look/frame/LookCpuNodeFrame.h"

class MetaDatum;

// "ColorDecisionList" on the CPU: the global code offset, the three tables and the optional
// saturation step on planes 0 to 2, in row stripes; further planes pass unchanged.
class ColorDecisionListCpuNode : public LookCpuNodeFrame, public ColorDecisionListNodeBase
{
public:
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        explicit ParallelProcessor(ColorDecisionListCpuNode* node);
        ~ParallelProcessor() override;
        ErrorValue processStripe(int firstLine, int numLines) override;

        ColorDecisionListCpuNode* m_node;
        const Ravell::img<unsigned short>* m_inImg;
        Ravell::img<unsigned short>* m_outImg;
        const ZRlut<unsigned short>* m_lut;
    };

    ColorDecisionListCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                             const Kivo::Memory::MemAllocator& allocator);
    ~ColorDecisionListCpuNode() override;

    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    using Node::executeAction;

    // Slope, offset and power from the camera header held by the datum.
    virtual void setHeaderValues(const MetaDatum& datum);
    // The nine values in effect, as texts, to the host.
    virtual void sendSettings();

    ParallelProcessor m_processor;
    bool m_separateOutput;
};

#endif
