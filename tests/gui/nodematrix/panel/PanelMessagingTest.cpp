// Panel messaging, engine values, switches, contexts and the deferred application.

#include "NodeCommunication/NodeMessage.h"
#include "gui/engine/ImagePumpEvents.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QTest>

#include <boost/any.hpp>

#include <climits>

// Checks what a panel sends when its controls and switches are used, and what it shows when values
// arrive from the engine or an application context. Each test builds its own harness and reads the
// outgoing messages from its sent list, clearing it where earlier traffic would blur a count. The
// last test follows the deferred path: names are declared, ranges, presets and positions are
// recorded against them, controls are attached, and the exec calls then apply the records.
PANEL_TEST_ENVIRONMENT();

using paneltest::BoxCatcher;
using paneltest::edit;
using Zr::ZrNodeMatrixParameterWidget;

// The same name is declared once per destination, which gives two edits for one parameter. Sending
// from either edit copies its text to the other without a second message, so two edits make two
// messages in total.
TEST(PanelMessaging, OneMessagePerEditWithTheTwinInStep)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->addInteger("gain", 0, 100);
    p->addInteger("gain", 0, 100, QString(), ZrNodeMatrixParameterWidget::Extended);
    p->setWidgetPos("gain", 0, 0, 1, 1);
    // setWidgetPos records a position; execPositions puts the control into the layout.
    p->execPositions();
    Zr::ZrNodeMatrixLineEdit* node = edit(p, "gain");
    Zr::ZrNodeMatrixLineEdit* twin = edit(p, "gain", 1);
    ASSERT_TRUE(node && twin && node != twin);
    node->setText("42");
    // Setting the text alone is not what sends; this call is, and its argument arrives as the
    // message's render flag.
    node->sendMessage(false);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].type, QStringLiteral("Saturation"));
    EXPECT_EQ(h.sent[0].name, QStringLiteral("sat"));
    EXPECT_EQ(h.sent[0].parameter, QStringLiteral("gain"));
    EXPECT_EQ(h.sent[0].value, QVariant(42));
    EXPECT_FALSE(h.sent[0].render);
    EXPECT_EQ(twin->text(), QStringLiteral("42"));

    twin->setText("7");
    twin->sendMessage(true);
    ASSERT_EQ(h.sent.size(), 2);
    EXPECT_EQ(node->text(), QStringLiteral("7"));
    EXPECT_EQ(p->currentSetting("gain"), QVariant(QStringLiteral("7")));
}

// Values from the engine travel as posted events. The panel takes an event when both node name and
// node type match, then hands each value to the control of that parameter if the type fits.
TEST(PanelMessaging, EngineValuesAreShownWithoutEcho)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->addInteger("gain", 0, 100);
    p->addDouble("factor", 3, 0, 10);
    p->addString("mode");
    p->assign("count", "ZrNodeMatrixSpinBox");
    // Unlike the edits above, a spin box is supplied from outside: assign reserves the name,
    // assignChild attaches the control. Its return type is Int, so the string sent to it below
    // does not fit and it stays at 0.
    auto* spin = new Zr::ZrNodeMatrixSpinBox("count");
    spin->setReturnType(QVariant::Int);
    p->assignChild("count", spin, 0);

    NodeMessageList messages;
    messages.push_back({"gain", boost::any(42)});
    messages.push_back({"factor", boost::any(2.5)});
    messages.push_back({"mode", boost::any(std::string("fast"))});
    messages.push_back({"count", boost::any(std::string("wrong type"))});
    messages.push_back({"unknown", boost::any(1)});
    // postEvent takes ownership of the event and the queue deletes it, hence the heap allocation.
    QCoreApplication::postEvent(p, new Zr::NodeMessageEvent("sat", "Saturation", messages));
    NodeMessageList other;
    other.push_back({"gain", boost::any(99)});
    // One event has the wrong node name, the next the wrong type. Both are queued after the
    // matching one and carry 99, so accepting either would overwrite the expected 42.
    QCoreApplication::postEvent(p, new Zr::NodeMessageEvent("sat2", "Saturation", other));
    QCoreApplication::postEvent(p, new Zr::NodeMessageEvent("sat", "Gain", other));
    // Delivers the events queued for this panel now and in posting order, without running an event
    // loop.
    QCoreApplication::sendPostedEvents(p);

    EXPECT_EQ(edit(p, "gain")->text(), QStringLiteral("42"));
    EXPECT_EQ(edit(p, "factor")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(edit(p, "mode")->text(), QString()) << "a field without validator shows no preset";
    EXPECT_EQ(spin->value(), 0) << "a value of another type is dropped";
    EXPECT_TRUE(h.sent.isEmpty()) << "displayed values are never sent back";
}

