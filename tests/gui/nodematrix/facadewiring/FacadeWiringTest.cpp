// Wiring in the node matrix on the real engine facade over the node plug-ins of the build tree:
// a drag between two tiles connects the engine's nodes, and the tiles' moves reach <ipgui>.
#include "tests/gui/engine/support/FacadeFixture.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <tinyxml.h>

// Acts on tiles in the scene and reads the outcome from the engine, to show that wiring and
// positions get through. The fixture's node() makes each node twice, in the engine and as a tile,
// under one name that ties the two together. One test sends mouse events through a shown view and
// compares the engine's connections before and after the wire is removed. The other follows a
// tile's cell into the XML section held by the pump.
FACADE_WINDOW_ENVIRONMENT();

using namespace Zr;

namespace
{
class FacadeWiringTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        // A fatal failure here skips the test body but not TearDown(), which then resets an empty
        // pointer without effect.
        ASSERT_TRUE(pump);
        ZrCredentials& credentials = *facadetest::window().credentials();
        editor.reset(new ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                            ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
        ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
    }
    void TearDown() override
    {
        editor.reset();
        facadetest::FacadeTest::TearDown();
    }

    // A node in the engine and its tile with the ports of the colour nodes.
    ZrNode* node(const QString& name, const QString& type, const QPoint& index)
    {
        // The engine node comes first, then the tile with the same name. The check is not fatal
        // because a fatal one needs a function returning void.
        EXPECT_FALSE(editor->ipGraphCreateNode(type, name).isError());
        ZrNode* n = editor->scene()->addNode(name, type, ProcessingNode);
        // These port names come back in the engine's connections, as in "sat.out>gain.in".
        n->addInputPort("in", NormalPort);
        n->addOutputPort("out", NormalPort);
        // Placing the tile already stores its cell once, which the count in the test of tile moves
        // relies on.
        n->moveToIndex(index);
        return n;
    }
    // Lists the engine's connections as "node.port>node.port". Sorting makes the comparison
    // independent of the order in which the engine returns them.
    QStringList connections()
    {
        GraphInfo info;
        pump->renderManager()->getGraphInfo(info);
        QStringList result;
        for (const NodeConnection& c : info.connections)
            result << QString::fromStdString(c.sourceNode + "." + c.sourcePort + ">" + c.destinationNode + "." +
                                             c.destinationPort);
        result.sort();
        return result;
    }
    // No button causes a move, so the left button is passed as the held one; without it the event
    // would not count as part of a drag.
    static void move(QWidget* viewport, const QPoint& pos)
    {
        QMouseEvent event(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    // Converts the port's centre from item to scene to viewport coordinates, which is what the
    // mouse events expect.
    static QPoint at(QGraphicsView& view, ZrNodePort* port)
    {
        return view.mapFromScene(port->mapToScene(port->boundingRect().center()));
    }

    std::unique_ptr<ZrNodeMatrixEditor> editor;
};
} // namespace

TEST_F(FacadeWiringTest, DragBetweenTilesConnectsTheEngineNodes)
{
    ZrNode* source = node("sat", "Saturation", QPoint(0, 0));
    ZrNode* target = node("gain", "Gain", QPoint(1, 1));
    ZrNodePort* out = source->outputPort("out", NormalPort);
    ZrNodePort* in = target->inputPort("in", NormalPort);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(in, nullptr);

    QGraphicsView view(editor->scene());
    view.resize(800, 600);
    view.show();
    // Positions are mapped only once the view is on screen, because showing it can still change
    // its layout and scrolling.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QPoint from = at(view, out);
    const QPoint to = at(view, in);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The drag takes two moves, first to the halfway point and then onto the target. From (100,
    // 60) to (300, 200) the halfway point is (200, 130).
    move(view.viewport(), (from + to) / 2);
    move(view.viewport(), to);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, to);

    EXPECT_EQ(connections(), QStringList{"sat.out>gain.in"});
    // Fatal, since first() must not be called on an empty list.
    ASSERT_EQ(editor->scene()->wirings().size(), 1);
    ZrNodeWire* wire = editor->scene()->wirings().first();
    // The wire's ends are named the other way round from the engine's: its source is the input
    // port and its destination the output port, while the engine reports "sat.out>gain.in".
    EXPECT_EQ(wire->sourcePort(), in);
    EXPECT_EQ(wire->destPort(), out);

    // Removing the wire disconnects the engine's nodes.
    editor->scene()->requestSelection(wire, true);
    // The slot takes no argument naming a wire, so the wire has to be selected beforehand.
    editor->slotExecuteRemoveWire();
    EXPECT_TRUE(connections().isEmpty());
    EXPECT_TRUE(editor->scene()->wirings().isEmpty());
}

TEST_F(FacadeWiringTest, TileMovesReachTheFacadesGuiSection)
{
    // Created before the tile, so that the placing inside node() is counted as well.
    QSignalSpy stored(editor.get(), &ZrNodeMatrixEditor::updateIpGuiSection);
    ZrNode* n = node("sat", "Saturation", QPoint(3, 2));
    TiXmlElement* gui = pump->getGuiXmlHandle();
    ASSERT_NE(gui, nullptr);
    TiXmlElement* element = gui->FirstChildElement("Node");
    ASSERT_NE(element, nullptr);
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, which allows the exact comparison
    // with a single line.
    printer.SetStreamPrinting();
    element->Accept(&printer);
    // The cell (3, 2) is stored with x as the column and y as the row.
    EXPECT_STREQ(printer.CStr(),
                 "<Node name=\"sat\" type=\"Saturation\" col=\"3\" row=\"2\" col_extent=\"1\" row_extent=\"1\" />");
    EXPECT_EQ(stored.count(), 1);
    // The element pointer obtained earlier is read again after the move, so the editor has to
    // update the element in place and not replace it.
    n->moveToIndex(QPoint(0, 1));
    EXPECT_STREQ(element->Attribute("col"), "0");
    EXPECT_STREQ(element->Attribute("row"), "1");
    // One signal for the first placing and one for this move.
    EXPECT_EQ(stored.count(), 2);
}
