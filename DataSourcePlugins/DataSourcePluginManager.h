#ifndef DATASOURCEPLUGINS_DATASOURCEPLUGINMANAGER_H
#define DATASOURCEPLUGINS_DATASOURCEPLUGINMANAGER_H

#include "DataSourcePlugins/DataSourcePluginInterface.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

#include <map>
#include <string>

// Loads the data-source plug-ins of a directory and registers each by the node types it serves.
class DataSourcePluginManager : public ErrorObject
{
public:
    // One plug-in; every registry entry of the plug-in holds a copy, numbered 1, 2, ...
    struct Plugin
    {
        Plugin();
        ErrorValue loadPlugin(const std::string& file);
        // Releases the plug-in when the count drops to 0 or below.
        void freePlugin();

        std::string file;
        void* handle;
        bool loaded;
        int refCount;
        DataSourcePluginInterface* interface;
        DataSourcePluginCreateFunction createFunction;
        DataSourcePluginDestroyFunction destroyFunction;
    };

    DataSourcePluginManager();
    ~DataSourcePluginManager() override;

    ErrorValue loadPlugins(const std::string& directory);
    DataSourcePluginInterface* getPlugin(const std::string& type);

    const std::map<std::string, Plugin>& registry() const { return m_plugins; }

private:
    DataSourcePluginManager(const DataSourcePluginManager&) = delete;
    DataSourcePluginManager& operator=(const DataSourcePluginManager&) = delete;

    std::map<std::string, Plugin> m_plugins;
};

#endif
