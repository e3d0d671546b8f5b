/*
 * Holds three equally sized planes as one image, and a sequence of such images, and passes mapping
 * and area-of-interest calls on to each plane. Every constructor of the image fills a pointer
 * table once the planes exist, and loops and operator[] reach the planes through that table. A
 * single buffer is divided by planePart, with plane k taking part k of 3. The sequence owns its
 * images through a heap table that its destructor frees.
 */
#include "OstraIP/OstraTriImg.h"

#include <memory>
#include <new>

#include "foundation/KivoMem/StandardMemAllocator.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::LinBuf;

// The entries point into this very object, so a member-wise copy would refer to the planes of its
// source. Each constructor has to call this before planes is used.
template <class T>
void OstraTriImg<T>::setPlaneTable()
{
    planes[0] = &m_plane0;
    planes[1] = &m_plane1;
    planes[2] = &m_plane2;
}

template <class T>
OstraTriImg<T>::OstraTriImg()
{
    setPlaneTable();
}

template <class T>
OstraTriImg<T>::OstraTriImg(SInt h, SInt w, Alignment al)
    : m_plane0(h, w, al, Kivo::Memory::StandardMemAllocator()),
      m_plane1(h, w, al, Kivo::Memory::StandardMemAllocator()), m_plane2(h, w, al, Kivo::Memory::StandardMemAllocator())
{
    setPlaneTable();
}

template <class T>
OstraTriImg<T>::OstraTriImg(SInt h, SInt w, LinBuf<T> buf)
    : m_plane0(h, w, Ravell::detail::planePart(buf, h, w, 0, 3)),
      m_plane1(h, w, Ravell::detail::planePart(buf, h, w, 1, 3)),
      m_plane2(h, w, Ravell::detail::planePart(buf, h, w, 2, 3))
{
    setPlaneTable();
}

template <class T>
bool OstraTriImg<T>::map(SInt h, SInt w, LinBuf<T> buf)
{
    // Stops at the first plane that refuses, and the planes before it stay mapped to the new
    // buffer.
    for (SInt k = 0; k < 3; ++k)
        if (!planes[k]->map(h, w, Ravell::detail::planePart(buf, h, w, k, 3)))
            return false;
    return true;
}

template <class T>
bool OstraTriImg<T>::setAOI(const AOI& aoi)
{
    // The local copy gives all three planes the same values, even if aoi refers to something that
    // changes when a plane's area is set.
    const AOI a = aoi;
    for (SInt k = 0; k < 3; ++k)
        if (!planes[k]->setAOI(a))
            return false;
    return true;
}

template <class T>
void OstraTriImg<T>::resetAOI()
{
    for (SInt k = 0; k < 3; ++k)
        planes[k]->resetAOI();
}

// The destructor does not run when a constructor throws, so everything allocated here is released
// here; images and n are set once nothing more can fail.
template <class T>
OstraTriImgSeq<T>::OstraTriImgSeq(SInt count, SInt h, SInt w) : images(nullptr), n(0)
{
    if (count < 0)
        throw ErrorValue("OstraTriImgSeq: invalid number of images %ld", count);
    std::unique_ptr<OstraTriImg<T>*[]> table;
    try
    {
        // The trailing parentheses set all entries to null, which the cleanup below relies on. A
        // count of 0 gives an empty table.
        table.reset(new OstraTriImg<T>*[static_cast<size_t>(count)]());
    }
    catch (const std::bad_alloc&)
    {
        throw ErrorValue("OstraTriImgSeq: failed to allocate the table of %ld images", count);
    }
    try
    {
        for (SInt i = 0; i < count; ++i)
            table[i] = new OstraTriImg<T>(h, w, Alignment());
    }
    catch (...)
    {
        // Unfilled entries are null and deleting them does nothing: if image 2 of 4 fails, 0 and 1
        // are freed. The unique_ptr frees the table.
        for (SInt i = 0; i < count; ++i)
            delete table[i];
        throw;
    }
    images = table.release();
    n = count;
}

template <class T>
OstraTriImgSeq<T>::~OstraTriImgSeq()
{
    for (SInt i = 0; i < n; ++i)
        delete images[i];
    delete[] images;
}

template <class T>
bool OstraTriImgSeq<T>::setAOI(const AOI& aoi)
{
    const AOI a = aoi;
    for (SInt i = 0; i < n; ++i)
        for (SInt k = 0; k < 3; ++k)
            if (!(*images[i])[k].setAOI(a))
                return false;
    return true;
}

template <class T>
void OstraTriImgSeq<T>::resetAOI()
{
    for (SInt i = 0; i < n; ++i)
        images[i]->resetAOI();
}

template class OstraTriImg<unsigned short>;
template class OstraTriImg<int>;
template class OstraTriImgSeq<unsigned short>;
template class OstraTriImgSeq<int>;
