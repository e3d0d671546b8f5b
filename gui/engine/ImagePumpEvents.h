/*
 * Declares the events by which engine reports cross from the engine's threads into the interface
 * thread's event loop. They are plain carriers: the members are held by value, so an event does
 * not depend on the reporting call that made it. A receiver looks at the type number first and
 * then casts to the class to read the members.
 */
#ifndef GUI_ENGINE_IMAGEPUMPEVENTS_H
#define GUI_ENGINE_IMAGEPUMPEVENTS_H

#include "NodeCommunication/NodeMessage.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

#include <QEvent>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>

namespace Zr
{
// Events the engine's threads post to the interface thread. Type numbers are counted per
// receiver, so receivers check the class as well.

// A value output of a render target; posted to the facade.
class ImagePumpValueEvent : public QEvent
{
public:
    static const QEvent::Type mType = static_cast<QEvent::Type>(1001);
    ImagePumpValueEvent();

    // Invalid when the output was an empty vector of doubles; the event is sent all the same.
    QVariant value;
    uint32_t frameNumber;
    QString nodeName;
    QString nodeType;
    QString portName;
    ErrorValue processingError;
};

// The node id and the sequence name together say which sequence is meant, here and in the other
// sequence events.
class RootSequenceAddedEvent : public QEvent
{
public:
    static const QEvent::Type mType = static_cast<QEvent::Type>(1002);
    RootSequenceAddedEvent(const ElementIdHashedString& nodeId, const std::string& sequenceName);

    ElementIdHashedString nodeId;
    std::string sequenceName;
};

class RootSequenceRemovedEvent : public QEvent
{
public:
    static const QEvent::Type mType = static_cast<QEvent::Type>(1003);
    RootSequenceRemovedEvent(const ElementIdHashedString& nodeId, const std::string& sequenceName);

    ElementIdHashedString nodeId;
    std::string sequenceName;
};

class RootSequenceChangedEvent : public QEvent
{
public:
    static const QEvent::Type mType = static_cast<QEvent::Type>(1004);
    RootSequenceChangedEvent(const ElementIdHashedString& nodeId, const std::string& sequenceName, uint32_t value1,
                             uint32_t value2, uint32_t value3, uint32_t value4, const std::string& text);

    ElementIdHashedString nodeId;
    std::string sequenceName;
    // First frame, last frame, then what the input manager passes.
    uint32_t value1;
    uint32_t value2;
    uint32_t value3;
    uint32_t value4;
    std::string text;
};

class ImagePumpRenderProgressEvent : public QEvent
{
public:
    // Also the key by which waiting events are removed before a newer one is posted; another event
    // class posted to the facade under this number would be removed with them.
    static const QEvent::Type mType = static_cast<QEvent::Type>(1005);
    ImagePumpRenderProgressEvent(const ElementIdHashedString& nodeId, const std::string& sequenceName, uint32_t frame,
                                 uint32_t firstFrame, uint32_t lastFrame, bool flag);

    ElementIdHashedString nodeId;
    std::string sequenceName;
    uint32_t frame;
    uint32_t firstFrame;
    uint32_t lastFrame;
    // True in the events ImagePumpSignalHandler posts, since it drops reports where it is false.
    bool flag;
};

class RootSequenceActivationChangedEvent : public QEvent
{
public:
    static const QEvent::Type mType = static_cast<QEvent::Type>(1006);
    RootSequenceActivationChangedEvent(const ElementIdHashedString& nodeId, const std::string& sequenceName,
                                       bool active);

    ElementIdHashedString nodeId;
    std::string sequenceName;
    bool active;
};

// Messages of a node; posted to the object that subscribed to them.
class NodeMessageEvent : public QEvent
{
public:
    // The same number as ImagePumpValueEvent, which goes to the facade; an object that can receive
    // both has to tell them apart by class.
    static const QEvent::Type mType = static_cast<QEvent::Type>(1001);
    NodeMessageEvent(const QString& nodeName, const QString& nodeType, const NodeMessageList& messages);

    QString nodeName;
    QString nodeType;
    NodeMessageList messages;
};
} // namespace Zr

#endif
