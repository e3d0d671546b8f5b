#pragma once

#include <list>
#include <memory>
#include <string>

#include <boost/thread/mutex.hpp>

#include "lut/ZRlut.h"

// What a file on disk is and when it was last written: a file rewritten in
// place, replaced under its name or removed no longer matches.
struct ZRlutFileState
{
    bool known = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long nanoModified = 0;
    long long changedSeconds = 0;
    long nanoChanged = 0;

    // The file as it is now; not known when it cannot be looked at.
    static ZRlutFileState of(const std::string& fileName);
    bool operator==(const ZRlutFileState& other) const;
    // Written long enough ago that a new write would change its time stamps.
    bool settled() const;
};

// One cached LUT, the file name it was read from and the state of that file.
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

    // Whether the file is still the one the LUT was read from. A file that was
    // read just after it was written may have been written again within the
    // same tick of the file times: that one is read again.
    bool describes(const ZRlutFileState& now) const
    {
        return m_fileState.known && m_settledWhenRead && m_fileState == now;
    }

    ZRlut<T>* m_lut;
    std::string m_fileName;
    ZRlutFileState m_fileState;
    bool m_settledWhenRead = false;
};

// LUTs read from files, keyed by file name, most recently used first. An entry
// serves only while its file is the one it was read from; a file that changed
// on disk is read again. The cached LUTs are never handed out, only copied from.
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
