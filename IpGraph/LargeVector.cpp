/*
 * Keeps raw samples in counted blocks that several vectors can share, and duplicates a block when
 * one of its holders asks for non-constant access. A new block starts with a count of 1 for the
 * vector that creates it; copying adds one, and release takes one away and deletes the block with
 * its last holder. Metadata lies outside the block, so each vector has its own map. Samples are
 * moved with memcpy and never constructed, so T has to be a plain type.
 */
#include "IpGraph/LargeVector.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
template <class T>
T* allocateSamples(size_t n)
{
    // Handled apart because malloc may return null for zero bytes, which would look like a failed
    // allocation.
    if (n == 0)
        return nullptr;
    T* p = static_cast<T*>(std::malloc(n * sizeof(T)));
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace

template <class T>
LargeVector<T>::Data::Data() : refCount(1), buffer(nullptr), size(0)
{
}

// The samples are left uninitialized.
template <class T>
LargeVector<T>::Data::Data(size_t n) : refCount(1), buffer(allocateSamples<T>(n)), size(n)
{
}

template <class T>
LargeVector<T>::Data::Data(const Data& other) : refCount(1), buffer(allocateSamples<T>(other.size)), size(other.size)
{
    // An empty block has a null buffer, which must not be passed to memcpy even for zero bytes.
    if (size)
        std::memcpy(buffer, other.buffer, size * sizeof(T));
}

template <class T>
LargeVector<T>::Data::Data(const T* source, size_t n) : refCount(1), buffer(allocateSamples<T>(n)), size(n)
{
    if (n)
        std::memcpy(buffer, source, n * sizeof(T));
}

template <class T>
LargeVector<T>::Data::~Data()
{
    std::free(buffer);
    buffer = nullptr;
}

template <class T>
LargeVector<T>::LargeVector() : block(new Data())
{
}

template <class T>
LargeVector<T>::LargeVector(size_t n) : block(new Data(n))
{
}

template <class T>
LargeVector<T>::LargeVector(const T* source, size_t n) : block(new Data(source, n))
{
}

template <class T>
LargeVector<T>::LargeVector(const LargeVector& other) : block(other.block), metaValues(other.metaValues)
{
    ++block->refCount;
}

template <class T>
LargeVector<T>& LargeVector<T>::operator=(const LargeVector& other)
{
    // Take the source's block before releasing ours: self-assignment keeps everything.
    ++other.block->refCount;
    // On self-assignment a count of 1 goes to 2 and back to 1, so the block survives.
    release(block);
    block = other.block;
    if (this != &other)
        metaValues = other.metaValues;
    return *this;
}

template <class T>
LargeVector<T>::~LargeVector()
{
    release(block);
}

template <class T>
T& LargeVector<T>::operator[](size_t index)
{
    makePrivate();
    return block->buffer[index];
}

template <class T>
T* LargeVector<T>::data()
{
    // The pointer is private only until the vector is next copied; writing through it after that
    // would change the copy too.
    makePrivate();
    return block->buffer;
}

template <class T>
void LargeVector<T>::clear()
{
    // Allocated before the release, so a failed allocation leaves the vector as it was.
    Data* fresh = new Data();
    release(block);
    block = fresh;
}

template <class T>
boost::any LargeVector<T>::metaData(const std::string& name) const
{
    auto it = metaValues.find(name);
    return it == metaValues.end() ? boost::any() : it->second;
}

template <class T>
void LargeVector<T>::setMetaData(const std::string& name, const boost::any& value)
{
    metaValues[name] = value;
}

template <class T>
void LargeVector<T>::makePrivate()
{
    if (block->refCount <= 1)
        return;
    // Copied before the count drops, so an exception leaves the sharing intact. At least one other
    // holder remains, so the old block needs no delete.
    Data* own = new Data(*block);
    --block->refCount;
    block = own;
}

template <class T>
void LargeVector<T>::release(Data* data)
{
    // The comparison sees the count from before the decrement: 1 means this was the last holder.
    if (data->refCount-- == 1)
        delete data;
}

// The member bodies are visible only in this source file, so a further sample type needs its own
// line here.
template class LargeVector<unsigned char>;
template class LargeVector<unsigned short>;
