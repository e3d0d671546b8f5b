// Editor side of viewing: the view and its connections, the node selected for viewing with its
// record in the settings, and what the engine delivers for viewer-type nodes.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QDebug>
#include <QSettings>

namespace Zr
{
void ZrNodeMatrixEditor::createView()
{
    m_view = new Zr::ZrNodeMatrixGraphicsView(m_mainWindow, m_scene, QStringLiteral("ZrNodeMatrixGraphicsView"), this);
    connect(this, &ZrNodeMatrixEditor::allowAddWire, m_view, &Zr::ZrNodeMatrixGraphicsView::allowAddWire);
    connect(this, &ZrNodeMatrixEditor::allowRemoveWire, m_view, &Zr::ZrNodeMatrixGraphicsView::allowRemoveWire);
    connect(this, &ZrNodeMatrixEditor::allowRemoveNode, m_view, &Zr::ZrNodeMatrixGraphicsView::allowRemoveNode);
    connect(this, &ZrNodeMatrixEditor::allowCopyNode, m_view, &Zr::ZrNodeMatrixGraphicsView::allowCopyNode);
    using View = Zr::ZrNodeMatrixGraphicsView;
    connect(m_view, &View::executeAddWire, this, &ZrNodeMatrixEditor::slotExecuteAddWire);
    connect(m_view, &View::executeRemoveWire, this, &ZrNodeMatrixEditor::slotExecuteRemoveWire);
    connect(m_view, &View::executeRemoveNode, this, [this]() { slotExecuteRemoveNode(); });
    connect(m_view, &View::executeCopyNode, this, &ZrNodeMatrixEditor::slotExecuteCopyNode);
    connect(m_view, &View::shortCutCopyNode, this, &ZrNodeMatrixEditor::slotExecuteCopyNode);
    connect(m_view, &View::rubberBandSelection, this, &ZrNodeMatrixEditor::slotRubberBandSelection);
    connect(m_view, &View::shortCutSelection, this, &ZrNodeMatrixEditor::slotShortCutSelection);
    connect(m_view, &View::checkDataConsistency, this, &ZrNodeMatrixEditor::slotCheckDataConsistency);
    connect(m_view, &View::generalContextMenuRequest, this, &ZrNodeMatrixEditor::slotGeneralContextMenuRequest);
    m_view->show();
}

void ZrNodeMatrixEditor::slotNodeReadyForViewing(Zr::ZrNode* node)
{
    if (!node)
        return;
    if (m_unstoredViewing == 0)
    {
        QSettings settings;
        settings.beginGroup(objectName());
        settings.setValue(m_settingsKeys.value(0), node->nodeName());
        if (Zr::ZrNodePort* port = node->selectedViewerPort())
            settings.setValue(m_settingsKeys.value(1), port->portName());
        settings.endGroup();
    }

    for (Zr::ZrNode* other : m_scene->nodes())
    {
        if (other && other != node)
            other->selectForViewing(false);
    }
}

void ZrNodeMatrixEditor::slotDeselectFromViewing()
{
    for (Zr::ZrNode* node : m_scene->nodes())
    {
        if (node && node->selectedForViewing())
            node->selectForViewing(false);
    }
}

void ZrNodeMatrixEditor::slotEnsureRenderNodeSelected()
{
    QList<Zr::ZrNode*> renderNodes;
    bool anySelected = false;
    for (Zr::ZrNode* node : m_scene->nodes())
    {
        if (!node)
            continue;
        if (node->nodeType() == QLatin1String("LaserRender"))
            renderNodes.append(node);
        if (node->selectedForViewing())
            anySelected = true;
    }
    if (!anySelected && !renderNodes.isEmpty())
        renderNodes.first()->selectForViewing(true);
}

void ZrNodeMatrixEditor::slotShortCutSelection(bool select)
{
    if (!m_editingAllowed)
        return;
    for (Zr::ZrNode* node : m_scene->nodes())
        m_scene->requestSelection(node, select);
}

void ZrNodeMatrixEditor::slotViewerImageReady(QString nodeName, QString portName, QImage image)
{
    qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerImageReady: image for " << nodeName << "."
                                 << portName << " received";
    Zr::ZrNode* node = m_scene->node(nodeName);
    if (!node)
    {
        qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerImageReady: Node " << nodeName
                                     << " does not exist.";
        return;
    }
    if (node->nodeType() != QLatin1String("Viewer"))
    {
        qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerImageReady: Node " << nodeName
                                     << " is not of type Viewer.";
        return;
    }
    if (!node->parameterWidget())
    {
        qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerImageReady: Node " << nodeName
                                     << " has no parameter widget.";
        return;
    }
    node->parameterWidget()->setImage(image);
}

void ZrNodeMatrixEditor::slotViewerValueReady(QString nodeName, QString portName, QVariant value)
{
    qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerValueReady: value for " << nodeName << "."
                                 << portName << " received";
    Zr::ZrNode* node = m_scene->node(nodeName);
    if (!node)
    {
        qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerValueReady: Node " << nodeName
                                     << " does not exist.";
        return;
    }
    const QString type = node->nodeType();
    if (type != QLatin1String("ValueViewer") && type != QLatin1String("ValueVectorViewer") &&
        type != QLatin1String("ValueDataViewer"))
    {
        qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerValueReady: Node " << nodeName
                                     << " is not a value viewer.";
        return;
    }
    if (!node->parameterWidget())
    {
        qDebug().noquote().nospace() << "ZrNodeMatrixEditor::slotViewerValueReady: Node " << nodeName
                                     << " has no parameter widget.";
        return;
    }
    node->parameterWidget()->setValue(value);
}

void ZrNodeMatrixEditor::slotOutputImageReady(QString nodeName, QString portName, int width, int height)
{
    Zr::ZrNode* node = m_scene->node(nodeName);
    if (node && node->parameterWidget())
        node->parameterWidget()->setRenderedImageInfo(portName, width, height);
}
} // namespace Zr
