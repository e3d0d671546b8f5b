// Morphing a node into a related type, synchronising panel values from the last selected node and
// transferring a node's panel between its tile and the node-export view.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"
#include "gui/nodematrix/ZrNodeMatrixGraphCopy.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QAction>
#include <QCursor>

namespace Zr
{
using namespace ZrNodeMatrixEditorNodeSetup;

QStringList ZrNodeMatrixEditor::computeMorphSet(const Zr::ZrNode* node) const
{
    if (!node)
        return QStringList();
    return morphSet(node->nodeType(), m_portLists, m_nodeParams);
}

void ZrNodeMatrixEditor::slotNodeRequestingMorph(Zr::ZrNode* node, const QStringList& types)
{
    if (!node)
        return;
    // A slave is refused before the menu is built, so no type is offered for it.
    if (node->isSlaveNode())
    {
        KivoMessageBox::information(nullptr, EditorTitle, tr("Cannot morph a slave yet."), QString());
        return;
    }
    // An empty list from the caller means that the set is worked out here from the node's type; if
    // that is empty too, no menu opens.
    const QStringList offered = types.isEmpty() ? computeMorphSet(node) : types;
    if (offered.isEmpty())
        return;
    ZrNodeMatrixPopupMenu menu(this);
    for (const QString& type : offered)
        menu.addAction(type);
    QAction* chosen = menu.exec(QCursor::pos());
    // The menu returns null when it is closed without a choice, and the node then stays as it is.
    if (chosen)
        morphNode(node, chosen->text());
}

// Replaces the node by a new one of another type: the new node is made next to the old one, takes
// over wires and values, and gets the old tile only after the old node has been removed.
void ZrNodeMatrixEditor::morphNode(Zr::ZrNode* node, const QString& nodeType)
{
    if (!node)
        return;
    // Position, spans, selection and viewing state are read now because the old node is removed
    // before they are applied to the new one.
    const QPoint index = node->getIndex();
    const bool viewed = node->selectedForViewing();
    const bool selected = m_scene->currentNodeSelection().contains(node);
    const int rowSpan = node->rowSpan();
    const int colSpan = node->colSpan();
    node->selectForViewing(false);

    const QString name = newNodeName();
    // The engine's node is created first, so a failure here leaves no tile in the scene without an
    // engine node behind it.
    const ErrorValue created = ipGraphCreateNode(nodeType, name);
    if (created.isError())
    {
        KivoMessageBox::critical(nullptr, EditorTitle, tr("Failed to add node in IpGraph."),
                                 QString::fromStdString(created.getMsg()));
        publishApplicationContext();
        return;
    }
    // If the scene refuses the node, the engine's node just made is destroyed again, which keeps
    // graph and scene in step.
    ZrNode* morphed = m_scene->addNode(name, nodeType, ProcessingNode);
    if (!morphed)
    {
        (void)ipGraphDestroyNode(nodeType, name);
        publishApplicationContext();
        return;
    }
    // The old node still holds its tile, so the new one waits on an empty tile, asked for first
    // with the old index and then without one.
    ZrNodeMatrixBaseTile* empty = m_scene->selectEmptyTile(index);
    if (!empty)
        empty = m_scene->selectEmptyTile();
    if (empty)
        morphed->moveToIndex(empty->getIndex());
    // The ports have to exist before the loops below, which look up each target port by name on
    // the new node.
    buildPanel(*this, morphed);
    applyOverrides(*this, morphed);
    addTypePorts(*this, morphed);
    finishPanel(*this, morphed);

    // A wire moves only if the new type has an input of the same name and the old input carries
    // exactly one wire; otherwise it stays with the old node.
    for (ZrNodePort* input : node->inputPorts(NormalPort))
    {
        ZrNodePort* target = morphed->inputPort(input->portName(), NormalPort);
        if (target && input->wire().size() == 1)
            slotWireRequestingPortChange(input->wire().first(), target);
    }
    // One output can feed several inputs, so each of its wires is moved, again only to a port of
    // the same name.
    for (ZrNodePort* output : node->outputPorts(NormalPort))
    {
        ZrNodePort* target = morphed->outputPort(output->portName(), NormalPort);
        if (!target)
            continue;
        for (ZrNodeWire* wire : output->wire())
            slotWireRequestingPortChange(wire, target);
    }
    if (morphed->parameterWidget() && node->parameterWidget())
        morphed->parameterWidget()->setStateSpace(node->parameterWidget()->stateSpace());

    // slotExecuteRemoveNode takes no node, so the old node is first made the only selected one.
    // From here on only the values saved at the top are used.
    m_scene->resetSelection();
    m_scene->requestSelection(node, true);
    slotExecuteRemoveNode(false);

    morphed->setRowSpan(rowSpan);
    morphed->setColSpan(colSpan);
    // The tile at the old index is free only now, after the removal.
    morphed->moveToIndex(index);
    morphed->adjustPorts();
    slotNodeHasNewPosition(morphed);
    if (selected)
        m_scene->requestSelection(morphed, true);
    if (viewed)
        morphed->selectForViewing(true);
    m_scene->adjustMatrix();
    publishApplicationContext();
}

// Copies the master's panel values to the other selected nodes. With A, B and C selected in that
// order, C's values go to A and B; nodes without a panel are passed over.
void ZrNodeMatrixEditor::slotExecuteSyncNode()
{
    const QList<ZrNode*> selection = m_scene->currentNodeSelection();
    if (selection.size() < 2)
        return;
    // The most recently selected node is the master.
    const ZrNode* master = selection.last();
    if (!master || !master->parameterWidget())
        return;
    const QMap<QString, QVariant> values = master->parameterWidget()->stateSpace();
    for (int i = 0; i < selection.size() - 1; ++i)
    {
        ZrNode* node = selection.at(i);
        if (node && node->parameterWidget())
            node->parameterWidget()->setStateSpace(values);
    }
}

// The direction follows exportAllowed(), which the caller must set beforehand: true moves the
// panel from the tile to the export view, false brings it back.
void ZrNodeMatrixEditor::slotTransferNode(Zr::ZrNode* node, const QString& view)
{
    Q_UNUSED(view);
    // Without an export view the panel would have nowhere to go.
    if (!node || !node->parameterWidget() || !m_nodeExport)
        return;
    ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
    if (node->exportAllowed())
    {
        // The tile's proxy lets go before the view takes the panel; on the way back the order is
        // mirrored, with reclaim before loadProxy.
        node->unloadProxy();
        m_nodeExport->transfer(panel);
        addExportInstructionToXml(node, QStringLiteral("default"));
        // releaseExportedPanels finds the panels to take back through this map, so both branches
        // have to keep it in step with the view.
        m_exportedNodes.insert(node->nodeName(), node);
    }
    else
    {
        m_nodeExport->reclaim(panel);
        node->loadProxy(panel);
        removeExportInstructionFromXml(node);
        m_exportedNodes.remove(node->nodeName());
    }
    panel->displayNodeExportIndicator(false);
    emit nodeExportUpdate();
}

// Takes the exported panels back from the view without loading them into their tiles. Unlike
// slotTransferNode it leaves the export instructions in the XML, so a rebuild from that XML can
// export the panels again.
void ZrNodeMatrixEditor::releaseExportedPanels()
{
    // A panel deleted while the view holds it would keep its name taken there, and the panel of
    // the next graph's node of that name would find no place.
    const QMap<QString, ZrNode*> exported = m_exportedNodes;
    // The loop runs over the copy, so the member is already empty when reclaim runs and when
    // nodeExportUpdate is emitted.
    m_exportedNodes.clear();
    if (m_nodeExport)
    {
        for (ZrNode* node : exported)
        {
            if (node && node->parameterWidget())
                m_nodeExport->reclaim(node->parameterWidget());
        }
    }
    if (!exported.isEmpty())
        emit nodeExportUpdate();
}
} // namespace Zr
