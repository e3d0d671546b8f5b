// Morphing nodes from their context menu over the real engine facade: wires follow by port name,
// wires of ports the new type lacks go with the old node; slaves are not morphed; a refused
// creation keeps the node as it was.
#include "tests/gui/nodematrix/nodeediting/NodeEditingFixture.h"

#include "gui/nodematrix/ZrNodeWire.h"

#include <QRegExp>

using namespace Zr;
using nodeeditingtest::Answerer;
using nodeeditingtest::MenuAnswerer;

namespace
{
// Groups the morphing tests as a suite of their own and adds nothing to the inherited fixture. The
// tests build a graph with the fixture's helpers, morph through the menu, the slot or morphNode(),
// and then compare the scene with the engine, because a morph has to replace the node in both.
class MorphingTest : public nodeeditingtest::NodeEditingTest
{
};
} // namespace

TEST_F(MorphingTest, MenuMorphKeepsConsumersAndDropsTheInputTheNewTypeLacks)
{
    ZrNode* src = node("src", "Gain", QPoint(0, 1));
    ZrNode* n = node("n", "NorvaLookToneMapLut", QPoint(2, 1));
    // Three consumers on one output, one of another type, so that the morph has to reconnect a
    // port that carries several wires.
    QList<ZrNode*> consumers{node("c1", "Gain", QPoint(4, 0)), node("c2", "Gain", QPoint(4, 1)),
                             node("c3", "Saturation", QPoint(4, 2))};
    wire(src, n);
    for (ZrNode* consumer : consumers)
        wire(n, consumer);
    ASSERT_EQ(connections().size(), 4);
    const QStringList morphs = editor->computeMorphSet(n);
    // A file input has the output of the look node but no input.
    ASSERT_TRUE(morphs.contains("filein"));
    // Building the graph was recorded too. Cleared here, the list holds the calls of the morph
    // alone and the positions compared below are meaningful.
    forwarding->calls.clear();
    select({n});

    {
        // One choice per menu, in the order they open: first the node's context menu, then the
        // list of types.
        MenuAnswerer menus(QStringList{"Morph ...", "filein"});
        editor->execNodeContextMenue(n, QPointF());
        ASSERT_EQ(menus.menus, 2);
        EXPECT_EQ(menus.menuEntries.value(1), morphs);
    }

    EXPECT_EQ(editor->scene()->node("n"), nullptr);
    // The new node gets a generated name, so it can only be looked up by its type.
    const QList<ZrNode*> morphed = editor->scene()->nodes("filein");
    ASSERT_EQ(morphed.size(), 1);
    ZrNode* m = morphed.first();
    EXPECT_TRUE(isUuidName(m->nodeName()));
    EXPECT_EQ(m->getIndex(), QPoint(2, 1));
    EXPECT_TRUE(editor->scene()->currentNodeSelection().contains(m));
    QStringList expected{"c1", "c2", "c3", m->nodeName(), "src"};
    expected.sort();
    EXPECT_EQ(engineNodes(), expected);
    const QStringList wires = connections();
    ASSERT_EQ(wires.size(), 3) << wires.join(" ").toStdString();
    for (const QString& w : wires)
    {
        EXPECT_TRUE(w.contains(m->nodeName())) << w.toStdString();
        EXPECT_FALSE(w.contains("src")) << w.toStdString();
    }
    for (ZrNode* consumer : consumers)
        EXPECT_EQ(consumer->inputPorts(NormalPort).first()->wire().size(), 1);
    EXPECT_TRUE(src->outputPorts(NormalPort).first()->wire().isEmpty());
    EXPECT_EQ(editor->scene()->wirings().size(), 3);
    // The old node's input wire went with it, before the engine destroyed it.
    const int disconnected = forwarding->calls.indexOf(QRegExp("disconnect:.*src.*"));
    ASSERT_GE(disconnected, 0) << forwarding->calls.join(" ").toStdString();
    EXPECT_LT(disconnected, forwarding->calls.indexOf("destroy:n"));
    EXPECT_EQ(guiNames(), expected);
}

TEST_F(MorphingTest, SlaveIsNeitherOfferedNorMorphed)
{
    ZrNode* master = masterControl("{m}", QPoint(0, 0));
    ZrNode* cb = panelNode("cb", "ColorBalance", QPoint(2, 0));
    slave(master, "ColorBalance", cb);
    ASSERT_TRUE(cb->isSlaveNode());
    // The type does have morph targets, so the entry missing below is due to the slave state.
    ASSERT_FALSE(editor->computeMorphSet(cb).isEmpty());
    {
        MenuAnswerer menu{QString()};
        editor->execNodeContextMenue(cb, QPointF());
        ASSERT_EQ(menu.menus, 1);
        EXPECT_FALSE(menu.entries.contains("Morph ..."));
        EXPECT_TRUE(menu.entries.contains("Toggle slave port"));
    }
    Answerer boxes;
    MenuAnswerer noMenu{QString()};
    // Calling the slot directly goes past the menu that hides the entry: the slot has to refuse by
    // itself, before it opens a list of types.
    editor->slotNodeRequestingMorph(cb, QStringList());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().contains("Cannot morph a slave yet."));
    EXPECT_EQ(noMenu.menus, 0);
    EXPECT_EQ(editor->scene()->node("cb"), cb);
    EXPECT_EQ(engineNodes(), QStringList{"cb"});
}

TEST_F(MorphingTest, RefusedCreationKeepsTheNodeAndItsWires)
{
    ZrNode* src = node("src", "Gain", QPoint(0, 0));
    ZrNode* n = node("n", "Gain", QPoint(1, 0));
    wire(src, n);
    // Set only after the graph is built, since node() creates its engine nodes through the same
    // pump.
    forwarding->refuse = "createNode";
    Answerer boxes;
    editor->morphNode(n, "Brightness");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().contains("Failed to add node in IpGraph."));
    EXPECT_TRUE(boxes.texts.first().contains("refused create"));
    EXPECT_EQ(editor->scene()->node("n"), n);
    EXPECT_EQ(sceneNodes(), (QStringList{"n", "src"}));
    EXPECT_EQ(engineNodes(), (QStringList{"n", "src"}));
    EXPECT_EQ(connections().size(), 1);
    EXPECT_EQ(n->getIndex(), QPoint(1, 0));
}
