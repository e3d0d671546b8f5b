/*
 * Opens the shared libraries of a plug-in directory and maps each node type to the plug-in that
 * serves it. loadPlugins walks the directory through PluginFileCheck, has a local Plugin open each
 * accepted file and copies it into m_plugins once per newly registered type. The copies share one
 * library handle and one interface, and their numbering lets freePlugin release both a single
 * time. Pointers from getPlugin are valid until the manager is destroyed.
 */
#include "DataSourcePlugins/DataSourcePluginManager.h"

#include "DataSourcePlugins/PluginFileCheck.h"


#include <dlfcn.h>

DataSourcePluginManager::Plugin::Plugin()
    : handle(nullptr), loaded(false), refCount(0), interface(nullptr), createFunction(nullptr), destroyFunction(nullptr)
{
}

ErrorValue DataSourcePluginManager::Plugin::loadPlugin(const std::string& path)
{
    file = path;
    loaded = false;
    if (!PluginFileCheck::isPluginFileName(path))
        return ErrorValue();
    // RTLD_GLOBAL offers the library's symbols to libraries opened later; RTLD_LAZY binds
    // functions at their first call.
    handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (!handle)
    {
        const char* text = dlerror();
        return ErrorValue("%s", text ? text : "");
    }
    dlerror();
    createFunction = reinterpret_cast<DataSourcePluginCreateFunction>(dlsym(handle, "datasource_plugin_create"));
    destroyFunction = reinterpret_cast<DataSourcePluginDestroyFunction>(dlsym(handle, "datasource_plugin_destroy"));
    if (createFunction && destroyFunction)
    {
        interface = createFunction();
        loaded = interface != nullptr;
    }
    return ErrorValue();
}

// Each copy counts down its own number: with copies 1, 2 and 3, copy 1 reaches 0 and releases,
// while the others return early. A plug-in that was not registered starts at 0, drops to -1 and is
// released too.
void DataSourcePluginManager::Plugin::freePlugin()
{
    if (--refCount > 0)
        return;
    // The interface goes first because its destroy code lives in the library that dlclose may
    // unmap.
    if (destroyFunction && interface)
        destroyFunction(interface);
    if (handle)
        dlclose(handle);
    handle = nullptr;
    loaded = false;
    interface = nullptr;
    createFunction = nullptr;
    destroyFunction = nullptr;
}

DataSourcePluginManager::DataSourcePluginManager() : ErrorObject(ErrorObject::Plain, "DataSourcePluginManager") {}

DataSourcePluginManager::~DataSourcePluginManager()
{
    for (std::pair<const std::string, Plugin>& entry : m_plugins)
        entry.second.freePlugin();
    m_plugins.clear();
}

ErrorValue DataSourcePluginManager::loadPlugins(const std::string& directory)
{
    ErrorValue status;
    ErrorValue walk = PluginFileCheck::forEachPluginFile(
        *this, directory, [](const ErrorValue&) {},
        [&](const std::string& path)
        {
            Plugin plugin;
            ErrorValue e = plugin.loadPlugin(path);
            // A library that fails to open is logged and skipped; it neither ends the walk nor
            // changes the result of loadPlugins.
            if (e.isError())
            {
                logError("loadPlugins: could not load plugin %s: %s", path.c_str(), e.getMsg().c_str());
                return;
            }
            if (!plugin.loaded)
                return;
            int level = plugin.interface->featureLevel();
            if (level < 2)
            {
                logWarning("loadPlugins: plugin %s has incompatible feature level %d. Required level is 2 or higher",
                           path.c_str(), level);
                // Nothing registers it, so nothing would ever release it: do it now.
                plugin.freePlugin();
                return;
            }
            // Only entries actually registered are counted, so the plug-in is released exactly
            // once also when some of its types were taken by an earlier plug-in.
            int registered = 0;
            for (const char* type : plugin.interface->getTypes())
            {
                if (!type)
                    continue;
                // The first plug-in to claim a type keeps it.
                if (m_plugins.find(type) == m_plugins.end())
                {
                    plugin.refCount = ++registered;
                    m_plugins[type] = plugin;
                }
                logMessage("loadPlugins: Data source for node %s", type);
            }
            if (registered == 0)
            {
                plugin.refCount = 0;
                plugin.freePlugin();
            }
        });
    if (walk.isError())
        return walk;
    return status.propagate("Error loading plugins.");
}

DataSourcePluginInterface* DataSourcePluginManager::getPlugin(const std::string& type)
{
    std::map<std::string, Plugin>::iterator it = m_plugins.find(type);
    if (it == m_plugins.end() || !it->second.loaded)
        return nullptr;
    return it->second.interface;
}
