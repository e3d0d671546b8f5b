/*
 * Assembles the plugin from its four descriptors and exports the two functions through which it is
 * created and destroyed.
 */
#include "plugins/look/plugin/LookPlugin.h"

#include "plugins/look/plugin/LookNodeInterfaces.h"

LookPlugin::LookPlugin()
{
    addNodeType(std::unique_ptr<NodeInterface>(new PrinterLightsNodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new ColorDecisionListNodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new ColorDecisionListNodeInterfaceZRC));
    addNodeType(std::unique_ptr<NodeInterface>(new NorvaLookToneMapLutNodeInterface));
    setCategory("Look");
}

LookPlugin::~LookPlugin() {}

// C linkage keeps the exported name unmangled, so it can be looked up by its plain text.
extern "C" NodePluginInterface* plugin_create()
{
    return new LookPlugin();
}

// Deletes inside the library that allocated the object; a null pointer is ignored.
extern "C" void plugin_destroy(NodePluginInterface* plugin)
{
    if (plugin)
        delete plugin;
}
