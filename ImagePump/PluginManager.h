#ifndef IMAGEPUMP_PLUGINMANAGER_H
#define IMAGEPUMP_PLUGINMANAGER_H

#include "GpuNodes/NodePluginInterface.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

#include <boost/any.hpp>

#include <map>
#include <string>
#include <vector>

// Loads the node plug-ins of a directory and registers them by the node types they provide.
// The first provider of a type wins. No lock: the engine serialises loading and lookups.
class PluginManager : public ErrorObject
{
public:
    // One plug-in; every registry entry of the plug-in holds a copy, numbered 1, 2, ... in the
    // order its types were registered, so releasing every entry once releases it once.
    struct Plugin
    {
        Plugin();
        ErrorValue loadPlugin(const std::string& file);
        void freePlugin();

        std::string file;
        void* handle;
        bool loaded;
        int refCount;
        NodePluginInterface* interface;
        NodePluginCreateFunction createFunction;
        NodePluginDestroyFunction destroyFunction;
    };

    PluginManager();
    ~PluginManager() override;

    // Messages of files that failed are appended to errors.
    ErrorValue loadPlugins(const std::string& directory, std::vector<std::string>& errors);
    // A plug-in linked into the program.
    ErrorValue loadPlugin(NodePluginInterface* plugin);
    NodePluginInterface* getPlugin(const std::string& type);
    // Each plug-in object is called once, however many types it provides.
    ErrorValue setAllPluginsAttribute(const std::string& name, boost::any value);
    std::string getNodeXml(const std::string& type);
    ErrorValue unloadPlugins();

    // Registered node types in ascending order.
    std::vector<std::string> getTypes() const;
    const std::map<std::string, Plugin>& registry() const { return m_plugins; }

private:
    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

    std::map<std::string, Plugin> m_plugins;
};

#endif
