// Node tiles, their ports and wires on the editor's scene: default port indexes, port sites,
// labels, lookups, preview and selection gestures, and wire geometry.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Zr;

NODEMATRIX_SCENE_TEST_ENVIRONMENT();

namespace
{
// The editor's scene: spacing 7, cell content 150, radius 5; ports are 21.5 units wide.
constexpr double S = 7.0;
constexpr double E = 150.0;
constexpr double P = 21.5;
constexpr double PortAreaTop = 35.0;

// Works out a port's position separately from the tile's own code, for comparison. Sites 0 to 6
// run down the left side, 7 to 13 along the bottom, and 14 onwards down the right with no upper
// limit. The spacings h and v are in port widths, hence the factor P. For a tile of 165 by 165 the
// margin is 7 * 165 / 150 = 7.7, so steps are 157.3 / 7 = 22.47 across and 122.3 / 7 = 17.47 down.
QPointF expectedSite(unsigned int k, double W, double H)
{
    const double h = (W - S * W / E) / 7.0 / P;
    const double v = (H - S * H / E - PortAreaTop) / 7.0 / P;
    if (k <= 6)
        return QPointF(-S / 2, PortAreaTop + k * v * P);
    // Subtracting a double keeps the offset out of unsigned arithmetic. Ports stick out by half
    // the spacing: at height 165 the bottom row lies at 165 - 21.5 + 3.5 = 147.
    if (k <= 13)
        return QPointF(-S / 2 + (k - 7.0) * h * P, H - P + S / 2);
    return QPointF(W - P + S / 2, PortAreaTop + (k - 14.0) * v * P);
}

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
}

class NodeTileTest : public testing::Test
{
protected:
    // The scene belongs to the harness and is fetched from it, so the order of these two members
    // matters.
    nmscene::EditorHarness harness;
    ZrNodeMatrixGraphicsScene* scene = harness.scene();

    ZrNode* node(const QString& name, const QString& type, const QStringList& inputs, const QStringList& outputs,
                 const QPoint& index = QPoint(1, 1))
    {
        ZrNode* n = scene->addNode(name, type, ProcessingNode);
        for (const QString& input : inputs)
            n->addInputPort(input, NormalPort);
        for (const QString& output : outputs)
            n->addOutputPort(output, NormalPort);
        n->moveToIndex(index);
        return n;
    }
};
} // namespace

TEST_F(NodeTileTest, ConstructionValues)
{
    ZrNode* n = node("n1", "Saturation", {}, {});
    EXPECT_EQ(n->zValue(), 2.0);
    EXPECT_FALSE(n->isEmpty());
    EXPECT_EQ(n->boundingRect(), QRectF(0, 0, 165, 165));
    // Placing the node at cell (1, 1) has not touched the export index, which keeps its initial
    // value.
    EXPECT_EQ(n->exportIndex, QPoint(-1, -1));
    EXPECT_EQ(n->typeLabel()->pos(), QPointF(2, 2));
    EXPECT_EQ(n->nameLabel()->pos(), QPointF(25, 25));
    EXPECT_EQ(n->typeLabel()->zValue(), 2.4);
    EXPECT_EQ(n->typeLabel()->defaultTextColor(), QColor(190, 190, 210));
    EXPECT_EQ(n->nameLabel()->defaultTextColor(), QColor(150, 150, 160));
    EXPECT_EQ(n->editHighlight()->toolTip(), "Node selected for graph editing");
    EXPECT_EQ(n->viewerHighlight()->toolTip(), "Node selected for viewing");
    EXPECT_EQ(n->portsPerSide(), 7);
    EXPECT_DOUBLE_EQ(n->portAreaTop(), 35.0);
    EXPECT_EQ(n->mode(), ProcessingNode);
    n->setNodeName("");
    EXPECT_EQ(n->nodeName(), "n1");
    n->setDefaultViewerPort("  out ");
    // Blanks around the name are trimmed when it is stored.
    EXPECT_EQ(n->defaultViewerPort(), "out");
    EXPECT_FALSE(n->isSlaveNode());
}

