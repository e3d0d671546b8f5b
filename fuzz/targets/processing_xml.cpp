// Processing XML (the ipgraph document): the input is the document, parsed into a fresh graph
// processor over the engine's real stores and factories. No node plug-ins are loaded, so node
// elements stop at the plug-in lookup; the structure checks, LUT-matrix-LUT transforms and
// data-source settings are read in full.

#include "DataSourcePlugins/DataSourcePluginManager.h"
#include "ImageInput/InputManager.h"
#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/NodeStorageDispatcher.h"
#include "ImagePump/PluginManager.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "NodeCommunication/NodeComHub.h"
#include "Scripts/ScriptManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/XmlInput.h"
#include "fuzz/FuzzSupport.h"

#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The engine around the processor, made once per process.
struct Engine
{
    PluginManager plugins;
    DataSourcePluginManager dataSourcePlugins;
    NodeFactory factory{plugins};
    NodeParameterStore store{&factory};
    NodeStorageDispatcher dispatcher{&store};
    NodeComHub hub{&dispatcher};
    DataSourceFactory dataSources{dataSourcePlugins};
    DataSourceParameterStore dataSourceSettings;
    ImageLuMaLuFactory lumalus;
    ScriptManager scripts;
    PerformanceMonitor monitor;
    InputManager inputs{&monitor};
    Kivo::Memory::StandardMemAllocator allocator;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    static Engine* engine = new Engine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument doc;
    XmlInput::parse(doc, text);
    ProcessorIpGraph processor(&engine->factory, &engine->dataSources, &engine->lumalus, &engine->store,
                               &engine->dataSourceSettings, &engine->scripts, &engine->inputs, &engine->monitor,
                               nullptr, &engine->hub, Ravell::Alignment(), engine->allocator);
    std::vector<std::string> errors;
    if (processor.parseXml(doc.RootElement(), errors))
    {
        TiXmlElement root("ipgraph");
        processor.createGraphXmlData(&root);
    }
    return 0;
}
