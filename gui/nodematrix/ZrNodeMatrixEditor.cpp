#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixDataSourceInterface.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixSecondaryViewTable.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>
#include <QMetaObject>

namespace Zr
{
namespace
{
// The node that owns the port item.
const Zr::ZrNode* ownerOf(const Zr::ZrNodePort* port)
{
    return port ? dynamic_cast<const Zr::ZrNode*>(port->parentItem()) : nullptr;
}
} // namespace

ZrNodeMatrixEditor::ZrNodeMatrixEditor(KivoMainWindow& mainWindow, Zr::ZrCredentials& credentials, const QString& name,
                                       Zr::ZrNodeMatrixNodeExportInterface* nodeExport, QWidget* parent,
                                       Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup lookup,
                                       Zr::ZrNodeMatrixDataSourceInterface* dataSource)
    : QWidget(parent), Zr::ZrNodeMatrixScripting(*this), m_mainWindow(mainWindow), m_credentials(credentials),
      m_lookup(lookup), m_dataSource(dataSource), m_nodeExport(nodeExport)
{
    createMetaDataWidgets();
    hide();
    setObjectName(name);

    m_settingsKeys.insert(0, QStringLiteral("NodeSelectedForViewing"));
    m_settingsKeys.insert(1, QStringLiteral("PortSelectedForViewing"));
    m_settingsKeys.insert(2, QStringLiteral("VisibleScene"));

    m_scene = new Zr::ZrNodeMatrixGraphicsScene(*this, "ZrNodeMatrixGraphicsScene", 25, 25, 160.0, 5.0, 7.0,
                                                Zr::ZrNodeMatrixGraphicsScene::StandardLayout, this);
    connect(m_scene, &Zr::ZrNodeMatrixGraphicsScene::indexSelected, this, &ZrNodeMatrixEditor::slotIndexSelected);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &ZrNodeMatrixEditor::slotItemSelectionChanged);
    connect(m_scene, &Zr::ZrNodeMatrixGraphicsScene::tileHasNewPosition, this,
            &ZrNodeMatrixEditor::slotNodeHasNewPosition);
    connect(m_scene, &Zr::ZrNodeMatrixGraphicsScene::raiseNodeSelection, this,
            &ZrNodeMatrixEditor::slotRaiseNodeSelection);
    createView();

    if (m_nodeExport)
    {
        if (auto* toolView = dynamic_cast<Zr::ZrNodeMatrixToolView*>(m_nodeExport))
        {
            connect(toolView, &Zr::ZrNodeMatrixToolView::saveState, this,
                    &ZrNodeMatrixEditor::slotSecondaryViewSaveState);
        }
        else if (auto* table = dynamic_cast<Zr::ZrNodeMatrixSecondaryViewTable*>(m_nodeExport))
        {
            using Table = Zr::ZrNodeMatrixSecondaryViewTable;
            connect(table, &Table::newIndex, this, &ZrNodeMatrixEditor::slotExportIndexUpdate);
            connect(table, &Table::saveState, this, &ZrNodeMatrixEditor::slotSecondaryViewSaveState);
            connect(table, &Table::saveSpans, this, &ZrNodeMatrixEditor::slotSecondaryViewSaveSpans);
            connect(table, &Table::manageRenderPorts, this, &ZrNodeMatrixEditor::slotManageRenderPorts);
            connect(table, &Table::showMetaData, this, &ZrNodeMatrixEditor::slotShowMetaData);
        }
        if (QWidget* exportWidget = dynamic_cast<QWidget*>(m_nodeExport))
            exportWidget->setParent(this);
    }
    loadMasterControlPlugins();
}

ZrNodeMatrixEditor::~ZrNodeMatrixEditor()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixEditor instance " << objectName();
    releaseMasterControlPlugins();
    delete m_dataSource;
    m_dataSource = nullptr;
    // The scene and views still emit while ~QWidget deletes them (the scene's selection changes as
    // its tiles go); member-pointer connections would call into this half-destroyed editor.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

QWidget* ZrNodeMatrixEditor::secondaryView() const
{
    return m_nodeExport ? dynamic_cast<QWidget*>(m_nodeExport) : nullptr;
}

void ZrNodeMatrixEditor::dispatchContext(const QString& key, const QVariant& value, bool render)
{
    m_applicationContext.insert(key, value);
    emit dispatchApplicationContext(key, value, render);
}

void ZrNodeMatrixEditor::publishApplicationContext()
{
    // Listeners render once, after the last entry.
    for (auto it = m_applicationContext.constBegin(); it != m_applicationContext.constEnd(); ++it)
        emit dispatchApplicationContext(it.key(), it.value(), std::next(it) == m_applicationContext.constEnd());
}

void ZrNodeMatrixEditor::showMessage(KivoMessageBox::Icon icon, const QString& title, const QString& text,
                                     const QString& detail)
{
    if (!m_messageBox)
    {
        m_messageBox = new KivoMessageBox(title, text, detail, nullptr);
    }
    else
    {
        m_messageBox->setTitle(title);
        m_messageBox->setText(text);
        m_messageBox->setDetailText(detail);
    }
    m_messageBox->setIcon(icon);
    m_messageBox->show();
}

void ZrNodeMatrixEditor::slotToggleEditing()
{
    setEditingAllowed(!m_editingAllowed);
}

void ZrNodeMatrixEditor::setEditingAllowed(bool allowed)
{
    m_scene->resetSelection();
    m_editingAllowed = allowed;

    for (Zr::ZrNode* node : m_scene->nodes())
    {
        if (Zr::ZrNodeMatrixParameterWidget* panel = node->parameterWidget())
        {
            panel->setEnabled(allowed);
            if (panel->isEnabled() && node->isSlaveNode())
                lockSlavedParameters(node);
        }
        for (Zr::ZrNodePort* port : node->ports())
            port->setEnabled(allowed);
    }
    for (Zr::ZrNodeWire* wire : m_scene->wirings())
        wire->setEnabled(allowed);
    m_scene->toggleMatrixClipping(!allowed);
}

