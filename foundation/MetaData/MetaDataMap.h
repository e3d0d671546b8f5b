#ifndef FOUNDATION_METADATA_METADATAMAP_H
#define FOUNDATION_METADATA_METADATAMAP_H

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

#include "foundation/MetaData/MetaDatum.h"

namespace boost
{
class recursive_mutex;
}

// Metadata that travels with an image. Copies share the values (copy-on-write through
// modify); all maps copied from one another share one recursive mutex for the counts.
class MetaDataMap
{
public:
    typedef std::vector<MetaDatum*> DatumList;

    MetaDataMap();
    MetaDataMap(const MetaDataMap& other);
    MetaDataMap& operator=(const MetaDataMap& other);
    virtual ~MetaDataMap();

    size_t size() const { return m_entries.size(); }
    size_t count(const std::string& identifier) const;
    const MetaDatum& get(const std::string& identifier) const;
    MetaDatum& modify(const std::string& identifier);
    // Takes ownership; replaces the first datum of its identifier.
    void add(MetaDatum* datum);
    // Appends the other map's data to this map's lists.
    void merge(const MetaDataMap& other);
    void clear();
    std::vector<std::string> allIdentifier() const;

private:
    void dropLocked(MetaDatum* datum);

    std::map<std::string, DatumList> m_entries;
    MetaDatum m_emptyDatum;
    boost::shared_ptr<boost::recursive_mutex> m_mutex;
};

#endif
