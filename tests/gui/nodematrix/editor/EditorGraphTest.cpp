#include "tests/gui/nodematrix/editor/EditorFixture.h"
#include "tests/gui/nodematrix/editor/EngineImagePump.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"

#include <QTimer>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
QStringList names(const QList<Zr::ZrNodePort*>& ports)
{
    QStringList list;
    for (const Zr::ZrNodePort* port : ports)
        list << port->portName();
    return list;
}

// Node tiles in the editor's scene over nodes of the real engine.
class EditorGraphTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(pump.ready()) << pump.setupError().getMsg();
        editor->setImagePump(&pump);
        ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
        // A type with an input and an output port.
        for (const NodeTypeInfo& info : pump.engineNodeTypes())
        {
            if (!info.inPorts.empty() && !info.outPorts.empty())
            {
                type = QString::fromStdString(info.type);
                break;
            }
        }
        ASSERT_FALSE(type.isEmpty());
    }

    // A node in the engine and its tile with the type's ports.
    Zr::ZrNode* makeNode(const QString& name)
    {
        EXPECT_FALSE(editor->ipGraphCreateNode(type, name).isError());
        Zr::ZrNode* node = editor->scene()->addNode(name, type, Zr::ProcessingNode);
        editor->addPorts(node, type);
        return node;
    }

    bool engineHasConnection(const std::string& from, const std::string& to)
    {
        for (const NodeConnection& c : pump.graphInfo().connections)
        {
            if (c.sourceNode == from && c.destinationNode == to)
                return true;
        }
        return false;
    }

    EngineImagePump pump;
    QString type;
};
} // namespace

TEST_F(EditorGraphTest, PortsFollowTheTypeTable)
{
    Zr::ZrNode* node = editor->scene()->addNode("{ports}", type, Zr::ProcessingNode);
    ASSERT_NE(node, nullptr);
    editor->addPorts(node, type);
    const Zr::ZrNodeMatrixPortList list = editor->portListMap().value(type);
    EXPECT_EQ(names(node->inputPorts(Zr::NormalPort)).size(), list.inputs.size());
    for (const QString& name : list.inputs)
        EXPECT_NE(node->inputPort(name, Zr::NormalPort), nullptr) << name.toStdString();
    for (const QString& name : list.outputs)
        EXPECT_NE(node->outputPort(name, Zr::NormalPort), nullptr) << name.toStdString();
    const int before = node->ports().size();

    // Unknown type, empty type and no node add nothing.
    editor->addPorts(node, "NoSuchType");
    editor->addPorts(node, QString());
    editor->addPorts(nullptr, type);
    EXPECT_EQ(node->ports().size(), before);

    editor->addStandardSlavePort(node);
    editor->addStandardSlavePort(nullptr);
    ASSERT_EQ(node->ports().size(), before + 1);
    Zr::ZrNodePort* slave = node->inputPort("slaveport", Zr::SlavePort);
    ASSERT_NE(slave, nullptr);
    EXPECT_EQ(slave->mode(), Zr::SlavePort);
    EXPECT_EQ(slave->role(), Zr::ZrNodePort::Input);
    EXPECT_FALSE(slave->isVisible());
    EXPECT_EQ(node->inputPort("slaveport", Zr::NormalPort), nullptr);
}

TEST_F(EditorGraphTest, ConnectAndDisconnectRealNodes)
{
    Zr::ZrNode* a = makeNode("{a}");
    Zr::ZrNode* b = makeNode("{b}");
    const Zr::ZrNodeMatrixPortList list = editor->portListMap().value(type);
    Zr::ZrNodePort* out = a->outputPort(list.outputs.first(), Zr::NormalPort);
    Zr::ZrNodePort* in = b->inputPort(list.inputs.first(), Zr::NormalPort);
    ASSERT_TRUE(out && in);

    // The wire name plays no part.
    ErrorValue e = editor->ipGraphConnectNodes(out, in, "any name at all");
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE(engineHasConnection("{a}", "{b}"));

    Zr::ZrNodeWire* wire = editor->scene()->addWire(out, in, true, "{wire}");
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->sourcePort(), in);
    e = editor->ipGraphDisconnectNodes(wire);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_FALSE(engineHasConnection("{a}", "{b}"));
}

TEST_F(EditorGraphTest, RefusedConnectionIsShownWithTheEngineText)
{
    Zr::ZrNode* a = makeNode("{a}");
    // A tile whose node the engine does not have.
    Zr::ZrNode* ghost = editor->scene()->addNode("{ghost}", type, Zr::ProcessingNode);
    editor->addPorts(ghost, type);
    const Zr::ZrNodeMatrixPortList list = editor->portListMap().value(type);
    auto box = captureNextBox();
    ErrorValue e = editor->ipGraphConnectNodes(a->outputPort(list.outputs.first(), Zr::NormalPort),
                                               ghost->inputPort(list.inputs.first(), Zr::NormalPort), "{w}");
    EXPECT_TRUE(e.isError());
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->title, "ZrNodeMatrixEditor");
    EXPECT_EQ(box->text, "Failed to connect nodes.");
    EXPECT_EQ(box->detail.toStdString(), e.getMsg());
}

