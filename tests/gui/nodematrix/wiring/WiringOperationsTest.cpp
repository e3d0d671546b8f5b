// The editor's wiring operations over the real render manager with the node plug-ins of the build
// tree: wires are made and removed in the engine graph and the scene together.
#include "tests/support/TintwerkTestPaths.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"
#include "tests/gui/nodematrix/wiring/EnginePump.h"
#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace Zr;

// Drives the editor's operations for adding, removing, dragging and rerouting wires and for the
// preview, and compares the engine graph with the scene after each. The fixture's node() creates a
// node in both places under one name. Operations start either from selected ports and an editor
// slot, or from mouse events on a view of the scene. To make the engine refuse, a test destroys a
// node in the engine only, so that the scene still offers its ports.
NODEMATRIX_SCENE_TEST_ENVIRONMENT();

namespace
{
class WiringTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(pump.error().isError()) << pump.error().getMsg();
        harness.editor->setImagePump(&pump);
    }
    // Detaches the engine while both objects still exist.
    void TearDown() override { harness.editor->setImagePump(nullptr); }

    // A node in the engine and on the scene, with the ports its plug-in declares.
    ZrNode* node(const QString& name, const QString& type = "Gain")
    {
        // EXPECT instead of ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_FALSE(pump.createNode(type.toStdString(), name.toStdString()).isError());
        ZrNode* n = scene->addNode(name, type, ProcessingNode);
        n->addInputPort("in", NormalPort);
        n->addOutputPort("out", NormalPort);
        n->moveToIndex(scene->selectEmptyTile()->getIndex());
        return n;
    }
    static ZrNodePort* in(ZrNode* n) { return n->inputPort("in", NormalPort); }
    static ZrNodePort* out(ZrNode* n) { return n->outputPort("out", NormalPort); }
    // Goes through selection and the editor, so the connection exists in the engine as well,
    // unlike a direct scene->addWire. The reset keeps leftover ports from being connected too.
    void addWire(ZrNodePort* output, ZrNodePort* input)
    {
        scene->resetSelection();
        scene->requestSelection(output, true);
        scene->requestSelection(input, true);
        harness.editor->slotExecuteAddWire();
    }
    // Takes the centre of the port from its own coordinates to the scene and from there to the
    // viewport, where the mouse events are sent.
    QPoint viewPoint(QGraphicsView& view, ZrNodePort* port)
    {
        return view.mapFromScene(port->mapToScene(port->boundingRect().center()));
    }
    // Two moves lie between press and release: from (0, 0) to (100, 40) they go to (50, 20) and
    // then to the target itself.
    void drag(QGraphicsView& view, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        nmscene::dragMove(view.viewport(), (from + to) / 2);
        nmscene::dragMove(view.viewport(), to);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // The engine is declared before the harness so that it is destroyed after the editor.
    EnginePump pump{std::string(TINTWERK_BINARY_DIR).append("/plugins")};
    nmscene::EditorHarness harness;
    ZrNodeMatrixGraphicsScene* scene = harness.scene();
};
} // namespace

// One output and two selected inputs give two wires in a single call. The test then removes one of
// them and checks that the other stays in the engine and in the scene.
TEST_F(WiringTest, AddWireConnectsTheEngineThenMakesTheWire)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b", "Saturation");
    ZrNode* c = node("c", "Brightness");
    const int rendersBefore = pump.renderRequests();
    scene->requestSelection(in(b), true);
    scene->requestSelection(in(c), true);
    scene->requestSelection(out(a), true);
    nmscene::BoxAnswerer boxes;
    harness.editor->slotExecuteAddWire();
    EXPECT_EQ(boxes.seen.count, 0);
    EXPECT_EQ(pump.connections(), (QStringList{"a.out>b.in", "a.out>c.in"}));
    ASSERT_EQ(scene->wirings().size(), 2);
    for (ZrNodeWire* wire : scene->wirings())
    {
        // A UUID in braces has 32 digits, 4 hyphens and 2 braces, 38 characters in all. Text that
        // does not parse gives a null QUuid, which the next check rules out.
        EXPECT_EQ(wire->wireName().size(), 38);
        EXPECT_FALSE(QUuid(wire->wireName()).isNull());
        // For a wire, destPort is the output port and sourcePort the input port, the reverse of
        // the direction in which the image flows.
        EXPECT_EQ(wire->destPort(), out(a));
    }
    EXPECT_EQ(in(b)->wire().first()->sourcePort(), in(b));
    // One render request per input from the editor (the engine renders after each connection too).
    EXPECT_EQ(pump.renderRequests() - rendersBefore, 4);
    EXPECT_TRUE(scene->currentInputPortSelection().isEmpty());
    EXPECT_TRUE(scene->currentOutputPortSelection().isEmpty());

    // Removing: the engine first, then the scene.
    scene->requestSelection(in(b)->wire().first(), true);
    // Taken just before the removal, because only the difference of one update counts.
    const int updates = pump.renderTargetUpdates();
    harness.editor->slotExecuteRemoveWire();
    EXPECT_EQ(pump.connections(), QStringList{"a.out>c.in"});
    EXPECT_EQ(scene->wirings().size(), 1);
    EXPECT_TRUE(in(b)->wire().isEmpty());
    // Output a still feeds c, so it loses one wire of its two.
    EXPECT_EQ(out(a)->wire().size(), 1);
    EXPECT_EQ(pump.renderTargetUpdates(), updates + 1);
    EXPECT_TRUE(scene->currentWireSelection().isEmpty());
}

