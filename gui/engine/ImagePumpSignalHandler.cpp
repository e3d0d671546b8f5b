/*
 * Links the engine's signals to the interface thread. The constructor installs this object as the
 * engine's output generator and attaches the handlers below, which then run in the engine's
 * threads. Rendered outputs become records in the display queue, with values also posted to the
 * facade; sequence and progress reports become events for the facade. Node messages go through a
 * table from hub id to subscribing object, guarded by m_subscriberMutex, which
 * subscribeToNodeMessage and cancelSubscription change.
 */
#include "gui/engine/ImagePumpSignalHandler.h"

#include "ImageInput/InputManager.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/RenderManager.h"
#include "RenderOutput/ImageRenderOutput.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/TextureRenderOutput.h"
#include "RenderOutput/ValueRenderOutputs.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ImagePumpEvents.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrTripletParameters.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>

#include <boost/bind/bind.hpp>

namespace Zr
{
using namespace boost::placeholders;

ImagePumpSignalHandler::ImagePumpSignalHandler(Kivo::HalvaronLib::HalvaronApplicationWindow& window,
                                               Zr::ZrImagePump& imagePump)
    : RenderOutputSignal(), m_window(window), m_imagePump(imagePump)
{
    registerImagePumpMetaTypes();
    RenderManager* engine = imagePump.renderManager();
    std::vector<RenderOutputSignal*> generators{this};
    ErrorValue error = engine->setRenderOutputGenerator(generators);
    if (error.isError())
        qCritical() << error.getMsg().c_str();

    // This object is both the signal the engine fires and the receiver: its own handler is
    // attached to the signal it inherits.
    connect(boost::bind(&ImagePumpSignalHandler::receiveRenderOutput, this, _1));

    InputManager* inputs = engine->getInputManager();
    // boost::bind keeps a plain pointer to this, so these connections are held as
    // scoped_connection objects, which disconnect when destroyed.
    m_connections.emplace_back(inputs->onRenderProgress(
        boost::bind(&ImagePumpSignalHandler::imagePumpRenderProgress, this, _1, _2, _3, _4, _5, _6)));
    m_connections.emplace_back(inputs->onRootSequenceChanged(
        boost::bind(&ImagePumpSignalHandler::rootSequenceChanged, this, _1, _2, _3, _4, _5, _6, _7)));
    m_connections.emplace_back(
        inputs->onRootSequenceAdded(boost::bind(&ImagePumpSignalHandler::rootSequenceAdded, this, _1, _2)));
    m_connections.emplace_back(
        inputs->onRootSequenceRemoved(boost::bind(&ImagePumpSignalHandler::rootSequenceRemoved, this, _1, _2)));
    m_connections.emplace_back(inputs->onRootSequenceActivationChanged(
        boost::bind(&ImagePumpSignalHandler::rootSequenceActivationChanged, this, _1, _2, _3)));
    m_connections.emplace_back(engine->getNodeComHub()->onNodeMessage(
        boost::bind(&ImagePumpSignalHandler::reveiceNodeMessage, this, _1, _2, _3)));
}

// m_connections is declared last and therefore destroyed first, which detaches the handlers stored
// in it while the subscriber table and its mutex still exist.
ImagePumpSignalHandler::~ImagePumpSignalHandler() = default;

// Makes one display record per non-null output. An image or a texture goes into the record itself,
// while a value travels in an event of its own. If the data type does not fit the output's class,
// the cast gives null and the record is pushed without a picture.
void ImagePumpSignalHandler::receiveRenderOutput(const RenderOutputSet& set)
{
    qDebug() << "receiveRenderOutput: frame" << set.frameNumber();
    for (RenderOutput* output : set.renderOutput())
    {
        if (!output)
        {
            qWarning() << "receiveRenderOutput: received NULL";
            continue;
        }
        ElementIdHashedString nodeId = output->nodeId();
        qDebug() << "receiveRenderOutput: node" << nodeId.asText().c_str();
        qDebug() << "receiveRenderOutput: meta data map contains" << output->metaData().size() << "elements";

        Kivo::HalvaronLib::ImageDisplayQueue::Image record(m_window.gpu());
        record.key = QString::fromStdString(nodeId.asText());
        record.frameNumber = static_cast<uint32_t>(set.frameNumber());
        record.nodeName = QString::fromStdString(nodeId.name());
        record.nodeType = QString::fromStdString(nodeId.type());
        record.portName = QString::fromStdString(output->outPortName());
        // Statistics, error and frame number belong to the whole set, so all its records carry the
        // same ones.
        record.processingStatistic = set.processingStatistic();
        record.processingError = set.processingError();
        record.metaData = output->metaData();

        QVariant value;
        bool isValue = false;
        DataType type = output->dataType();
        if (type.dataType() == DataType::Image)
        {
            ImageRenderOutput* image = dynamic_cast<ImageRenderOutput*>(output);
            if (image)
            {
                record.image.map(image->getImg());
                qDebug() << "receiveRenderOutput: image" << (record.imageWidth()) << "x" << (record.imageHeight())
                         << "x" << record.imagePlanes();
            }
        }
        else if (type.dataType() == DataType::Texture)
        {
            TextureRenderOutput* texture = dynamic_cast<TextureRenderOutput*>(output);
            // A copy of our own, so the engine may reuse its texture at once.
            if (texture && texture->getTexture().isValid())
                record.texture = texture->getTexture().copy();
        }
        else if (type.dataType() == DataType::Value)
        {
            qDebug() << "receiveRenderOutput: VALUE";
            // Only doubles, double vectors, vectors of pairs and data tables are passed on; the
            // other cases are logged and leave isValue false, so no event is posted.
            switch (type.valueDataType())
            {
                case DataType::Double:
                    qDebug() << "receiveRenderOutput: DOUBLE";
                    if (DoubleRenderOutput* v = dynamic_cast<DoubleRenderOutput*>(output))
                    {
                        value = QVariant(v->getDouble());
                        isValue = true;
                    }
                    break;
                case DataType::DoubleVector:
                    qDebug() << "receiveRenderOutput: VEC_OF_DOUBLE";
                    if (DoubleVecRenderOutput* v = dynamic_cast<DoubleVecRenderOutput*>(output))
                    {
                        // Only the first element is passed on: {2.5, 7.0} arrives as 2.5.
                        std::vector<double> values = v->getDoubleVec();
                        // An empty vector has no first value to show.
                        value = values.empty() ? QVariant() : QVariant(values.front());
                        // Set for an empty vector too, so the receiver gets an event with an
                        // invalid QVariant and learns that there is no value.
                        isValue = true;
                    }
                    break;
                case DataType::DoublePairVector:
                    qDebug() << "receiveRenderOutput: VEC_OF_PAIR_OF_DOUBLE";
                    if (DoublePairVecRenderOutput* v = dynamic_cast<DoublePairVecRenderOutput*>(output))
                    {
                        value = QVariant::fromValue(v->getDoublePairVec());
                        isValue = true;
                    }
                    break;
                case DataType::DataTable:
                    qDebug() << "receiveRenderOutput: VALUEDATA";
                    if (DataTableRenderOutput* v = dynamic_cast<DataTableRenderOutput*>(output))
                    {
                        value = QVariant::fromValue(v->getDataTable());
                        isValue = true;
                    }
                    break;
                case DataType::Invalid:
                    qDebug() << "receiveRenderOutput: NOT_A_VALUE";
                    break;
                case DataType::Boolean:
                    qDebug() << "receiveRenderOutput: BOOL";
                    break;
                case DataType::LargeVectorU8:
                    qDebug() << "receiveRenderOutput: LARGEVEC_U8";
                    break;
                case DataType::LargeVectorU16:
                    qDebug() << "receiveRenderOutput: LARGEVEC_U16";
                    break;
                default:
                    qDebug() << "receiveRenderOutput: unknown";
                    break;
            }
        }
        else
            qDebug() << "receiveRenderOutput: unknown";

        if (isValue)
        {
            ImagePumpValueEvent* event = new ImagePumpValueEvent();
            event->value = value;
            event->frameNumber = record.frameNumber;
            event->nodeName = record.nodeName;
            event->nodeType = record.nodeType;
            event->portName = record.portName;
            event->processingError = record.processingError;
            QCoreApplication::postEvent(&m_imagePump, event);
        }
        // Also done when the record has no picture, so that metadata, statistics and errors reach
        // the display queue for value outputs too.
        m_imagePump.displayQueue().push(record);
    }
}

// Passes on only the newest progress. If frames 10, 11 and 12 are reported before the interface
// thread gets round to them, each call removes the event still waiting and 12 alone is delivered.
// Reports with flag false are dropped and leave a waiting event in place.
void ImagePumpSignalHandler::imagePumpRenderProgress(ElementIdHashedString nodeId, std::string sequence, unsigned frame,
                                                     unsigned firstFrame, unsigned lastFrame, bool flag)
{
    if (!flag)
        return;
    QCoreApplication::removePostedEvents(&m_imagePump, ImagePumpRenderProgressEvent::mType);
    QCoreApplication::postEvent(&m_imagePump,
                                new ImagePumpRenderProgressEvent(nodeId, sequence, frame, firstFrame, lastFrame, true));
}

void ImagePumpSignalHandler::rootSequenceChanged(ElementIdHashedString nodeId, std::string sequence, unsigned value1,
                                                 unsigned value2, unsigned value3, unsigned value4, std::string text)
{
    QCoreApplication::postEvent(&m_imagePump,
                                new RootSequenceChangedEvent(nodeId, sequence, value1, value2, value3, value4, text));
}

// Uses the same priority as the change and removal events, so an addition and a removal reported
// in turn by one thread cannot arrive reversed.
void ImagePumpSignalHandler::rootSequenceAdded(ElementIdHashedString nodeId, std::string sequence)
{
    QCoreApplication::postEvent(&m_imagePump, new RootSequenceAddedEvent(nodeId, sequence));
}

void ImagePumpSignalHandler::rootSequenceRemoved(ElementIdHashedString nodeId, std::string sequence)
{
    QCoreApplication::postEvent(&m_imagePump, new RootSequenceRemovedEvent(nodeId, sequence));
}

void ImagePumpSignalHandler::rootSequenceActivationChanged(ElementIdHashedString nodeId, std::string sequence,
                                                           bool active)
{
    QCoreApplication::postEvent(&m_imagePump, new RootSequenceActivationChangedEvent(nodeId, sequence, active));
}

// Registers a subscriber with the hub on its first call and uses the same id for whatever it asks
// for later. Call it from the interface thread: the mutex is released between lookup and
// insertion, so a second thread could register the same object twice.
ErrorValue ImagePumpSignalHandler::subscribeToNodeMessage(QObject* subscriber, QString nodeType, QString nodeName,
                                                          QString messageName)
{
    if (!subscriber)
        return ErrorValue("subscriber is NULL");
    NodeComHub* hub = m_imagePump.renderManager()->getNodeComHub();
    // The hub calls reveiceNodeMessage under its own mutex, which then takes
    // ours: never call the hub while holding ours. The table changes only in this
    // thread.
    int id = -1;
    {
        QMutexLocker lock(&m_subscriberMutex);
        id = m_subscribers.key(subscriber, -1);
    }
    if (id == -1)
    {
        id = hub->registerAsSubscriber();
        QMutexLocker lock(&m_subscriberMutex);
        // Entered before subscribe, so a message sent as soon as the subscription exists finds its
        // receiver.
        m_subscribers.insert(id, subscriber);
    }
    return hub->subscribe(id, ElementIdHashedString(nodeType.toStdString(), nodeName.toStdString()),
                          messageName.toStdString());
}

// Drops the whole entry, whatever the subscriber had asked for; subscribing again registers a new
// id. For an object without an entry, -1 goes to the hub and the hub's answer is returned.
ErrorValue ImagePumpSignalHandler::cancelSubscription(QObject* subscriber)
{
    if (!subscriber)
        return ErrorValue("subscriber is NULL");
    int id = -1;
    {
        QMutexLocker lock(&m_subscriberMutex);
        id = m_subscribers.key(subscriber, -1);
        // Removed before the hub is told: a report coming in between finds no receiver and is
        // dropped. The lock ends with this block, since the hub must not be called under it.
        if (id != -1)
            m_subscribers.remove(id);
    }
    return m_imagePump.renderManager()->getNodeComHub()->cancelSubscription(id);
}

void ImagePumpSignalHandler::reveiceNodeMessage(ElementIdHashedString nodeId, int subscriberId,
                                                NodeMessageList messages)
{
    qDebug() << "reveiceNodeMessage: Messages from node" << nodeId.asText().c_str() << "for subscriber" << subscriberId;
    // Kept to the end of the function, across the calls into the store as well. The locks are thus
    // taken in the order hub, table, store, and code that holds the store's lock must not wait for
    // this one.
    QMutexLocker lock(&m_subscriberMutex);
    QObject* subscriber = m_subscribers.value(subscriberId, nullptr);
    if (!subscriber)
    {
        qWarning() << "reveiceNodeMessage: missing subscriber ID" << subscriberId;
        return;
    }
    // Posted under the lock, so a cancelled subscriber receives nothing after
    // cancelSubscription; and under the store's, so a report of values edited meanwhile never
    // reaches a panel after the edit.
    const auto post = [&]
    {
        // messages is captured by reference and copied only when post runs, after the loop below
        // has put in the stored text. The lambda must therefore not outlive this call.
        QCoreApplication::postEvent(subscriber, new NodeMessageEvent(QString::fromStdString(nodeId.name()),
                                                                     QString::fromStdString(nodeId.type()), messages));
    };
    RenderManager* engine = m_imagePump.renderManager();
    NodeParameterStore* store = engine ? engine->getNodeParameterStore() : nullptr;
    // A node writes the triplets it reports in a number form of its own: the panels are shown the
    // stored text, which a report of the stored numbers leaves as it is.
    if (store)
    {
        NodeParameterStore::Entries stored;
        for (NodeMessage& message : messages)
        {
            if (!ZrTripletParameters::isTripletOrChannel(nodeId.type(), message.first))
                continue;
            // Fetched at the first triplet or channel message, so a report without one costs no
            // lookup in the store.
            if (stored.empty())
                stored = store->getParametersForNode(nodeId);
            for (const NodeParameterStore::Entry& entry : stored)
            {
                if (entry.first == message.first)
                {
                    // The stored text replaces the reported one without a comparison; whether the
                    // report is out of date is left to whileReportCurrent. A name the store does
                    // not hold keeps the node's own text.
                    message.second = entry.second;
                    break;
                }
            }
        }
    }
    if (!store)
        post();
    else if (!store->whileReportCurrent(post))
        qDebug() << "reveiceNodeMessage: dropped: the node ran on values changed since";
}
} // namespace Zr
