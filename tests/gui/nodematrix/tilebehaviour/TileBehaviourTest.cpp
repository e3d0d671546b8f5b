// What a node tile does for the user: the port it chooses for viewing and keeps consistent, the
// embedded panel and its title, the sliding extended area, and ports relocated onto free sites.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixParameterDisplayArea.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"

#include <QElapsedTimer>
#include <QGraphicsItemAnimation>
#include <QGraphicsPathItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimeLine>
#include <QUuid>

using namespace Zr;

NODEMATRIX_SCENE_TEST_ENVIRONMENT();

namespace
{
// Serves the event loop in steps of 10 ms until the condition holds or the time is up. The
// condition is evaluated once more at the end, so one that comes true during the last wait still
// counts. It must bear repeated calls: even when true at once it is evaluated twice.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(10);
    return done();
}

class TileBehaviourTest : public testing::Test
{
protected:
    ZrNode* node(const QString& name, const QString& type, const QStringList& inputs, const QStringList& outputs,
                 const QPoint& index = QPoint(1, 1), NodeMode mode = ProcessingNode)
    {
        // Ports are added in the order of the lists, inputs before outputs, so a test can give
        // names out of alphabetical order on purpose.
        ZrNode* n = scene->addNode(name, type, mode);
        for (const QString& input : inputs)
            n->addInputPort(input, NormalPort);
        for (const QString& output : outputs)
            n->addOutputPort(output, NormalPort);
        n->moveToIndex(index);
        return n;
    }
    QStringList previewing(ZrNode* n) const
    {
        QStringList names;
        for (ZrNodePort* port : n->selectedViewerPorts())
            names << port->portName();
        return names;
    }

    // The harness must stay declared before the scene pointer, whose initialiser asks it for the
    // scene.
    nmscene::EditorHarness harness;
    ZrNodeMatrixGraphicsScene* scene = harness.scene();
};
} // namespace

TEST_F(TileBehaviourTest, ChoiceOfTheViewerPort)
{
    struct Case
    {
        const char* type;
        QStringList inputs;
        QStringList outputs;
        const char* defaultPort;
        QStringList previewed;
        const char* toggleIn;
        const char* toggleOut;
    };
    // Where a side has several ports, they are listed in reverse order of name, which tells "first
    // by name" from "first added": o2 is added before o1, yet o1 is the one expected.
    const Case cases[] = {
        // Crop previews its first input by name, even with a default viewer port.
        {"Crop", {"in2", "in1"}, {"out"}, "out", {"in1"}, "in1", "out"},
        {"LaserRender", {"b", "a"}, {}, "", {"a"}, "a", ""},
        // A default port naming an input previews it and remembers the first output.
        {"Gain", {"in"}, {"z", "y"}, "in", {"in"}, "in", "y"},
        // A default port naming an output remembers the first input.
        {"Gain", {"q", "p"}, {"out"}, "out", {"out"}, "p", "out"},
        // No default: the first output, and the first input for toggling.
        {"Gain", {"in"}, {"o2", "o1"}, "", {"o1"}, "in", "o1"},
        // Only inputs: the first input.
        {"Viewer", {"v2", "v1"}, {}, "", {"v1"}, "v1", ""},
        // A default port that names nothing previews nothing but marks the node.
        {"Gain", {"in"}, {"out"}, "nothing", {}, "", ""},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(row);
        // The row number shifts the column, so the seven nodes stand side by side in columns 1 to
        // 7 and none competes for a tile.
        ZrNode* n = node(QString("n%1").arg(row), c.type, c.inputs, c.outputs, QPoint(1 + row, 1));
        n->setDefaultViewerPort(c.defaultPort);
        n->selectForViewing(true);
        EXPECT_EQ(c.previewed, previewing(n));
        // A node without a toggle port returns null here, which becomes a null QString instead of
        // being dereferenced; Qt compares null and empty strings as equal.
        EXPECT_EQ(QString(c.toggleIn), n->toggleInputPort() ? n->toggleInputPort()->portName() : QString());
        EXPECT_EQ(QString(c.toggleOut), n->toggleOutputPort() ? n->toggleOutputPort()->portName() : QString());
        // Holds for each row, also for the last one, where no port is previewed: the highlight
        // marks the node, not a port.
        EXPECT_TRUE(n->viewerHighlight()->isVisible());
        EXPECT_FALSE(n->isSelected());
        // Clears the viewing choice, so that the next row does not start with this node still
        // chosen.
        harness.editor->slotDeselectFromViewing();
        ++row;
    }
}

