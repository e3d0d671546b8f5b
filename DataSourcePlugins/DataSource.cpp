/*
 * Keeps a data source's node type and message name; attribute queries yield an empty value by
 * default.
 */
#include "DataSourcePlugins/DataSource.h"

DataSource::DataSource(const std::string& nodeType, std::string messageName)
    : m_nodeType(nodeType), m_messageName(messageName)
{
}

DataSource::~DataSource() {}

boost::any DataSource::queryAttribute(const std::string&)
{
    return boost::any();
}