TEST_F(NodeTileTest, DefaultPortIndexesAndSites)
{
    ZrNode* n = node("n1", "Saturation", {"a", "b", "c"}, {"x", "y"});
    // Inputs count from 0, the top of the left side, and outputs from 14, the top of the right
    // side, each in the order of adding.
    const QMap<QString, unsigned int> expected{{"a", 0}, {"b", 1}, {"c", 2}, {"x", 14}, {"y", 15}};
    EXPECT_EQ(n->currentPortIndexes(), expected);
    for (ZrNodePort* port : n->ports())
    {
        SCOPED_TRACE(port->portName().toStdString());
        EXPECT_EQ(port->boundingRect().width(), P);
        expectNear(port->pos(), expectedSite(expected.value(port->portName()), 165, 165));
    }
    // A later input takes the next counter value, whatever its name.
    n->addInputPort("0", NormalPort);
    EXPECT_EQ(n->portIndex("0"), 3u);
    // An unknown name gives 0, which is also the index of "a", so the result alone does not show
    // whether a port exists.
    EXPECT_EQ(n->portIndex("nothing"), 0u);
    EXPECT_EQ(n->ports().size(), 6);
    // A name that exists on that side is ignored.
    n->addInputPort(" a ", NormalPort);
    EXPECT_EQ(n->ports().size(), 6);

    // In port widths: 157.3 / 7 / 21.5 is about 1.045 across, and 122.3 / 7 / 21.5 about 0.813
    // down, where the 35 units above the port area are taken off.
    EXPECT_NEAR(n->portHSpacing(n->inputPort("a", NormalPort)), (165 - 7.7) / 7 / P, 1e-12);
    EXPECT_NEAR(n->portVSpacing(n->inputPort("a", NormalPort)), (165 - 7.7 - 35) / 7 / P, 1e-12);
}

TEST_F(NodeTileTest, ManyPortsContinueOnTheBottomAndBelowTheRightSide)
{
    QStringList inputs;
    for (int i = 1; i <= 9; ++i)
        inputs << QString("in%1").arg(i);
    QStringList outputs;
    for (int i = 1; i <= 8; ++i)
        outputs << QString("out%1").arg(i);
    // Nine inputs take the indexes 0 to 8: seven fill the left side, and in8 and in9 go on along
    // the bottom at 7 and 8. Eight outputs take 14 to 21, one more than the right side has sites.
    ZrNode* n = node("n1", "Gain", inputs, outputs);
    ZrNodePort* ninth = n->inputPort("in9", NormalPort);
    EXPECT_EQ(n->portIndex("in9"), 8u);
    expectNear(ninth->pos(), QPointF(-3.5 + (165 - 7.7) / 7, 147));
    ZrNodePort* eighth = n->outputPort("out8", NormalPort);
    EXPECT_EQ(n->portIndex("out8"), 21u);
    // Index 21 is seven steps below the first output, at y = 35 + 122.3 = 157.3, past the last
    // regular site.
    expectNear(eighth->pos(), QPointF(147, 35 + 7 * (165 - 7.7 - 35) / 7));

    // An index taken from the editor moves the port; the counters stay.
    n->updatePortIndexes({{"in1", 7}, {"ghost", 3}});
    expectNear(n->inputPort("in1", NormalPort)->pos(), QPointF(-3.5, 147));
    EXPECT_EQ(n->portIndex("ghost"), 3u);
    n->addInputPort("in10", NormalPort);
    // The next input gets 9 because nine were added before; neither the index 0 that in1 left nor
    // the new entries change the count.
    EXPECT_EQ(n->portIndex("in10"), 9u);
}