TEST_F(TileBehaviourTest, LocksAndMasterControlsKeepTheChoice)
{
    ZrNode* a = node("a", "Gain", {"in"}, {"out"}, QPoint(1, 1));
    ZrNode* b = node("b", "Gain", {"in"}, {"out"}, QPoint(3, 1));
    ZrNode* master = node("m", "ColorTemperature", {}, {}, QPoint(5, 1), MasterControlNode);
    // Added by hand because the fixture's helper creates normal ports only.
    master->addOutputPort("gains", MasterPort);

    // Choosing by name with true locks the choice: the requests below, made directly on the nodes,
    // can neither move it to b nor take it away from a.
    harness.editor->selectForViewingByName("a", true);
    EXPECT_TRUE(a->selectedForViewing());
    b->selectForViewing(true);
    EXPECT_FALSE(b->selectedForViewing());
    a->selectForViewing(false);
    EXPECT_TRUE(a->selectedForViewing());
    master->selectForViewing(true);
    EXPECT_FALSE(master->selectedForViewing());
    EXPECT_FALSE(master->viewerHighlight()->isVisible());

    // Selecting by type lifts the lock first; false leaves it off.
    harness.editor->selectForViewing("Gain", false);
    b->selectForViewing(true);
    EXPECT_TRUE(b->selectedForViewing());
    // Nothing deselected a directly: choosing b took the viewing choice away from it, since one
    // node at a time holds it.
    EXPECT_FALSE(a->selectedForViewing());
}

TEST_F(TileBehaviourTest, NodeWithoutPortsSaysSo)
{
    ZrNode* bare = node("bare", "Gain", {}, {});
    // Must exist before the request, so that a box opened during the call finds something to
    // answer it.
    nmscene::BoxAnswerer boxes;
    bare->selectForViewing(true);
    // Waits instead of reading the count at once, because the box may be answered only after
    // events have been served.
    ASSERT_TRUE(waitUntil([&] { return boxes.seen.count == 1; }));
    EXPECT_EQ("ZrNode", boxes.seen.title);
    EXPECT_EQ("Cannot select for viewing. Gain has no ports.", boxes.seen.text);
    EXPECT_EQ("", boxes.seen.detail);
    EXPECT_FALSE(bare->viewerHighlight()->isVisible());
}

TEST_F(TileBehaviourTest, OnePreviewPerNodeAndReadyOnce)
{
    ZrNode* n = node("n", "Gain", {"in"}, {"out"});
    // With no default port set, this previews the first output, which gives the test a preview to
    // switch away from.
    n->selectForViewing(true);
    ZrNodePort* in = n->inputPort("in", NormalPort);
    ZrNodePort* out = n->outputPort("out", NormalPort);
    ASSERT_TRUE(out->previewing());

    // Created after the first selection, so the spy counts only what the switch from out to in
    // emits.
    QSignalSpy ready(n, &ZrNode::readyForViewing);
    // Switching on the input's preview has to switch off the output's without the node losing its
    // viewing state in the end. The whole exchange may announce readiness once only, not once per
    // port.
    in->enablePreview(true);
    EXPECT_TRUE(in->previewing());
    EXPECT_FALSE(out->previewing());
    EXPECT_TRUE(n->selectedForViewing());
    ASSERT_EQ(1, ready.count());
    EXPECT_EQ(n, ready.at(0).at(0).value<ZrNode*>());
    EXPECT_EQ(in, n->toggleInputPort());
    EXPECT_EQ(out, n->toggleOutputPort());

    // Switching the last preview off hides the highlight.
    in->enablePreview(false);
    EXPECT_FALSE(n->selectedForViewing());
    EXPECT_FALSE(n->viewerHighlight()->isVisible());
    // Still the one signal from the switch: turning the last preview off announces nothing.
    EXPECT_EQ(1, ready.count());
}