// Choosing a processor sends a "rendermode" message with the render flag set and emits
// changeRenderMode; the slot toggles between the two modes. Once the switch is disabled, calling
// the slot directly has no effect either, so the count stays at 2.
TEST(PanelMessaging, ProcessorSwitch)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    QSignalSpy modes(p, SIGNAL(changeRenderMode(QString)));
    p->selectProcessor(ZrNodeMatrixParameterWidget::GPU);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].parameter, QStringLiteral("rendermode"));
    EXPECT_EQ(h.sent[0].value, QVariant(QStringLiteral("gpu")));
    EXPECT_TRUE(h.sent[0].render);
    EXPECT_EQ(p->renderMode(), QStringLiteral("gpu"));
    p->slotSwitchProcessor();
    EXPECT_EQ(h.sent.last().value, QVariant(QStringLiteral("cpu")));
    EXPECT_EQ(modes.count(), 2);
    p->enableProcessorSwitch(false);
    EXPECT_TRUE(p->processorSwitch()->isHidden());
    p->slotSwitchProcessor();
    EXPECT_EQ(h.sent.size(), 2);

    // A viewer renders on the GPU whatever is asked, from construction on.
    ZrNodeMatrixParameterWidget* viewer = h.panel("view", "Viewer");
    EXPECT_TRUE(viewer->processorSwitch()->isHidden());
    EXPECT_EQ(viewer->processor(), ZrNodeMatrixParameterWidget::GPU);
    // Forget the earlier messages, so that the count below covers this one request. Asking a
    // viewer for the CPU is not ignored: it still sends a message, but with "gpu".
    h.sent.clear();
    viewer->selectProcessor(ZrNodeMatrixParameterWidget::CPU);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].value, QVariant(QStringLiteral("gpu")));
}

// Disabling a node needs two permissions, the editor's feature switch and the panel's own flag.
// Until both are given, neither setState nor the slot sends anything and the panel ends up
// Enabled.
TEST(PanelMessaging, DisableSwitchObeysTheAllowFlags)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->setState(ZrNodeMatrixParameterWidget::Disabled);
    p->slotSwitchDisableNode();
    EXPECT_TRUE(h.sent.isEmpty());
    EXPECT_EQ(p->state(), ZrNodeMatrixParameterWidget::Enabled);

    h.editor->enableNodeDisablingFeature(false);
    p->setAllowDisable(true);
    EXPECT_FALSE(p->disablingAllowed()) << "the editor's feature switch is off";
    EXPECT_TRUE(p->disableSwitch()->isHidden());

    h.editor->enableNodeDisablingFeature(true);
    // The flag has to be set again: the call made while the feature was off left disabling
    // forbidden.
    p->setAllowDisable(true);
    EXPECT_TRUE(p->disablingAllowed());
    p->setState(ZrNodeMatrixParameterWidget::Disabled);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].parameter, QStringLiteral("disable"));
    // The value says whether the node is disabled, so Disabled sends true and going back to
    // Enabled sends false.
    EXPECT_EQ(h.sent[0].value, QVariant(true));
    EXPECT_TRUE(h.sent[0].render);
    p->slotSwitchDisableNode();
    EXPECT_EQ(h.sent.last().value, QVariant(false));
    EXPECT_EQ(p->state(), ZrNodeMatrixParameterWidget::Enabled);
    p->enableDisableSwitch(false);
    EXPECT_TRUE(p->disableSwitch()->isHidden());
}

