// The engine header first: it names a parameter "signals", which Qt defines as a keyword.
#include "ImagePump/RenderManager.h"
#include "tests/gui/nodematrix/wiring/EnginePump.h"

#include "foundation/KivoMem/ManagedMemAllocator.h"

#include <tinyxml.h>

#include <algorithm>

// Carries the editor's graph edits to a real RenderManager and holds the XML sections as its own
// elements. Construction loads the plug-ins and then initializes the manager, and a failure of
// either step stays in m_error, to be checked before use. Connecting and disconnecting request a
// render only after the manager has accepted the change. Renders and render target updates are
// merely counted, so that tests can compare the numbers.
EnginePump::EnginePump(const std::string& pluginDirectory)
    : m_manager(new RenderManager), m_gui(new TiXmlElement("ipgui")), m_master(new TiXmlElement("ipmastercontrol")),
      m_output(new TiXmlElement("output"))
{
    m_manager->disableGpuSupport();
    m_error = m_manager->initPlugins(pluginDirectory, "");
    if (!m_error.isError())
    {
        // Runs only after the plug-ins have loaded, so an error from loading is not overwritten.
        m_error = m_manager->initialize(1, Kivo::Memory::ManagedMemAllocator());
    }
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
EnginePump::~EnginePump() = default;

QStringList EnginePump::connections()
{
    GraphInfo info;
    m_manager->getGraphInfo(info);
    QStringList result;
    for (const NodeConnection& c : info.connections)
    {
        result << QString::fromStdString(c.sourceNode + "." + c.sourcePort + ">" + c.destinationNode + "." +
                                         c.destinationPort);
    }
    // Sorted so that comparisons do not depend on the order in which the manager lists
    // connections.
    result.sort();
    return result;
}

std::string EnginePump::guiText()
{
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the text compares as one line.
    printer.SetStreamPrinting();
    m_gui->Accept(&printer);
    return printer.CStr();
}

void EnginePump::setGuiText(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.RootElement())
    {
        // The document owns its root, hence the clone. Text without a root element leaves the
        // section as it was; otherwise the old element is destroyed, and handles to it with it.
        m_gui.reset(static_cast<TiXmlElement*>(document.RootElement()->Clone()));
    }
}

DataSource* EnginePump::openDataSource(const QString&, const QString&)
{
    return nullptr;
}

void EnginePump::closeDataSource(DataSource*) {}

ErrorValue EnginePump::connectNodes(NodeConnection connection)
{
    ErrorValue e = m_manager->connectNodes(connection);
    return e.isError() ? e : renderCurrentImage();
}

ErrorValue EnginePump::disconnectNodes(NodeConnection connection)
{
    ErrorValue e = m_manager->disconnectNodes(connection);
    return e.isError() ? e : renderCurrentImage();
}

ErrorValue EnginePump::createNode(std::string nodeType, std::string nodeName)
{
    return m_manager->addNode(nodeType, nodeName);
}

ErrorValue EnginePump::destroyNode(std::string nodeType, std::string nodeName)
{
    return m_manager->deleteNode(nodeType, nodeName);
}

std::vector<NodeTypeInfo> EnginePump::getAvailableNodeTypes()
{
    return m_manager->getAvailableNodeTypes();
}

ErrorValue EnginePump::updateRenderTargets(Zr::ZrNodeMatrixEditor&)
{
    ++m_targetUpdates;
    return ErrorValue();
}

ErrorValue EnginePump::enslaveNode(QString masterPort, QString nodeType, QString nodeName, DataSourceV2* source)
{
    return m_manager->enslaveNode(masterPort.toStdString(), nodeType.toStdString(), nodeName.toStdString(), source);
}

ErrorValue EnginePump::unslaveNode(QString masterPort, QString nodeType, QString nodeName)
{
    return m_manager->unslaveNode(masterPort.toStdString(), nodeType.toStdString(), nodeName.toStdString());
}
