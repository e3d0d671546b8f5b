/*
 * Keeps an image as three planes of equal size and applies mapping, area and size changes to all
 * three. The table planes points at the object's own members in the order red, green, blue, so the
 * constructors fill it before the loops in map, setAOI and adjust can use it. Mapping from another
 * image gives views on its memory instead of copying pixels. Failures are reported in different
 * ways: map and adjust throw, setAOI returns false and adjustEv returns the error.
 */
#include "OstraIP/OstraRGBImg.h"

#include "foundation/KivoMem/StandardMemAllocator.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::LinBuf;
using Ravell::matrix;

// The pointers are valid only for this very object, so a constructor must call this and must not
// take over the table of another image.
template <class T>
void OstraRGBImg<T>::setPlaneTable()
{
    planes[0] = &m_red;
    planes[1] = &m_green;
    planes[2] = &m_blue;
}

template <class T>
OstraRGBImg<T>::OstraRGBImg()
{
    setPlaneTable();
}

// The table is rebuilt because src.planes points into src.
template <class T>
OstraRGBImg<T>::OstraRGBImg(const OstraRGBImg& src)
{
    m_red.shallow_copy(src.m_red);
    m_green.shallow_copy(src.m_green);
    m_blue.shallow_copy(src.m_blue);
    setPlaneTable();
}

template <class T>
OstraRGBImg<T>::OstraRGBImg(SInt h, SInt w, Alignment al)
    : m_red(h, w, al, Kivo::Memory::StandardMemAllocator()), m_green(h, w, al, Kivo::Memory::StandardMemAllocator()),
      m_blue(h, w, al, Kivo::Memory::StandardMemAllocator())
{
    setPlaneTable();
}

// One buffer supplies all planes: planePart is asked for parts 0, 1 and 2 of 3, in the same order
// as the table.
template <class T>
OstraRGBImg<T>::OstraRGBImg(SInt h, SInt w, LinBuf<T> buf)
    : m_red(h, w, Ravell::detail::planePart(buf, h, w, 0, 3)),
      m_green(h, w, Ravell::detail::planePart(buf, h, w, 1, 3)),
      m_blue(h, w, Ravell::detail::planePart(buf, h, w, 2, 3))
{
    setPlaneTable();
}

template <class T>
OstraRGBImg<T>::OstraRGBImg(SInt h, SInt w, LinBuf<T> r, LinBuf<T> g, LinBuf<T> b)
    : m_red(h, w, r), m_green(h, w, g), m_blue(h, w, b)
{
    setPlaneTable();
}

// The planes start out empty and get their views from map. If an area is refused, map throws and
// no object comes into being.
template <class T>
OstraRGBImg<T>::OstraRGBImg(const OstraRGBImg& src, AOI aoi)
{
    setPlaneTable();
    map(src, aoi);
}

template <class T>
void OstraRGBImg<T>::operator=(T v)
{
    set(v);
}

// Planes are mapped in table order. If green fails, red is already on the new buffer when the
// error is thrown.
template <class T>
bool OstraRGBImg<T>::map(SInt h, SInt w, LinBuf<T> buf)
{
    for (SInt k = 0; k < 3; ++k)
        if (!planes[k]->map(h, w, Ravell::detail::planePart(buf, h, w, k, 3)))
            throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, "OstraRGBImg::map() failed");
    return true;
}

template <class T>
bool OstraRGBImg<T>::map(SInt h, SInt w, LinBuf<T> r, LinBuf<T> g, LinBuf<T> b)
{
    const LinBuf<T> bufs[3] = {r, g, b};
    for (SInt k = 0; k < 3; ++k)
        if (!planes[k]->map(h, w, bufs[k]))
            throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, "OstraRGBImg::map() failed");
    return true;
}

template <class T>
bool OstraRGBImg<T>::map(const matrix<T>& r, const matrix<T>& g, const matrix<T>& b)
{
    // Compared before any plane is touched, so a size mismatch leaves the image as it was.
    if (r.DY() != g.DY() || r.DX() != g.DX() || r.DY() != b.DY() || r.DX() != b.DX())
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "OstraRGBImg::map() failed: different image sizes");
    // Copies first (each is the source's view on the same block): a source may be one of
    // this image's own planes, which the plane's map empties before reading it.
    const matrix<T> cr(r), cg(g), cb(b);
    // With the copies, even exchanging this image's own red and blue planes works.
    m_red.map(cr);
    m_green.map(cg);
    m_blue.map(cb);
    return true;
}

