// The cycle test and the scene's selection rules for wiring, with the texts of their refusals.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"

using namespace Zr;

// Checks the scene's cycle query and its port selection rules through the harness alone, with no
// engine attached by these tests. CycleTest builds small nodes and wires them directly with
// scene->addWire, so no selection is involved. SelectionTest derives from it and adds master and
// slave ports, then selects ports one after another and looks at what the scene accepts. Refusals
// are read from a BoxAnswerer, which has to exist before the call that raises the message box.
NODEMATRIX_SCENE_TEST_ENVIRONMENT();

namespace
{
class CycleTest : public testing::Test
{
protected:
    nmscene::EditorHarness harness;
    ZrNodeMatrixGraphicsScene* scene = harness.scene();

    // Each node gets the listed normal inputs and one normal output called "out", and is moved to
    // a tile that the scene reports as empty. The port names matter, because in() and out() look
    // ports up by name and mode.
    ZrNode* node(const QString& name, const QString& type = "Gain", const QStringList& inputs = {"in"})
    {
        ZrNode* n = scene->addNode(name, type, ProcessingNode);
        for (const QString& input : inputs)
            n->addInputPort(input, NormalPort);
        n->addOutputPort("out", NormalPort);
        n->moveToIndex(scene->selectEmptyTile()->getIndex());
        return n;
    }
    static ZrNodePort* in(ZrNode* n, const QString& name = "in") { return n->inputPort(name, NormalPort); }
    static ZrNodePort* out(ZrNode* n) { return n->outputPort("out", NormalPort); }
    ZrNodeWire* wire(ZrNode* from, ZrNode* to, const QString& input = "in")
    {
        // The counter is static, so it runs on across the tests of one process. It is raised
        // before use, which makes the first wire "w1".
        static int count = 0;
        return scene->addWire(out(from), in(to, input), true, QString("w%1").arg(++count));
    }
};
} // namespace

// Judges changes against the chain a -> b -> c. The query must not apply what it is asked about:
// if the first case left its edge c -> a behind, the second case, a -> c, would come out as a
// cycle.
TEST_F(CycleTest, Table)
{
    EXPECT_TRUE(scene->isGraphValid({}, {}));
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    ZrNode* c = node("c");
    // A self-loop is a cycle.
    EXPECT_FALSE(scene->isGraphValid({ZrPortPair(in(a), out(a))}, {}));
    ASSERT_NE(wire(a, b), nullptr);
    ASSERT_NE(wire(b, c), nullptr);
    EXPECT_TRUE(scene->isGraphValid({}, {}));
    struct Case
    {
        const char* what;
        // A pair names the input port first and the output port second, the reverse of the
        // argument order of addWire.
        QList<ZrPortPair> added;
        QList<ZrPortPair> removed;
        bool valid;
    };
    // Adding c -> a closes a -> b -> c -> a, while a -> c is only a second path in the same
    // direction. With a -> b taken out, c -> a leaves the open path b -> c -> a. Removing b -> a,
    // which does not exist, breaks nothing, so the loop of the first case remains.
    const Case cases[] = {
        {"C's output into A's input", {ZrPortPair(in(a), out(c))}, {}, false},
        {"A's output into C's input", {ZrPortPair(in(c), out(a))}, {}, true},
        {"replacing A->B by C->A", {ZrPortPair(in(a), out(c))}, {ZrPortPair(in(b), out(a))}, true},
        {"removing a pair that is not wired", {ZrPortPair(in(a), out(c))}, {ZrPortPair(in(a), out(b))}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scene->isGraphValid(c.added, c.removed), c.valid);
    }
}

TEST_F(CycleTest, ParallelWiresLeaveTogether)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b", "Gain", {"in1", "in2"});
    ASSERT_NE(wire(a, b, "in1"), nullptr);
    ASSERT_NE(wire(a, b, "in2"), nullptr);
    ZrNodePort* aIn = in(a);
    // With nothing removed, b's output into a's input closes a -> b -> a.
    EXPECT_FALSE(scene->isGraphValid({ZrPortPair(aIn, out(b))}, {}));
    // Naming one of the two wires removes both edges between the nodes.
    EXPECT_TRUE(scene->isGraphValid({ZrPortPair(aIn, out(b))}, {ZrPortPair(in(b, "in1"), out(a))}));
}

