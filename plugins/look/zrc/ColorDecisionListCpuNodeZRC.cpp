/*
 * Applies a colour decision list to the first three planes of an image in row stripes and passes
 * further planes on unchanged. Messages change the stored settings, and a change of source mode
 * can take the values from the metadata of the input. process brings the table up to date, points
 * the processor at the images and the table, runs the stripes and then fills in the remaining
 * planes. The stripes read the settings straight from the node, so these must not change while
 * they run.
 */
#include "plugins/look/zrc/ColorDecisionListCpuNodeZRC.h"

#include "foundation/MetaData/MetaDataMap.h"
#include "plugins/look/frame/ColorDecisionListCpuSteps.h"
#include "plugins/look/frame/LookThreading.h"
#include "plugins/look/messages/ColorDecisionListNodeMessagesZRC.h"

ColorDecisionListCpuNodeZRC::ParallelProcessor::ParallelProcessor(ColorDecisionListCpuNodeZRC* owner)
    : node(owner), input(nullptr), output(nullptr), lut(nullptr)
{
}

ColorDecisionListCpuNodeZRC::ParallelProcessor::~ParallelProcessor() {}

ErrorValue ColorDecisionListCpuNodeZRC::ParallelProcessor::processStripe(int first, int count)
{
    // input, output and lut are null until process has set them, so a stripe can run only from
    // there.
    return ColorDecisionListCpuSteps::stripe(*input, *output, *lut, node->globalOffset, node->saturationEnabled, *node,
                                             first, count);
}

ColorDecisionListCpuNodeZRC::ColorDecisionListCpuNodeZRC(ElementIdHashedString id, Ravell::Alignment alignment,
                                                         const Kivo::Memory::MemAllocator& allocator)
    : LookCpuNodeFrame(id, alignment, allocator, ColorDecisionListNodeMessagesZRC::msgSetThreadingModel.defaultValue),
      ColorDecisionListNodeBaseZRC(id), threadingChanged(m_threadingChanged), numCpuThreads(m_numCpuThreads),
      parallelProcessor(this), threadingModel(m_threadingModel), threadingGroupId(m_threadGroupId),
      separateOutput(false)
{
}

ColorDecisionListCpuNodeZRC::~ColorDecisionListCpuNodeZRC() {}

// The frame is initialised before the settings are sent, as the report goes out through this node.
void ColorDecisionListCpuNodeZRC::initialize()
{
    LookCpuNodeFrame::initialize();
    sendSettings();
}

// The chain offers the message to the settings first, by way of the lambda. A reply that is not
// dirty is final; only a real change goes on to afterChange.
Node::MsgReply ColorDecisionListCpuNodeZRC::receiveMsg(const Message& msg)
{
    const MsgReply reply =
        receiveChain(msg, [this](const Message& m) { return ColorDecisionListNodeBaseZRC::receiveMsg(m); });
    if (!reply.dirty)
        return reply;
    // The switch is handed over as a function, together with sourceModeChanged. It works on the
    // metadata at the input port and gets two callbacks, one to take over header values and one to
    // report the settings.
    return ColorDecisionListCore::afterChange(
        *this, reply, sourceModeChanged,
        [this]
        {
            switchSourceMode(
                *inPort.getMetaData(), [this](const MetaDatum& d) { setHeaderValues(d); }, [this] { sendSettings(); });
        });
}

// Hands the node's own slope, offset and power to the shared code, together with the datum that is
// to supply them.
void ColorDecisionListCpuNodeZRC::setHeaderValues(const MetaDatum& datum)
{
    ColorDecisionListCore::setHeaderValues(*this, datum, nodeId, slope, offset, power);
}

void ColorDecisionListCpuNodeZRC::sendSettings()
{
    reportSettings(*this);
}

ErrorValue ColorDecisionListCpuNodeZRC::changeThreading()
{
    return LookThreading::apply(parallelProcessor, threadingModel, threadingGroupId, numCpuThreads);
}

void ColorDecisionListCpuNodeZRC::process(NodePortOut* port, RenderState* state)
{
    guardedProcess(
        [&]
        {
            // The first processing initialises the node, which reports its settings.
            startProcessing(port, state, parallelProcessor, true);
            Ravell::img<unsigned short>& in = inPort.getImg();
            // Planes 0 to 2 are red, green and blue: an image without them cannot be read.
            if (in.m_dc < 3)
                throw ErrorValue("Minimum 3 color channels required (input image has only %d)",
                                 static_cast<int>(in.m_dc));
            Ravell::img<unsigned short> out;
            // The result tells whether out is an image apart from in; it is needed again after the
            // stripes.
            separateOutput = prepareOutput(in, out);
            parallelProcessor.setDY(static_cast<int>(rowsOf(in)));
            // Set anew for each frame, because out lives only inside this step.
            parallelProcessor.input = &in;
            parallelProcessor.output = &out;
            parallelProcessor.setNumThreads(numCpuThreads);
            // Has to come before the stripes start: they all read cdlLut, and rebuilding it under
            // them would mix two tables in one image.
            ColorDecisionListCpuSteps::refreshTables(*this, cdlFilePending, lutDirty);
            parallelProcessor.lut = &cdlLut;
            ErrorValue e = parallelProcessor.process();
            if (e.isError())
                throw e;
            // The stripes handle red, green and blue only. In a separate output, plane 3 of a
            // four-plane image would otherwise lack its content; when the output is the input
            // image, it is already in place.
            if (separateOutput)
                copyPlanesAfterBlue(in, out);
            // The image is handed on only after all planes are complete; an error above leaves the
            // step before the port gets it.
            outPort.setImg(out);
            outPort.setMetaData(*inPort.getMetaData());
        });
}