template <class T>
bool OstraRGBImg<T>::map(const OstraRGBImg& src)
{
    // src may be this same image, so its views are copied before the first plane is remapped.
    const matrix<T> cr(src.m_red), cg(src.m_green), cb(src.m_blue);
    m_red.map(cr);
    m_green.map(cg);
    m_blue.map(cb);
    return true;
}

template <class T>
bool OstraRGBImg<T>::map(const OstraRGBImg& src, AOI aoi)
{
    // Areas are measured in the sources' views, which the copies show unchanged; the copies keep
    // the memory alive when src is this image.
    const matrix<T> cr(src.m_red), cg(src.m_green), cb(src.m_blue);
    // Evaluation stops at the first plane that refuses the area, and the planes after it are not
    // mapped.
    if (!m_red.map(cr, aoi) || !m_green.map(cg, aoi) || !m_blue.map(cb, aoi))
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, "OstraRGBImg::map(RGB,AOI) failed");
    return true;
}

template <class T>
OstraRGBImg<T> OstraRGBImg<T>::aoi(SInt y, SInt dy, SInt x, SInt dx) const
{
    return OstraRGBImg(*this, AOI(y, dy, x, dx));
}

template <class T>
OstraRGBImg<T> OstraRGBImg<T>::aoi(AOI a) const
{
    return OstraRGBImg(*this, a);
}

template <class T>
OstraRGBImg<T> OstraRGBImg<T>::caoi(SInt dy, SInt dx) const
{
    // The centred area is computed from the current height and width, so repeated calls narrow the
    // view around its middle.
    return aoi(AOI::centred(DY(), DX(), dy, dx));
}

template <class T>
bool OstraRGBImg<T>::setAOI(const AOI& aoi)
{
    // The local copy keeps the area the same for all three calls, even if the reference leads to
    // something a plane's setAOI changes.
    const AOI a = aoi;
    // Stops at the first refusal; planes already handled keep the new area, so a caller that gets
    // false should set or reset the area again.
    for (SInt k = 0; k < 3; ++k)
        if (!planes[k]->setAOI(a))
            return false;
    return true;
}

template <class T>
void OstraRGBImg<T>::resetAOI()
{
    m_red.resetAOI();
    m_green.resetAOI();
    m_blue.resetAOI();
}

template <class T>
bool OstraRGBImg<T>::adjust(SInt h, SInt w, Alignment al)
{
    for (SInt k = 0; k < 3; ++k)
        if (!planes[k]->adjust(h, w, al, Kivo::Memory::StandardMemAllocator()))
            throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                   "OstraRGBImg::adjust(%ld,%ld) failed", h, w);
    return true;
}

// Like adjust, but hands the error back instead of throwing. The plane's error code is kept and
// the place of the call is appended to its message. callLine is __LINE__ + 1, so the adjustEv call
// must stay on the line directly after it, with nothing inserted between.
template <class T>
ErrorValue OstraRGBImg<T>::adjustEv(SInt h, SInt w, Alignment al)
{
    for (SInt k = 0; k < 3; ++k)
    {
        // The place named is the plane's call, not the return below.
        const int callLine = __LINE__ + 1;
        ErrorValue ev = planes[k]->adjustEv(h, w, al, Kivo::Memory::StandardMemAllocator());
        if (ev.isError())
            return ErrorValue(ev.getCode(), "%s\n  (called by %s:%d %s)", ev.getMsg().c_str(),
                              getFileNameFromPath(__FILE__).c_str(), callLine,
                              PrettyFunctionToClassMethod(__PRETTY_FUNCTION__).c_str());
    }
    return ErrorValue();
}

// Returns true or throws, never false. It checks the two rules the other methods rely on: the
// table points at this object's planes, and all planes have the same size. A given name is
// appended to the message after a colon.
template <class T>
bool OstraRGBImg<T>::selftest(const char* name)
{
    const char* sep = name ? " : " : "";
    const char* txt = name ? name : "";
    if (planes[0] != &m_red || planes[1] != &m_green || planes[2] != &m_blue)
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "internal error: OstraRGBImg<T> %p internal pointers are invalid %s%s",
                               static_cast<void*>(this), sep, txt);
    if (m_red.DX() != m_green.DX() || m_red.DX() != m_blue.DX() || m_red.DY() != m_green.DY() ||
        m_red.DY() != m_blue.DY())
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "internal error: OstraRGBImg<T> %p image sizes are inconsistent %s%s",
                               static_cast<void*>(this), sep, txt);
    return true;
}

// Only these six element types are instantiated; another one needs a line here.
template class OstraRGBImg<unsigned char>;
template class OstraRGBImg<unsigned short>;
template class OstraRGBImg<int>;
template class OstraRGBImg<unsigned int>;
template class OstraRGBImg<float>;
template class OstraRGBImg<double>;
