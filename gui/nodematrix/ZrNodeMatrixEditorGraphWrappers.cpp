// The editor's wrappers that connect and disconnect ports in the engine graph.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "ImagePump/GraphInfo.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>

namespace Zr
{
namespace
{
const ZrNode* nodeOf(const ZrNodePort* port)
{
    return port ? dynamic_cast<const ZrNode*>(port->parentItem()) : nullptr;
}

std::string nameOf(const ZrNode* node)
{
    return node ? node->nodeName().toStdString() : std::string();
}

std::string nameOf(const ZrNodePort* port)
{
    return port ? port->portName().toStdString() : std::string();
}
} // namespace

ErrorValue ZrNodeMatrixEditor::ipGraphConnectNodes(const ZrNodePort* sourcePort, const ZrNodePort* destinationPort,
                                                   const QString&) const
{
    const ZrNode* source = nodeOf(sourcePort);
    const ZrNode* destination = nodeOf(destinationPort);
    qDebug() << "Calling ZrImagePump::connectNodes (SOURCE" << QString::fromStdString(nameOf(source))
             << QString::fromStdString(nameOf(sourcePort)) << ")"
             << "(DESTINATION" << QString::fromStdString(nameOf(destination))
             << QString::fromStdString(nameOf(destinationPort)) << ")";
    const NodeConnection connection{nameOf(source), nameOf(sourcePort), nameOf(destination), nameOf(destinationPort)};
    ErrorValue result;
    try
    {
        result = m_imagePump ? m_imagePump->connectNodes(connection)
                             : ErrorValue("ZrNodeMatrixEditor::ipGraphConnectNodes has NULL ImagePump.");
    }
    catch (const ErrorValue& thrown)
    {
        return thrown;
    }
    if (result.isError())
    {
        KivoMessageBox::critical(nullptr, "ZrNodeMatrixEditor", tr("Failed to connect nodes."),
                                 QString::fromStdString(result.getMsg()));
    }
    return result;
}

ErrorValue ZrNodeMatrixEditor::ipGraphDisconnectNodes(const ZrNodeWire* wire) const
{
    const ZrNodePort* input = wire ? wire->sourcePort() : nullptr;
    const ZrNodePort* output = wire ? wire->destPort() : nullptr;
    qDebug() << "Calling ZrImagePump::disconnectNodes (SOURCE" << QString::fromStdString(nameOf(nodeOf(input)))
             << QString::fromStdString(nameOf(input)) << ")"
             << "(DESTINATION" << QString::fromStdString(nameOf(nodeOf(output)))
             << QString::fromStdString(nameOf(output)) << ")";
    // The engine's connection runs from the wire's output end to its input end.
    const NodeConnection connection{nameOf(nodeOf(output)), nameOf(output), nameOf(nodeOf(input)), nameOf(input)};
    try
    {
        return m_imagePump ? m_imagePump->disconnectNodes(connection)
                           : ErrorValue("ZrNodeMatrixEditor::ipGraphDisconnectNodes has NULL ImagePump.");
    }
    catch (const ErrorValue& thrown)
    {
        return thrown;
    }
}
} // namespace Zr
