#ifndef PLUGINS_SENSORCURVES_PLUGIN_SENSORCURVESPLUGIN_H
#define PLUGINS_SENSORCURVES_PLUGIN_SENSORCURVESPLUGIN_H

#include "plugins/sensorcurves/framework/NodePluginInterfaceConfigured.h"

// The camera-curve node plug-in: nine curve types in the category "KIVO Cameras", and the
// attribute "TableLuts", which writes the curve tables of four families to files.
class SensorCurvesPlugin : public NodePluginInterfaceConfigured
{
public:
    SensorCurvesPlugin();
    ~SensorCurvesPlugin() override;

    // "TableLuts" with a string prefix; an empty prefix writes nothing.
    ErrorValue setAttribute(const std::string& name, boost::any value) override;
};

extern "C" NodePluginInterface* plugin_create();
extern "C" void plugin_destroy(NodePluginInterface* plugin);

#endif
