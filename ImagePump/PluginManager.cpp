/*
 * Opens shared libraries from a directory, creates the plug-in object each one exports and files
 * it in a map under the node types it offers. loadPlugins hands each file to Plugin::loadPlugin,
 * checks the feature level and stores numbered copies of the Plugin record; lookups, attributes
 * and XML templates then read that map. The copies share one library handle and one object, and
 * the copy numbered 1 is the one whose release destroys them. unloadPlugins, which the destructor
 * also calls, releases every entry, so pointers from getPlugin are dead afterwards.
 */
#include "ImagePump/PluginManager.h"

#include "DataSourcePlugins/PluginFileCheck.h"
#include "foundation/LoggerSingleton.h"

#include <dlfcn.h>

#include <exception>
#include <set>
#include <typeinfo>

namespace
{
// Both load paths refuse plug-ins below 3. setAllPluginsAttribute asks for 4, so a plug-in of
// level 3 loads but receives no attributes.
const int minimumFeatureLevel = 3;

// Names "a" and "b" give "a, b"; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? ", " : "") + names[i];
    return out;
}
} // namespace

PluginManager::Plugin::Plugin()
    : handle(nullptr), loaded(false), refCount(0), interface(nullptr), createFunction(nullptr), destroyFunction(nullptr)
{
}

// Success does not mean that a plug-in was loaded: a file name that fails the check, or a library
// that exports neither entry point, also returns no error. Callers must test loaded before they
// use interface.
ErrorValue PluginManager::Plugin::loadPlugin(const std::string& path)
{
    file = path;
    loaded = false;
    if (!PluginFileCheck::isPluginFileName(path))
        return ErrorValue();
    // RTLD_NOW makes an unresolved function fail here and not at a later call into the plug-in.
    // RTLD_GLOBAL offers the library's symbols to libraries opened after it.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
    {
        const char* text = dlerror();
        return ErrorValue("%s", text ? text : "");
    }
    dlerror();
    createFunction = reinterpret_cast<NodePluginCreateFunction>(dlsym(handle, "plugin_create"));
    destroyFunction = reinterpret_cast<NodePluginDestroyFunction>(dlsym(handle, "plugin_destroy"));
    if (createFunction && destroyFunction)
    {
        interface = createFunction();
        loaded = interface != nullptr;
        return ErrorValue();
    }
    // One entry point without the other is an error, while a library with neither passes in
    // silence as something other than a node plug-in.
    if (createFunction)
        return ErrorValue("broken node plugin - %s exported but %s is missing", "plugin_create", "plugin_destroy");
    if (destroyFunction)
        return ErrorValue("broken node plugin - %s exported but %s is missing", "plugin_destroy", "plugin_create");
    return ErrorValue();
}

// Works on this copy's own count, not on a shared one. With three types the copies hold 1, 2 and
// 3; one call on each leaves 0, 1 and 2, so just the first copy goes on to destroy the object. The
// order of the calls does not matter, because the other copies return before they touch the
// object.
void PluginManager::Plugin::freePlugin()
{
    if (--refCount > 0)
        return;
    // The object goes before dlclose, since its code and its destroy function live in the library.
    if (interface)
    {
        // An object given to the static loadPlugin has no destroy function and is deleted
        // directly, so it must come from new.
        if (destroyFunction)
            destroyFunction(interface);
        else
            delete interface;
    }
    if (handle)
    {
        int rc = dlclose(handle);
        if (rc != 0)
            LoggerSingleton::Instance()->logWar("freePlugin: dlclose returned %d", rc);
    }
    handle = nullptr;
    loaded = false;
    interface = nullptr;
    createFunction = nullptr;
    destroyFunction = nullptr;
}

PluginManager::PluginManager() : ErrorObject(ErrorObject::Plain, "PluginManager") {}

PluginManager::~PluginManager()
{
    unloadPlugins();
}

// Refused files, failed loads and duplicate types each add a message to errors. A feature level
// that is too low is just a warning in the log and adds nothing.
ErrorValue PluginManager::loadPlugins(const std::string& directory, std::vector<std::string>& errors)
{
    ErrorValue status;
    ErrorValue walk = PluginFileCheck::forEachPluginFile(
        *this, directory,
        [&](const ErrorValue& refusal)
        {
            errors.push_back(refusal.getMsg());
            status = refusal;
        },
        [&](const std::string& path)
        {
            Plugin plugin;
            status = plugin.loadPlugin(path);
            if (status.isError())
            {
                logError("loadPlugins: could not load plugin %s: %s", path.c_str(), status.getMsg().c_str());
                errors.push_back(status.getMsg());
            }
            if (!plugin.loaded)
                return;
            int level = plugin.interface->featureLevel();
            // refCount is still 0 here, so freePlugin takes it to -1 and releases the plug-in at
            // once.
            if (level < minimumFeatureLevel)
            {
                logWarning("loadPlugins: plugin %s has incompatible feature level %d. Required level is %d or higher",
                           path.c_str(), level, minimumFeatureLevel);
                // Nothing registers it, so nothing would ever release it: do it now.
                plugin.freePlugin();
                return;
            }
            std::vector<const char*> types = plugin.interface->getTypes();
            // k is the position of the type and also the number of the copy stored for it, so
            // refCount must be set before the record is copied into the map.
            for (size_t k = 1; k <= types.size(); ++k)
            {
                std::string type = types[k - 1] ? types[k - 1] : "";
                plugin.refCount = static_cast<int>(k);
                std::map<std::string, Plugin>::iterator known = m_plugins.find(type);
                if (known == m_plugins.end())
                {
                    m_plugins[type] = plugin;
                    logMessage("loadPlugins: %s", type.c_str());
                    continue;
                }
                std::string registeredFile = known->second.file;
                // At k = 1 no entry holds this plug-in yet, so it is released. From k = 2 on,
                // entries for earlier types use the same object and it must stay. With types a, b
                // and c where b is taken, a stays registered and c is not tried.
                if (k == 1)
                    plugin.freePlugin();
                status = ErrorValue("Two plugins provide the same node type '%s':\n- %s\n- %s\nIgnoring the second.",
                                    type.c_str(), registeredFile.c_str(), path.c_str());
                logError("loadPlugins: %s", status.getMsg().c_str());
                errors.push_back(status.getMsg());
                break;
            }
        });
    if (walk.isError())
        return walk;
    return status.propagate("Error loading plugins.");
}

