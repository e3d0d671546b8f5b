#ifndef GUI_ENGINE_IMAGEPUMPSIGNALHANDLER_H
#define GUI_ENGINE_IMAGEPUMPSIGNALHANDLER_H

#include "NodeCommunication/NodeMessage.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <string>
#include <vector>

class QObject;
class RenderOutputSet;

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
} // namespace Kivo

namespace Zr
{
class ZrImagePump;

// Stands between the facade's engine and the interface thread: it is the engine's render-output
// signal, and turns every engine report into a display-queue record or a posted event.
class ImagePumpSignalHandler : public RenderOutputSignal
{
public:
    ImagePumpSignalHandler(Kivo::HalvaronLib::HalvaronApplicationWindow& window, Zr::ZrImagePump& imagePump);
    ~ImagePumpSignalHandler() override;

    ErrorValue subscribeToNodeMessage(QObject* subscriber, QString nodeType, QString nodeName, QString messageName);
    ErrorValue cancelSubscription(QObject* subscriber);

    // Engine side; called in the engine's threads.
    void receiveRenderOutput(const RenderOutputSet& set);
    void imagePumpRenderProgress(ElementIdHashedString nodeId, std::string sequence, unsigned frame,
                                 unsigned firstFrame, unsigned lastFrame, bool flag);
    void rootSequenceChanged(ElementIdHashedString nodeId, std::string sequence, unsigned value1, unsigned value2,
                             unsigned value3, unsigned value4, std::string text);
    void rootSequenceAdded(ElementIdHashedString nodeId, std::string sequence);
    void rootSequenceRemoved(ElementIdHashedString nodeId, std::string sequence);
    void rootSequenceActivationChanged(ElementIdHashedString nodeId, std::string sequence, bool active);
    void reveiceNodeMessage(ElementIdHashedString nodeId, int subscriberId, NodeMessageList messages);

private:
    Kivo::HalvaronLib::HalvaronApplicationWindow& m_window;
    Zr::ZrImagePump& m_imagePump;
    // Changed in the interface thread, read in the engine's threads.
    QMutex m_subscriberMutex;
    QHash<int, QObject*> m_subscribers;
    std::vector<boost::signals2::scoped_connection> m_connections;
};
} // namespace Zr

#endif
