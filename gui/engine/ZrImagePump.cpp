// Placeholder bodies until the facade's parts land; lets the library link.
#include "gui/engine/ImagePumpSignalHandler.h"
#include "gui/engine/ZrImagePump.h"

#include "gui/app/HalvaronApplicationWindow.h"

#include <ostream>

namespace Zr
{
ZrImagePump::ZrImagePump(Kivo::HalvaronLib::HalvaronApplicationWindow& window)
    : QObject(nullptr), m_window(window), m_renderManager(nullptr), m_jobEditor(nullptr), m_startFrame(0),
      m_endFrame(0), m_currentFrame(0), m_currentProcessingKey(0), m_currentJobKey(0), m_guiXml(nullptr),
      m_graphXml(nullptr), m_masterControlXml(nullptr), m_outputXml(nullptr), m_preview(false), m_viewer(nullptr),
      m_previewPort(nullptr), m_renderPort(nullptr), m_perfMonDialog(nullptr), m_jobControl(nullptr),
      m_statisticsBox("Processing Statistics", "Current processing statistics:", QString()), m_signalHandler(nullptr),
      m_displayQueue(window, *this)
{
}
ZrImagePump::~ZrImagePump() = default;
DataSource* ZrImagePump::openDataSource(QString const&, QString const&)
{
    return nullptr;
}
void ZrImagePump::closeDataSource(DataSource*) {}
TiXmlElement* ZrImagePump::getGuiXmlHandle()
{
    return m_guiXml;
}
TiXmlElement* ZrImagePump::getGraphXmlHandle()
{
    return m_graphXml;
}
TiXmlElement* ZrImagePump::getMasterControlXmlHandle()
{
    return m_masterControlXml;
}
void ZrImagePump::replaceMasterControlXmlHandle() {}
TiXmlElement* ZrImagePump::getOutputXmlHandle()
{
    return m_outputXml;
}
ErrorValue ZrImagePump::connectNodes(NodeConnection)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::disconnectNodes(NodeConnection)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::createNode(std::string, std::string)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::destroyNode(std::string, std::string)
{
    return ErrorValue();
}
std::vector<NodeTypeInfo> ZrImagePump::getAvailableNodeTypes()
{
    return {};
}
ErrorValue ZrImagePump::updateRenderTargets(ZrNodeMatrixEditor&)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::addProcessingRenderTarget(QString, QString, QString)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::removeProcessingRenderTarget(QString, QString, QString)
{
    return ErrorValue();
}
void ZrImagePump::setPreviewNodePort(ZrNodePort*) {}
QVariant ZrImagePump::getNodeParameter(QString, QString, QString)
{
    return QVariant();
}
QStringList ZrImagePump::getAvailableParameterValues(QString, QString, bool&, ErrorValue&)
{
    return {};
}
TiXmlElement* ZrImagePump::generateProcessingXml()
{
    return nullptr;
}
std::vector<std::string> ZrImagePump::currentInputSequences()
{
    return {};
}
MetaDataMap ZrImagePump::currentImageMetaData()
{
    return MetaDataMap();
}
ErrorValue ZrImagePump::reloadPlugins()
{
    return ErrorValue();
}
std::string ZrImagePump::getPluginPath() const
{
    return std::string();
}
ErrorValue ZrImagePump::resetImagePump()
{
    return ErrorValue();
}
ErrorValue ZrImagePump::setProcessingXml(QString const&)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::setIpConfigXml(QString, int)
{
    return ErrorValue();
}
void ZrImagePump::shutdown() {}
void ZrImagePump::setViewer(ZrViewer* viewer)
{
    m_viewer = viewer;
}
void ZrImagePump::setJobEditor(ZrJobEditor* editor)
{
    m_jobEditor = editor;
}
void ZrImagePump::setJobControl(ZrJobControlMonitorWidget* monitor)
{
    m_jobControl = monitor;
}
void ZrImagePump::enablePreview(bool on)
{
    m_preview = on;
}
ZrNodePort* ZrImagePump::getRenderPort(ZrNodePort* port)
{
    return port;
}
void ZrImagePump::getImageInfo() {}
QString ZrImagePump::getIpXml()
{
    return QString();
}
void ZrImagePump::jobDataChanged(QModelIndex, QModelIndex) {}
void ZrImagePump::jobChanged(QModelIndex) {}
void ZrImagePump::processingDataChanged(QModelIndex, QModelIndex) {}
void ZrImagePump::setNodeParameter(QString, QString, QString, QVariant) {}
void ZrImagePump::executeNodeAction(QString, QString, QString, QVariant) {}
ErrorValue ZrImagePump::enslaveNode(QString, QString, QString, DataSourceV2*)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::unslaveNode(QString, QString, QString)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::renderCurrentImage()
{
    return ErrorValue();
}
QImage ZrImagePump::createErrorImage(ErrorValue)
{
    return QImage();
}
int ZrImagePump::pack16BitTo12BitBayerPattern(U16*, U16*&, int, int, int)
{
    return 0;
}
void ZrImagePump::norvaSaveBufferToDisk(ElementIdHashedString, std::string, QString) {}
void ZrImagePump::renderToDisk() {}
void ZrImagePump::saveCurrentImageToDisk() {}
void ZrImagePump::saveRenderTargetsOutput() {}
void ZrImagePump::addToRenderQueue() {}
ErrorValue ZrImagePump::subscribeToNodeMessage(ZrNodeMatrixParameterWidget*, QString, QString, QString)
{
    return ErrorValue();
}
ErrorValue ZrImagePump::cancelSubscription(ZrNodeMatrixParameterWidget*)
{
    return ErrorValue();
}
void ZrImagePump::showProcStatWindow() {}
void ZrImagePump::setGlobalOutputDirectory(QString dir)
{
    m_globalOutputDirectory = dir;
}
void ZrImagePump::customEvent(QEvent*) {}
} // namespace Zr

std::ostream& operator<<(std::ostream& stream, const NodeConnection&)
{
    return stream;
}
