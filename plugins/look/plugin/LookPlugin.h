#ifndef PLUGINS_LOOK_PLUGIN_LOOKPLUGIN_H
#define PLUGINS_LOOK_PLUGIN_LOOKPLUGIN_H

#include "plugins/sensorcurves/framework/NodePluginInterfaceConfigured.h"

// libLook: the look node types "PrinterLights", "ColorDecisionList", "ColorDecisionListZRC" and
// "NorvaLookToneMapLut" in the category "Look".
class LookPlugin : public NodePluginInterfaceConfigured
{
public:
    LookPlugin();
    ~LookPlugin() override;
};

extern "C" NodePluginInterface* plugin_create();
extern "C" void plugin_destroy(NodePluginInterface* plugin);

#endif
