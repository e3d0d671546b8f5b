// A data-source plug-in for the loader tests. TDS_NAME, TDS_LEVEL and TDS_TYPES choose the variant;
// TDS_ONLY_CREATE leaves out datasource_plugin_destroy. Creation and destruction are written to
// the file named by $TINTWERK_TEST_PLUGIN_LOG.

#include "DataSourcePlugins/DataSource.h"
#include "DataSourcePlugins/DataSourcePluginInterface.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{
// Builds a small plug-in whose name, level and types come from macros, so one source yields all
// variants. The host calls the C entry point to get a plug-in object, asks it for data sources and
// hands both back for deletion here. Every life-cycle event passes through this function, which
// opens the log for appending and closes it again each time, so lines from several libraries in
// one process stay in order. Without the environment variable nothing is written.
void note(const std::string& what)
{
    const char* path = getenv("TINTWERK_TEST_PLUGIN_LOG");
    if (!path)
        return;
    if (FILE* f = fopen(path, "a"))
    {
        fprintf(f, "%s %s\n", TDS_NAME, what.c_str());
        fclose(f);
    }
}

// Offers the values "low", "high" and translates them to 1 and 2.
class LevelSource : public DataSource
{
public:
    LevelSource(const std::string& type, const std::string& message) : DataSource(type, message) {}
    ErrorValue sendMessage(const std::string& name, const std::string& value) override
    {
        // Settings pile up as "name=value;" and are shown as the last entry of enumerateValues(),
        // which lets a caller see what was sent.
        config += name + "=" + value + ";";
        return ErrorValue();
    }
    std::vector<std::string> enumerateValues() override { return {"low", "high", config}; }
    boost::any translateValue(const std::string& value) override
    {
        if (value == "low")
            return boost::any(1);
        if (value == "high")
            return boost::any(2);
        throw ErrorValue("value '%s' is not offered", value.c_str());
    }
    std::string config;
};

class TestDataSourcePlugin : public DataSourcePluginInterface
{
public:
    TestDataSourcePlugin() { note("created"); }
    ~TestDataSourcePlugin() override { note("destroyed"); }
    int featureLevel() override { return TDS_LEVEL; }
    // TDS_TYPES expands inside the braces, so it may be a comma-separated list of string literals.
    std::vector<const char*> getTypes() override { return {TDS_TYPES}; }
    DataSource* createDataSource(const std::string& nodeType, const std::string& messageName) override
    {
        return new LevelSource(nodeType, messageName);
    }
    ErrorValue releaseDataSource(DataSource* dataSource) override
    {
        // The name is read before the delete because it belongs to the object.
        note("released " + dataSource->messageName());
        delete dataSource;
        return ErrorValue();
    }
};
} // namespace

extern "C" DataSourcePluginInterface* datasource_plugin_create()
{
    return new TestDataSourcePlugin();
}

#ifndef TDS_ONLY_CREATE
// Deleting inside the library pairs the delete with the new in datasource_plugin_create; the
// virtual destructor writes "destroyed".
extern "C" void datasource_plugin_destroy(DataSourcePluginInterface* plugin)
{
    delete plugin;
}
#endif
