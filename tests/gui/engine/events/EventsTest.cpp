// The signal handler's hand-over to the interface thread: value events, progress thinning,
// sequence events, node-message subscriptions; and the display queue's merging, error path and
// statistics text.
#include "tests/gui/engine/support/FacadeFixture.h"

#include "NodeCommunication/NodeComChannel.h"
#include "NodeCommunication/NodeComHub.h"
#include "OstraIP/OstraImg.h"
#include "RenderOutput/ImageRenderOutput.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/ValueRenderOutputs.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "gui/engine/ImagePumpEvents.h"
#include "gui/engine/ImagePumpSignalHandler.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <boost/any.hpp>
#include <boost/signals2/connection.hpp>

FACADE_WINDOW_ENVIRONMENT();

using facadetest::FacadeTest;
using Kivo::HalvaronLib::ImageDisplayQueue;

namespace
{
// Records the events posted to it.
class Receiver : public QObject
{
public:
    std::vector<int> types;
    std::vector<Zr::NodeMessageEvent> messages;

protected:
    void customEvent(QEvent* event) override
    {
        types.push_back(static_cast<int>(event->type()));
        if (Zr::NodeMessageEvent* e = dynamic_cast<Zr::NodeMessageEvent*>(event))
            messages.push_back(*e);
    }
};

Ravell::img<unsigned short> image(int planes, int width, int height)
{
    Kivo::Memory::ManagedMemAllocator allocator;
    Ravell::img<unsigned short> result(planes, height, width, Ravell::Alignment(), allocator);
    return result;
}

ImageDisplayQueue::Image record(const char* type, const char* name, int width)
{
    ImageDisplayQueue::Image r(facadetest::window().gpu());
    r.key = QString::fromStdString(ElementIdHashedString(type, name).asText());
    r.nodeType = type;
    r.nodeName = name;
    r.portName = "out";
    r.frameNumber = static_cast<uint32_t>(width);
    if (width > 0)
        r.image = image(3, width, 2);
    return r;
}

// Sees the events delivered to an object.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QObject* watched) { watched->installEventFilter(this); }
    std::vector<int> types;
    unsigned progressFrame = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() >= QEvent::User)
            types.push_back(static_cast<int>(event->type()));
        if (Zr::ImagePumpRenderProgressEvent* e = dynamic_cast<Zr::ImagePumpRenderProgressEvent*>(event))
            progressFrame = e->frame;
        return false;
    }
};

class HandlerTest : public FacadeTest
{
protected:
    // A second handler on the facade's engine, driven directly.
    Zr::ImagePumpSignalHandler& handler() { return *m_handler; }
    void SetUp() override
    {
        FacadeTest::SetUp();
        m_handler.reset(new Zr::ImagePumpSignalHandler(facadetest::window(), *pump));
    }
    void TearDown() override
    {
        QCoreApplication::removePostedEvents(pump.get());
        QCoreApplication::removePostedEvents(&pump->displayQueue());
        FacadeTest::TearDown();
        m_handler.reset();
    }
    std::unique_ptr<Zr::ImagePumpSignalHandler> m_handler;
};
} // namespace

TEST(ImagePumpEvents, TypesAndPayloads)
{
    EXPECT_EQ(1001, Zr::ImagePumpValueEvent::mType);
    EXPECT_EQ(1002, Zr::RootSequenceAddedEvent::mType);
    EXPECT_EQ(1003, Zr::RootSequenceRemovedEvent::mType);
    EXPECT_EQ(1004, Zr::RootSequenceChangedEvent::mType);
    EXPECT_EQ(1005, Zr::ImagePumpRenderProgressEvent::mType);
    EXPECT_EQ(1006, Zr::RootSequenceActivationChangedEvent::mType);
    EXPECT_EQ(1001, Zr::NodeMessageEvent::mType);
    EXPECT_EQ(1000, ImageDisplayQueue::ImageInQueueEvent::mType);
    Zr::ImagePumpValueEvent value;
    EXPECT_TRUE(value.value.isNull());
    EXPECT_EQ(0u, value.frameNumber);
    EXPECT_FALSE(value.processingError.isError());
    Zr::RootSequenceChangedEvent changed(ElementIdHashedString("filein", "src"), "seq", 3, 9, 7, 0, "title");
    EXPECT_EQ(1004, changed.type());
    EXPECT_EQ("src", changed.nodeId.name());
    EXPECT_EQ(3u, changed.value1);
    EXPECT_EQ(9u, changed.value2);
    EXPECT_EQ("title", changed.text);
}

