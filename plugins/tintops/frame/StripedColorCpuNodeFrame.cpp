/*
 * Collects threading settings from messages and hands them to the stripe processor only when an
 * image is about to be processed. receiveFurtherMsg stores a setting and raises threadingChanged;
 * prepareProcessing sees the flag, runs changeThreading and lowers the flag after success. Between
 * the two, the processor still works with its earlier settings.
 */
#include "plugins/tintops/frame/StripedColorCpuNodeFrame.h"

#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

// The flag starts raised so that the first prepareProcessing applies the initial settings even if
// no threading message has arrived.
StripedColorCpuNodeFrame::StripedColorCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                                   const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), threadingChanged(true), numCpuThreads(0), threadingGroupId("default")
{
}

StripedColorCpuNodeFrame::~StripedColorCpuNodeFrame() {}

bool StripedColorCpuNodeFrame::receiveFurtherMsg(const Message& msg, MsgReply& reply)
{
    const std::string& name = msg.first;
    // Any other name returns false with `reply` untouched, so the caller can tell an unclaimed
    // message from a handled one.
    if (name != ColorNodeMessages::msgSetNumCpuThreads && name != ColorNodeMessages::msgSetThreadingModel &&
        name != ColorNodeMessages::msgSetThreadingGroupId)
        return false;
    try
    {
        // Drops whatever the caller's reply held; otherwise an unchanged value could return with
        // an earlier type or dirty flag.
        reply = MsgReply();
        bool changed = false;
        if (name == ColorNodeMessages::msgSetNumCpuThreads)
            changed = ColorNodeReply::assign(numCpuThreads, msg.second);
        else if (name == ColorNodeMessages::msgSetThreadingModel)
        {
            const std::string model = boost::any_cast<std::string>(msg.second);
            // A model the framework does not know is refused here, as a reply: nothing leaves
            // receiveMsg as an exception.
            ErrorValue e = GenericParallelProcessor::validateThreadingModel(model);
            if (e.isError())
            {
                reply.setType(MsgFailed, "%s: %s", id.asText().c_str(), e.getMsg().c_str());
                // True although the model is refused: the message was claimed and answered.
                // threadingModel and threadingChanged keep their previous values.
                return true;
            }
            changed = ColorNodeReply::assign(threadingModel, msg.second);
        }
        else
            changed = ColorNodeReply::assign(threadingGroupId, msg.second);
        if (changed)
        {
            threadingChanged = true;
            // The image itself does not change: the output port stays as it is.
            reply.dirty = true;
        }
    }
    catch (const boost::bad_any_cast& e)
    {
        reply = ColorNodeReply::invalidDataType(id, msg, e);
    }
    return true;
}

// Stops at the first setting the processor refuses, leaving those before it applied. It neither
// reads nor lowers threadingChanged, so after a direct call a pending flag still makes
// prepareProcessing apply all three again.
ErrorValue StripedColorCpuNodeFrame::changeThreading()
{
    StripedParallelProcessor& processor = stripeProcessor();
    ErrorValue e = processor.setThreadingModel(threadingModel);
    if (e.isError())
        return e.propagate("setThreadingModel failed");
    e = processor.setThreadGroupId(threadingGroupId);
    if (e.isError())
        return e.propagate("setThreadGroupId failed");
    e = processor.setNumThreads(numCpuThreads);
    if (e.isError())
        return e.propagate("setNumThreads failed");
    return ErrorValue();
}

void StripedColorCpuNodeFrame::prepareProcessing()
{
    if (!threadingChanged)
        return;
    // The throw comes before the flag is lowered, so a failed change is tried again at the next
    // call instead of being forgotten.
    ErrorValue e = changeThreading();
    if (e.isError())
        throw e;
    threadingChanged = false;
}