TEST_F(CycleTest, MasterAndSlaveWiresNeverCloseACycle)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    a->addOutputPort("drive", MasterPort);
    b->addInputPort("slaveport", SlavePort);
    ASSERT_NE(scene->addWire(a->outputPort("drive", MasterPort), b->inputPort("slaveport", SlavePort), true, "m"),
              nullptr);
    // The slave state comes with the master wire, not with the slave port alone.
    EXPECT_TRUE(b->isSlaveNode());
    // b feeding a would close a loop only if the master wire counted.
    nmscene::BoxAnswerer boxes;
    EXPECT_TRUE(scene->isGraphValid({ZrPortPair(in(a), out(b))}, {}));
    // The same edge is now really wired. A refusal would return null and raise a box, which the
    // count at the end would show.
    ASSERT_NE(wire(b, a), nullptr);
    EXPECT_TRUE(scene->isGraphValid({}, {}));
    EXPECT_EQ(boxes.seen.count, 0);
}

// The same cycle rule, reached through addWire instead of the query: the call itself must refuse,
// warn and return null.
TEST_F(CycleTest, WireUpstreamIsRefusedWithAWarning)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    ASSERT_NE(wire(a, b), nullptr);
    nmscene::BoxAnswerer boxes;
    EXPECT_EQ(scene->addWire(out(b), in(a), true, "back"), nullptr);
    EXPECT_EQ(boxes.seen.count, 1);
    EXPECT_EQ(boxes.seen.title, "ZrNodeMatrixGraphicsScene");
    EXPECT_EQ(boxes.seen.text, "Connection request would introduce cycles and is rejected.");
    // Only the wire a -> b is left, and a's input has not been given a half-made one.
    EXPECT_EQ(scene->wirings().size(), 1);
    EXPECT_TRUE(in(a)->wire().isEmpty());
}

namespace
{
class SelectionTest : public CycleTest
{
protected:
    // A master-control tile with one master port, and slave nodes with their slave port.
    ZrNodePort* masterPort(const QString& name, unsigned int limit, const QSet<QString>& constraints)
    {
        ZrNode* m = scene->addNode(name, "ColorTemperature", MasterControlNode);
        m->addOutputPort("drive", MasterPort);
        m->moveToIndex(scene->selectEmptyTile()->getIndex());
        ZrNodePort* port = m->outputPort("drive", MasterPort);
        // The limit is the number of wires the port accepts. An empty constraint set restricts
        // nothing, otherwise it lists the node types that may be connected.
        port->setWiringLimit(limit);
        port->setWiringConstraints(constraints);
        return port;
    }
    ZrNodePort* slavePort(const QString& name, const QString& type)
    {
        // The node also has the normal ports "in" and "out". Its type is what a master port's
        // constraints are compared with.
        ZrNode* n = node(name, type);
        n->addInputPort("slaveport", SlavePort);
        return n->inputPort("slaveport", SlavePort);
    }
};
} // namespace

TEST_F(SelectionTest, RefusalsAndTheirTexts)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    ASSERT_NE(wire(a, b), nullptr);
    ZrNode* c = node("c");
    ZrNodePort* limited = masterPort("m1", 1, {});
    ZrNodePort* restricted = masterPort("m2", 999, {"ColorMatrix"});
    ZrNodePort* slave1 = slavePort("s1", "ColorBalance");
    ZrNodePort* slave2 = slavePort("s2", "ColorBalance");
    ZrNodePort* slave3 = slavePort("s3", "ColorMatrix");
    // Uses up the single wire that m1 allows, so a further slave input is over the limit.
    ASSERT_NE(scene->addWire(limited, slave3, true, "mw"), nullptr);

    // The ports in "first" are selected as preparation, then "then" is the one that must be
    // refused with exactly this text.
    struct Case
    {
        const char* what;
        QList<ZrNodePort*> first;
        ZrNodePort* then;
        const char* text;
    };
    // The cases go both ways, input after output and output after input. For the cycles, a -> b is
    // wired, so b's output and a's input may not be selected together in either order. In the last
    // case slave1 and slave2 would come on top of the wire to slave3, against a limit of 1.
    const Case cases[] = {
        {"slave input for a normal output", {out(c)}, slave1, "Port moding mismatch."},
        {"normal input for a master output", {restricted}, in(c), "Port moding mismatch."},
        {"limit reached", {limited}, slave1, "Master control port connection limit = 1.  Connection rejected.\n"},
        {"type restricted",
         {restricted},
         slave1,
         "Master control port is type-restricted to [ColorMatrix]. Connection rejected.\n"},
        {"inputs of two modes", {slave1}, in(c), "Port moding mismatch."},
        {"input closing a cycle",
         {out(b)},
         in(a),
         "Input selection rejected: Wiring [in] with selected output would introduce cycles."},
        {"output closing a cycle",
         {in(a)},
         out(b),
         "Output selection rejected: Wiring [out}with selected input(s) would introduce cycles."},
        {"normal output for a slave input", {slave1}, out(c), "Port moding mismatch."},
        {"master output for a normal input", {in(c)}, restricted, "Port moding mismatch."},
        {"too many inputs for the limit",
         {slave1, slave2},
         limited,
         "Master control port connection limit = 1.  Connection rejected.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left selected, which could otherwise cause a different
        // refusal.
        scene->resetSelection();
        for (ZrNodePort* port : c.first)
            scene->requestSelection(port, true);
        // Created after the preparation, so the count of 1 belongs to the last request alone.
        nmscene::BoxAnswerer boxes;
        scene->requestSelection(c.then, true);
        EXPECT_EQ(boxes.seen.count, 1);
        EXPECT_EQ(boxes.seen.title, "ZrNodeMatrixGraphicsScene");
        EXPECT_EQ(boxes.seen.text, c.text);
        EXPECT_FALSE(c.then->isSelected());
    }

    // Both sentences in one box, the type first.
    limited->setWiringConstraints({"ColorMatrix"});
    // slave1 and slave2 are ColorBalance nodes and m1 is already full, so selecting both and then
    // m1 breaks the type rule and the limit at once.
    scene->resetSelection();
    scene->requestSelection(slave1, true);
    scene->requestSelection(slave2, true);
    {
        nmscene::BoxAnswerer boxes;
        scene->requestSelection(limited, true);
        EXPECT_EQ(boxes.seen.count, 1);
        EXPECT_EQ(boxes.seen.text, "Master control port is type-restricted to [ColorMatrix]. Connection rejected.\n"
                                   "Master control port connection limit = 1.  Connection rejected.\n");
    }
}