TEST_F(NodeTileTest, PortSitesFollowTheTileSize)
{
    ZrNode* n = node("n1", "Gain", {"a"}, {"x"});
    // Two columns by three rows.
    n->setSize(QSize(2, 3));
    // A span change alone leaves the ports; the layout places them anew.
    n->adjustPorts();
    EXPECT_EQ(n->boundingRect(), QRectF(0, 0, 336, 507));
    const double W = 336;
    const double H = 507;
    // The spacings of a one-cell tile, the steps to which a larger tile's spacings are rounded.
    const double unit = (165 - 7.7) / 7 / P;
    const double hRaw = (W - S * W / E) / 7 / P;
    const double vRaw = (H - S * H / E - 35) / 7 / P;
    const double vUnit = (165 - 7.7 - 35) / 7 / P;
    ZrNodePort* a = n->inputPort("a", NormalPort);
    // Several rows: the horizontal spacing snaps to whole one-cell steps; several columns: the vertical.
    EXPECT_NEAR(n->portHSpacing(a), std::nearbyint(hRaw / unit) * unit, 1e-12);
    EXPECT_NEAR(n->portVSpacing(a), std::nearbyint(vRaw / vUnit) * vUnit, 1e-12);
    // Both ports are the first on their side, at indexes 14 and 0, so their places depend on the
    // tile's size but not on the rounded spacing.
    expectNear(n->outputPort("x", NormalPort)->pos(), QPointF(W - P + 3.5, 35));
    expectNear(a->pos(), QPointF(-3.5, 35));
}

TEST_F(NodeTileTest, LookupsUseTrimmedNamesAndModes)
{
    ZrNode* n = node("n1", "ColorBalance", {"in"}, {"out"});
    n->addInputPort(" slaveport ", SlavePort);
    EXPECT_NE(n->inputPort(" in ", NormalPort), nullptr);
    // Name, side and mode all have to match: "in" exists, but neither as a master port nor as an
    // output.
    EXPECT_EQ(n->inputPort("in", MasterPort), nullptr);
    EXPECT_EQ(n->outputPort("in", NormalPort), nullptr);
    EXPECT_NE(n->inputPort("slaveport", SlavePort), nullptr);
    EXPECT_EQ(n->inputPorts(SlavePort).size(), 1);
    EXPECT_EQ(n->inputPorts(NormalPort).size(), 1);
    EXPECT_EQ(n->ports().first()->portName(), "in");
    EXPECT_EQ(n->inputPort("slaveport", SlavePort)->color(), QColor(192, 192, 192));
    EXPECT_EQ(n->inputPort("in", NormalPort)->color(), QColor(239, 154, 0));
    EXPECT_EQ(n->outputPort("out", NormalPort)->color(), QColor(194, 192, 17));
    EXPECT_EQ(n->outputPort("out", NormalPort)->outerColor(), QColor(32, 32, 34));
    // An input in slave mode does not make the node a slave node; it was created as a processing
    // node.
    EXPECT_FALSE(n->isSlaveNode());
}