// An output without any input is not enough to connect. The editor reports it and keeps the
// selection, so the user can go on and add the input.
TEST_F(WiringTest, AddWireWithoutACompleteSelection)
{
    ZrNode* a = node("a");
    scene->requestSelection(out(a), true);
    nmscene::BoxAnswerer boxes;
    harness.editor->slotExecuteAddWire();
    EXPECT_EQ(boxes.seen.count, 1);
    EXPECT_EQ(boxes.seen.title, "ZrNodeMatrixEditor");
    EXPECT_EQ(boxes.seen.text, "Unexpected port selection error. Cannot connect.");
    // The selection is left as it was.
    EXPECT_EQ(scene->currentOutputPortSelection(), QList<ZrNodePort*>{out(a)});
}

TEST_F(WiringTest, EngineRefusalMakesNoWire)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    // The engine no longer knows node b.
    ASSERT_FALSE(pump.destroyNode("Gain", "b").isError());
    // The scene still has b and accepts both ports, so the refusal can only come from the engine.
    scene->requestSelection(out(a), true);
    scene->requestSelection(in(b), true);
    nmscene::BoxAnswerer boxes;
    harness.editor->slotExecuteAddWire();
    // Two boxes come up. The recorded title and text are those of the latest one, which also
    // carries a detail text.
    EXPECT_EQ(boxes.seen.count, 2);
    EXPECT_EQ(boxes.seen.title, "ZrNodeMatrixEditor");
    EXPECT_EQ(boxes.seen.text, "Failed to connect in IpGraph. Wire rejected.");
    EXPECT_FALSE(boxes.seen.detail.isEmpty());
    // The engine is asked before the scene makes a wire, so its refusal leaves nothing on either
    // side.
    EXPECT_TRUE(scene->wirings().isEmpty());
    EXPECT_TRUE(pump.connections().isEmpty());
}

TEST_F(WiringTest, DragFromAnOutputOntoAnInputMakesAWire)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b", "Saturation");
    QGraphicsView view(scene);
    view.resize(900, 700);
    view.show();
    // The view has to be on screen before mouse events are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    nmscene::BoxAnswerer boxes;
    drag(view, viewPoint(view, out(a)), viewPoint(view, in(b)));
    EXPECT_EQ(boxes.seen.count, 0);
    EXPECT_EQ(pump.connections(), QStringList{"a.out>b.in"});
    ASSERT_EQ(scene->wirings().size(), 1);
    // The drag began at the output, yet the input is still the wire's sourcePort: the roles follow
    // the ports, not the direction of the drag.
    EXPECT_EQ(scene->wirings().first()->sourcePort(), in(b));

    // Onto a point without a port: nothing happens.
    drag(view, viewPoint(view, out(b)), view.mapFromScene(QPointF(5, 600)));
    EXPECT_EQ(boxes.seen.count, 0);
    EXPECT_EQ(scene->wirings().size(), 1);

    // Ports of one node, and ports of the same role, are refused.
    drag(view, viewPoint(view, out(b)), viewPoint(view, in(b)));
    EXPECT_EQ(boxes.seen.text, "A node must not connect its ports internally. Connection rejected.");
    drag(view, viewPoint(view, out(b)), viewPoint(view, out(a)));
    EXPECT_EQ(boxes.seen.text, "Ports of same type cannot be connected. Connection rejected.");
    // Back into a's input would close a cycle.
    drag(view, viewPoint(view, out(b)), viewPoint(view, in(a)));
    EXPECT_EQ(boxes.seen.text, "Requested connection would introduce cycles and is rejected.");
    EXPECT_EQ(boxes.seen.title, "ZrNodeMatrixEditor");
    // One answerer spans all the drags, so this is the sum of the three refusals; the accepted
    // drag and the one into empty space added none.
    EXPECT_EQ(boxes.seen.count, 3);
    EXPECT_EQ(pump.connections(), QStringList{"a.out>b.in"});
}

