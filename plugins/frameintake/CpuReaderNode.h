#ifndef PLUGINS_FRAMEINTAKE_CPUREADERNODE_H
#define PLUGINS_FRAMEINTAKE_CPUREADERNODE_H

#include "ImageInput/ImgReader.h"
#include "plugins/frameintake/NodeImgProcRootMonadic.h"
#include "plugins/frameintake/ReaderNodeBase.h"

// The reader node of every file-input type: reads one file or one frame of a sequence through
// the reader facade into its out port. The facade lives as long as the node, so its state
// carries over from frame to frame.
class CpuReaderNode : public NodeImgProcRootMonadic, public ReaderNodeBase
{
public:
    CpuReaderNode(const ElementIdHashedString& id, Ravell::Alignment alignment,
                  const Kivo::Memory::MemAllocator& allocator);
    // Removes the root sequence "sequence" when an input manager is set.
    ~CpuReaderNode() override;

    // Throws ErrorValue only.
    void process(NodePortOut* port, RenderState* state) override;
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    void createInputSequence() override;
    // Whether the frame to show differs from the last one read.
    bool inputChanged() override;

    const ImgReader& imgReader() const { return reader; }

private:
    void readFrame();

    ImgReader reader;
};

#endif
