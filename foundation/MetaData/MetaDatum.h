#ifndef FOUNDATION_METADATA_METADATUM_H
#define FOUNDATION_METADATA_METADATUM_H

#include <boost/any.hpp>

#include <atomic>
#include <string>

class MetaDataMap;

// One metadata item; shared between maps by reference count (kept by MetaDataMap only).
class MetaDatum
{
public:
    MetaDatum();
    MetaDatum(const std::string& identifier, const boost::any& value);
    // A copy starts unshared (count 0).
    MetaDatum(const MetaDatum& other);
    // Copies identifier and value; the target's count stays.
    MetaDatum& operator=(const MetaDatum& other);
    virtual ~MetaDatum();

    std::string identifier() const { return m_identifier; }
    void setIdentifier(const std::string& identifier) { m_identifier = identifier; }
    boost::any datum() const { return m_value; }
    void setDatum(const boost::any& value) { m_value = value; }
    bool empty() const { return m_value.empty(); }
    void clear();

    bool operator<(const MetaDatum& other) const;

    int refCount() const { return m_refCount.load(); }

private:
    friend class MetaDataMap;

    std::string m_identifier;
    boost::any m_value;
    // Atomic: a datum can be shared by maps of different lineages, which lock different mutexes.
    std::atomic<int> m_refCount;
};

#endif