// Dragging from an input that already has a wire reroutes it: a -> c becomes b -> c, and the input
// never ends up with two wires.
TEST_F(WiringTest, DragFromAWiredInputReplacesItsWire)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    ZrNode* c = node("c");
    addWire(out(a), in(c));
    const QString oldName = scene->wirings().first()->wireName();
    QGraphicsView view(scene);
    view.resize(900, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    nmscene::BoxAnswerer boxes;
    drag(view, viewPoint(view, in(c)), viewPoint(view, out(b)));
    EXPECT_EQ(boxes.seen.count, 0);
    EXPECT_EQ(pump.connections(), QStringList{"b.out>c.in"});
    ASSERT_EQ(scene->wirings().size(), 1);
    // A different name shows that a new wire was made, not the old one altered.
    EXPECT_NE(scene->wirings().first()->wireName(), oldName);
    EXPECT_TRUE(out(a)->wire().isEmpty());
}

// The old wire of a replacement comes back when the engine refuses the new connection.
TEST_F(WiringTest, RefusedReplacementKeepsTheOldConnection)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    ZrNode* c = node("c");
    addWire(out(a), in(c));
    const QString oldName = scene->wirings().first()->wireName();
    // Only the engine forgets b. The drag can still reach its output on the scene, and the
    // connection then fails.
    ASSERT_FALSE(pump.destroyNode("Gain", "b").isError());
    QGraphicsView view(scene);
    view.resize(900, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    nmscene::BoxAnswerer boxes;
    drag(view, viewPoint(view, in(c)), viewPoint(view, out(b)));
    EXPECT_EQ(boxes.seen.count, 2);
    EXPECT_EQ(boxes.seen.text, "Failed to connect in IpGraph. Wire rejected.");
    EXPECT_EQ(pump.connections(), QStringList{"a.out>c.in"});
    ASSERT_EQ(scene->wirings().size(), 1);
    // The name is unchanged although the drag had started to replace the wire.
    EXPECT_EQ(scene->wirings().first()->wireName(), oldName);
    EXPECT_EQ(in(c)->wire().first()->destPort(), out(a));
    // Exactly one wire, so the old connection has not come back twice.
    EXPECT_EQ(out(a)->wire().size(), 1);
}

// The role of the target port decides which end of the wire moves: dropped on an input, the wire
// keeps its output, and dropped on an output, it keeps its input.
TEST_F(WiringTest, DraggedWireEndMovesToAnotherPort)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    ZrNode* c = node("c");
    ZrNode* d = node("d");
    addWire(out(a), in(b));
    addWire(out(c), in(d));
    QGraphicsView view(scene);
    view.resize(1000, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ZrNodeWire* wire = in(b)->wire().first();
    const QString name = wire->wireName();
    nmscene::BoxAnswerer boxes;
    // Its input end onto d's input, which is wired: d's wire is replaced.
    drag(view, view.mapFromScene((wire->sourcePoint() + wire->destPoint()) / 2), viewPoint(view, in(d)));
    // Carries out pending deleteLater requests now; they would otherwise wait for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.seen.count, 0);
    EXPECT_EQ(pump.connections(), QStringList{"a.out>d.in"});
    ASSERT_EQ(scene->wirings().size(), 1);
    EXPECT_NE(scene->wirings().first()->wireName(), name);

    // Its output end onto c's output.
    wire = in(d)->wire().first();
    // The wire was fetched again before this drag, since the first one had put a new wire in place
    // of the old.
    drag(view, view.mapFromScene((wire->sourcePoint() + wire->destPoint()) / 2), viewPoint(view, out(c)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pump.connections(), QStringList{"c.out>d.in"});

    // Onto its own end, and a mode mismatch.
    wire = in(d)->wire().first();
    // Calls the slot directly, without a view, to reach the refusals one by one.
    harness.editor->slotWireRequestingPortChange(wire, in(d));
    EXPECT_EQ(boxes.seen.text, "Wire cannot change to its own current ports. Request rejected.");
    ZrNode* m = scene->addNode("m", "ColorTemperature", MasterControlNode);
    m->addOutputPort("drive", MasterPort);
    // A master output cannot take over the output end of a wire that leads to a normal input.
    harness.editor->slotWireRequestingPortChange(wire, m->outputPort("drive", MasterPort));
    EXPECT_EQ(boxes.seen.text, "Port moding mismatch. Request rejected.");
    // Feeding c from d would close a cycle.
    harness.editor->slotWireRequestingPortChange(wire, in(c));
    EXPECT_EQ(boxes.seen.text, "Requested port change would introduce cycles and is rejected.");
    EXPECT_EQ(boxes.seen.count, 3);
    EXPECT_EQ(pump.connections(), QStringList{"c.out>d.in"});
}

// The engine no longer knows c, so moving the input end from b to c fails there. Both the
// connection and the wire must be the ones from before.
TEST_F(WiringTest, RefusedPortChangeKeepsTheWire)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    ZrNode* c = node("c");
    addWire(out(a), in(b));
    ASSERT_FALSE(pump.destroyNode("Gain", "c").isError());
    const QString name = scene->wirings().first()->wireName();
    nmscene::BoxAnswerer boxes;
    harness.editor->slotWireRequestingPortChange(in(b)->wire().first(), in(c));
    // Flushes pending deletions first, so the checks below see the final state of the scene.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.seen.count, 2);
    EXPECT_EQ(pump.connections(), QStringList{"a.out>b.in"});
    ASSERT_EQ(scene->wirings().size(), 1);
    EXPECT_EQ(scene->wirings().first()->wireName(), name);
    // b's input holds the one wire again, neither lost nor doubled.
    EXPECT_EQ(in(b)->wire().size(), 1);
}

