#ifndef GUI_TOOLKIT_ZRNODEMATRIXIMAGEPUMPINTERFACE_H
#define GUI_TOOLKIT_ZRNODEMATRIXIMAGEPUMPINTERFACE_H

#include "ImagePump/GraphInfo.h"
#include "ImagePump/NodeTypeInfo.h"
#include "foundation/ErrorValue.h"
#include "foundation/MetaData/MetaDataMap.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

class DataSource;
class DataSourceV2;
class TiXmlElement;

namespace Zr
{
class ZrNodeMatrixEditor;
class ZrNodeMatrixParameterWidget;
class ZrNodePort;

// The engine facade as the interface sees it: the node-matrix editor drives the engine graph through
// it, panels and dialogs read from it. The order of the operations is part of the contract. The
// implementation is also a QObject and declares the last six operations as its Qt signals, raised in
// the interface thread; callers connect to them through that QObject. Nobody deletes through it.
class ZrNodeMatrixImagePumpInterface
{
public:
    // The engine data source serving that node type under the name; null for other types.
    virtual DataSource* openDataSource(const QString& nodeType, const QString& name) = 0;
    // Null is ignored.
    virtual void closeDataSource(DataSource* dataSource) = 0;
    // The facade keeps these elements of the current processing; callers change them in place and
    // never delete them.
    virtual TiXmlElement* getGuiXmlHandle() = 0;
    virtual TiXmlElement* getGraphXmlHandle() = 0;
    virtual TiXmlElement* getMasterControlXmlHandle() = 0;
    virtual void replaceMasterControlXmlHandle() = 0;
    virtual TiXmlElement* getOutputXmlHandle() = 0;
    virtual ErrorValue connectNodes(NodeConnection connection) = 0;
    virtual ErrorValue disconnectNodes(NodeConnection connection) = 0;
    virtual ErrorValue createNode(std::string nodeType, std::string nodeName) = 0;
    virtual ErrorValue destroyNode(std::string nodeType, std::string nodeName) = 0;
    // Every node type the loaded node plug-ins provide.
    virtual std::vector<NodeTypeInfo> getAvailableNodeTypes() = 0;
    // Renders exactly the ports of the editor's scene whose render-target flag is set.
    virtual ErrorValue updateRenderTargets(Zr::ZrNodeMatrixEditor& editor) = 0;
    virtual ErrorValue addProcessingRenderTarget(QString nodeType, QString nodeName, QString portName) = 0;
    // An empty port name removes the node's whole entry.
    virtual ErrorValue removeProcessingRenderTarget(QString nodeType, QString nodeName, QString portName) = 0;
    // Null switches the preview off.
    virtual void setPreviewNodePort(Zr::ZrNodePort* port) = 0;
    // int, bool, string or double; invalid when the store holds none or another type.
    virtual QVariant getNodeParameter(QString nodeType, QString nodeName, QString parameterName) = 0;
    virtual QStringList getAvailableParameterValues(QString node, QString parameterName, bool& dataSourceExists,
                                                    ErrorValue& error) = 0;
    // The caller owns and deletes the new element.
    virtual TiXmlElement* generateProcessingXml() = 0;
    virtual void addToRenderQueue() = 0;
    virtual ErrorValue subscribeToNodeMessage(Zr::ZrNodeMatrixParameterWidget* panel, QString nodeType,
                                              QString nodeName, QString messageName) = 0;
    virtual ErrorValue cancelSubscription(Zr::ZrNodeMatrixParameterWidget* panel) = 0;
    virtual std::vector<std::string> currentInputSequences() = 0;
    virtual MetaDataMap currentImageMetaData() = 0;
    virtual void setNodeParameter(QString nodeType, QString nodeName, QString parameterName, QVariant value) = 0;
    virtual void executeNodeAction(QString nodeType, QString nodeName, QString actionName, QVariant value) = 0;
    virtual ErrorValue renderCurrentImage() = 0;
    // The engine's result: a refused enslaving must not pass for success.
    virtual ErrorValue enslaveNode(QString masterPort, QString nodeType, QString nodeName,
                                   DataSourceV2* dataSource) = 0;
    virtual ErrorValue unslaveNode(QString masterPort, QString nodeType, QString nodeName) = 0;
    virtual void saveCurrentImageToDisk() = 0;
    virtual ErrorValue reloadPlugins() = 0;

    // Signals of the implementing QObject (its meta-object code supplies the bodies).
    virtual void graphCreated(GraphInfo info) = 0;
    virtual void viewerImageReady(QString nodeName, QString portName, QImage image) = 0;
    virtual void viewerValueReady(QString nodeName, QString portName, QVariant value) = 0;
    virtual void metaDataReady(QString nodeName, QString portName, MetaDataMap value) = 0;
    virtual void renderedImageInfo(QString nodeName, QString portName, int width, int height) = 0;
    // Raised when the editor shall report an engine error of a node and keep its layout entry.
    virtual void IpGraphError(QString nodeName, QString error) = 0;

protected:
    ~ZrNodeMatrixImagePumpInterface() = default;
};
} // namespace Zr

#endif
