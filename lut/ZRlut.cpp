/*
 * Creates, sizes, copies and frees the table storage: an array of channel pointers into one block
 * of values. alloc takes its size from m_noOfChan and m_depth, so adjust, copyAndAdjust and
 * assignment release the old storage, set the dimensions and only then allocate. Constructors and
 * assignment cannot return an error; they log a failed allocation and leave m_values null with the
 * dimensions still set. clear, setValue and copyBlock therefore test the pointer as well.
 */
#include "lut/ZRlut.h"

#include <cstring>
#include <limits>
#include <new>

#include "lut/LutLog.h"
#include "lut/LutTypes.h"

template <typename T>
bool ZRlut<T>::ms_enableLutCache = false;

template <typename T>
ZRlut<T>::ZRlut(unsigned long noOfChan, unsigned long depth) : m_values(nullptr), m_depth(depth), m_noOfChan(noOfChan)
{
    // alloc frees whatever m_values points to, so the pointer has to be null before this call.
    ErrorValue err = alloc(true);
    if (err.isError())
        lutLogErr("could not allocate memory for lut (%d default  chan with %d default entries): %s.", int(noOfChan),
                  int(depth), err.getMsg().c_str());
}

template <typename T>
ZRlut<T>::ZRlut() : m_values(nullptr), m_depth(65536), m_noOfChan(3)
{
    ErrorValue err = alloc(true);
    if (err.isError())
        lutLogErr("could not allocate memory for lut (%d chan with %d entries): %s.", int(m_noOfChan), int(m_depth),
                  err.getMsg().c_str());
}

template <typename T>
ZRlut<T>::ZRlut(const ZRlut<T>& lut)
    : m_values(nullptr), m_depth(lut.m_depth), m_noOfChan(lut.m_noOfChan), m_name(lut.m_name)
{
    // No zeroing is needed as copy overwrites the whole block, and alloc(true) would also empty
    // the name taken from the source.
    if (alloc(false).isError())
        lutLogErr("ZRlut<T>::ZRlut(ZRlut<T>& lut): Could not allocate memory for lut.");
    else if (copy(&lut).isError())
        lutLogErr("ZRlut<T>::ZRlut(ZRlut<T>& lut): Could not copy lut.");
}

template <typename T>
ZRlut<T>::ZRlut(const ZRlut<T>* lut) : m_values(nullptr), m_depth(0), m_noOfChan(0)
{
    // A null source leaves a table of 0 channels and depth 0 without storage.
    if (!lut)
    {
        lutLogErr("ZRlut<T>::ZRlut(ZRlut<T>* lut): Failed to copy lut which is NULL.");
        return;
    }
    m_depth = lut->m_depth;
    m_noOfChan = lut->m_noOfChan;
    m_name = lut->m_name;
    if (alloc(false).isError())
        lutLogErr("ZRlut<T>::ZRlut(ZRlut<T>* lut) Failed to allocate memory for copy lut (%d chan with %d entries).",
                  int(m_noOfChan), int(m_depth));
    else if (copy(lut).isError())
        lutLogErr("ZRlut<T>::ZRlut(ZRlut<T>* lut) Failed to copy lut.");
}

template <typename T>
ZRlut<T>::~ZRlut()
{
    release();
}

template <typename T>
void ZRlut<T>::release()
{
    if (!m_values)
        return;
    freeStorage();
    m_name.clear();
}

template <typename T>
void ZRlut<T>::freeStorage()
{
    if (!m_values)
        return;
    // m_values[0] is the start of the whole block, so this one delete[] frees the values of all
    // channels. It has to come before the pointer array goes.
    delete[] m_values[0];
    delete[] m_values;
    m_values = nullptr;
}

template <typename T>
ErrorValue ZRlut<T>::alloc(bool clear)
{
    // storage still held would be lost; the name stays unless clearing
    freeStorage();
    // A zero dimension counts as success with m_values null. Returning here also keeps a zero
    // channel count out of the division below.
    if (m_noOfChan == 0 || m_depth == 0)
        return ErrorValue();

    // channels x depth must be addressable as one block
    const bool tooLarge = m_depth > std::numeric_limits<size_t>::max() / sizeof(T) / m_noOfChan;
    T** values = tooLarge ? nullptr : new (std::nothrow) T*[m_noOfChan];
    // If either allocation fails, block is null, so one test covers both, and m_values is not set
    // until both have succeeded.
    T* block = values ? new (std::nothrow) T[m_noOfChan * m_depth] : nullptr;
    if (!block)
    {
        delete[] values;
        return ErrorValue("failed to allocate ZRLut of depth %d / channels %d: could not allocate lut", int(m_depth),
                          int(m_noOfChan));
    }
    values[0] = block;
    // With 3 channels of depth 256 the channel pointers stand at offsets 0, 256 and 512 of the
    // block.
    for (unsigned long c = 1; c < m_noOfChan; ++c)
        values[c] = values[c - 1] + m_depth;
    m_values = values;
    if (clear)
    {
        std::memset(block, 0, m_noOfChan * m_depth * sizeof(T));
        m_name.clear();
    }
    return ErrorValue();
}

