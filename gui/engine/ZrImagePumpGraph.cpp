#include "gui/engine/ZrImagePump.h"

#include "ImagePump/RenderManager.h"

#include <QDebug>

#include <sstream>

namespace Zr
{
namespace
{
struct Binding
{
    const char* type;
    const char* parameter;
    const char* dataSource;
};

// Node types whose parameter is fed from the job database.
const Binding kBindings[] = {{"Lut", "lutdata", "kivobeamluts"},
                             {"Lut3D", "lutpack", "kivobeamluts"},
                             {"Zarodive", "lutpack", "kivobeamluts"},
                             {"Filter", "filterdata", "kivobeamfilters"},
                             {"UnsharpMasking", "filterdata", "kivobeamfilters"}};

// Data sources the parameter widgets of a node type open.
const char* widgetDataSource(const QString& type)
{
    if (type == "Lut" || type == "Lut3D" || type == "Zarodive")
        return "kivobeamluts";
    if (type == "Filter" || type == "UnsharpMasking")
        return "kivobeamfilters";
    if (type == "Crop" || type == "Scale")
        return "kivobeamaspects";
    return nullptr;
}

std::string connectionText(const NodeConnection& connection)
{
    std::ostringstream text;
    text << connection;
    return text.str();
}
} // namespace

ErrorValue ZrImagePump::createNode(std::string type, std::string id)
{
    qDebug() << ("ZrImagePump::createNode: Creating node type " + type + " with ID " + id).c_str();
    ErrorValue error = m_renderManager->addNode(type, id);
    if (error.isError())
        return error;
    for (const Binding& binding : kBindings)
    {
        if (type != binding.type)
            continue;
        error = m_renderManager->addDataSource(type, id, binding.parameter, binding.dataSource);
        if (error.isError())
        {
            // Without its data source the node must not stay behind in the engine
            // alone: the editor drops it on this error.
            m_renderManager->deleteNode(type, id);
            return error;
        }
        break;
    }
    storeGeneratedGraphXml();
    return ErrorValue();
}

ErrorValue ZrImagePump::destroyNode(std::string type, std::string id)
{
    ErrorValue error = m_renderManager->deleteNode(type, id);
    if (error.isError())
        return error;
    storeGeneratedGraphXml();
    removeProcessingRenderTarget(QString::fromStdString(type), QString::fromStdString(id), QString());
    return error;
}

ErrorValue ZrImagePump::connectNodes(NodeConnection connection)
{
    qDebug() << ("ZrImagePump::connectNodes: Adding connection " + connectionText(connection)).c_str();
    ErrorValue error = m_renderManager->connectNodes(connection);
    if (error.isError())
        return error;
    if (!storeGeneratedGraphXml())
        return ErrorValue();
    return renderCurrentImage();
}

ErrorValue ZrImagePump::disconnectNodes(NodeConnection connection)
{
    qDebug() << ("ZrImagePump::disconnectNodes: Removing connection " + connectionText(connection)).c_str();
    ErrorValue error = m_renderManager->disconnectNodes(connection);
    if (error.isError())
        return error;
    if (!storeGeneratedGraphXml())
        return ErrorValue();
    return renderCurrentImage();
}

ErrorValue ZrImagePump::enslaveNode(QString masterPortName, QString nodeType, QString nodeName,
                                    DataSourceV2* dataSource)
{
    ErrorValue error = m_renderManager->enslaveNode(masterPortName.toStdString(), nodeType.toStdString(),
                                                    nodeName.toStdString(), dataSource);
    if (error.isError())
    {
        qCritical() << error.getMsg().c_str();
        return error;
    }
    ErrorValue render = renderCurrentImage();
    if (render.isError())
        qCritical() << render.getMsg().c_str();
    return error;
}

ErrorValue ZrImagePump::unslaveNode(QString masterPortName, QString nodeType, QString nodeName)
{
    ErrorValue error =
        m_renderManager->unslaveNode(masterPortName.toStdString(), nodeType.toStdString(), nodeName.toStdString());
    if (error.isError())
    {
        qCritical() << error.getMsg().c_str();
        return error;
    }
    ErrorValue render = renderCurrentImage();
    if (render.isError())
        qCritical() << render.getMsg().c_str();
    return error;
}

DataSource* ZrImagePump::openDataSource(QString const& nodeType, QString const& nodeName)
{
    const char* dataSource = widgetDataSource(nodeType);
    if (!dataSource)
        return nullptr;
    return m_renderManager->openDataSource(nodeType.toStdString(), nodeName.toStdString(), dataSource);
}
} // namespace Zr