TEST_F(EditorGraphTest, WithoutEngineTheWiringWrappersNameThemselves)
{
    Zr::ZrNode* a = makeNode("{a}");
    Zr::ZrNode* b = makeNode("{b}");
    const Zr::ZrNodeMatrixPortList list = editor->portListMap().value(type);
    Zr::ZrNodePort* out = a->outputPort(list.outputs.first(), Zr::NormalPort);
    Zr::ZrNodePort* in = b->inputPort(list.inputs.first(), Zr::NormalPort);
    Zr::ZrNodeWire* wire = editor->scene()->addWire(out, in, true, "{wire}");
    editor->setImagePump(nullptr);

    auto box = captureNextBox();
    ErrorValue e = editor->ipGraphConnectNodes(out, in, "{w}");
    EXPECT_EQ(e.getMsg(), "ZrNodeMatrixEditor::ipGraphConnectNodes has NULL ImagePump.");
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->text, "Failed to connect nodes.");
    EXPECT_EQ(box->detail, "ZrNodeMatrixEditor::ipGraphConnectNodes has NULL ImagePump.");

    // No box: a guard would close one and tell.
    bool shown = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout,
                     [&shown]()
                     {
                         if (QWidget* modal = QApplication::activeModalWidget())
                         {
                             shown = true;
                             modal->close();
                         }
                     });
    guard.start(1000);
    e = editor->ipGraphDisconnectNodes(wire);
    guard.stop();
    EXPECT_EQ(e.getMsg(), "ZrNodeMatrixEditor::ipGraphDisconnectNodes has NULL ImagePump.");
    EXPECT_FALSE(shown);
}

TEST_F(EditorGraphTest, EditingLockReachesPortsWiresAndClipping)
{
    Zr::ZrNode* a = makeNode("{a}");
    Zr::ZrNode* b = makeNode("{b}");
    const Zr::ZrNodeMatrixPortList list = editor->portListMap().value(type);
    Zr::ZrNodeWire* wire = editor->scene()->addWire(a->outputPort(list.outputs.first(), Zr::NormalPort),
                                                    b->inputPort(list.inputs.first(), Zr::NormalPort), true, "{w}");
    ASSERT_NE(wire, nullptr);

    editor->setEditingAllowed(false);
    EXPECT_FALSE(editor->editingAllowed());
    EXPECT_TRUE(editor->scene()->isClipping());
    EXPECT_FALSE(wire->isEnabled());
    for (Zr::ZrNodePort* port : a->ports())
        EXPECT_FALSE(port->isEnabled());

    editor->setEditingAllowed(true);
    EXPECT_FALSE(editor->scene()->isClipping());
    EXPECT_TRUE(wire->isEnabled());
    for (Zr::ZrNodePort* port : b->ports())
        EXPECT_TRUE(port->isEnabled());
}

TEST_F(EditorGraphTest, SelectingForViewingSetsThePermanentFlagAfterwards)
{
    Zr::ZrNode* a = makeNode("{a}");
    Zr::ZrNode* b = makeNode("{b}");
    editor->selectForViewingByName("{b}", true);
    EXPECT_TRUE(b->selectedForViewing());
    EXPECT_TRUE(editor->hasPermanentViewerNode());

    // The flag is cleared first, so the new choice takes effect.
    editor->selectForViewingByName("{a}", false);
    EXPECT_TRUE(a->selectedForViewing());
    EXPECT_FALSE(editor->hasPermanentViewerNode());

    // An unknown name selects nothing but sets the flag.
    editor->selectForViewingByName("{nobody}", true);
    EXPECT_TRUE(editor->hasPermanentViewerNode());

    // By type: the first node of the type in name order.
    editor->selectForViewing(type, true);
    EXPECT_TRUE(a->selectedForViewing());
    EXPECT_TRUE(editor->hasPermanentViewerNode());
    editor->selectForViewing("NoSuchType", false);
    EXPECT_FALSE(editor->hasPermanentViewerNode());
}

TEST_F(EditorGraphTest, ResetEmptiesTheScene)
{
    makeNode("{a}");
    makeNode("{b}");
    ASSERT_EQ(editor->scene()->nodes().size(), 2);
    editor->reset();
    EXPECT_TRUE(editor->scene()->nodes().isEmpty());
    EXPECT_TRUE(editor->scene()->wirings().isEmpty());
}