template <typename T>
ErrorValue ZRlut<T>::adjust(unsigned long noOfChan, unsigned long depth)
{
    release();
    m_noOfChan = noOfChan;
    m_depth = depth;
    return alloc(true);
}

template <typename T>
ErrorValue ZRlut<T>::adjust(unsigned long depth)
{
    return adjust(m_noOfChan, depth);
}

template <typename T>
void ZRlut<T>::clear()
{
    if (m_values && m_noOfChan > 0 && m_depth > 0)
        std::memset(m_values[0], 0, m_noOfChan * m_depth * sizeof(T));
    m_name.clear();
}

template <typename T>
bool ZRlut<T>::empty() const
{
    return m_noOfChan == 0 || m_depth == 0;
}

template <typename T>
int ZRlut<T>::setValue(unsigned long chan, unsigned long idx, T value)
{
    if (chan >= m_noOfChan || idx >= m_depth || !m_values)
        return -1;
    m_values[chan][idx] = value;
    return 0;
}

template <typename T>
bool ZRlut<T>::compareName(const std::string& name) const
{
    // An unnamed table matches nothing, not even an empty name.
    return !m_name.empty() && m_name == name;
}

template <typename T>
void ZRlut<T>::copyBlock(const ZRlut<T>& src)
{
    // The byte count comes from this table, so the source must have the same dimensions. copy
    // checks that, copyAndAdjust takes them over first.
    if (m_noOfChan > 0 && m_depth > 0 && m_values && src.m_values)
        std::memcpy(m_values[0], src.m_values[0], m_noOfChan * m_depth * sizeof(T));
}

template <typename T>
ErrorValue ZRlut<T>::copy(const ZRlut<T>* lut)
{
    if (!lut || lut->m_noOfChan != m_noOfChan || lut->m_depth != m_depth)
        return ErrorValue("ZRlut<T>::copy: Failed.");
    // memcpy must not be given overlapping ranges, so a self-copy ends here.
    if (lut == this)
        return ErrorValue();
    copyBlock(*lut);
    m_name = lut->m_name;
    return ErrorValue();
}

template <typename T>
ErrorValue ZRlut<T>::copyAndAdjust(const ZRlut<T>* lut)
{
    // copying onto itself would read the storage it has just freed
    if (lut == this)
        return ErrorValue();
    release();
    m_noOfChan = lut ? lut->m_noOfChan : 0;
    m_depth = lut ? lut->m_depth : 0;
    ErrorValue err = alloc(true);
    if (err.isError())
        return err.propagate("failed to copy lut");
    if (lut)
    {
        copyBlock(*lut);
        m_name = lut->m_name;
    }
    return ErrorValue();
}

template <typename T>
ZRlut<T>& ZRlut<T>::operator=(const ZRlut<T>& lut)
{
    if (&lut == this)
        return *this;
    release();
    m_noOfChan = lut.m_noOfChan;
    m_depth = lut.m_depth;
    // The name is set after release, which would empty it, and alloc(false) keeps it.
    m_name = lut.m_name;
    if (alloc(false).isError())
        lutLogErr("ZRlut<T>::ZRlut(ZRlut<T>& lut): Could not allocate memory for lut.");
    else if (copy(&lut).isError())
        lutLogErr("ZRlut<T>::ZRlut(ZRlut<T>& lut): Could not copy lut.");
    return *this;
}

template <typename T>
ZRlut<T>& ZRlut<T>::operator=(ZRlut<T>& lut)
{
    return operator=(static_cast<const ZRlut<T>&>(lut));
}

template <typename T>
ZR3ChanLut<T>* SwapShortLutIdx(const ZR3ChanLut<T>* lut)
{
    if (!lut)
    {
        lutLogErr("SwapShortLutIdx: input (%p) pointer is NULL.", static_cast<const void*>(lut));
        return nullptr;
    }
    ZR3ChanLut<T>* swapped = new ZR3ChanLut<T>(65536);
    // The constructor cannot report a failed allocation, so missing storage is the sign of it.
    if (!swapped->getValues())
    {
        delete swapped;
        return nullptr;
    }
    // an input re-dimensioned to fewer channels (or without storage) fills only what it has
    const unsigned long depth = lut->getValues() ? lut->getDepth() : 0;
    const unsigned long chans = lut->getNoOfChan() < 3 ? lut->getNoOfChan() : 3;
    for (unsigned long i = 0; i < depth; ++i)
    {
        // Swaps the two low bytes: i = 0x1234 goes to j = 0x3412. The masks keep j below 65536
        // whatever the input depth; slots that no i maps to stay zero.
        const unsigned long j = ((i & 0xFF) << 8) | ((i >> 8) & 0xFF);
        for (unsigned long c = 0; c < chans; ++c)
            swapped->getValues()[c][j] = lut->getValues()[c][i];
    }
    return swapped;
}

#define ZRLUT_INSTANTIATE(T) template class ZRlut<T>;
ZRLUT_FOR_EACH_TYPE(ZRLUT_INSTANTIATE)

template ZR3ChanLut<unsigned long>* SwapShortLutIdx(const ZR3ChanLut<unsigned long>*);
