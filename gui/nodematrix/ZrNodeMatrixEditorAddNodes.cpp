// The editor's answers to the user's gestures on the matrix: adding nodes through the node-type
// dialog, moving the selection to a cell, rubber-band selection, the enabling signals of the
// editing actions and the context menus of nodes and free cells.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeSelectionDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsItem>

#include <memory>

namespace Zr
{
using namespace ZrNodeMatrixEditorNodeSetup;

// Each chosen type is created in the engine first and only then as a tile in the scene, so a
// refusal by the engine leaves no tile behind. The node then gets its cell, its panel with
// overrides and its ports, in that order. Nodes added earlier in the same run stay when a later
// one fails.
void ZrNodeMatrixEditor::slotRaiseNodeSelection(QPoint index)
{
    if (!m_editingAllowed)
    {
        KivoMessageBox::critical(nullptr, EditorTitle, tr("Editing is locked. To add a node, unlock first."),
                                 QString());
        return;
    }
    // The engine is asked for its node types only until one query succeeds. A failed query leaves
    // the flag false, so the next call asks again.
    if (!m_nodeTypesLoaded)
    {
        const ErrorValue loaded = ipGraphGetAvailableNodeTypes();
        if (loaded.isError())
        {
            KivoMessageBox::critical(nullptr, EditorTitle, tr("Failed query installed IP plugins."),
                                     QString::fromStdString(loaded.getMsg()));
            return;
        }
        m_nodeTypesLoaded = true;
    }

    std::unique_ptr<ZrNodeSelectionDialog> dialog(
        new ZrNodeSelectionDialog(m_nodeCategories, QStringLiteral("ZrNodeSelectionDialog"), this));
    dialog->move(QCursor::pos());
    if (dialog->exec() != QDialog::Accepted)
    {
        publishApplicationContext();
        return;
    }
    // The choice is held in a local list, so the dialog can be destroyed before the engine and the
    // scene start working.
    const QList<QPair<QString, QString>> selected = dialog->selectedTypes();
    dialog.reset();
    if (selected.isEmpty())
        return;

    for (int i = 0; i < selected.size(); ++i)
    {
        const QString type = selected.at(i).first;
        const QString name = selected.at(i).second;
        const ErrorValue created = ipGraphCreateNode(type, name);
        if (created.isError())
        {
            KivoMessageBox::critical(nullptr, EditorTitle, tr("Failed to add node in IpGraph."),
                                     QString::fromStdString(created.getMsg()));
            // A type the engine refuses is skipped and the remaining ones are still tried, whereas
            // a name already taken in the scene ends the whole run.
            continue;
        }
        ZrNode* node = m_scene->addNode(name, type, ProcessingNode);
        if (!node)
        {
            // The engine node would otherwise stay without a tile.
            (void)ipGraphDestroyNode(type, name);
            KivoMessageBox::critical(nullptr, EditorTitle, tr("Internal error while adding node to editor"),
                                     tr("A node with name '%1' already exists in the editor").arg(name));
            return;
        }
        // The first node takes the requested cell and later ones ask the scene for an empty tile,
        // starting from that cell. With index (2,3) and three types, the first goes to (2,3) and
        // the other two to whatever selectEmptyTile returns. Without an empty tile the target
        // remains the requested cell.
        QPoint target = index;
        if (i > 0)
        {
            if (ZrNodeMatrixBaseTile* empty = m_scene->selectEmptyTile(index))
                target = empty->getIndex();
        }
        node->moveToIndex(target);

        buildPanel(*this, node);
        applyOverrides(*this, node);
        addTypePorts(*this, node);
        finishPanel(*this, node);
        slotNodeHasNewPosition(node);
        // The engine interface is handed in after construction and may still be null. The result
        // of the update is deliberately dropped.
        if (m_imagePump)
            (void)m_imagePump->updateRenderTargets(*this);
        // Done for each node, so that the next round looks for its empty tile in the adjusted
        // matrix.
        m_scene->adjustMatrix();
    }
    publishApplicationContext();
}

// Shifts the whole selection by one common offset, taken from the node nearest to the cell by
// Manhattan distance. With nodes at (1,1) and (4,2) and index (5,2), the offsets are (4,1) with
// length 5 and (1,0) with length 1. The second wins, so the nodes are asked to move to (2,1) and
// (5,2). On a tie the node earlier in the selection decides.
void ZrNodeMatrixEditor::slotIndexSelected(QPoint index)
{
    const QList<ZrNode*> selection = m_scene->currentNodeSelection();
    if (!selection.isEmpty())
    {
        QPoint offset = index - selection.first()->getIndex();
        for (int i = 1; i < selection.size(); ++i)
        {
            const QPoint candidate = index - selection.at(i)->getIndex();
            if (candidate.manhattanLength() < offset.manhattanLength())
                offset = candidate;
        }
        for (ZrNode* node : selection)
        {
            const QPoint target = node->getIndex() + offset;
            // A node whose target lies where the scene has no base tile is not asked to move,
            // while the others still are.
            if (m_scene->baseTile(target))
                m_scene->requestMoveToIndex(node, target);
        }
    }
    m_scene->adjustMatrix();
}

void ZrNodeMatrixEditor::slotRubberBandSelection(QPolygonF area)
{
    if (m_editingAllowed)
        m_scene->requestSelection(area);
}

// Nothing is emitted here while editing is locked. The wire signals come before the node check
// because they depend on selected ports and wires, not on nodes.
void ZrNodeMatrixEditor::slotItemSelectionChanged()
{
    if (!m_editingAllowed)
        return;
    emit allowAddWire(!m_scene->currentInputPortSelection().isEmpty() &&
                      !m_scene->currentOutputPortSelection().isEmpty());
    emit allowRemoveWire(!m_scene->currentWireSelection().isEmpty());
    if (m_scene->currentNodeSelection().isEmpty())
    {
        emit allowRemoveNode(false);
        emit allowRenameNode(false);
        emit allowCopyNode(false);
        emit allowSyncNode(false);
        return;
    }
    emit allowRemoveNode(true);
    emit allowRenameNode(true);
    emit allowCopyNode(true);
    // Syncing needs at least two nodes, since both helpers reject a smaller selection. They must
    // share either their type or at least one parameter.
    emit allowSyncNode(isUniqueTypeSelection() || !jointParameterSelection().isEmpty());
}

bool ZrNodeMatrixEditor::isUniqueTypeSelection() const
{
    const QList<ZrNode*> selection = m_scene->currentNodeSelection();
    if (selection.size() < 2)
        return false;
    for (const ZrNode* node : selection)
    {
        if (node->nodeType() != selection.first()->nodeType())
            return false;
    }
    return true;
}

// Returns the names of the reference panel's controls that the other selected nodes also have, in
// the order of that panel. Name and return type must both match: if another node has "gain" with
// the same type but "mode" with a different one, only "gain" is returned.
QStringList ZrNodeMatrixEditor::jointParameterSelection() const
{
    QStringList joint;
    const QList<ZrNode*> selection = m_scene->currentNodeSelection();
    if (selection.size() < 2)
        return joint;
    // The most recently selected node is the reference.
    const ZrNode* reference = selection.last();
    ZrNodeMatrixParameterWidget* referencePanel = reference ? reference->parameterWidget() : nullptr;
    if (!referencePanel)
        return joint;
    for (ZrNodeMatrixParameterCommInterface* control : referencePanel->childWidgets())
    {
        if (!control)
            continue;
        bool shared = true;
        // The last entry is the reference itself and is left out. The loop stops at the first
        // mismatch.
        for (int i = 0; shared && i < selection.size() - 1; ++i)
        {
            ZrNodeMatrixParameterWidget* panel = selection.at(i) ? selection.at(i)->parameterWidget() : nullptr;
            // A node without a panel has no say and does not rule the parameter out.
            if (!panel)
                continue;
            ZrNodeMatrixParameterCommInterface* other = panel->childWidget(control->parameterName());
            shared = other && other->returnType() == control->returnType();
        }
        if (shared)
            joint.append(control->parameterName());
    }
    return joint;
}

void ZrNodeMatrixEditor::slotGeneralContextMenuRequest(QPointF position)
{
    // Qt lists the items topmost first, so the uppermost node or tile decides and other kinds of
    // item are passed over. A node ends the search even if its mode has no menu, and so does an
    // occupied tile.
    for (QGraphicsItem* item : m_scene->items(position))
    {
        if (ZrNode* node = dynamic_cast<ZrNode*>(item))
        {
            if (node->mode() == ProcessingNode)
                execNodeContextMenue(node, position);
            else if (node->mode() == MasterControlNode)
                execMasterControlContextMenue(node, position);
            return;
        }
        if (ZrNodeMatrixBaseTile* tile = dynamic_cast<ZrNodeMatrixBaseTile*>(item))
        {
            if (tile->isEmpty())
                execBaseTileContextMenue(tile, position);
            return;
        }
    }
}

void ZrNodeMatrixEditor::execNodeContextMenue(Zr::ZrNode* node, const QPointF& position)
{
    Q_UNUSED(position);
    if (!node)
        return;
    ZrNodeMatrixPopupMenu menu(node->nodeType(), this);

    // Actions that are not offered stay null. They can't match below, because a null choice
    // returns first.
    QAction* morph = nullptr;
    const QStringList morphTypes = computeMorphSet(node);
    if (!morphTypes.isEmpty() && !node->isSlaveNode())
        morph = menu.addAction(tr("Morph ..."));
    QAction* toggleSlave = menu.addAction(tr("Toggle slave port"));
    QAction* exportAction = nullptr;
    if (m_nodeExportFeature)
    {
        exportAction = menu.addAction(tr("Export"));
        exportAction->setCheckable(true);
        exportAction->setChecked(node->exportAllowed());
    }
    QAction* renderTargets = nullptr;
    const QList<ZrNodePort*> outputs = node->outputPorts(NormalPort);
    if (!outputs.isEmpty())
    {
        QString text;
        if (outputs.size() == 1)
            text = node->isProcessingRenderTarget() ? tr("Remove from render targets") : tr("Add to render targets");
        else
            text = tr("Manage render targets ...");
        renderTargets = menu.addAction(text);
        renderTargets->setCheckable(true);
        renderTargets->setChecked(node->isProcessingRenderTarget());
    }
    menu.addSeparator();
    QAction* lockView = nullptr;
    bool locked = false;
    if (m_nodeExport)
    {
        // Read before the menu opens; choosing the entry requests the opposite of this state.
        locked = m_nodeExport->isLocked();
        lockView = menu.addAction(locked ? tr("Unlock application view") : tr("Lock application view"));
        lockView->setCheckable(true);
        lockView->setChecked(locked);
    }

    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    if (chosen == morph)
    {
        slotNodeRequestingMorph(node, morphTypes);
    }
    else if (chosen == toggleSlave)
    {
        toggleMasterSlaveConnection(node);
    }
    else if (chosen == exportAction)
    {
        // Qt toggles a checkable action when it is triggered, so isChecked already holds the state
        // the user wants.
        node->allowExport(exportAction->isChecked());
        slotTransferNode(node, QStringLiteral("default"));
    }
    else if (chosen == renderTargets)
    {
        slotManageRenderPorts(node);
    }
    else if (chosen == lockView && m_nodeExport)
    {
        m_nodeExport->lockEditing(!locked);
    }
}

void ZrNodeMatrixEditor::execBaseTileContextMenue(const Zr::ZrNodeMatrixBaseTile* tile, const QPointF& position)
{
    Q_UNUSED(position);
    if (!tile)
        return;
    ZrNodeMatrixPopupMenu menu(this);
    QAction* addNode = menu.addAction(tr("Add Node"));
    QAction* addMasterControl = nullptr;
    const QStringList masterControls = getMasterControlSet();
    if (!masterControls.isEmpty())
        addMasterControl = menu.addAction(tr("Add Master Control"));
    // Scripts edited while the program runs reach the panels from here.
    menu.addSeparator();
    QAction* refreshScripts = menu.addAction(tr("Refresh node scripts"));
    // Copied before the menu runs its own event loop, so the tile is not needed once the menu has
    // closed.
    const QPoint index = tile->getIndex();
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    if (chosen == addNode)
        slotRaiseNodeSelection(index);
    else if (chosen == addMasterControl)
        slotRaiseMasterControlSelection(index, masterControls);
    else if (chosen == refreshScripts)
        slotRefreshScripts();
}
} // namespace Zr
