#ifndef IMAGEPUMP_DATASOURCEFACTORY_H
#define IMAGEPUMP_DATASOURCEFACTORY_H

#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

#include <string>

class DataSource;
class DataSourcePluginManager;

// Asks the data-source plug-in of a node type for data sources and hands them back.
class DataSourceFactory : public ErrorObject
{
public:
    explicit DataSourceFactory(DataSourcePluginManager& manager);
    ~DataSourceFactory() override;

    // Null when no plug-in serves the node type.
    DataSource* createDataSource(const std::string& nodeType, const std::string& messageName);
    ErrorValue releaseDataSource(DataSource* dataSource);

private:
    DataSourcePluginManager* m_manager;
};

#endif