TEST_F(TileBehaviourTest, ShiftToggleViewingControlToggleSelection)
{
    ZrNode* n = node("n", "Gain", {"in"}, {"out"});
    // The panel attaches itself to the node in its constructor, so its signal reaches the tile
    // without further wiring here.
    auto* panel = new ZrNodeMatrixParameterWidget(*harness.editor, *n, "n", "panel_n");
    harness.editor->resize(400, 300);
    harness.editor->show();
    // The key events below are sent to the native window, which has to exist and be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.editor.get()));
    QWindow* window = harness.editor->windowHandle();
    ASSERT_NE(nullptr, window);

    // The application's modifier state comes from the last key event of the window system.
    auto withModifiers = [&](Qt::KeyboardModifiers modifiers)
    {
        // The key serves only to carry the modifiers. The check after it makes sure they have
        // reached the application before the signal is emitted, since the signal itself does not
        // carry them.
        QTest::keyPress(window, Qt::Key_F13, modifiers);
        EXPECT_EQ(modifiers, QApplication::keyboardModifiers());
        emit panel->requestToggleSelection(nullptr);
    };
    // The steps build on each other. Shift with Control toggles viewing on and leaves the
    // selection alone, so Shift wins; Shift alone toggles viewing off again; Control selects, then
    // deselects; with no modifier neither state changes.
    withModifiers(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(n->selectedForViewing());
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    withModifiers(Qt::ShiftModifier);
    EXPECT_FALSE(n->selectedForViewing());
    withModifiers(Qt::ControlModifier);
    EXPECT_EQ(QList<ZrNode*>({n}), scene->currentNodeSelection());
    withModifiers(Qt::ControlModifier);
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    withModifiers(Qt::NoModifier);
    EXPECT_FALSE(n->selectedForViewing());
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
}

TEST_F(TileBehaviourTest, EmbeddedPanelAndGeneratedNames)
{
    // A name in the form of a UUID counts as generated and is not shown to the user: the panel's
    // title falls back to the type, Saturation. The node named "grade" further down keeps its name
    // as the title.
    const QString uuid = QUuid::createUuid().toString();
    ZrNode* generated = node(uuid, "Saturation", {"in"}, {"out"}, QPoint(1, 1));
    auto* panel = new ZrNodeMatrixParameterWidget(*harness.editor, *generated, "x", "panel_g");
    EXPECT_EQ(panel, generated->parameterWidget());
    EXPECT_TRUE(generated->hasProxyContent(panel));
    EXPECT_FALSE(generated->hasProxyContent(nullptr));
    EXPECT_EQ("Saturation", panel->title());
    EXPECT_DOUBLE_EQ(3.9, generated->proxy()->zValue());
    EXPECT_EQ(generated->boundingRect(), generated->proxy()->geometry());
    EXPECT_FALSE(generated->nameLabel()->isVisible());
    EXPECT_FALSE(generated->typeLabel()->isVisible());
    EXPECT_TRUE(panel->testAttribute(Qt::WA_OpaquePaintEvent));

    generated->unloadProxy();
    EXPECT_FALSE(generated->hasProxyContent(panel));
    // Unloading releases the panel without deleting it. It has no parent from here on, so the test
    // must delete it itself at the end.
    EXPECT_EQ(nullptr, panel->parentWidget());
    // The label stays hidden even without a panel to cover it, because the name is generated,
    // though its text is the UUID. For "grade" the labels do come back after unloading.
    EXPECT_FALSE(generated->nameLabel()->isVisible());
    EXPECT_EQ(uuid, generated->nameLabel()->toPlainText());
    EXPECT_EQ("Saturation", panel->title());

    ZrNode* named = node("grade", "Saturation", {"in"}, {"out"}, QPoint(3, 1));
    auto* second = new ZrNodeMatrixParameterWidget(*harness.editor, *named, "x", "panel_n");
    EXPECT_EQ("grade", second->title());
    named->unloadProxy();
    EXPECT_EQ("grade", second->title());
    harness.editor->show();
    EXPECT_TRUE(named->nameLabel()->isVisible());
    EXPECT_TRUE(named->typeLabel()->isVisible());
    named->loadProxy(second);
    EXPECT_TRUE(named->hasProxyContent(second));
    // Only the first panel is left without an owner; the second one was put back into its node's
    // proxy.
    delete panel;
}

TEST_F(TileBehaviourTest, ExtendedAreaSlidesInAndLetsGoOfItsTimeLine)
{
    ZrNode* n = node("grade", "Saturation", {"in"}, {"out"}, QPoint(2, 2));
    auto* panel = new ZrNodeMatrixParameterWidget(*harness.editor, *n, "x", "panel_e");
    ZrNodeMatrixParameterDisplayArea* area = n->displayArea();
    ASSERT_NE(nullptr, area);
    // The area exists from the start but joins the scene only when the panel asks for it.
    EXPECT_EQ(nullptr, area->scene());
    emit panel->requestExtendedParameterDisplay();
    EXPECT_EQ(scene, area->scene());
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ("Parameters: grade/Saturation", n->extendedWidget()->title());
    EXPECT_EQ(area->boundingRect().toAlignedRect(), n->extendedWidget()->geometry());

    // The time line is a child of the area, and the animation a child of the time line, so
    // deleting the time line takes both away.
    QTimeLine* timeLine = area->findChild<QTimeLine*>();
    ASSERT_NE(nullptr, timeLine);
    // Guarded before any wait: on a slow machine the slide can end, and the time line go, within it.
    QPointer<QTimeLine> guard(timeLine);
    EXPECT_EQ(300, timeLine->duration());
    EXPECT_NE(nullptr, timeLine->findChild<QGraphicsItemAnimation*>());
    // The slide ends 99 units to the right of the node's position and 99 above it, as y grows
    // downwards in the scene.
    const QPointF end = n->pos() + QPointF(99, -99);
    ASSERT_TRUE(waitUntil([&] { return (area->pos() - end).manhattanLength() < 1e-6; }));
    // The time line and its animation go once the slide ran.
    waitUntil([&] { return guard.isNull() || guard->state() == QTimeLine::NotRunning; });
    // The result of the wait above is dropped and the condition checked again here, so that a
    // failure can print how far the time line got. The message is built only on failure, when the
    // guard is not null.
    ASSERT_TRUE(guard.isNull() || guard->state() == QTimeLine::NotRunning) << guard->currentTime();
    ASSERT_TRUE(waitUntil(
        [&]
        {
            // deleteLater() works through a DeferredDelete event, normally handled on return to
            // the event loop that was running when it was called. A test body never returns there,
            // so the events are sent explicitly, for all receivers.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull();
        }));
}

TEST_F(TileBehaviourTest, PortsMoveOnlyToFreeSites)
{
    ZrNode* n = node("n", "Gain", {"a", "b"}, {"out"}, QPoint(2, 2));
    ZrNodePort* a = n->inputPort("a", NormalPort);
    const QMap<QString, unsigned int> before = n->currentPortIndexes();
    // The indexes count up in the order in which the inputs were added, so b holds the site right
    // after a's; the steps below rely on it.
    ASSERT_EQ(0u, before.value("a"));
    ASSERT_EQ(1u, before.value("b"));

    // The spy stores the map argument as a QVariant, so its type has to be registered under the
    // name used in the signal before the signal is emitted.
    qRegisterMetaType<QMap<QString, unsigned int>>("QMap<QString,uint>");
    QSignalSpy save(n, &ZrNode::nodeRequestingToSavePortIndexes);
    // Without sites nothing happens.
    n->slotPortRequestingRelocation(a, n->mapToScene(QPointF(0, 0)));
    EXPECT_EQ(0, save.count());

    n->slotPortRequestingDisplayOfPortSites(a, true);
    const QMap<unsigned int, QGraphicsItem*> sites = n->portSites();
    // Seven sites each on the left, bottom and right side, numbered 0 to 20 in that order.
    ASSERT_EQ(21, sites.size());
    for (QGraphicsItem* site : sites)
    {
        EXPECT_FALSE(site->isVisible());
        EXPECT_EQ(n, site->parentItem());
    }
    // Sites are children of the tile, so a centre goes from site to tile to scene coordinates.
    // This works only while the sites are shown, as it uses their items.
    auto centre = [&](unsigned int index)
    {
        QGraphicsItem* site = sites.value(index);
        return n->mapToScene(site->mapToParent(site->boundingRect().center()));
    };

    // Onto b's site, a little toward a's own: taken, and no free site is nearer than site 0.
    n->slotPortRequestingRelocation(a, centre(1) + (centre(0) - centre(1)) * 0.1);
    EXPECT_EQ(0u, n->currentPortIndexes().value("a"));
    ASSERT_EQ(1, save.count());
    using Indexes = QMap<QString, unsigned int>;
    EXPECT_EQ(n->currentPortIndexes(), save.at(0).at(1).value<Indexes>());

    // Onto a free site on the bottom: it moves there.
    n->slotPortRequestingRelocation(a, centre(9));
    EXPECT_EQ(9u, n->currentPortIndexes().value("a"));
    EXPECT_EQ(2, save.count());
    EXPECT_EQ(9u, save.at(1).at(1).value<Indexes>().value("a"));

    // Taken before the sites are removed, because the lambda would otherwise use items that are
    // gone.
    const QPointF third = centre(3);
    n->slotPortRequestingDisplayOfPortSites(a, false);
    EXPECT_TRUE(n->portSites().isEmpty());
    n->slotPortRequestingRelocation(a, third);
    EXPECT_EQ(9u, n->currentPortIndexes().value("a"));
    EXPECT_EQ(2, save.count());
}

TEST_F(TileBehaviourTest, HiddenPortsAndExtendedControlsFromThePanel)
{
    ZrNode* n = node("n", "Gain", {"in", "mask"}, {"out"}, QPoint(2, 2));
    auto* panel = new ZrNodeMatrixParameterWidget(*harness.editor, *n, "x", "panel_h");
    panel->hidePort("mask");
    // A name that matches no port has to be passed over without effect on the others.
    panel->hidePort("nosuchport");
    // The constructor had already attached the panel before the names were given, so it is set
    // once more for the node to take them up.
    n->setParameterWidget(panel);
    EXPECT_FALSE(n->inputPort("mask", NormalPort)->isVisible());
    EXPECT_TRUE(n->inputPort("in", NormalPort)->isVisible());
}
