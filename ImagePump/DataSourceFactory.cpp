/*
 * Forwards creation and release to the plug-in that the manager finds for a node type. Release
 * looks the plug-in up again by the type the data source itself reports, so no record of who
 * created a source is kept here.
 */
#include "ImagePump/DataSourceFactory.h"

#include "DataSourcePlugins/DataSource.h"
#include "DataSourcePlugins/DataSourcePluginManager.h"

DataSourceFactory::DataSourceFactory(DataSourcePluginManager& manager)
    : ErrorObject(ErrorObject::Plain, "DataSourceFactory"), m_manager(&manager)
{
}

DataSourceFactory::~DataSourceFactory() {}

DataSource* DataSourceFactory::createDataSource(const std::string& nodeType, const std::string& messageName)
{
    DataSourcePluginInterface* plugin = m_manager->getPlugin(nodeType);
    return plugin ? plugin->createDataSource(nodeType, messageName) : nullptr;
}

ErrorValue DataSourceFactory::releaseDataSource(DataSource* dataSource)
{
    // Null is no error, so the result of createDataSource can be passed on unchecked.
    if (!dataSource)
        return ErrorValue();
    DataSourcePluginInterface* plugin = m_manager->getPlugin(dataSource->nodeType());
    if (!plugin)
        return ErrorValue();
    logDebug("releaseDataSource: releasing data source %s/%s", dataSource->nodeType().c_str(),
             dataSource->messageName().c_str());
    return plugin->releaseDataSource(dataSource);
}
