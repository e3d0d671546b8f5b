#ifndef DATASOURCEPLUGINS_DATASOURCEPLUGININTERFACE_H
#define DATASOURCEPLUGINS_DATASOURCEPLUGININTERFACE_H

#include "foundation/ErrorValue.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

class DataSource;

// The object a data-source plug-in library hands the host through datasource_plugin_create.
// It is destroyed through the library's datasource_plugin_destroy.
class DataSourcePluginInterface
{
public:
    virtual ~DataSourcePluginInterface() {}

    // The host accepts levels of 2 and above.
    virtual int featureLevel() = 0;
    // Node types whose parameters it serves; valid while the plug-in is loaded.
    virtual std::vector<const char*> getTypes() = 0;
    // Not used by the host; free for the plug-in.
    virtual boost::any queryAttribute(const std::string&) { return boost::any(); }
    virtual ErrorValue setAttribute(const std::string&, boost::any) { return ErrorValue(); }
    // A new data source for a node type's message or parameter, or null.
    virtual DataSource* createDataSource(const std::string& nodeType, const std::string& messageName) = 0;
    // Destroys a data source it created.
    virtual ErrorValue releaseDataSource(DataSource* dataSource) = 0;
};

extern "C"
{
    typedef DataSourcePluginInterface* (*DataSourcePluginCreateFunction)();
    typedef void (*DataSourcePluginDestroyFunction)(DataSourcePluginInterface*);
}

#endif
