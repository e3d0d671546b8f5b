// Removing the selected nodes: a processing node is unwired in the engine wire by wire, destroyed in
// the engine and only then taken out of the scene and <ipgui>; a master-control node exists only
// in the editor and leaves the scene and <ipmastercontrol>.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

namespace Zr
{
using namespace ZrNodeMatrixEditorNodeSetup;

namespace
{
// The wires of the ports, each port's list appended in port-name order, gathered before any is touched.
QList<ZrNodeWire*> wiresOf(const QList<ZrNodePort*>& ports)
{
    QList<ZrNodeWire*> wires;
    for (const ZrNodePort* port : ports)
        wires.append(port->wire());
    return wires;
}

void dropWire(ZrNodeMatrixEditor& editor, ZrNodeWire* wire)
{
    editor.scene()->removeWire(wire);
    delete wire;
}

// Ends the slaving of a master-control wire's slave node in the engine.
void releaseSlave(ZrNodeMatrixEditor& editor, ZrNodeWire* wire)
{
    ZrNodePort* slavePort = wire->sourcePort();
    ZrNodePort* masterPort = wire->destPort();
    if (slavePort && masterPort)
    {
        ZrNode* slave = slavePort->node();
        if (editor.imagePump())
            (void)editor.imagePump()->unslaveNode(masterPort->portName(), slave->nodeType(), slave->nodeName());
        if (ZrNodeMatrixParameterWidget* panel = slave->parameterWidget())
            ZrNodePanelAccess::enableChildWidgets(panel, true);
    }
    dropWire(editor, wire);
}

// Disconnects the wires in the engine; refused wires stay with a message each. True when all went.
bool disconnectWires(ZrNodeMatrixEditor& editor, const QList<ZrNodeWire*>& wires, const QString& failureText)
{
    bool all = true;
    for (ZrNodeWire* wire : wires)
    {
        if (!wire)
            continue;
        const ErrorValue disconnected = editor.ipGraphDisconnectNodes(wire);
        if (!disconnected.isError())
        {
            dropWire(editor, wire);
        }
        else
        {
            KivoMessageBox::critical(nullptr, EditorTitle, failureText, QString::fromStdString(disconnected.getMsg()));
            all = false;
        }
    }
    return all;
}

// Steps that come before the engine may destroy a processing node: roles, slaving, wires.
bool detachProcessingNode(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    for (ZrNodePort* port : node->outputPorts(NormalPort))
    {
        if (port->renderTarget())
            port->enableRenderTarget(false);
    }
    node->selectForViewing(false);
    if (node->isSlaveNode())
    {
        for (ZrNodeWire* wire : wiresOf(node->inputPorts(SlavePort)))
        {
            editor.removeMasterControlConnectionFromXml(wire);
            if (editor.imagePump() && wire->destPort())
                (void)editor.imagePump()->unslaveNode(wire->destPort()->portName(), node->nodeType(), node->nodeName());
            dropWire(editor, wire);
        }
    }
    if (!disconnectWires(editor, wiresOf(node->inputPorts(NormalPort)),
                         ZrNodeMatrixEditor::tr("Failed to disconnect in IpGraph. Node still connected.")))
        return false;
    return disconnectWires(editor, wiresOf(node->outputPorts(NormalPort)),
                           ZrNodeMatrixEditor::tr("Failed to disconnect in IpGraph. Wire left in place"));
}

void destroyPanel(ZrNode* node)
{
    if (ZrNodeMatrixParameterWidget* panel = node->parameterWidget())
    {
        // Out of the proxy first, so the proxy does not keep a deleted widget.
        if (node->hasProxyContent(panel))
            node->unloadProxy();
        delete static_cast<QWidget*>(panel);
    }
}

void freeTiles(ZrNodeMatrixEditor& editor, const ZrNode* node)
{
    editor.scene()->setMatrixEmpty(true, node->getIndex(), QSize(node->colSpan(), node->rowSpan()));
}

// What follows the engine's consent: panel, tiles, <ipgui> and the scene item.
void dropProcessingNode(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    destroyPanel(node);
    freeTiles(editor, node);
    editor.removeNodeFromXml(node);
    editor.scene()->removeNode(node);
    delete node;
}

bool removeMasterControlNode(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    QList<ZrNodeWire*> wires = wiresOf(node->inputPorts(SlavePort));
    wires.append(wiresOf(node->outputPorts(MasterPort)));
    for (ZrNodeWire* wire : wires)
    {
        if (wire)
            releaseSlave(editor, wire);
    }
    destroyPanel(node);
    freeTiles(editor, node);
    editor.removeMasterControlFromXml(node);
    editor.scene()->removeNode(node);
    // The control object is the plug-in's; the node only holds it.
    delete node->masterControl();
    delete node;
    return true;
}

// An exported panel comes back into its tile before the node goes.
void reclaimExportedPanel(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    if (node->parameterWidget() && editor.exportedNodes().contains(node->nodeName()))
    {
        node->allowExport(false);
        editor.slotTransferNode(node, QStringLiteral("default"));
    }
}
} // namespace

bool ZrNodeMatrixEditor::removeNodeFromEditor(Zr::ZrNode* node)
{
    if (!node)
        return false;
    reclaimExportedPanel(*this, node);
    if (node->mode() == MasterControlNode)
        return removeMasterControlNode(*this, node);
    if (!detachProcessingNode(*this, node))
        return false;
    dropProcessingNode(*this, node);
    return true;
}

void ZrNodeMatrixEditor::slotExecuteRemoveNode(bool adjust)
{
    const QList<ZrNode*> selection = m_scene->currentNodeSelection();
    for (ZrNode* node : selection)
    {
        if (!node)
            continue;
        const QString type = node->nodeType();
        const QString name = node->nodeName();
        if (node->mode() == ProcessingNode)
        {
            reclaimExportedPanel(*this, node);
            if (!detachProcessingNode(*this, node))
                continue;
            // The engine first: when it keeps the node, the editor keeps its tile.
            const ErrorValue destroyed = ipGraphDestroyNode(type, name);
            if (destroyed.isError())
            {
                KivoMessageBox::critical(nullptr, EditorTitle, tr("Failed to remove node from IpGraph"),
                                         QString::fromStdString(destroyed.getMsg()));
                return;
            }
            dropProcessingNode(*this, node);
        }
        else if (node->mode() == MasterControlNode)
        {
            removeNodeFromEditor(node);
        }
    }
    m_scene->resetSelection();
    if (adjust)
        m_scene->adjustMatrix();
}
} // namespace Zr
