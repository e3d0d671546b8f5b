#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNodeMatrixDataSourceInterface.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>
#include <QMetaObject>

namespace Zr
{
namespace
{
// Connects by signature when both ends have it; the editor's slots arrive Part by Part.
bool connectIfPresent(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    if (!sender || !receiver)
        return false;
    const QByteArray signalSignature = QMetaObject::normalizedSignature(signal);
    const QByteArray slotSignature = QMetaObject::normalizedSignature(slot);
    if (sender->metaObject()->indexOfSignal(signalSignature.constData()) < 0)
        return false;
    if (receiver->metaObject()->indexOfMethod(slotSignature.constData()) < 0)
        return false;
    return QObject::connect(sender, QByteArray("2" + signalSignature).constData(), receiver,
                            QByteArray("1" + slotSignature).constData());
}
} // namespace

ZrNodeMatrixEditor::ZrNodeMatrixEditor(KivoMainWindow& mainWindow, Zr::ZrCredentials& credentials, const QString& name,
                                       Zr::ZrNodeMatrixNodeExportInterface* nodeExport, QWidget* parent,
                                       Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup lookup,
                                       Zr::ZrNodeMatrixDataSourceInterface* dataSource)
    : QWidget(parent), m_mainWindow(mainWindow), m_credentials(credentials), m_lookup(lookup), m_dataSource(dataSource),
      m_nodeExport(nodeExport)
{
    hide();
    setObjectName(name);

    m_settingsKeys.insert(0, QStringLiteral("NodeSelectedForViewing"));
    m_settingsKeys.insert(1, QStringLiteral("PortSelectedForViewing"));
    m_settingsKeys.insert(2, QStringLiteral("VisibleScene"));

    m_scene = new Zr::ZrNodeMatrixGraphicsScene(*this, "ZrNodeMatrixGraphicsScene", 25, 25, 160.0, 5.0, 7.0,
                                                Zr::ZrNodeMatrixGraphicsScene::StandardLayout, this);
    connectIfPresent(m_scene, "indexSelected(QPoint)", this, "slotIndexSelected(QPoint)");
    connectIfPresent(m_scene, "selectionChanged()", this, "slotItemSelectionChanged()");
    connect(m_scene, &Zr::ZrNodeMatrixGraphicsScene::tileHasNewPosition, this,
            &ZrNodeMatrixEditor::slotNodeHasNewPosition);
    connectIfPresent(m_scene, "raiseNodeSelection(QPoint)", this, "slotRaiseNodeSelection(QPoint)");

    if (m_nodeExport)
    {
        QObject* exportObject = dynamic_cast<QObject*>(m_nodeExport);
        if (exportObject && exportObject->inherits("Zr::ZrNodeMatrixToolView"))
        {
            connectIfPresent(exportObject, "saveState(QMap<QString,QString>)", this,
                             "slotSecondaryViewSaveState(QMap<QString,QString>)");
        }
        else if (exportObject && exportObject->inherits("Zr::ZrNodeMatrixSecondaryViewTable"))
        {
            connectIfPresent(exportObject, "newIndex(ZrNodeMatrixParameterWidget*,QPoint)", this,
                             "slotExportIndexUpdate(ZrNodeMatrixParameterWidget*,QPoint)");
            connectIfPresent(exportObject, "saveState(QMap<QString,QString>)", this,
                             "slotSecondaryViewSaveState(QMap<QString,QString>)");
            connectIfPresent(exportObject, "saveSpans(QList<Zr::SpansQuadrupel>)", this,
                             "slotSecondaryViewSaveSpans(QList<Zr::SpansQuadrupel>)");
            connectIfPresent(exportObject, "manageRenderPorts(ZrNode*)", this, "slotManageRenderPorts(ZrNode*)");
            connectIfPresent(exportObject, "showMetaData()", this, "slotShowMetaData()");
        }
        if (QWidget* exportWidget = dynamic_cast<QWidget*>(m_nodeExport))
            exportWidget->setParent(this);
    }
}

ZrNodeMatrixEditor::~ZrNodeMatrixEditor()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixEditor instance " << objectName();
    for (Zr::ZrNodeMatrixMasterControlInterface* root : m_masterControlPlugins)
        delete root;
    m_masterControlPlugins.clear();
    delete m_dataSource;
    m_dataSource = nullptr;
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
    m_editingAllowed = allowed;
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
    connectIfPresent(pump, "IpGraphError(QString,QString)", this, "slotIpGraphError(QString,QString)");
    connectIfPresent(pump, "graphCreated(GraphInfo)", this, "slotGraphCreated(GraphInfo)");
    connectIfPresent(pump, "viewerImageReady(QString,QString,QImage)", this,
                     "slotViewerImageReady(QString,QString,QImage)");
    connectIfPresent(pump, "viewerValueReady(QString,QString,QVariant)", this,
                     "slotViewerValueReady(QString,QString,QVariant)");
    connectIfPresent(pump, "renderedImageInfo(QString,QString,int,int)", this,
                     "slotOutputImageReady(QString,QString,int,int)");
    connectIfPresent(pump, "metaDataReady(QString,QString,MetaDataMap)", this,
                     "slotMetaDataReady(QString,QString,MetaDataMap)");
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