TEST_F(HandlerTest, OneFrameGivesOnePushPerOutputAndValueEventsForValues)
{
    QSignalSpy values(pump.get(), SIGNAL(viewerValueReady(QString, QString, QVariant)));
    MetaDataMap meta;
    RenderOutputSet set(7, ErrorValue(), Graph::ProcessStatistic());
    set.add(new ImageRenderOutput(ElementIdHashedString("Saturation", "sat"), "out", image(3, 8, 4), meta));
    set.add(nullptr);
    set.add(new DoubleRenderOutput(ElementIdHashedString("Probe", "p"), "value", 2.25, meta));
    set.add(new DoubleVecRenderOutput(ElementIdHashedString("Probe", "v"), "vec", {2.5, 7.0}, meta));
    set.add(new DoubleVecRenderOutput(ElementIdHashedString("Probe", "e"), "vec", {}, meta));
    set.add(new BooleanRenderOutput(ElementIdHashedString("Probe", "b"), "flag", true, meta));
    set.add(new DoublePairVecRenderOutput(ElementIdHashedString("Probe", "pairs"), "pairs", {{1.0, 2.0}}, meta));
    handler().receiveRenderOutput(set);

    // Only the image is queued; value outputs hold no image.
    EXPECT_EQ(1, pump->displayQueue().queueSize());
    QCoreApplication::sendPostedEvents(pump.get());
    ASSERT_EQ(4, values.size());
    EXPECT_EQ("p", values[0].at(0).toString());
    EXPECT_DOUBLE_EQ(2.25, values[0].at(2).toDouble());
    EXPECT_DOUBLE_EQ(2.5, values[1].at(2).value<QVariant>().toDouble());
    EXPECT_FALSE(values[2].at(2).value<QVariant>().isValid());
    QVariant pairs = values[3].at(2).value<QVariant>();
    EXPECT_EQ(QMetaType::type("StdDoublePairVector"), pairs.userType());
    EXPECT_EQ(1u, pairs.value<StdDoublePairVector>().size());

    // A boolean output with a processing error is queued for its error.
    RenderOutputSet failed(8, ErrorValue("broken"), Graph::ProcessStatistic());
    failed.add(new BooleanRenderOutput(ElementIdHashedString("Probe", "b"), "flag", true, meta));
    handler().receiveRenderOutput(failed);
    EXPECT_EQ(2, pump->displayQueue().queueSize());
}

TEST_F(HandlerTest, ProgressIsThinnedToOneWaitingEvent)
{
    EventCounter counter(pump.get());
    ElementIdHashedString id("filein", "src");
    for (unsigned i = 0; i < 10; ++i)
        handler().imagePumpRenderProgress(id, "seq", i, 0, 9, true);
    handler().imagePumpRenderProgress(id, "seq", 11, 0, 9, false);
    handler().rootSequenceAdded(id, "seq");
    handler().rootSequenceAdded(id, "seq");
    handler().rootSequenceChanged(id, "seq", 0, 9, 10, 0, "t");
    handler().rootSequenceActivationChanged(id, "seq", true);
    handler().rootSequenceRemoved(id, "seq");
    QCoreApplication::sendPostedEvents(pump.get());
    EXPECT_EQ((std::vector<int>{1005, 1002, 1002, 1004, 1006, 1003}), counter.types);
    EXPECT_EQ(9u, counter.progressFrame);
}

TEST_F(HandlerTest, SubscriptionsShareOneIdAndCancelTogether)
{
    Receiver widget;
    NodeComHub* hub = pump->renderManager()->getNodeComHub();
    ElementIdHashedString node("Saturation", "sat");
    EXPECT_EQ("subscriber is NULL", handler().subscribeToNodeMessage(nullptr, "Saturation", "sat", "a").getMsg());
    ASSERT_FALSE(handler().subscribeToNodeMessage(&widget, "Saturation", "sat", "first").isError());
    ASSERT_FALSE(handler().subscribeToNodeMessage(&widget, "Saturation", "sat", "second").isError());

    NodeComChannel::QueuedMessages queued;
    queued.push_back({NodeMessage("first", boost::any(1)), NodeComChannel::DeliverOnly});
    queued.push_back({NodeMessage("second", boost::any(std::string("two"))), NodeComChannel::DeliverOnly});
    queued.push_back({NodeMessage("third", boost::any(3)), NodeComChannel::DeliverOnly});
    ASSERT_FALSE(hub->sendMessages(node, queued).isError());
    QCoreApplication::sendPostedEvents(&widget);
    ASSERT_EQ(1u, widget.messages.size());
    EXPECT_EQ("sat", widget.messages[0].nodeName);
    EXPECT_EQ("Saturation", widget.messages[0].nodeType);
    ASSERT_EQ(2u, widget.messages[0].messages.size());
    EXPECT_EQ("first", widget.messages[0].messages[0].first);
    EXPECT_EQ("second", widget.messages[0].messages[1].first);

    EXPECT_FALSE(handler().cancelSubscription(&widget).isError());
    widget.messages.clear();
    std::vector<int> emittedTo;
    boost::signals2::scoped_connection watch = hub->onNodeMessage(
        [&emittedTo](const ElementIdHashedString&, int id, NodeMessageList) { emittedTo.push_back(id); });
    NodeComChannel::QueuedMessages again;
    again.push_back({NodeMessage("first", boost::any(1)), NodeComChannel::DeliverOnly});
    hub->sendMessages(node, again);
    QCoreApplication::sendPostedEvents(&widget);
    EXPECT_TRUE(widget.messages.empty());
    EXPECT_TRUE(emittedTo.empty()) << "the hub dropped the cancelled id's subscriptions";
    // Never subscribed: the hub's error for an invalid id.
    EXPECT_EQ("Invalid subscriber ID -1", handler().cancelSubscription(&widget).getMsg());
    // A message for an id no longer in the table is dropped.
    handler().reveiceNodeMessage(node, 12345, NodeMessageList{NodeMessage("x", boost::any(1))});
    QCoreApplication::sendPostedEvents(&widget);
    EXPECT_TRUE(widget.messages.empty());
}

