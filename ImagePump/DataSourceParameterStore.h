#ifndef IMAGEPUMP_DATASOURCEPARAMETERSTORE_H
#define IMAGEPUMP_DATASOURCEPARAMETERSTORE_H

#include <map>
#include <string>
#include <utility>
#include <vector>

// Configuration parameters of data sources, per data-source name. No lock: its callers
// serialise their accesses.
class DataSourceParameterStore
{
public:
    typedef std::pair<std::string, std::string> Entry;
    typedef std::vector<Entry> Entries;

    void add(const std::string& dataSource, const Entry& entry);
    // The value, or "" when absent.
    std::string get(const std::string& dataSource, const std::string& name) const;
    Entries getParametersForDataSource(const std::string& dataSource) const;

private:
    std::map<std::string, Entries> m_sources;
};

#endif
