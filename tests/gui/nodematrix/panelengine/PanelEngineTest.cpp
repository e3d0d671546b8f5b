// Panels against the real engine facade: edits reach the parameter store, engine messages come
// back as events and are shown without echo, destroyed panels leave no subscription behind.

#include "NodeCommunication/NodeComChannel.h"
#include "NodeCommunication/NodeComHub.h"
#include "ImagePump/RenderManager.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QCoreApplication>

#include <boost/any.hpp>

// Runs one Saturation panel against a live engine in both directions. Outgoing edits pass from the
// panel's nodeMessage signal through the fixture's lambda into the pump; incoming messages are put
// into the communication hub as if the node had sent them and reach the panel as posted events.
// The harness records what the panel sends, which is how an unwanted echo would show.
FACADE_WINDOW_ENVIRONMENT();

using Zr::ZrNodeMatrixParameterWidget;

namespace
{
class PanelEngineTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        ASSERT_FALSE(pump->createNode("Saturation", "sat").isError());
        harness.reset(new paneltest::PanelHarness(*facadetest::appHolder(), facadetest::settingsDir()));
        harness->editor->setImagePump(pump.get());
        panel = harness->panel("sat", "Saturation");
        // What the editor's forwarding does with every panel message.
        QObject::connect(panel, &ZrNodeMatrixParameterWidget::nodeMessage,
                         [this](QPair<QString, QString> tile, QString name, QVariant value, bool)
                         { pump->setNodeParameter(tile.first, tile.second, name, value); });
    }
    void TearDown() override
    {
        // The editor was given the raw pump pointer, so it is destroyed before the base fixture is
        // torn down.
        harness.reset();
        facadetest::FacadeTest::TearDown();
    }

    // Plays the node's part: one DeliverOnly message is queued and sent under the id made of type
    // and name. The returned error lets a test assert that the hub accepted it.
    ErrorValue sendFromNode(const std::string& name, const boost::any& value)
    {
        NodeComChannel::QueuedMessages queued;
        queued.push_back({NodeMessage(name, value), NodeComChannel::DeliverOnly});
        return pump->renderManager()->getNodeComHub()->sendMessages(ElementIdHashedString("Saturation", "sat"), queued);
    }

    // Takes 0 for the control on the tile and another value for its twin among the extended
    // widgets. The result is null if the control is missing or is not a line edit.
    Zr::ZrNodeMatrixLineEdit* edit(int dest)
    {
        return dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(dest == 0 ? panel->childWidget("setSaturation")
                                                                 : panel->extendedWidgets().value("setSaturation"));
    }

    std::unique_ptr<paneltest::PanelHarness> harness;
    ZrNodeMatrixParameterWidget* panel = nullptr;
};
} // namespace

TEST_F(PanelEngineTest, EditReachesTheParameterStoreOnceWithTheTwinMirrored)
{
    panel->addDouble("setSaturation", 3, 0, 4);
    // The same parameter is added for a second destination, which gives the first control a twin
    // to mirror.
    panel->addDouble("setSaturation", 3, 0, 4, QString(), ZrNodeMatrixParameterWidget::Extended);
    edit(0)->setText("1.5");
    edit(0)->sendMessage(true);
    // One message for two controls: updating the twin must not send the value a second time.
    ASSERT_EQ(harness->sent.size(), 1);
    EXPECT_EQ(edit(1)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(pump->getNodeParameter("Saturation", "sat", "setSaturation"), QVariant(1.5));

    panel->selectProcessor(ZrNodeMatrixParameterWidget::GPU);
    EXPECT_EQ(pump->getNodeParameter("Saturation", "sat", "rendermode"), QVariant(QStringLiteral("gpu")));
}

TEST_F(PanelEngineTest, EngineMessagesAreShownWithoutEcho)
{
    panel->addDouble("setSaturation", 3, 0, 4);
    paneltest::BoxCatcher boxes;
    panel->subscribeToNodeMessage("setSaturation");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    ASSERT_FALSE(sendFromNode("setSaturation", boost::any(0.75)).isError());
    // The message waits in the panel's event queue. Without this flush the edit would still lack
    // the new text when it is compared.
    QCoreApplication::sendPostedEvents(panel);
    EXPECT_EQ(edit(0)->text(), QStringLiteral("0.75"));
    EXPECT_TRUE(harness->sent.isEmpty());
}

TEST_F(PanelEngineTest, DestroyedPanelCancelsItsSubscription)
{
    panel->addDouble("setSaturation", 3, 0, 4);
    panel->subscribeToNodeMessage("setSaturation");
    const QObject* gone = panel;
    delete panel;
    panel = nullptr;
    // The facade no longer knows the panel: cancelling again finds no subscriber.
    EXPECT_EQ(
        "Invalid subscriber ID -1",
        pump->cancelSubscription(reinterpret_cast<ZrNodeMatrixParameterWidget*>(const_cast<QObject*>(gone))).getMsg());
    // No assertion follows: the check is that delivery and the event loop get through with the
    // panel gone.
    sendFromNode("setSaturation", boost::any(0.5));
    QCoreApplication::processEvents();
}

TEST_F(PanelEngineTest, CancelWithoutSubscriptionShowsTheEngineError)
{
    paneltest::BoxCatcher boxes;
    // SetUp does not subscribe, so the engine refuses this call and the panel has to report the
    // refusal in a box.
    panel->cancelSubscription();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("ZrNodeMatrixParameterWidget"));
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Could not cancel subscription for  node type \"Saturation\", node name \"sat\" "));
}