// A context bound to a parameter passes its dispatched value on as a message of that parameter.
// Binding the padded name again and binding an unknown one must add nothing, which the single
// message below proves.
TEST(PanelMessaging, ApplicationContextBindings)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("reader", "FileReader");
    p->addString("filename");
    p->setApplicationContext("filename", "StartupSequence");
    p->setApplicationContext(" filename ", "StartupSequence");
    p->setApplicationContext("nope", "StartupSequence");
    h.editor->dispatchContext("StartupSequence", QVariant(QStringLiteral("/seq/a.#####.kvo")), false);
    // The field has no validator, so it shows nothing, but the bound control sends once.
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].parameter, QStringLiteral("filename"));
    EXPECT_FALSE(h.sent[0].render);
    // The last argument releases the binding, so the next dispatch leaves the message count as it
    // was.
    p->setApplicationContext("filename", "StartupSequence", false);
    h.editor->dispatchContext("StartupSequence", QVariant(QStringLiteral("x")), true);
    EXPECT_EQ(h.sent.size(), 1);
}

TEST(PanelMessaging, OtherNodesAndTypes)
{
    paneltest::PanelHarness h;
    // The node names run against the order of creation, so the expected list {b, a} shows that
    // selectType sorts by name.
    ZrNodeMatrixParameterWidget* a = h.panel("b_sat", "Saturation");
    ZrNodeMatrixParameterWidget* b = h.panel("a_sat", "Saturation");
    ZrNodeMatrixParameterWidget* c = h.panel("gain", "Gain");
    EXPECT_EQ(a->otherNode("gain"), c);
    EXPECT_EQ(a->otherNode("none"), nullptr);
    EXPECT_EQ(a->selectType("Saturation"), QList<QObject*>({b, a}));
    EXPECT_TRUE(a->selectType("Crop").isEmpty());
    QSignalSpy size(a, SIGNAL(onRenderedImageSizeChanged(QString, int, int)));
    a->setRenderedImageInfo("out", 2048, 1080);
    ASSERT_EQ(size.count(), 1);
    EXPECT_EQ(size.at(0).at(1).toInt(), 2048);
    QSignalSpy viewing(a, SIGNAL(requestViewing(bool)));
    a->requestedForViewing();
    ASSERT_EQ(viewing.count(), 1);
    EXPECT_FALSE(viewing.at(0).at(0).toBool());
}