TEST_F(FacadeTest, QueueKeepsTheNewestRecordPerNode)
{
    ImageDisplayQueue& queue = pump->displayQueue();
    queue.push(record("Saturation", "a", 10));
    queue.push(record("Saturation", "b", 20));
    ImageDisplayQueue::Image other = record("Saturation", "a", 30);
    other.portName = "second";
    queue.push(other);
    // Nothing to show: no error, no texture, no image.
    queue.push(record("Saturation", "c", 0));
    ASSERT_EQ(2, queue.queueSize());
    ImageDisplayQueue::Image first = queue.pop();
    EXPECT_EQ("a", first.nodeName);
    EXPECT_EQ("second", first.portName);
    EXPECT_EQ(30u, first.frameNumber);
    EXPECT_EQ("b", queue.pop().nodeName);
    EXPECT_EQ(0, queue.queueSize());
    EXPECT_TRUE(queue.pop().nodeName.isEmpty());
    QCoreApplication::removePostedEvents(&queue);
}

TEST_F(FacadeTest, ErrorRecordsBecomeErrorPictures)
{
    QSignalSpy pictures(pump.get(), SIGNAL(viewerImageReady(QString, QString, QImage)));
    QSignalSpy meta(pump.get(), SIGNAL(metaDataReady(QString, QString, MetaDataMap)));
    ImageDisplayQueue::Image failed = record("Saturation", "a", 0);
    failed.processingError = ErrorValue("node failed");
    pump->displayQueue().push(failed);
    // Without viewer an image record fails with "No viewer available.".
    pump->displayQueue().push(record("Saturation", "b", 4));
    QCoreApplication::sendPostedEvents(&pump->displayQueue());
    QCoreApplication::sendPostedEvents(&pump->displayQueue());
    ASSERT_EQ(2, pictures.size());
    EXPECT_EQ("a", pictures[0].at(0).toString());
    QImage expected = pump->createErrorImage(ErrorValue("node failed"));
    EXPECT_EQ(expected, pictures[0].at(2).value<QImage>());
    EXPECT_EQ(pump->createErrorImage(ErrorValue("No viewer available.")), pictures[1].at(2).value<QImage>());
    EXPECT_EQ(2, meta.size());
    EXPECT_EQ(0, pump->displayQueue().queueSize());
}

TEST_F(FacadeTest, StatisticsTextAccumulatesPerNode)
{
    ImageDisplayQueue& queue = pump->displayQueue();
    Graph::ProcessStatistic statistic;
    Graph::NodeStatistic entry;
    entry.nodeName = "sat";
    entry.seconds = 0.02;
    statistic.nodeTimes.push_back(entry);
    QString text = queue.statisticsText(statistic);
    EXPECT_EQ("<table style=\"border-style: none;\"><tr><td>sat</td><td align=\"right\">20.00 ms</td>"
              "<td>&nbsp;&nbsp;[</td><td align=\"right\">20.00</td><td>&plusmn;</td><td>0.000</td>"
              "<td align=\"left\">ms / 1 fr.]</td></tr><tr><td></td><td align=\"right\"></td></tr>"
              "<tr><td>total</td><td align=\"right\">20.00 ms / 50.00 fps</td></tr></table>",
              text.toStdString());
    statistic.nodeTimes[0].seconds = 0.04;
    text = queue.statisticsText(statistic);
    EXPECT_TRUE(text.contains("<td align=\"right\">30.00</td><td>&plusmn;</td><td>14.142</td>")) << text.toStdString();
    EXPECT_TRUE(text.contains("ms / 2 fr.]"));

    pump->processStatisticDisplay()->setDetailText("old");
    queue.resetProcessingStats();
    EXPECT_TRUE(queue.statisticsText(statistic).contains("ms / 1 fr.]"));

    statistic.nodeTimes[0].seconds = 0.0;
    queue.resetProcessingStats();
    EXPECT_TRUE(queue.statisticsText(statistic).contains("0.00 ms / - fps"));
}

TEST(ImageDisplayQueuePreview, AboutSixHundredWideNeverEmpty)
{
    EXPECT_EQ(QSize(598, 449), ImageDisplayQueue::previewSize(2048, 1536));
    EXPECT_EQ(QSize(599, 337), ImageDisplayQueue::previewSize(1920, 1080));
    EXPECT_EQ(QSize(600, 600), ImageDisplayQueue::previewSize(1000, 1000));
    QSize wide = ImageDisplayQueue::previewSize(100000, 10);
    EXPECT_GE(wide.width(), 1);
    EXPECT_EQ(1, wide.height());
}