TEST_F(NodeTileTest, HoverLabelSitsBesideThePort)
{
    QStringList outputs;
    for (int i = 1; i <= 7; ++i)
        outputs << QString("o%1").arg(i);
    ZrNode* n = node("n1", "Gain", {"in"}, outputs);
    struct Case
    {
        const char* port;
        bool left;
    };
    // Left of the port from index 10.5 on (one and a half sides of seven).
    for (const Case c : {Case{"in", false}, Case{"o1", true}, Case{"o7", true}})
    {
        SCOPED_TRACE(c.port);
        // The first port is the input "in"; the other names are looked up among the outputs.
        ZrNodePort* port =
            n->ports().at(0)->portName() == c.port ? n->ports().at(0) : n->outputPort(c.port, NormalPort);
        port->placeLabel();
        const double w = QFontMetricsF(port->nameLabel()->font()).horizontalAdvance(port->portName());
        // To the right, the text starts at the port's edge, 21.5; to the left it ends 10 units
        // before the port, so its own width has to be subtracted as well.
        EXPECT_DOUBLE_EQ(port->nameLabel()->pos().x(), c.left ? -10 - w : P);
        EXPECT_DOUBLE_EQ(port->nameLabel()->pos().y(), P / 2 - port->nameLabel()->boundingRect().height() / 2);
    }
    // 10 and 11 are the whole indexes on either side of the limit of 10.5, both on the bottom, so
    // the label changes sides between them.
    n->updatePortIndexes({{"in", 10}});
    n->inputPort("in", NormalPort)->placeLabel();
    EXPECT_GT(n->inputPort("in", NormalPort)->nameLabel()->pos().x(), 0);
    n->updatePortIndexes({{"in", 11}});
    n->inputPort("in", NormalPort)->placeLabel();
    EXPECT_LT(n->inputPort("in", NormalPort)->nameLabel()->pos().x(), 0);

    // A view of the test's own on the shared scene, for real mouse events; being local, it is gone
    // before the harness takes the scene down.
    QGraphicsView view(scene);
    view.resize(700, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ZrNodePort* in = n->inputPort("in", NormalPort);
    EXPECT_FALSE(in->nameLabel()->isVisible());
    nmscene::hoverMove(view.viewport(), view.mapFromScene(in->mapToScene(in->boundingRect().center())));
    EXPECT_TRUE(in->nameLabel()->isVisible());
    // A point away from the port, so that the port sees the mouse leave and hides its label.
    nmscene::hoverMove(view.viewport(), view.mapFromScene(QPointF(80, 80)));
    EXPECT_FALSE(in->nameLabel()->isVisible());
}

TEST_F(NodeTileTest, ViewerOutputsAreRenderTargetsFromTheStart)
{
    for (const char* type : {"Viewer", "ValueViewer", "ValueVectorViewer", "ValueDataViewer", "Gain"})
    {
        SCOPED_TRACE(type);
        // Asks the scene for a free tile each time, so the five nodes do not end up on top of each
        // other.
        ZrNode* n = node(type, type, {"in"}, {"out"}, scene->selectEmptyTile()->getIndex());
        EXPECT_EQ(n->outputPort("out", NormalPort)->renderTarget(), QString(type) != "Gain");
        EXPECT_FALSE(n->inputPort("in", NormalPort)->renderTarget());
        ZrNodePort* out = n->outputPort("out", NormalPort);
        out->enablePreview(true);
        EXPECT_TRUE(out->previewing());
        EXPECT_TRUE(out->renderTarget());
        out->enablePreview(false);
        EXPECT_FALSE(out->previewing());
        // Ending the preview restores the port's initial state: viewer outputs stay render
        // targets, while Gain's, which became one only through the preview, does not.
        EXPECT_EQ(out->renderTarget(), QString(type) != "Gain");
    }
    ZrNode* master = scene->addNode("m", "ColorTemperature", MasterControlNode);
    master->addOutputPort("gains", MasterPort);
    ZrNodePort* gains = master->outputPort("gains", MasterPort);
    // Ports in master mode ignore both requests, so neither state may change.
    gains->enablePreview(true);
    gains->enableRenderTarget(true);
    EXPECT_FALSE(gains->previewing());
    EXPECT_FALSE(gains->renderTarget());
    EXPECT_EQ(gains->wiringLimit(), 999u);
    EXPECT_TRUE(gains->wiringConstraints().isEmpty());
}

TEST_F(NodeTileTest, ClicksOnAPortSelectOrPreview)
{
    ZrNode* a = node("a", "Gain", {"in"}, {"out"}, QPoint(0, 0));
    QGraphicsView view(scene);
    view.resize(700, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ZrNodePort* in = a->inputPort("in", NormalPort);
    const QPoint at = view.mapFromScene(in->mapToScene(in->boundingRect().center()));
    QSignalSpy sites(in, &ZrNodePort::portRequestingDisplayOfPortSites);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(scene->currentInputPortSelection(), QList<ZrNodePort*>{in});
    EXPECT_TRUE(in->isSelected());
    // One click sends two signals: the press asks for the port sites to be shown, with true, and
    // the release for them to be removed, with false.
    ASSERT_EQ(sites.count(), 2);
    EXPECT_TRUE(sites.at(0).at(1).toBool());
    EXPECT_FALSE(sites.at(1).at(1).toBool());
    // The same click again takes the port out of the selection.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(scene->currentInputPortSelection().isEmpty());

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_TRUE(in->previewing());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_FALSE(in->previewing());
    // Shift only at the release does nothing.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_FALSE(in->previewing());
    EXPECT_TRUE(scene->currentInputPortSelection().isEmpty());

    // A Shift-drag asks for relocation on every move and never for a connection.
    QSignalSpy relocation(in, &ZrNodePort::portRequestingRelocation);
    QSignalSpy connection(in, &ZrNodePort::portRequestingConnection);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    // Two moves, so that the count shows one request per move and not one per drag.
    nmscene::dragMove(view.viewport(), at + QPoint(0, 20), Qt::ShiftModifier);
    nmscene::dragMove(view.viewport(), at + QPoint(0, 40), Qt::ShiftModifier);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at + QPoint(0, 40));
    EXPECT_EQ(relocation.count(), 2);
    EXPECT_EQ(connection.count(), 0);
    // The sites shown for the drag must be gone after the release.
    EXPECT_TRUE(a->portSites().isEmpty());
}

TEST_F(NodeTileTest, WireGeometryAndGestures)
{
    ZrNode* a = node("a", "Gain", {"in"}, {"out"}, QPoint(0, 0));
    ZrNode* b = node("b", "Gain", {"in"}, {"out"}, QPoint(2, 1));
    ZrNodePort* out = a->outputPort("out", NormalPort);
    ZrNodePort* in = b->inputPort("in", NormalPort);
    ZrNodeWire* wire = scene->addWire(out, in, true, "w1");
    ASSERT_NE(wire, nullptr);
    // An identical wire is refused with null, and so is one with a missing end; the caller has to
    // check the result.
    EXPECT_EQ(scene->addWire(out, in, true, "w1"), nullptr);
    EXPECT_EQ(scene->addWire(nullptr, in, true, "w2"), nullptr);
    // The roles are the reverse of the argument order: the input passed second is the wire's
    // source, and the output passed first its destination.
    EXPECT_EQ(wire->sourcePort(), in);
    EXPECT_EQ(wire->destPort(), out);
    EXPECT_EQ(in->wire(), QList<ZrNodeWire*>{wire});
    EXPECT_EQ(out->wire(), QList<ZrNodeWire*>{wire});
    EXPECT_EQ(wire->zValue(), 4.4);
    const QPointF half(P / 2, P / 2);
    expectNear(wire->sourcePoint(), in->scenePos() + half);
    expectNear(wire->destPoint(), out->scenePos() + half);
    // The ends can lie in any direction from each other, so the rectangle is normalised before the
    // margin of 3.5 is added; the other way round, a negative width or height would be widened
    // wrongly.
    EXPECT_EQ(wire->boundingRect(),
              QRectF(wire->sourcePoint(), wire->destPoint()).normalized().adjusted(-3.5, -3.5, 3.5, 3.5));
    EXPECT_EQ(wire->brightnessFactor(), 100);
    EXPECT_EQ(wire->drawnPenWidth(), 1.0);

    // The wire follows its ports.
    b->moveToIndex(QPoint(3, 3));
    expectNear(wire->sourcePoint(), in->scenePos() + half);

    QGraphicsView view(scene);
    view.resize(1000, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Halfway between the two ends, a point on the line and well away from the ports, so the click
    // reaches the wire.
    const QPointF middle = (wire->sourcePoint() + wire->destPoint()) / 2;
    const QPoint at = view.mapFromScene(middle);
    QSignalSpy change(wire, &ZrNodeWire::wireRequestingPortChange);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(wire->isSelected());
    EXPECT_EQ(scene->currentWireSelection(), QList<ZrNodeWire*>{wire});
    // A click without a drag only selects; it must not ask for another port.
    EXPECT_EQ(change.count(), 0);
    // One pixel off the click, so that the mouse really moves but stays close enough to hover over
    // the wire, which then is drawn brighter and twice as wide.
    nmscene::hoverMove(view.viewport(), at + QPoint(1, 1));
    EXPECT_EQ(wire->brightnessFactor(), 175);
    EXPECT_EQ(wire->drawnPenWidth(), 2.0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(wire->isSelected());

    // Removing detaches the wire from both ports and from the scene but does not delete it.
    // Ownership passes to the caller, hence the delete at the end.
    scene->removeWire(wire);
    EXPECT_TRUE(in->wire().isEmpty());
    EXPECT_TRUE(out->wire().isEmpty());
    EXPECT_TRUE(scene->wirings().isEmpty());
    EXPECT_EQ(wire->scene(), nullptr);
    delete wire;
}
