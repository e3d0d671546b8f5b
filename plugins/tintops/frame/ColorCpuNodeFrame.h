#ifndef PLUGINS_TINTOPS_FRAME_COLORCPUNODEFRAME_H
#define PLUGINS_TINTOPS_FRAME_COLORCPUNODEFRAME_H

#include "OstraIP/OstraImg.h"
#include "ParallelNodes/NodeImgProcMonadic.h"

// What every CPU colour node shares: the message chain (parameters, then threading for striped
// nodes, then the base's "disable"), the data access policy and the processing frame (pass-through
// when disabled, in place or into a new image, planes the formula leaves alone copied, metadata
// handed on, failures logged and wrapped).
class ColorCpuNodeFrame : public NodeImgProcMonadic
{
public:
    ColorCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                      const Kivo::Memory::MemAllocator& allocator);
    ~ColorCpuNodeFrame() override;

    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    // 2 while disabled, else 1: the node may write into its input.
    int currentDataAccessPolicy() override;

protected:
    // The family's parameter messages (its NodeBase); type 1 for a name it does not know.
    virtual MsgReply receiveParameterMsg(const Message& msg) = 0;
    // Messages after the parameters (threading of striped nodes); false when not one of them.
    virtual bool receiveFurtherMsg(const Message& msg, MsgReply& reply);
    // Runs before the input is read; throws ErrorValue.
    virtual void prepareProcessing();
    // Checks the input before an output is made; throws ErrorValue.
    virtual void checkInput(const Ravell::img<unsigned short>& input);
    // Planes of a new output image: the input's by default.
    virtual long outputPlanes(const Ravell::img<unsigned short>& input);
    // Applies the formula from `input` into `output` (the same image in place) and returns how many
    // leading planes it wrote; a new output gets copies of all the others. Throws ErrorValue.
    virtual long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) = 0;

    // Rows and columns of plane 0, 0 without planes.
    static long rowsOf(const Ravell::img<unsigned short>& image);
    static long columnsOf(const Ravell::img<unsigned short>& image);
    // A new output image receives copies of the input planes from `from` on, as far as it has them.
    static void copyPlanes(Ravell::img<unsigned short>& output, const Ravell::img<unsigned short>& input, long from);
};

#endif