// One BoxAnswerer covers the whole test and must still count 0 at the end: these requests are
// either carried out or ignored, without a message.
TEST_F(SelectionTest, SilentRulesAndSelectionOrder)
{
    ZrNode* a = node("a");
    ZrNode* b = node("b", "Gain", {"in1", "in2", "in3"});
    ZrNode* c = node("c");
    // Occupies in3 and leaves in1 and in2 free for the steps below.
    ASSERT_NE(wire(a, b, "in3"), nullptr);
    nmscene::BoxAnswerer boxes;
    // A processing input with a wire is ignored; a slave port with wires is not.
    scene->requestSelection(in(b, "in3"), true);
    EXPECT_TRUE(scene->currentInputPortSelection().isEmpty());
    // A port of the node whose port is selected on the other side is ignored.
    scene->requestSelection(out(b), true);
    scene->requestSelection(in(b, "in1"), true);
    EXPECT_TRUE(scene->currentInputPortSelection().isEmpty());
    // Starts again to try the same two ports in the opposite order, input first.
    scene->resetSelection();
    scene->requestSelection(in(b, "in1"), true);
    scene->requestSelection(out(b), true);
    EXPECT_TRUE(scene->currentOutputPortSelection().isEmpty());

    // Several inputs stay selected; a second output replaces the first.
    scene->requestSelection(in(b, "in2"), true);
    // in1 is still selected from the step before, and the list keeps the order of selection.
    EXPECT_EQ(scene->currentInputPortSelection(), (QList<ZrNodePort*>{in(b, "in1"), in(b, "in2")}));
    scene->requestSelection(out(a), true);
    scene->requestSelection(out(c), true);
    EXPECT_EQ(scene->currentOutputPortSelection(), QList<ZrNodePort*>{out(c)});
    EXPECT_FALSE(out(a)->isSelected());
    EXPECT_TRUE(out(c)->isSelected());
    // Deselecting takes out this one port and leaves in2 selected.
    scene->requestSelection(in(b, "in1"), false);
    EXPECT_EQ(scene->currentInputPortSelection(), QList<ZrNodePort*>{in(b, "in2")});
    EXPECT_FALSE(in(b, "in1")->isSelected());
    EXPECT_EQ(boxes.seen.count, 0);

    ZrNodePort* master = masterPort("m", 999, {});
    ZrNodePort* slave = slavePort("s", "ColorBalance");
    ASSERT_NE(scene->addWire(master, slave, true, "mw"), nullptr);
    // in2 and c's output are still selected here, and a slave port next to a normal input would be
    // refused for its mode.
    scene->resetSelection();
    scene->requestSelection(slave, true);
    EXPECT_EQ(scene->currentInputPortSelection(), QList<ZrNodePort*>{slave});
    EXPECT_EQ(boxes.seen.count, 0);
}
