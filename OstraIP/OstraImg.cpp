/*
 * Fills, shares and releases the plane list of a multi-plane image. Each route that fills it
 * reserves room, appends the planes and then sets m_dc. initialize gives new planes memory from
 * the allocator, while the two map overloads append copies of existing matrices that share theirs.
 * adjust and both maps start with dropPlanes and baseinit; initialize does not, and appends to
 * what is there. Allocation failures caught here become ErrorValue, which is given context, logged
 * and rethrown.
 */
#include "OstraIP/OstraImg.h"

#include <new>
#include <stdexcept>

#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// No alignment and no spare lines: the state of an image without planes of its own.
Alignment resetAlignment()
{
    return Alignment(1, 1, 0, 1, 0);
}
} // namespace

template <class T>
img<T>::img() : m_forceRealloc(false), m_dc(0), m_alignment(resetAlignment()), m_area()
{
}

template <class T>
img<T>::img(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc)
    : m_forceRealloc(false), m_dc(0), m_alignment(resetAlignment()), m_area()
{
    // al was checked by its copy into this call
    initialize(dc, dy, dx, al, alloc);
}

template <class T>
img<T>::img(const img& other) : m_forceRealloc(false), m_dc(0), m_alignment(resetAlignment()), m_area()
{
    map(other);
}

template <class T>
img<T>::img(const matrix<T>& r, const matrix<T>& g, const matrix<T>& b)
    : m_forceRealloc(false), m_dc(0), m_alignment(resetAlignment()), m_area()
{
    const matrix<T>* m[3] = {&r, &g, &b};
    map(m, 3);
}

template <class T>
img<T>::~img()
{
}

template <class T>
void img<T>::baseinit()
{
    m_dc = 0;
    m_area = AOI();
    m_forceRealloc = false;
    m_alignment = resetAlignment();
}

// Destroys every plane, first to last; the capacity stays.
template <class T>
void img<T>::dropPlanes()
{
    for (auto& p : m_planes)
        p.deinitialize();
    m_planes.clear();
}

template <class T>
void img<T>::deinitialize()
{
    dropPlanes();
    baseinit();
}

template <class T>
void img<T>::initialize(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc)
{
    if (dc < 1 || dy < 1 || dx < 1)
        return;
    // Remembered so that the handler below removes just the planes of this call: with 2 planes
    // present and a failure at the third new one, the list goes from 5 back to 2.
    const size_t before = m_planes.size();
    // The inner try turns standard allocation exceptions into ErrorValue, the outer one adds
    // context and cleans up. They cannot be merged, because an exception thrown in one handler is
    // not caught by a sibling handler of the same try.
    try
    {
        try
        {
            m_area = AOI(0, dy, 0, dx);
            m_planes.reserve(m_planes.size() + static_cast<size_t>(dc));
            // Capacity kept by dropPlanes counts here: an image that went from 4 planes to 3 still
            // has room for at least 4, reserve(3) leaves that alone, and the warning is logged
            // although the call goes on normally.
            if ((SInt)m_planes.capacity() != dc)
                Kivo::logWar("performance warning in map(dc,dy,dx,align,alloc): img(%ld) capacity = %ld", dc,
                             (SInt)m_planes.capacity());
            for (SInt i = 0; i < dc; ++i)
            {
                m_planes.push_back(matrix<T>());
                const Alignment checked(al);
                if (!m_planes.back().adjust(dy, dx, checked, alloc))
                    throw ErrorValue("failed to allocate matrix");
            }
            m_dc = dc;
            m_forceRealloc = false;
            m_alignment = al;
        }
        catch (const std::bad_alloc& e)
        {
            throw ErrorValue("bad alloc: %s", e.what());
        }
        catch (const std::length_error& e)
        {
            throw ErrorValue("bad alloc: %s", e.what());
        }
    }
    catch (ErrorValue& ev)
    {
        // The planes of this call are given back at once.
        while (m_planes.size() > before)
            m_planes.pop_back();
        ev.propagate("Failed to initialize %ldx%ldx%ldx image", dx, dy, dc);
        Kivo::logReplacement.logError("%s", ev.getMsg().c_str());
        throw;
    }
}