void ZrNodeMatrixEditor::lockSlavedParameters(Zr::ZrNode* node)
{
    // Parameters that a master control drives stay locked while the rest of the panel is open.
    Zr::ZrNodePort* slavePort =
        node->inputPort(QString::fromLatin1(Zr::ZrNodeMatrix::STANDARD_SLAVE_PORT_NAME), Zr::SlavePort);
    if (!slavePort || slavePort->wire().isEmpty())
        return;
    const Zr::ZrNodeWire* wire = slavePort->wire().first();
    const Zr::ZrNodePort* other = wire->sourcePort() == slavePort ? wire->destPort() : wire->sourcePort();
    const Zr::ZrNode* master = ownerOf(other);
    if (!master || !master->masterControl())
        return;
    const QStringList slaved = master->masterControl()->slavedParameters(node->nodeType(), QString());
    Zr::ZrNodePanelAccess::enableChildWidgets(node->parameterWidget(), slaved, false);
}

void ZrNodeMatrixEditor::reset()
{
    m_scene->fullReset();
    m_scene->update();
}

void ZrNodeMatrixEditor::selectForViewingByName(const QString& nodeName, bool permanent)
{
    m_permanentViewerNode = false;
    if (Zr::ZrNode* node = m_scene->node(nodeName))
        node->selectForViewing(true);
    m_permanentViewerNode = permanent;
}

void ZrNodeMatrixEditor::selectForViewing(const QString& nodeType, bool permanent)
{
    m_permanentViewerNode = false;
    const QList<Zr::ZrNode*> nodes = m_scene->nodes(nodeType);
    if (!nodes.isEmpty())
        nodes.first()->selectForViewing(true);
    m_permanentViewerNode = permanent;
}

// --- Engine and viewer interfaces ---

void ZrNodeMatrixEditor::setImagePump(Zr::ZrNodeMatrixImagePumpInterface* imagePump)
{
    m_imagePump = imagePump;
    if (!imagePump)
        return;
    QObject* pump = dynamic_cast<QObject*>(imagePump);
    if (!pump)
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                 QStringLiteral("Failed to connect w/ ImagePump."), QString());
        return;
    }
    const QMetaObject* pumpMeta = pump->metaObject();
    for (const QPair<QByteArray, QByteArray>& link : imagePumpConnections())
    {
        const int signal = pumpMeta->indexOfSignal(link.first.constData());
        const int slot = staticMetaObject.indexOfSlot(link.second.constData());
        if (signal >= 0 && slot >= 0 && connect(pump, pumpMeta->method(signal), this, staticMetaObject.method(slot)))
            continue;
        // A renamed signal or slot would silently cut the editor off from the engine.
        const ErrorValue error("Engine signal '%s' of %s does not reach the editor's '%s'.", link.first.constData(),
                               pumpMeta->className(), link.second.constData());
        qWarning().noquote() << QString::fromStdString(error.getMsg());
    }
}

const QList<QPair<QByteArray, QByteArray>>& ZrNodeMatrixEditor::imagePumpConnections()
{
    static const QList<QPair<QByteArray, QByteArray>> links = {
        {"IpGraphError(QString,QString)", "slotIpGraphError(QString,QString)"},
        {"graphCreated(GraphInfo)", "slotGraphCreated(GraphInfo)"},
        {"viewerImageReady(QString,QString,QImage)", "slotViewerImageReady(QString,QString,QImage)"},
        {"viewerValueReady(QString,QString,QVariant)", "slotViewerValueReady(QString,QString,QVariant)"},
        {"renderedImageInfo(QString,QString,int,int)", "slotOutputImageReady(QString,QString,int,int)"},
        {"metaDataReady(QString,QString,MetaDataMap)", "slotMetaDataReady(QString,QString,MetaDataMap)"}};
    return links;
}

void ZrNodeMatrixEditor::setViewer(Zr::ZrNodeMatrixViewerInterface* viewer)
{
    m_viewer = viewer;
}

ErrorValue ZrNodeMatrixEditor::ipGraphCreateNode(const QString& nodeType, const QString& nodeName) const
{
    if (!m_imagePump)
        return ErrorValue("ZrNodeMatrixEditor::ipGraphCreateNode has NULL ImagePump.");
    try
    {
        return m_imagePump->createNode(nodeType.toStdString(), nodeName.toStdString());
    }
    catch (const ErrorValue& error)
    {
        return error;
    }
}

ErrorValue ZrNodeMatrixEditor::ipGraphDestroyNode(const QString& nodeType, const QString& nodeName) const
{
    if (!m_imagePump)
        return ErrorValue("ZrNodeMatrixEditor::ipGraphDestroyNode has NULL ImagePump.");
    try
    {
        return m_imagePump->destroyNode(nodeType.toStdString(), nodeName.toStdString());
    }
    catch (const ErrorValue& error)
    {
        return error;
    }
}

void ZrNodeMatrixEditor::slotIpGraphError(QString nodeName, QString error)
{
    KivoMessageBox::warning(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                            QStringLiteral("IpGraphError in Node: %1").arg(nodeName), error);
    m_ipGraphErrors.insert(nodeName, error);
}

void ZrNodeMatrixEditor::slotRenderCurrentImage()
{
    if (m_imagePump)
        m_imagePump->renderCurrentImage();
}
} // namespace Zr