// Settings may be recorded before a control exists. Editable flags take effect when the control is
// attached, while ranges, presets and positions wait for their exec call.
TEST(PanelDeferred, AssignmentsRangesPresetsAndPositions)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->addInteger("low");
    p->addDouble("fine", 2);
    p->addString("word");
    p->assign("count", "ZrNodeMatrixSpinBox");
    p->assign("both", "ZrNodeMatrixSpinBox");
    p->assign("both", "ZrNodeMatrixSpinBox", ZrNodeMatrixParameterWidget::Extended);
    p->setEditable("both", false, ZrNodeMatrixParameterWidget::Extended);
    // With a minimum alone, the upper limit falls back to INT_MAX instead of the 9999 default.
    p->range("low", 5);
    // Arguments are minimum, maximum, step and decimals; the 3 decimals here replace the 2 from
    // the declaration.
    p->range("fine", -1.5, 1.5, 0.25, 3);
    p->range("word", QVariant(), QVariant(), QVariant(), QVariant(), "[a-z]+");
    // The maximum is left invalid on purpose: the spin box then gets no limits, yet still takes
    // the step of 3.
    p->range("count", 2, QVariant(), 3);
    p->preset("low", 12);
    p->preset("both", 4);
    p->setWidgetPos("low", 1, 0, 1, 2);
    p->setWidgetPos("count", 2, 1, 1, 1);

    BoxCatcher boxes;
    auto* count = new Zr::ZrNodeMatrixSpinBox("count");
    p->assignChild("count", count, 0);
    EXPECT_EQ(p->childWidget("count"), count);
    auto* stray = new Zr::ZrNodeMatrixSpinBox("stray");
    // Three refusals follow: a name that was not assigned, a name that already has its control,
    // and an unknown name in the extended destination, which has its own wording.
    p->assignChild("stray", stray, 0);
    p->assignChild("count", stray, 0);
    auto* extra = new Zr::ZrNodeMatrixSpinBox("x");
    p->assignChild("nothere", extra, 1);
    ASSERT_EQ(boxes.boxes().size(), 3);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("Saturation Node. Cannot assign child widget for parameter \"stray\". "
                                               "Either parameter not assigned or already in use"));
    EXPECT_EQ(boxes.texts()[1], QStringLiteral("Saturation Node. Cannot assign child widget for parameter \"count\". "
                                               "Either parameter not assigned or already in use"));
    EXPECT_EQ(boxes.texts()[2], QStringLiteral("Saturation Node. Cannot assign (extended) child widget for parameter "
                                               "\"nothere\". Either parameter not assigned or already in use"));
    // A refused control stays with the caller, so the test deletes both.
    delete stray;
    delete extra;
    auto* bothNode = new Zr::ZrNodeMatrixSpinBox("both");
    auto* bothExt = new Zr::ZrNodeMatrixSpinBox("both");
    p->assignChild("both", bothNode, 0);
    p->assignChild("both", bothExt, 1);
    EXPECT_FALSE(bothNode->isReadOnly());
    EXPECT_TRUE(bothExt->isReadOnly()) << "the extended pending flag reaches the extended control";

    p->execRanges();
    // qobject_cast gives null for a missing or different validator, so each cast is asserted
    // before use.
    auto* low = qobject_cast<const QIntValidator*>(edit(p, "low")->validator());
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->bottom(), 5);
    EXPECT_EQ(low->top(), INT_MAX);
    auto* fine = qobject_cast<const QDoubleValidator*>(edit(p, "fine")->validator());
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->bottom(), -1.5);
    EXPECT_EQ(fine->top(), 1.5);
    EXPECT_EQ(fine->decimals(), 3);
    EXPECT_EQ(edit(p, "fine")->sliderStep(), 0.25);
    auto* word = qobject_cast<const QRegExpValidator*>(edit(p, "word")->validator());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->regExp().pattern(), QStringLiteral("[a-z]+"));
    EXPECT_EQ(count->minimum(), 0) << "no range without a valid max";
    EXPECT_EQ(count->singleStep(), 3);

    h.sent.clear();
    p->execPresets();
    EXPECT_EQ(edit(p, "low")->text(), QStringLiteral("12"));
    EXPECT_EQ(bothNode->value(), 4);
    EXPECT_EQ(bothExt->value(), 4);
    // Two presets were recorded, for "low" and "both", so at least two messages are due. The bound
    // is open because a parameter with two controls may send more than one.
    ASSERT_GE(h.sent.size(), 2);
    for (const paneltest::Sent& s : h.sent)
        EXPECT_TRUE(s.render);

    p->execPositions();
    QGridLayout* grid = p->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    int row, col, rs, cs;
    // getItemPosition fills row, column, row span and column span, the same order in which
    // setWidgetPos took them.
    grid->getItemPosition(grid->indexOf(edit(p, "low")), &row, &col, &rs, &cs);
    EXPECT_EQ(QList<int>({row, col, rs, cs}), QList<int>({1, 0, 1, 2}));
    grid->getItemPosition(grid->indexOf(count), &row, &col, &rs, &cs);
    EXPECT_EQ(QList<int>({row, col, rs, cs}), QList<int>({2, 1, 1, 1}));
    EXPECT_LT(grid->indexOf(edit(p, "word")), 0) << "a control without position stays out of the grid";

    // Applying the presets did not use them up, but reading them does: the first call returns both
    // entries and empties the store, so the second finds nothing.
    const QMap<QString, QVariant> presets = p->presets();
    EXPECT_EQ(presets.size(), 2);
    EXPECT_TRUE(p->presets().isEmpty());

    bothExt->setValue(9);
    // The name is trimmed before the lookup. An unknown name yields an invalid QVariant rather
    // than a warning.
    EXPECT_EQ(p->currentSetting(" both "), QVariant(9)) << "the extended control's value wins";
    EXPECT_FALSE(p->currentSetting("nothing").isValid());
    EXPECT_EQ(p->stateSpace().value("count"), QVariant(count->value()));
    h.sent.clear();
    p->setStateSpace({{"count", 6}, {"nothere", 1}});
    EXPECT_EQ(count->value(), 6);
    p->enableChildWidgets({"count"}, false);
    EXPECT_FALSE(count->isEnabled());
    p->enableChildWidgets(true);
    EXPECT_TRUE(count->isEnabled());
    // The test deletes this control itself, before the harness goes at the end of the scope.
    delete bothExt;
}