template <class T>
void img<T>::adjust(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc)
{
    const SInt curDY = m_planes.empty() ? 0 : m_planes[0].DY();
    const SInt curDX = m_planes.empty() ? 0 : m_planes[0].DX();
    // The allocator is not compared, so a different one alone causes no reallocation. After a map,
    // m_alignment holds the reset value, so a request with another alignment replaces the shared
    // planes with new ones even at equal size.
    if (!m_forceRealloc && m_dc == dc && curDY == dy && curDX == dx && m_alignment == al)
        return;
    try
    {
        // The old planes are given up before the new ones are allocated, so this image does not
        // hold both sets at once; a failure therefore leaves it without planes, not in its old
        // state.
        dropPlanes();
        baseinit();
        const Alignment checked(al);
        initialize(dc, dy, dx, checked, alloc);
    }
    catch (ErrorValue& ev)
    {
        ev.propagate("Failed to adjust image to %ldx%ldx%ld (alignment=%s allocator=%s)", dx, dy, dc,
                     al.asText().c_str(), alloc.name().c_str());
        Kivo::logReplacement.logError("%s", ev.getMsg().c_str());
        throw;
    }
}

template <class T>
ErrorValue img<T>::adjustEv(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc)
{
    try
    {
        adjust(dc, dy, dx, al, alloc);
    }
    catch (const ErrorValue& ev)
    {
        // adjust has already logged this message, so it is just carried over. Exceptions other
        // than ErrorValue pass through to the caller.
        ErrorValue r;
        r.setError(0, ev.getMsg());
        return r;
    }
    return ErrorValue();
}

template <class T>
void img<T>::map(const img& other)
{
    dropPlanes();
    baseinit();
    // Read after the reset: an image mapped onto itself ends empty.
    const SInt n = other.m_dc;
    if (n < 1)
        return;
    // Declared outside the try for the handler's message; they are still 0 when the failure comes
    // before plane 0 is read.
    SInt refDX = 0;
    SInt refDY = 0;
    try
    {
        try
        {
            // m_dc decides how many planes are shared: surplus planes in other are ignored, but
            // fewer than m_dc are refused before one is indexed.
            if ((size_t)n > other.m_planes.size())
                throw ErrorValue("img<T>::map(img) : inconsistent image sizes");
            m_planes.reserve(static_cast<size_t>(n));
            if ((SInt)m_planes.capacity() != n)
                Kivo::logWar("performance warning in map(img): img(%ld) capacity = %ld", n, (SInt)m_planes.capacity());
            refDX = other.m_planes[0].DX();
            refDY = other.m_planes[0].DY();
            for (SInt i = 0; i < n; ++i)
            {
                m_planes.push_back(other.m_planes[i]);
                if (other.m_planes[i].DX() != refDX || other.m_planes[i].DY() != refDY)
                {
                    baseinit();
                    throw ErrorValue("img<T>::map(img) : inconsistent image sizes");
                }
            }
            m_dc = n;
            m_area = other.m_area;
        }
        catch (const std::bad_alloc& e)
        {
            throw ErrorValue("bad alloc: %s", e.what());
        }
    }
    catch (ErrorValue& ev)
    {
        dropPlanes();
        baseinit();
        ev.propagate("Failed to map img on  img of dimensions %s", Dim(n, refDX, refDY).asText().c_str());
        Kivo::logReplacement.logError("%s", ev.getMsg().c_str());
        throw;
    }
}

template <class T>
void img<T>::map(const matrix<T>* m[], SInt n)
{
    // The entries of m must not point at this image's own planes, which are destroyed here before
    // the array is read.
    dropPlanes();
    baseinit();
    if (!m || n < 1)
        return;
    try
    {
        try
        {
            m_planes.reserve(static_cast<size_t>(n));
            if ((SInt)m_planes.capacity() != n)
                Kivo::logWar("performance warning in map(const matrix<T>* m[],SInt N): img(%ld) capacity = %ld", n,
                             (SInt)m_planes.capacity());
            const SInt refDX = m[0] ? m[0]->DX() : 0;
            const SInt refDY = m[0] ? m[0]->DY() : 0;
            for (SInt i = 0; i < n; ++i)
            {
                if (!m[i])
                {
                    baseinit();
                    throw ErrorValue("matrix %ld is NULL", i);
                }
                if (m[i]->DX() != refDX || m[i]->DY() != refDY)
                {
                    baseinit();
                    throw ErrorValue("matrices differ in size");
                }
                m_planes.push_back(*m[i]);
            }
            m_dc = n;
            m_area = AOI(0, refDY, 0, refDX);
        }
        catch (const std::bad_alloc& e)
        {
            throw ErrorValue("bad alloc: %s", e.what());
        }
        catch (const std::length_error& e)
        {
            throw ErrorValue("bad alloc: %s", e.what());
        }
    }
    catch (ErrorValue& ev)
    {
        dropPlanes();
        baseinit();
        ev.propagate("img<T>::map(matrix<T>**): failed to map img on array of matrices");
        Kivo::logReplacement.logError("%s", ev.getMsg().c_str());
        throw;
    }
}

// The member bodies live in this source file, so an element type not listed here compiles against
// the header but does not link.
template class img<unsigned short>;
template class img<unsigned int>;
} // namespace Ravell
