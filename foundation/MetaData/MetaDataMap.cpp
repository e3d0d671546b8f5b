/*
 * Maps identifiers to lists of reference-counted data, where each list position accounts for one
 * count. Copying and merging share the data and raise the counts; replacing, clearing and
 * destruction lower them through dropLocked. Callers who want to change a value go through modify,
 * which first separates it from the other holders.
 */
#include "foundation/MetaData/MetaDataMap.h"

#include <boost/thread/recursive_mutex.hpp>

typedef boost::recursive_mutex::scoped_lock Lock;

// The shared_ptr takes its deleter here, where the mutex type is complete; the header only
// declares that type.
MetaDataMap::MetaDataMap() : m_mutex(new boost::recursive_mutex()) {}

MetaDataMap::MetaDataMap(const MetaDataMap& other)
{
    *this = other;
}

MetaDataMap& MetaDataMap::operator=(const MetaDataMap& other)
{
    if (this == &other)
        return *this;
    // Has to come before the lock: the copy constructor arrives here with a null m_mutex. From now
    // on both maps lock the same mutex.
    m_mutex = other.m_mutex;
    Lock lock(*m_mutex);
    for (const auto& entry : other.m_entries)
    {
        DatumList& target = m_entries[entry.first];
        // Take the new references before dropping the old ones: the lists may share data.
        DatumList newList = entry.second;
        for (MetaDatum* d : newList)
            ++d->m_refCount;
        for (MetaDatum* d : target)
            dropLocked(d);
        target = newList;
    }
    return *this;
}

MetaDataMap::~MetaDataMap()
{
    clear();
}

// Expects the caller to hold m_mutex, and to remove or overwrite its pointer, since the datum may
// be gone afterwards.
void MetaDataMap::dropLocked(MetaDatum* datum)
{
    // Only the holder that takes the count from 1 to 0 deletes.
    if (datum->m_refCount.fetch_sub(1) <= 1)
        delete datum;
}

size_t MetaDataMap::count(const std::string& identifier) const
{
    auto it = m_entries.find(identifier);
    return it == m_entries.end() ? 0 : it->second.size();
}

const MetaDatum& MetaDataMap::get(const std::string& identifier) const
{
    auto it = m_entries.find(identifier);
    if (it == m_entries.end() || it->second.empty())
        return m_emptyDatum;
    return *it->second.front();
}

// Works on the first datum of the identifier and inserts nothing when there is none; new
// identifiers need add. If two maps share a datum (count 2), this map gets a copy with count 1 and
// the other keeps the old one, now also at 1. Call it again after copying the map, because a
// reference obtained earlier then points to shared data.
MetaDatum& MetaDataMap::modify(const std::string& identifier)
{
    auto it = m_entries.find(identifier);
    if (it == m_entries.end() || it->second.empty())
        return m_emptyDatum;
    Lock lock(*m_mutex);
    MetaDatum*& first = it->second.front();
    if (first->m_refCount.load() > 1)
    {
        // Copy before letting go: the other holders may drop theirs meanwhile.
        MetaDatum* shared = first;
        MetaDatum* copy = new MetaDatum(*shared);
        copy->m_refCount = 1;
        first = copy;
        dropLocked(shared);
    }
    return *first;
}

void MetaDataMap::add(MetaDatum* datum)
{
    if (!datum)
        return;
    auto it = m_entries.find(datum->m_identifier);
    if (it == m_entries.end() || it->second.empty())
    {
        Lock lock(*m_mutex);
        m_entries[datum->m_identifier] = DatumList(1, datum);
        ++datum->m_refCount;
        return;
    }
    Lock lock(*m_mutex);
    MetaDatum*& first = it->second.front();
    // Adding the datum that already stands first changes nothing.
    if (first == datum)
        return;
    // Only the first position is replaced; data appended behind it by merge stay. A datum with
    // count 1 is deleted here.
    dropLocked(first);
    first = datum;
    ++datum->m_refCount;
}

void MetaDataMap::merge(const MetaDataMap& other)
{
    // Both maps may use the same mutex, as copies do, so this double lock relies on the mutex
    // being recursive.
    Lock otherLock(*other.m_mutex);
    Lock lock(*m_mutex);
    // Copy the other's lists first, so merging a map into itself appends each list once.
    std::map<std::string, DatumList> source = other.m_entries;
    for (const auto& entry : source)
    {
        DatumList& target = m_entries[entry.first];
        for (MetaDatum* d : entry.second)
        {
            // Appending keeps the present first datum, so get returns the same value as before if
            // the identifier already had one.
            target.push_back(d);
            ++d->m_refCount;
        }
    }
}

void MetaDataMap::clear()
{
    Lock lock(*m_mutex);
    for (auto& entry : m_entries)
        for (MetaDatum* d : entry.second)
            dropLocked(d);
    m_entries.clear();
}

std::vector<std::string> MetaDataMap::allIdentifier() const
{
    std::vector<std::string> ids;
    ids.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        ids.push_back(entry.first);
    return ids;
}
