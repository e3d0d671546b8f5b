// The engine first: its "signals" parameter names clash with Qt's keyword.
#include "tests/support/TintwerkTestPaths.h"
#include "ImagePump/RenderManager.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"

#include "tests/gui/nodematrix/editor/EngineImagePump.h"

EngineImagePump::EngineImagePump() : m_engine(new RenderManager())
{
    // GPU support goes off before the plug-ins are loaded and the processor is initialized, so
    // both steps already run under that setting.
    m_engine->disableGpuSupport();
    m_setup = m_engine->initPlugins(std::string(TINTWERK_BINARY_DIR).append("/plugins"), "");
    // A plug-in failure skips initialize, so m_setup keeps the first error and setupError() names
    // the cause rather than a follow-up.
    if (!m_setup.isError())
        m_setup = m_engine->initialize(1, Kivo::Memory::ManagedMemAllocator());
}

// Defined here because the header only forward-declares RenderManager, and unique_ptr needs the
// complete type to delete it.
EngineImagePump::~EngineImagePump() {}

ErrorValue EngineImagePump::connectNodes(NodeConnection connection)
{
    return m_engine->connectNodes(connection);
}

ErrorValue EngineImagePump::disconnectNodes(NodeConnection connection)
{
    return m_engine->disconnectNodes(connection);
}

ErrorValue EngineImagePump::createNode(std::string nodeType, std::string nodeName)
{
    return m_engine->addNode(nodeType, nodeName);
}

ErrorValue EngineImagePump::destroyNode(std::string nodeType, std::string nodeName)
{
    return m_engine->deleteNode(nodeType, nodeName);
}

std::vector<NodeTypeInfo> EngineImagePump::getAvailableNodeTypes()
{
    // Counted before the throw, so a refused call shows up in the counter too.
    ++nodeTypeCalls;
    if (throwOnNodeTypes)
        throw ErrorValue("node plug-ins are being reloaded");
    return m_engine->getAvailableNodeTypes();
}

QStringList EngineImagePump::getAvailableParameterValues(QString, QString, bool& exists, ErrorValue&)
{
    exists = false;
    return QStringList();
}

std::vector<NodeTypeInfo> EngineImagePump::engineNodeTypes()
{
    // Goes straight to the engine, past the counter and the throw switch, so a test can get the
    // expected list without disturbing either.
    return m_engine->getAvailableNodeTypes();
}

size_t EngineImagePump::nodeCount(const std::string& type)
{
    return m_engine->findNodesByType(type).size();
}

GraphInfo EngineImagePump::graphInfo()
{
    GraphInfo info;
    m_engine->getGraphInfo(info);
    return info;
}
