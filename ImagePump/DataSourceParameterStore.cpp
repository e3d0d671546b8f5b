/*
 * Keeps name and value pairs per data source in the order they were first added, and searches them
 * linearly. Since add overwrites the value of a known name in place, a name occurs at most once
 * per source and the first match in get is the sole one.
 */
#include "ImagePump/DataSourceParameterStore.h"

void DataSourceParameterStore::add(const std::string& dataSource, const Entry& entry)
{
    Entries& entries = m_sources[dataSource];
    for (Entry& e : entries)
        if (e.first == entry.first)
        {
            e.second = entry.second;
            return;
        }
    entries.push_back(entry);
}

std::string DataSourceParameterStore::get(const std::string& dataSource, const std::string& name) const
{
    std::map<std::string, Entries>::const_iterator it = m_sources.find(dataSource);
    if (it != m_sources.end())
        for (const Entry& e : it->second)
            if (e.first == name)
                return e.second;
    return std::string();
}

DataSourceParameterStore::Entries
DataSourceParameterStore::getParametersForDataSource(const std::string& dataSource) const
{
    std::map<std::string, Entries>::const_iterator it = m_sources.find(dataSource);
    return it == m_sources.end() ? Entries() : it->second;
}
