#pragma once

#include <list>
#include <memory>
#include <string>

#include <boost/thread/mutex.hpp>

#include "lut/ZRlut.h"

// One cached LUT and the file name it was read from.
template <typename T>
class ZRlutCacheEntry
{
public:
    ZRlutCacheEntry() : m_lut(nullptr) {}
    ~ZRlutCacheEntry()
    {
        delete m_lut;
        m_fileName.clear();
    }
    ZRlutCacheEntry(const ZRlutCacheEntry&) = delete;
    ZRlutCacheEntry& operator=(const ZRlutCacheEntry&) = delete;

    ZRlut<T>* m_lut;
    std::string m_fileName;
};

// LUTs read from files, keyed by file name, most recently used first. An entry
// serves for as long as it lives, also after its file changed on disk. The
// cached LUTs are never handed out, only copied from.
template <typename T>
class ZRlutCache
{
public:
    static constexpr std::size_t kCapacity = 16;

    ZRlutCache() = default;
    ~ZRlutCache();
    ZRlutCache(const ZRlutCache&) = delete;
    ZRlutCache& operator=(const ZRlutCache&) = delete;

    // Fills the target from the entry for the file, reading the file on a
    // miss. False (logged, target cleared) when anything failed.
    bool copyLutData(ZRlut<T>* target, const std::string& fileName, bool autoAdjust);
    // Writes the contents to the log at debug level; takes no lock.
    void dump();

private:
    boost::mutex m_mutex;
    std::list<ZRlutCacheEntry<T>*> m_entries;
};

extern ZRlutCache<unsigned short> gLutCacheU16;
extern ZRlutCache<unsigned long> gLutCacheUInt;
extern ZRlutCache<float> gLutCacheFloat;

// The cache of an element type, null for the types without one.
template <typename T>
ZRlutCache<T>* lutCacheOf()
{
    return nullptr;
}
template <>
ZRlutCache<unsigned short>* lutCacheOf<unsigned short>();
template <>
ZRlutCache<unsigned long>* lutCacheOf<unsigned long>();
template <>
ZRlutCache<float>* lutCacheOf<float>();

extern template class ZRlutCache<unsigned short>;
extern template class ZRlutCache<unsigned long>;
extern template class ZRlutCache<float>;