// Selects three wires of different kinds at once: normal to normal, master to slave, and a normal
// output to a slave input.
TEST_F(WiringTest, RemovingAMixedSelection)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    addWire(out(a), in(b));
    ZrNode* m = scene->addNode("m", "ColorTemperature", MasterControlNode);
    m->addOutputPort("drive", MasterPort);
    m->addInputPort("odd", SlavePort);
    m->moveToIndex(scene->selectEmptyTile()->getIndex());
    b->addInputPort("slaveport", SlavePort);
    // These two wires are made on the scene alone, and the node m was never created in the engine.
    ZrNodeWire* masterWire =
        scene->addWire(m->outputPort("drive", MasterPort), b->inputPort("slaveport", SlavePort), true, "mw");
    ZrNodeWire* odd = scene->addWire(out(a), m->inputPort("odd", SlavePort), true, "odd");
    ASSERT_NE(masterWire, nullptr);
    ASSERT_NE(odd, nullptr);
    for (ZrNodeWire* wire : scene->wirings())
        scene->requestSelection(wire, true);
    harness.editor->slotExecuteRemoveWire();
    // The normal and the master wire go, while the wire between unlike port modes stays.
    EXPECT_EQ(scene->wirings(), QList<ZrNodeWire*>{odd});
    EXPECT_TRUE(pump.connections().isEmpty());
    // b still has its slave port. Losing the master wire is what ends its slave state.
    EXPECT_FALSE(b->isSlaveNode());
}

namespace
{
// The viewer as the editor sees it: it follows one port.
class FollowingViewer : public Zr::ZrNodeMatrixViewerInterface
{
public:
    // Just remembers the port, so the test can read which one the editor last passed on.
    void setNodePort(Zr::ZrNodePort* port) override { followed = port; }
    Zr::ZrNodePort* nodePort() override { return followed; }
    void updateZebraSettings() override {}
    Zr::ZrNodePort* followed = nullptr;
};
} // namespace

// A single preview is shared by engine and viewer, and enabling another port moves it there.
TEST_F(WiringTest, PreviewReachesEngineAndViewerAndEndsWithThePort)
{
    FollowingViewer viewer;
    harness.editor->setViewer(&viewer);
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    out(a)->enablePreview(true);
    EXPECT_EQ(pump.previewPort(), out(a));
    EXPECT_EQ(viewer.followed, out(a));
    EXPECT_TRUE(out(a)->renderTarget());
    // Switching off a port the viewer does not show leaves the preview alone.
    out(b)->enablePreview(true);
    EXPECT_EQ(viewer.followed, out(b));
    // The viewer follows b by now, so this ends only a's role as a render target.
    out(a)->enablePreview(false);
    EXPECT_EQ(pump.previewPort(), out(b));
    EXPECT_EQ(viewer.followed, out(b));
    EXPECT_FALSE(out(a)->renderTarget());
    // A port that goes takes the preview with it.
    scene->removeNode(b);
    // Removing the node from the scene does not destroy it, so the test deletes it itself.
    // Afterwards neither the engine nor the viewer may hold a pointer to its port.
    delete b;
    EXPECT_EQ(pump.previewPort(), nullptr);
    EXPECT_EQ(viewer.followed, nullptr);
    // The viewer is a local object and dies before the fixture's editor, which must not keep
    // pointing to it.
    harness.editor->setViewer(nullptr);
}
