// Copying the node selection in place, storing it in the editor's selection store and inserting the
// store again, possibly into another processing. Master controls are never copied.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QGraphicsView>
#include <QSet>

namespace Zr
{
using namespace ZrNodeMatrixEditorNodeSetup;

QList<Zr::ZrNode*> ZrNodeMatrixEditor::stripNodeList(const QList<Zr::ZrNode*>& nodes, QMap<QString, QString>& stripped,
                                                     Zr::NodeMode mode)
{
    QList<ZrNode*> kept;
    for (ZrNode* node : nodes)
    {
        if (node && node->mode() == mode)
        {
            stripped.insert(node->nodeName(), node->nodeType());
            m_scene->requestSelection(node, false);
        }
        else
        {
            kept.append(node);
        }
    }
    return kept;
}

namespace
{
// The selection without master controls; false when the user cancels after being told of them.
bool selectionWithoutMasterControls(ZrNodeMatrixEditor& editor, const QString& strippedText, QList<ZrNode*>& nodes)
{
    QMap<QString, QString> stripped;
    nodes = editor.stripNodeList(editor.scene()->currentNodeSelection(), stripped, MasterControlNode);
    if (stripped.isEmpty())
        return true;
    return askOkCancel(strippedText);
}

QPoint placeNear(ZrNodeMatrixEditor& editor, ZrNode* node, const QPoint& index)
{
    if (ZrNodeMatrixBaseTile* empty = editor.scene()->selectEmptyTile(index))
        node->moveToIndex(empty->getIndex());
    editor.slotNodeHasNewPosition(node);
    return node->getIndex();
}
} // namespace

void ZrNodeMatrixEditor::slotExecuteSelectionToGraphInfo()
{
    QList<ZrNode*> nodes;
    if (!selectionWithoutMasterControls(
            *this, tr("Master controls were stripped from the selection (copying not supported)."), nodes))
        return;
    if (nodes.isEmpty())
        return;

    GraphCopyInformation store;
    QSet<const ZrNode*> members;
    for (ZrNode* node : nodes)
        members.insert(node);
    for (ZrNode* node : nodes)
    {
        store.graph.nodes.emplace_back(node->nodeName().toStdString(), node->nodeType().toStdString());
        store.positions.insert(node->nodeName(), node->getIndex());
        if (ZrNodeMatrixParameterWidget* panel = node->parameterWidget())
        {
            store.values.insert(node->nodeName(), panel->stateSpace());
            store.processors.insert(node->nodeName(), static_cast<unsigned int>(panel->processor()));
            store.states.insert(node->nodeName(), static_cast<unsigned int>(panel->state()));
        }
    }
    for (ZrNode* node : nodes)
    {
        for (ZrNodePort* output : node->outputPorts(NormalPort))
        {
            for (ZrNodeWire* wire : output->wire())
            {
                // A wire's source end is the input port of the downstream node.
                ZrNodePort* input = wire->sourcePort();
                if (!input || !members.contains(input->node()))
                    continue;
                if (!input->node()->inputPort(input->portName(), NormalPort))
                    continue;
                store.graph.connections.push_back(
                    NodeConnection{node->nodeName().toStdString(), output->portName().toStdString(),
                                   input->node()->nodeName().toStdString(), input->portName().toStdString()});
            }
        }
    }
    for (ZrNode* node : nodes)
        store.renameNode(node->nodeName(), newNodeName());

    m_selectionStore = store;
    if (!m_selectionStore.isEmpty())
        emit allowCreateFromGraphInfo(true);
}

void ZrNodeMatrixEditor::slotExecuteCreateFromGraphInfo()
{
    const GraphCopyInformation store = m_selectionStore;
    if (!askOkCancel(tr("Insert %1 node(s) from selection store ?").arg(store.graph.nodes.size())))
        return;

    for (const auto& entry : store.graph.nodes)
    {
        const QString name = QString::fromStdString(entry.first);
        const QString type = QString::fromStdString(entry.second);
        const ErrorValue created = ipGraphCreateNode(type, name);
        if (created.isError())
        {
            KivoMessageBox::critical(nullptr, EditorTitle, tr("Failed to add node in IpGraph."),
                                     QString::fromStdString(created.getMsg()));
            continue;
        }
        ZrNode* node = m_scene->addNode(name, type, ProcessingNode);
        if (!node)
            continue;
        buildPanel(*this, node);
        applyOverrides(*this, node);
        addTypePorts(*this, node);
        if (ZrNodeMatrixParameterWidget* panel = node->parameterWidget())
        {
            panel->setStateSpace(store.values.value(name));
            finishPanel(*this, node);
            panel->setState(static_cast<ZrNodeMatrixParameterWidget::NodeState>(store.states.value(name, 0)));
            panel->selectProcessor(
                static_cast<ZrNodeMatrixParameterWidget::Processor>(store.processors.value(name, 0)));
        }
        else
        {
            finishPanel(*this, node);
        }
        placeNear(*this, node, store.positions.value(name));
    }

    for (const NodeConnection& connection : store.graph.connections)
    {
        ZrNode* source = m_scene->node(QString::fromStdString(connection.sourceNode));
        ZrNode* destination = m_scene->node(QString::fromStdString(connection.destinationNode));
        if (!source || !destination)
            continue;
        ZrNodePort* output = source->outputPort(QString::fromStdString(connection.sourcePort), NormalPort);
        ZrNodePort* input = destination->inputPort(QString::fromStdString(connection.destinationPort), NormalPort);
        if (output)
            m_scene->requestSelection(output, true);
        if (input)
            m_scene->requestSelection(input, true);
        slotExecuteAddWire();
        if (output)
            m_scene->requestSelection(output, false);
        if (input)
            m_scene->requestSelection(input, false);
    }

    m_scene->resetSelection();
    m_scene->adjustMatrix();
    if (m_imagePump)
        (void)m_imagePump->updateRenderTargets(*this);
    for (const auto& entry : store.graph.nodes)
    {
        if (ZrNode* node = m_scene->node(QString::fromStdString(entry.first)))
            m_scene->requestSelection(node, true);
    }
    publishApplicationContext();
}

void ZrNodeMatrixEditor::slotExecuteCopyNode()
{
    QList<ZrNode*> nodes;
    if (!selectionWithoutMasterControls(*this, tr("Selected master controls will be skipped (copy not yet supported)."),
                                        nodes))
        return;

    QList<QPair<ZrNode*, ZrNode*>> pairs;
    bool refused = false;
    for (ZrNode* original : nodes)
    {
        const QString name = newNodeName();
        const QString type = original->nodeType();
        const ErrorValue created = ipGraphCreateNode(type, name);
        if (created.isError())
        {
            KivoMessageBox::critical(nullptr, EditorTitle, tr("Failed to add node in IpGraph."),
                                     QString::fromStdString(created.getMsg()));
            refused = true;
            break;
        }
        ZrNode* copy = m_scene->addNode(name, type, ProcessingNode);
        if (!copy)
            continue;
        buildPanel(*this, copy);
        addTypePorts(*this, copy);
        ZrNodeMatrixParameterWidget* panel = copy->parameterWidget();
        ZrNodeMatrixParameterWidget* originalPanel = original->parameterWidget();
        if (panel && originalPanel)
            panel->setStateSpace(originalPanel->stateSpace());
        finishPanel(*this, copy);
        if (panel && originalPanel)
        {
            panel->setState(originalPanel->state());
            panel->selectProcessor(originalPanel->processor());
        }
        placeNear(*this, copy, original->getIndex());
        copy->updatePortIndexes(original->currentPortIndexes());
        slotNodeRequestingToSavePortIndexes(copy, copy->currentPortIndexes());
        pairs.append(qMakePair(original, copy));
        if (m_imagePump)
            (void)m_imagePump->updateRenderTargets(*this);
    }
    if (refused)
        return;

    m_scene->resetSelection();
    m_scene->adjustMatrix();

    for (const auto& pair : qAsConst(pairs))
    {
        for (ZrNodePort* output : pair.first->outputPorts(NormalPort))
        {
            for (ZrNodeWire* wire : output->wire())
            {
                ZrNodePort* copyOutput = pair.second->outputPort(output->portName(), NormalPort);
                if (copyOutput)
                    m_scene->requestSelection(copyOutput, true);
                ZrNodePort* end = wire->sourcePort();
                for (const auto& other : qAsConst(pairs))
                {
                    if (!end || other.first != end->node())
                        continue;
                    if (ZrNodePort* copyInput = other.second->inputPort(end->portName(), NormalPort))
                    {
                        m_scene->requestSelection(copyInput, true);
                        slotExecuteAddWire();
                        m_scene->requestSelection(copyInput, false);
                    }
                    break;
                }
                if (copyOutput)
                    m_scene->requestSelection(copyOutput, false);
            }
        }
    }
    for (const auto& pair : qAsConst(pairs))
    {
        m_scene->requestSelection(pair.second, true);
        // The editor's view is the scene's first.
        if (!m_scene->views().isEmpty())
            m_scene->views().first()->centerOn(pair.second);
    }
    publishApplicationContext();
}
} // namespace Zr
