/*
 * Defines the constructors of the events that carry engine reports to the interface thread. They
 * pass the class's type number to QEvent and copy the arguments, if any, into members, because an
 * event is delivered after the reporting call has returned.
 */
#include "gui/engine/ImagePumpEvents.h"

namespace Zr
{
// A static const member given its value inside the class still needs one definition outside it as
// soon as something binds a reference to it; without these lines such a use fails to link.
const QEvent::Type ImagePumpValueEvent::mType;
const QEvent::Type RootSequenceAddedEvent::mType;
const QEvent::Type RootSequenceRemovedEvent::mType;
const QEvent::Type RootSequenceChangedEvent::mType;
const QEvent::Type ImagePumpRenderProgressEvent::mType;
const QEvent::Type RootSequenceActivationChangedEvent::mType;
const QEvent::Type NodeMessageEvent::mType;

// Takes no arguments, as the sender fills in the members afterwards; frameNumber gets 0 because a
// plain integer would otherwise hold an indeterminate value.
ImagePumpValueEvent::ImagePumpValueEvent() : QEvent(mType), frameNumber(0) {}

RootSequenceAddedEvent::RootSequenceAddedEvent(const ElementIdHashedString& nodeId_, const std::string& sequenceName_)
    : QEvent(mType), nodeId(nodeId_), sequenceName(sequenceName_)
{
}

RootSequenceRemovedEvent::RootSequenceRemovedEvent(const ElementIdHashedString& nodeId_,
                                                   const std::string& sequenceName_)
    : QEvent(mType), nodeId(nodeId_), sequenceName(sequenceName_)
{
}

RootSequenceChangedEvent::RootSequenceChangedEvent(const ElementIdHashedString& nodeId_,
                                                   const std::string& sequenceName_, uint32_t value1_, uint32_t value2_,
                                                   uint32_t value3_, uint32_t value4_, const std::string& text_)
    : QEvent(mType), nodeId(nodeId_), sequenceName(sequenceName_), value1(value1_), value2(value2_), value3(value3_),
      value4(value4_), text(text_)
{
}

ImagePumpRenderProgressEvent::ImagePumpRenderProgressEvent(const ElementIdHashedString& nodeId_,
                                                           const std::string& sequenceName_, uint32_t frame_,
                                                           uint32_t firstFrame_, uint32_t lastFrame_, bool flag_)
    : QEvent(mType), nodeId(nodeId_), sequenceName(sequenceName_), frame(frame_), firstFrame(firstFrame_),
      lastFrame(lastFrame_), flag(flag_)
{
}

RootSequenceActivationChangedEvent::RootSequenceActivationChangedEvent(const ElementIdHashedString& nodeId_,
                                                                       const std::string& sequenceName_, bool active_)
    : QEvent(mType), nodeId(nodeId_), sequenceName(sequenceName_), active(active_)
{
}

NodeMessageEvent::NodeMessageEvent(const QString& nodeName_, const QString& nodeType_, const NodeMessageList& messages_)
    : QEvent(mType), nodeName(nodeName_), nodeType(nodeType_), messages(messages_)
{
}
} // namespace Zr
