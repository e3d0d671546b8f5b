#ifndef PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVECPUNODEFRAME_H
#define PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVECPUNODEFRAME_H

#include "ParallelNodes/NodeImgProcMonadic.h"
#include "ParallelNodes/StripedParallelProcessor.h"

#include <string>

// The CPU side shared by every curve node: the threading messages, the frame (pass-through when
// disabled, in place unless the input is shared, the table refreshed, the rows applied in
// stripes) and the failures wrapped. The type supplies its node base's messages and table.
class CurveCpuNodeFrame : public NodeImgProcMonadic
{
public:
    // The striped worker: one table look-up per sample, every plane through the same table.
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        explicit ParallelProcessor(CurveCpuNodeFrame* node);
        ~ParallelProcessor() override;
        ErrorValue processStripe(int firstLine, int numLines) override;

        CurveCpuNodeFrame* m_node;
        const Ravell::img<unsigned short>* m_inImg;
        Ravell::img<unsigned short>* m_outImg;
        const unsigned short* m_lut;
        // Below 0: the sample itself indexes; else the table is indexed with sample >> shift
        // after a debug line naming this depth.
        int m_lutBitDepth;
    };

    CurveCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                      const Kivo::Memory::MemAllocator& allocator);
    ~CurveCpuNodeFrame() override;

    int currentDataAccessPolicy() override;
    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    ErrorValue changeThreading();

    bool m_threadingChanged;
    int m_numCpuThreads;
    ParallelProcessor m_processor;
    std::string m_threadingModel;
    std::string m_threadGroupId;

protected:
    // The node's chain after its base answered: dirty ends it, then the threading messages, then
    // "disable".
    MsgReply continueMsg(const Message& msg, MsgReply reply);
    // Builds the table when outdated; throws ErrorValue.
    virtual void refreshLut() = 0;
    // Channel 0 of the type's table.
    virtual const unsigned short* lutValues() = 0;
    // The bit depth the stripes index with; -1 for the plain look-up.
    virtual int lutBitDepth() const { return -1; }
    // The output alignment when the input cannot be written.
    virtual Ravell::Alignment outputAlignment() const { return alignment; }
    // The type's debug line for every message received; none by default.
    virtual void logReceived(const std::string& name) const { (void)name; }
    // The camera-to-video types also log each step of the message chain.
    virtual bool logsThreadingSteps() const { return false; }
};

#endif
