// Editor side of viewing: the view and its connections, the node selected for viewing with its
// record in the settings, and what the engine delivers for viewer-type nodes.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QDebug>
#include <QMetaObject>
#include <QSettings>

namespace Zr
{
namespace
{
// The editor's slots of other areas may not exist in every build stage; connect what is there.
void connectWhenPresent(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    const QByteArray signalSignature = QMetaObject::normalizedSignature(signal);
    const QByteArray slotSignature = QMetaObject::normalizedSignature(slot);
    if (sender->metaObject()->indexOfSignal(signalSignature.constData()) < 0 ||
        receiver->metaObject()->indexOfMethod(slotSignature.constData()) < 0)
    {
        qDebug() << "ZrNodeMatrixEditor: no connection" << signalSignature << "->" << slotSignature;
        return;
    }
    QObject::connect(sender, QByteArray("2" + signalSignature).constData(), receiver,
                     QByteArray("1" + slotSignature).constData());
}
} // namespace

void ZrNodeMatrixEditor::createView()
{
    m_view = new Zr::ZrNodeMatrixGraphicsView(m_mainWindow, m_scene, QStringLiteral("ZrNodeMatrixGraphicsView"), this);
    connect(this, &ZrNodeMatrixEditor::allowAddWire, m_view, &Zr::ZrNodeMatrixGraphicsView::allowAddWire);
    connect(this, &ZrNodeMatrixEditor::allowRemoveWire, m_view, &Zr::ZrNodeMatrixGraphicsView::allowRemoveWire);
    connect(this, &ZrNodeMatrixEditor::allowRemoveNode, m_view, &Zr::ZrNodeMatrixGraphicsView::allowRemoveNode);
    connect(this, &ZrNodeMatrixEditor::allowCopyNode, m_view, &Zr::ZrNodeMatrixGraphicsView::allowCopyNode);
    connectWhenPresent(m_view, "executeAddWire()", this, "slotExecuteAddWire()");
    connectWhenPresent(m_view, "executeRemoveWire()", this, "slotExecuteRemoveWire()");
    connectWhenPresent(m_view, "executeRemoveNode()", this, "slotExecuteRemoveNode()");
    connectWhenPresent(m_view, "executeCopyNode()", this, "slotExecuteCopyNode()");
    connectWhenPresent(m_view, "shortCutCopyNode()", this, "slotExecuteCopyNode()");
    connectWhenPresent(m_view, "rubberBandSelection(QPolygonF)", this, "slotRubberBandSelection(QPolygonF)");
    connectWhenPresent(m_view, "shortCutSelection(bool)", this, "slotShortCutSelection(bool)");
    connectWhenPresent(m_view, "checkDataConsistency()", this, "slotCheckDataConsistency()");
    connectWhenPresent(m_view, "generalContextMenuRequest(QPointF)", this, "slotGeneralContextMenuRequest(QPointF)");
    m_view->show();
}

void ZrNodeMatrixEditor::slotNodeReadyForViewing(Zr::ZrNode* node)
{
    if (!node)
        return;
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(m_settingsKeys.value(0), node->nodeName());
    if (Zr::ZrNodePort* port = node->selectedViewerPort())
        settings.setValue(m_settingsKeys.value(1), port->portName());
    settings.endGroup();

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
