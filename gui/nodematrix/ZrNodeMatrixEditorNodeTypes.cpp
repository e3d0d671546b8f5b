// The editor's tables of the installed node types, read from the engine.

#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>

namespace Zr
{
namespace
{
QStringList toStringList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}
} // namespace

ErrorValue ZrNodeMatrixEditor::ipGraphGetAvailableNodeTypes()
{
    if (!m_imagePump)
        return ErrorValue("ZrNodeMatrixEditor::ipGraphGetAvailableNodeTypes has NULL ImagePump.");

    qDebug() << "Calling ZrImagePump::getAvailableNodeTypes";
    std::vector<NodeTypeInfo> types;
    try
    {
        types = m_imagePump->getAvailableNodeTypes();
    }
    catch (const ErrorValue& error)
    {
        return error;
    }

    QMap<QString, Zr::ZrNodeMatrixPortList> portLists;
    QMap<QString, QList<Zr::ZrNodeMatrixNodeParam>> nodeParams;
    QMap<QString, Zr::ZrNodeMatrixNodeInfo> nodeInfos;
    for (const NodeTypeInfo& type : types)
    {
        const QString name = QString::fromStdString(type.type);
        portLists.insert(name, Zr::ZrNodeMatrixPortList(toStringList(type.inPorts), toStringList(type.outPorts)));
        QList<Zr::ZrNodeMatrixNodeParam> params;
        for (const NodeTypeInfo::Param& param : type.params)
        {
            params << Zr::ZrNodeMatrixNodeParam(
                QString::fromStdString(param.name), Zr::ZrNodeMatrixNodeParam::typeName(param.type),
                QString::fromStdString(param.description),
                QString::fromUtf8(param.defaultValue ? param.defaultValue : ""), toStringList(param.values));
        }
        nodeParams.insert(name, params);
        nodeInfos.insert(name, Zr::ZrNodeMatrixNodeInfo(type.canBeDisabled, type.cpuImplemented, type.gpuImplemented));
        m_nodeCategories.addNode(type.categories, type.type);
    }
    m_portLists = portLists;
    m_nodeParams = nodeParams;
    m_nodeInfos = nodeInfos;
    return ErrorValue();
}
} // namespace Zr
