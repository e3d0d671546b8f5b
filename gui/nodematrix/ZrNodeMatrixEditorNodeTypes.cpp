// The editor's tables of the installed node types, read from the engine.

#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>

namespace Zr
{
namespace
{
// Keeps order and length: an empty vector gives an empty list.
QStringList toStringList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}
} // namespace

// Fills the type tables that addPorts, computeMorphSet and slotGraphCreated read. Ports,
// parameters and flags are gathered in local maps and assigned together at the end, so an engine
// error leaves the earlier tables in place.
ErrorValue ZrNodeMatrixEditor::ipGraphGetAvailableNodeTypes()
{
    if (!m_imagePump)
        return ErrorValue("ZrNodeMatrixEditor::ipGraphGetAvailableNodeTypes has NULL ImagePump.");

    qDebug() << "Calling ZrImagePump::getAvailableNodeTypes";
    std::vector<NodeTypeInfo> types;
    try
    {
        // The engine reports failure by throwing; the exception becomes the return value because
        // the caller tests isError().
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
            // The default value is a C string that may be null, which is turned into an empty text
            // before the conversion.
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

// Creates the node's normal ports from the table. A type that is not in m_portLists yields an
// empty port list, so the node gets no ports and no error is raised.
void ZrNodeMatrixEditor::addPorts(Zr::ZrNode* node, const QString& nodeType) const
{
    if (!node || nodeType.isEmpty())
        return;
    const Zr::ZrNodeMatrixPortList ports = m_portLists.value(nodeType);
    for (const QString& name : ports.inputs)
        node->addInputPort(name, NormalPort);
    for (const QString& name : ports.outputs)
        node->addOutputPort(name, NormalPort);
}

// Added whatever the node's type. Because it is a SlavePort, code that walks the NormalPort ports,
// such as the rewiring in morphNode, does not meet it.
void ZrNodeMatrixEditor::addStandardSlavePort(Zr::ZrNode* node) const
{
    if (!node)
        return;
    const QString name = QString::fromLatin1(ZrNodeMatrix::STANDARD_SLAVE_PORT_NAME);
    node->addInputPort(name, SlavePort);
    // Never drawn; master-control wires attach to it.
    if (Zr::ZrNodePort* port = node->inputPort(name, SlavePort))
        port->hide();
}
} // namespace Zr
