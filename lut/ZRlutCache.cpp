/*
 * Keeps up to 16 tables read from files and fills callers' tables from them. copyLutData does the
 * whole job under one lock: it moves a found entry to the front of the list, or reads the file
 * into a new front entry, and then copies from the front into the target, so hit and miss share
 * the copy step. The global caches for unsigned short, unsigned long and float are reached through
 * lutCacheOf.
 */
#include "lut/ZRlutCache.h"

#include "lut/LutLog.h"

template <typename T>
ZRlutCache<T>::~ZRlutCache()
{
    for (ZRlutCacheEntry<T>* entry : m_entries)
        delete entry;
    m_entries.clear();
}

// copyLutData calls this while holding m_mutex, which is not recursive, so locking here would
// deadlock.
template <typename T>
void ZRlutCache<T>::dump()
{
    lutLogDbg("ZRlutCache<T>::dump: Contents of lut cache:");
    for (const ZRlutCacheEntry<T>* entry : m_entries)
    {
        if (!entry)
            lutLogDbg("ZRlutCache<T>::dump:    NULL");
        else if (!entry->m_lut)
            lutLogDbg("ZRlutCache<T>::dump:    -  - '%s'", entry->m_fileName.c_str());
        else
            lutLogDbg("ZRlutCache<T>::dump:   %ld %ld '%s'", long(entry->m_lut->getNoOfChan()),
                      long(entry->m_lut->getDepth()), entry->m_fileName.c_str());
    }
}

template <typename T>
bool ZRlutCache<T>::copyLutData(ZRlut<T>* target, const std::string& fileName, bool autoAdjust)
{
    // Held during the file read too, so a second request for the same file waits and then finds
    // the entry just read.
    boost::mutex::scoped_lock lock(m_mutex);
    const unsigned long noOfChan = target->getNoOfChan();
    const unsigned long depth = target->getDepth();
    dump();

    ErrorValue failure;
    auto it = m_entries.begin();
    for (; it != m_entries.end(); ++it)
    {
        if (*it && (*it)->m_fileName == fileName)
            break;
    }
    if (it != m_entries.end())
    {
        lutLogDbg("ZRlutCache<T>::dump: Lut '%s' cache hit.", fileName.c_str());
        // Relinks the node without copying it, which keeps the list in order of last use.
        m_entries.splice(m_entries.begin(), m_entries, it);
    }
    else
    {
        lutLogDbg("ZRlutCache<T>::dump: Lut '%s' cache miss.", fileName.c_str());
        // The least recently used entry goes before the read is tried, so it is gone even if the
        // read fails.
        if (m_entries.size() >= kCapacity)
        {
            delete m_entries.back();
            m_entries.pop_back();
        }
        // Owns the entry until the read has succeeded; on a failure the entry and its table are
        // freed and never reach the list.
        std::unique_ptr<ZRlutCacheEntry<T>> entry(new ZRlutCacheEntry<T>());
        entry->m_lut = new (std::nothrow) ZRlut<T>(noOfChan, depth);
        // The constructor only logs a failed allocation, so non-zero dimensions without storage
        // reveal it.
        if (!entry->m_lut || (noOfChan > 0 && depth > 0 && !entry->m_lut->getValues()))
            failure = ErrorValue("Cannot allocate new lut.");
        else if (entry->m_lut->readFile(fileName, ZRlut<T>::LUT_AUTO, ZRlut<T>::LUT_FROM_DISK, false).isError())
            failure = ErrorValue("Error reading lut %s.", fileName.c_str());
        else
        {
            entry->m_fileName = fileName;
            m_entries.push_front(entry.release());
        }
    }

    if (!failure.isError())
    {
        const ZRlutCacheEntry<T>* front = m_entries.empty() ? nullptr : m_entries.front();
        if (!front)
            failure = ErrorValue("Lut cache internal error: no lut in cache (1).");
        else if (!front->m_lut)
            failure = ErrorValue("Internal error: lut cache entry for '%s' has no lut data.", fileName.c_str());
        else
        {
            ErrorValue copied;
            // Only this path may change the target's size; the others demand a match, since a
            // cached table can differ from this target.
            if (autoAdjust)
                copied = target->copyAndAdjust(front->m_lut);
            else if (target->getDepth() != front->m_lut->getDepth())
                failure = ErrorValue("Expected %d entries, but has %d.", int(target->getDepth()),
                                     int(front->m_lut->getDepth()));
            else if (target->getNoOfChan() != front->m_lut->getNoOfChan())
                failure = ErrorValue("Incorrect number of channels.");
            else
                copied = target->copy(front->m_lut);
            if (copied.isError())
                failure = ErrorValue("Cannot copy lut data: %s.", copied.getMsg().c_str());
        }
    }

    if (failure.isError())
    {
        lutLogErr("ZRlutCache<T>::copyLutData: Error reading lut '%s': %s.", fileName.c_str(),
                  failure.getMsg().c_str());
        // Zeroes what storage the target has and empties its name, so old values are not mistaken
        // for the file's.
        target->clear();
        return false;
    }
    return true;
}

template class ZRlutCache<unsigned short>;
template class ZRlutCache<unsigned long>;
template class ZRlutCache<float>;

ZRlutCache<unsigned short> gLutCacheU16;
ZRlutCache<unsigned long> gLutCacheUInt;
ZRlutCache<float> gLutCacheFloat;

template <>
ZRlutCache<unsigned short>* lutCacheOf<unsigned short>()
{
    return &gLutCacheU16;
}
template <>
ZRlutCache<unsigned long>* lutCacheOf<unsigned long>()
{
    return &gLutCacheUInt;
}
template <>
ZRlutCache<float>* lutCacheOf<float>()
{
    return &gLutCacheFloat;
}