// The object must not be null, as its feature level is read at once. A type that is already
// registered keeps its first provider, without an error.
ErrorValue PluginManager::loadPlugin(NodePluginInterface* pluginObject)
{
    ErrorValue status;
    Plugin plugin;
    plugin.loaded = true;
    plugin.interface = pluginObject;
    int level = pluginObject->featureLevel();
    if (level >= minimumFeatureLevel)
    {
        for (const char* t : pluginObject->getTypes())
        {
            std::string type = t ? t : "";
            ++plugin.refCount;
            if (m_plugins.find(type) == m_plugins.end())
                m_plugins[type] = plugin;
            logMessage("loadPlugins: %s", type.c_str());
        }
    }
    else
        status = ErrorValue("Plugin has incompatible feature level %d. Required level is %d or higher", level,
                            minimumFeatureLevel);
    return status.propagate("Error loading static linked plugin.");
}

// Gives null for an unknown type or an entry that is not loaded. The registry keeps the object, so
// callers must not delete it.
NodePluginInterface* PluginManager::getPlugin(const std::string& type)
{
    std::map<std::string, Plugin>::iterator it = m_plugins.find(type);
    if (it == m_plugins.end() || !it->second.loaded)
        return nullptr;
    return it->second.interface;
}

// Visits the entries in type order and stops at the first plug-in that reports an error; the ones
// after it are not called.
ErrorValue PluginManager::setAllPluginsAttribute(const std::string& name, boost::any value)
{
    ErrorValue status;
    std::set<NodePluginInterface*> called;
    for (std::pair<const std::string, Plugin>& entry : m_plugins)
    {
        NodePluginInterface* plugin = entry.second.interface;
        if (!entry.second.loaded || !plugin || plugin->featureLevel() < 4)
            continue;
        // Entries of one plug-in share the object pointer, and insert reports false for a pointer
        // that was already called.
        if (!called.insert(plugin).second)
            continue;
        // A plug-in that lets a bad_any_cast (or anything else) out still gets an error, not a crash.
        try
        {
            status = plugin->setAttribute(name, value);
        }
        catch (const ErrorValue& e)
        {
            // An ErrorValue is kept as thrown, while a standard exception is wrapped with the
            // attribute, its type and the plug-in file.
            status = e;
        }
        catch (const std::exception& e)
        {
            status = ErrorValue("attribute '%s' of type %s refused by plugin %s: %s", name.c_str(), value.type().name(),
                                entry.second.file.c_str(), e.what());
        }
        if (status.isError())
            break;
    }
    return status.propagate("Error setting plugin attribute");
}

// Builds a template whose id, parent and outport are left empty for the user to fill in. An
// unknown type gives an empty string; a registered type that is not loaded gives a node element
// without content.
std::string PluginManager::getNodeXml(const std::string& type)
{
    if (m_plugins.find(type) == m_plugins.end())
        return std::string();
    std::string xml = "<node id=\"\" type=\"" + type + "\">\n";
    NodePluginInterface* plugin = getPlugin(type);
    if (plugin)
    {
        NodeMessageMapping mapping;
        plugin->getNodeMessageMapping(type, mapping);
        for (const NodeMessageMapping::value_type& param : mapping)
        {
            // A null description drops the comment line, while a null default is written as an
            // empty value.
            const char* description = plugin->getParamDescription(type, param.first);
            if (description)
                xml += std::string("    <!-- ") + description + " -->\n";
            const char* defaultValue = plugin->getParamDefaultValue(type, param.first);
            xml += "    <param name=\"" + param.first + "\" type=\"" +
                   NodePluginInterface::typeAsText(param.second.second) + "\" value=\"" +
                   (defaultValue ? defaultValue : "") + "\" />\n";
        }
        if (mapping.empty())
            xml += "    <!-- No <param> tags for this node. -->\n";
        std::vector<std::string> in, out;
        plugin->getPorts(type, in, out);
        // A node without in ports is described as a root node and gets no connection tags.
        if (!in.empty())
        {
            xml += "    <!-- This node has the following inports: " + joined(in) + "\n";
            xml += "         This node has the following outports: " + joined(out) + " -->\n";
            for (const std::string& port : in)
                xml += "    <connection parent=\"\" outport=\"\" inport=\"" + port + "\" />\n";
        }
        else
            xml += "    <!-- This root node has the following outports: " + joined(out) + " -->\n";
    }
    xml += "</node>\n";
    return xml;
}

ErrorValue PluginManager::unloadPlugins()
{
    for (std::pair<const std::string, Plugin>& entry : m_plugins)
        entry.second.freePlugin();
    // Logs the counts left after one release each: a plug-in with two types shows 0 and 1.
    for (const std::pair<const std::string, Plugin>& entry : m_plugins)
        logDebug("unloadPlugins: %s => %d", entry.second.file.c_str(), entry.second.refCount);
    m_plugins.clear();
    return ErrorValue();
}

std::vector<std::string> PluginManager::getTypes() const
{
    std::vector<std::string> types;
    for (const std::pair<const std::string, Plugin>& entry : m_plugins)
        types.push_back(entry.first);
    return types;
}
