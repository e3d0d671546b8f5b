// Processing XML with the node plug-ins of the build loaded (FrameIntake, SensorCurves, Look,
// TintOps): the input is the ipgraph document. Nodes of the plug-ins' types are created, their
// <param> values are converted to the types the plug-ins declare, and every node is then handed
// its stored parameters as before its first frame, so each plug-in parses them in its own message
// handlers.
//
// With TINTWERK_FUZZ_WRITE_SEEDS=DIR the program instead writes one seed per node type of the
// plug-ins into DIR (the type's node with its parameters at their defaults, fed by a job input).

#include "DataSourcePlugins/DataSourcePluginManager.h"
#include "ImageInput/InputManager.h"
#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/NodeStorageDispatcher.h"
#include "ImagePump/PluginManager.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "NodeCommunication/NodeComHub.h"
#include "Scripts/ScriptManager.h"
#include "foundation/ElementId.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/XmlInput.h"
#include "fuzz/FuzzSupport.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const char* const pluginNames[] = {"FrameIntake", "SensorCurves", "Look", "TintOps"};

// The engine around the processor, made once per process with the plug-ins loaded. The parameter
// stores are made per input, so no input sees the parameters of an earlier one.
struct Engine
{
    PluginManager plugins;
    DataSourcePluginManager dataSourcePlugins;
    NodeFactory factory{plugins};
    DataSourceFactory dataSources{dataSourcePlugins};
    ImageLuMaLuFactory lumalus;
    ScriptManager scripts;
    PerformanceMonitor monitor;
    InputManager inputs{&monitor};
    Kivo::Memory::StandardMemAllocator allocator;

    Engine()
    {
        // Only these four: the build's plug-in folder may hold others.
        const std::filesystem::path dir = std::filesystem::path(fuzz::scratchDir()) / "plugins";
        std::filesystem::create_directories(dir);
        for (const char* name : pluginNames)
        {
            const std::string file = std::string("lib") + name + ".so";
            std::filesystem::create_symlink(std::filesystem::path(FUZZ_PLUGIN_DIR) / file, dir / file);
        }
        std::vector<std::string> errors;
        const ErrorValue loaded = plugins.loadPlugins(dir.string(), errors);
        if (loaded.isError() || !errors.empty() || plugins.getTypes().empty())
        {
            std::fprintf(stderr, "cannot load the node plug-ins of %s: %s %s\n", FUZZ_PLUGIN_DIR,
                         loaded.getMsg().c_str(), errors.empty() ? "" : errors.front().c_str());
            std::abort();
        }
    }
};

Engine& engine()
{
    static Engine* e = new Engine;
    return *e;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void writeSeeds(const std::string& dir)
{
    Engine& e = engine();
    std::filesystem::create_directories(dir);
    for (const std::string& type : e.plugins.getTypes())
    {
        std::string node = e.plugins.getNodeXml(type);
        replaceAll(node, "id=\"\"", "id=\"n\"");
        replaceAll(node, "parent=\"\" outport=\"\"", "parent=\"src\" outport=\"out\"");
        std::ofstream(dir + "/" + type + ".xml")
            << "<ipgraph version=\"1.0\">\n<node id=\"src\" type=\"JobInput\"/>\n" << node << "</ipgraph>\n";
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLogs();
    if (const char* dir = std::getenv("TINTWERK_FUZZ_WRITE_SEEDS"))
    {
        writeSeeds(dir);
        std::exit(0);
    }
    engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine& e = engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument doc;
    XmlInput::parse(doc, text);

    NodeParameterStore store(&e.factory);
    NodeStorageDispatcher dispatcher(&store);
    NodeComHub hub(&dispatcher);
    DataSourceParameterStore dataSourceSettings;
    ProcessorIpGraph processor(&e.factory, &e.dataSources, &e.lumalus, &store, &dataSourceSettings, &e.scripts,
                               &e.inputs, &e.monitor, nullptr, &hub, Ravell::Alignment(), e.allocator);
    std::vector<std::string> errors;
    const bool parsed = processor.parseXml(doc.RootElement(), errors);

    // What the engine does before a frame: every node receives its parameters. Errors are the
    // engine's to report, as they are when a frame runs.
    const ProcessorIpGraph::Messages wildcard = store.getParametersForNode(ElementIdHashedString("*", "*"));
    for (const auto& entry : processor.getNodeTable())
    {
        try
        {
            bool inputChanged = false;
            processor.sendNodeMessages(entry.second, wildcard, ImageDefinition(), inputChanged);
        }
        catch (ErrorValue&)
        {
        }
        catch (std::exception&)
        {
        }
    }
    if (parsed)
    {
        TiXmlElement root("ipgraph");
        processor.createGraphXmlData(&root);
    }
    return 0;
}
