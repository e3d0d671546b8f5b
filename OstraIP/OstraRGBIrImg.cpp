/*
 * Keeps four separately placed planes (red, green, blue, infrared) and a three-plane view, rgb,
 * describing the same pixels as the first three. Constructors and the map and adjust calls place
 * the planes first and then run mapRGB, which reads start address, size and line offset from the
 * colour planes. Those raw buffers give rgb no ownership, so it has to be laid again whenever a
 * colour plane moves. Several operations take a ColourSnapshot beforehand, and on failure compare
 * it with the planes to decide whether repairRGB must run. Area changes instead move planes and
 * view together, and lay rgb anew only where the two do not line up.
 */
#include "OstraIP/OstraRGBIrImg.h"

#include "foundation/KivoMem/StandardMemAllocator.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::LinBuf;
using Ravell::matrix;

namespace
{
// Compares how two matrices describe their memory, never the pixels, so writing into a plane does
// not count as a change.
template <class T>
bool samePlane(const matrix<T>& a, const matrix<T>& b)
{
    // A snapshot still shares the old descriptor, so a new one cannot turn up at the same address:
    // an equal non-null pointer really means the same memory.
    return a.m_memdesc.get() == b.m_memdesc.get() && a.m_full_dx == b.m_full_dx && a.m_full_dy == b.m_full_dy &&
           a.m_full_offs == b.m_full_offs && a.m_full_memstart == b.m_full_memstart && a.m_aoi_dx == b.m_aoi_dx &&
           a.m_aoi_dy == b.m_aoi_dy && a.m_aoi_offs == b.m_aoi_offs && a.m_aoi_memstart == b.m_aoi_memstart &&
           a.m_aoi_memlinelen == b.m_aoi_memlinelen && a.m_aoi == b.m_aoi;
}

// Exact duplicates of the colour planes taken before an operation. They hold the memory, so
// "unchanged" after a failure means the RGB view still lies on live memory of those planes.
template <class T>
struct ColourSnapshot
{
    // Red, green, blue in that order. Infrared is left out because rgb does not cover it, so a
    // change there never calls for a repair.
    matrix<T> p[3];
    explicit ColourSnapshot(const OstraRGBIrImg<T>& im)
    {
        p[0].shallow_copy(im.m_red);
        p[1].shallow_copy(im.m_green);
        p[2].shallow_copy(im.m_blue);
    }
    bool unchanged(const OstraRGBIrImg<T>& im) const
    {
        return samePlane(p[0], im.m_red) && samePlane(p[1], im.m_green) && samePlane(p[2], im.m_blue);
    }
};

// Looks at the current views only. Line offsets may differ between planes, because mapRGB passes
// each plane's own offset on.
template <class T>
bool sameViewSize(const matrix<T>& a, const matrix<T>& b)
{
    return a.DX() == b.DX() && a.DY() == b.DY();
}
} // namespace

// The table holds addresses of this object's own members, so each constructor fills it itself;
// entries taken over from another image would make operator[] and the plane loops work on that
// image's planes.
template <class T>
void OstraRGBIrImg<T>::setPlaneTable()
{
    planes[0] = &m_red;
    planes[1] = &m_green;
    planes[2] = &m_blue;
    planes[3] = &m_ir;
}

// Leaves the planes themselves alone. The resulting size of 0 is what rgbFollowsViews expects when
// red's view is empty.
template <class T>
void OstraRGBIrImg<T>::clearRGB()
{
    rgb.m_red.deinitialize();
    rgb.m_green.deinitialize();
    rgb.m_blue.deinitialize();
}

// After a failure part-way: an RGB view over planes that changed is rebuilt, or emptied when
// the planes no longer fit together.
template <class T>
void OstraRGBIrImg<T>::repairRGB()
{
    // Nothing may escape from here: callers are usually inside a catch block and rethrow the first
    // error afterwards. If adjust resized red but failed on green, for example, the sizes differ,
    // mapRGB throws and rgb ends up empty.
    try
    {
        mapRGB();
    }
    catch (...)
    {
        clearRGB();
    }
}

// A source that is a plane of this image's own RGB view stands for the plane it views: the
// view holds no share of that memory.
template <class T>
const matrix<T>& OstraRGBIrImg<T>::ownPlaneFor(const matrix<T>& m) const
{
    // Matched by address, so only the plane objects inside rgb are replaced by the owning planes;
    // any other matrix passes through unchanged.
    if (&m == &rgb.m_red)
        return m_red;
    if (&m == &rgb.m_green)
        return m_green;
    if (&m == &rgb.m_blue)
        return m_blue;
    return m;
}

template <class T>
OstraRGBIrImg<T>::OstraRGBIrImg()
{
    setPlaneTable();
    mapRGB();
}

// Shares the source's pixels. The source's rgb is not copied but laid over this object's planes,
// so if an area was set, the whole frame of the new rgb is just that area; setAOI and resetAOI
// allow for this.
template <class T>
OstraRGBIrImg<T>::OstraRGBIrImg(const OstraRGBIrImg& src)
{
    m_red.shallow_copy(src.m_red);
    m_green.shallow_copy(src.m_green);
    m_blue.shallow_copy(src.m_blue);
    m_ir.shallow_copy(src.m_ir);
    setPlaneTable();
    mapRGB();
}

template <class T>
OstraRGBIrImg<T>::OstraRGBIrImg(SInt h, SInt w, Alignment al)
    : m_red(h, w, al, Kivo::Memory::StandardMemAllocator()), m_green(h, w, al, Kivo::Memory::StandardMemAllocator()),
      m_blue(h, w, al, Kivo::Memory::StandardMemAllocator()), m_ir(h, w, al, Kivo::Memory::StandardMemAllocator())
{
    setPlaneTable();
    mapRGB();
}

// The index 0 to 3 picks the plane within the one buffer, in the order red, green, blue, infrared.
template <class T>
OstraRGBIrImg<T>::OstraRGBIrImg(SInt h, SInt w, LinBuf<T> buf)
    : m_red(h, w, Ravell::detail::planePart(buf, h, w, 0, 4)),
      m_green(h, w, Ravell::detail::planePart(buf, h, w, 1, 4)),
      m_blue(h, w, Ravell::detail::planePart(buf, h, w, 2, 4)), m_ir(h, w, Ravell::detail::planePart(buf, h, w, 3, 4))
{
    setPlaneTable();
    mapRGB();
}

template <class T>
OstraRGBIrImg<T>::OstraRGBIrImg(SInt h, SInt w, LinBuf<T> r, LinBuf<T> g, LinBuf<T> b, LinBuf<T> ir)
    : m_red(h, w, r), m_green(h, w, g), m_blue(h, w, b), m_ir(h, w, ir)
{
    setPlaneTable();
    mapRGB();
}

template <class T>
OstraRGBIrImg<T>::OstraRGBIrImg(const matrix<T>& r, const matrix<T>& g, const matrix<T>& b, const matrix<T>& ir)
{
    // Checked before the first map, so a mismatch throws while no plane has been placed. The
    // sources cannot be planes of an object still being built, so no protective copies are needed
    // as in map().
    if (!sameViewSize(r, g) || !sameViewSize(r, b) || !sameViewSize(r, ir))
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "OstraRGBIrImg(R,G,B,IR) failed - plane sizes differ "
                               "R=%ldx%ld,G=%ldx%ld,B=%ldx%ld,IR=%ldx%ld",
                               r.DX(), r.DY(), g.DX(), g.DY(), b.DX(), b.DY(), ir.DX(), ir.DY());
    m_red.map(r);
    m_green.map(g);
    m_blue.map(b);
    m_ir.map(ir);
    setPlaneTable();
    mapRGB();
}

template <class T>
OstraRGBIrImg<T>::OstraRGBIrImg(const OstraRGBIrImg& src, AOI aoi)
{
    // Must come before map(), which reaches the planes through the table.
    setPlaneTable();
    map(src, aoi);
}

template <class T>
bool OstraRGBIrImg<T>::mapRGB()
{
    const SInt rows = m_red.DY();
    const SInt cols = m_red.DX();
    if (rows < 1 || cols < 1)
    {
        // An empty red view is a success, not an error, and green and blue are not compared in
        // that case.
        clearRGB();
        return true;
    }
    // The view takes red's size for all three planes: it must not reach past green or blue.
    if (!sameViewSize(m_red, m_green) || !sameViewSize(m_red, m_blue))
    {
        clearRGB();
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "OstraRGBIrImg::mapRGB() failed - plane sizes differ R=%ldx%ld,G=%ldx%ld,B=%ldx%ld",
                               m_red.DX(), m_red.DY(), m_green.DX(), m_green.DY(), m_blue.DX(), m_blue.DY());
    }
    // The buffer length is in bytes: each line takes its pixels plus the offset to the next line.
    // For unsigned short with 3 rows, 5 columns and an offset of 6, a line is 5 * 2 + 6 = 16 bytes
    // and the buffer 48. Starting at m_aoi_memstart makes rgb cover the view, not the whole frame.
    const SInt E = (SInt)sizeof(T);
    auto bufOf = [&](const matrix<T>& p)
    { return LinBuf<T>(p.m_aoi_memstart, (UInt)(rows * (cols * E + p.Offs())), p.Offs()); };
    try
    {
        rgb.map(rows, cols, bufOf(m_red), bufOf(m_green), bufOf(m_blue));
    }
    catch (...)
    {
        // The mapping may have stopped after one or two planes; emptying rgb avoids a mix of old
        // and new places.
        clearRGB();
        throw;
    }
    return true;
}

template <class T>
bool OstraRGBIrImg<T>::map(SInt h, SInt w, LinBuf<T> r, LinBuf<T> g, LinBuf<T> b, LinBuf<T> ir)
{
    const ColourSnapshot<T> before(*this);
    try
    {
        // Same order as the plane table, so index k pairs each buffer with its plane.
        const LinBuf<T> bufs[4] = {r, g, b, ir};
        for (SInt k = 0; k < 4; ++k)
            if (!planes[k]->map(h, w, bufs[k]))
                throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                       "OstraRGBIrImg::map() failed");
        if (!mapRGB())
            throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, "OstraRGBIrImg::map() failed");
    }
    catch (...)
    {
        // Planes already placed are not rolled back; only rgb is brought into line with them. If
        // no colour plane changed, the existing view is still valid and is kept.
        if (!before.unchanged(*this))
            repairRGB();
        // Passes on the original error, since repairRGB swallows its own. The snapshot goes out of
        // scope only after the repair, so the old memory lives until rgb has left it.
        throw;
    }
    return true;
}

template <class T>
bool OstraRGBIrImg<T>::map(const OstraRGBImg<T>& src, const matrix<T>& ir)
{
    // Red's size stands for the whole RGB source here; the next check makes sure green and blue
    // agree with it.
    if (ir.DY() != src[0].DY() || ir.DX() != src[0].DX())
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "OstraRGBIrImg::map(RGB,IR) failed - RGB/IR sizes differ RGB=%ldx%ld,IR=%ldx%ld",
                               src[0].DX(), src[0].DY(), ir.DX(), ir.DY());
    // The view lays red's size over green and blue: refused before any plane changes.
    if (!sameViewSize(src[0], src[1]) || !sameViewSize(src[0], src[2]))
        throw ReturnErrorValue(
            InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
            "OstraRGBIrImg::map(RGB,IR) failed - RGB plane sizes differ R=%ldx%ld,G=%ldx%ld,B=%ldx%ld", src[0].DX(),
            src[0].DY(), src[1].DX(), src[1].DY(), src[2].DX(), src[2].DY());
    // Copies first: the sources may be this image's own planes or its RGB view.
    const matrix<T> r(ownPlaneFor(src[0]));
    const matrix<T> g(ownPlaneFor(src[1]));
    const matrix<T> b(ownPlaneFor(src[2]));
    // Infrared gets the same treatment, as ir may be one of this image's colour planes, which the
    // calls below re-place before m_ir is mapped.
    const matrix<T> i(ownPlaneFor(ir));
    const ColourSnapshot<T> before(*this);
    try
    {
        m_red.map(r);
        m_green.map(g);
        m_blue.map(b);
        m_ir.map(i);
        if (!mapRGB())
            throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                   "OstraRGBIrImg::map(RGB,IR) failed");
    }
    catch (...)
    {
        if (!before.unchanged(*this))
            repairRGB();
        throw;
    }
    return true;
}

template <class T>
bool OstraRGBIrImg<T>::map(const matrix<T>& r, const matrix<T>& g, const matrix<T>& b, const matrix<T>& ir)
{
    if (!sameViewSize(r, g) || !sameViewSize(r, b) || !sameViewSize(r, ir))
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "OstraRGBIrImg::map(R,G,B,IR) failed - plane sizes differ "
                               "R=%ldx%ld,G=%ldx%ld,B=%ldx%ld,IR=%ldx%ld",
                               r.DX(), r.DY(), g.DX(), g.DY(), b.DX(), b.DY(), ir.DX(), ir.DY());
    // The copies allow planes to be exchanged within one image. With map(m_blue, m_green, m_red,
    // m_ir), m_red is re-placed first, and without cb the last colour step would read the new
    // m_red instead of the old one.
    const matrix<T> cr(ownPlaneFor(r));
    const matrix<T> cg(ownPlaneFor(g));
    const matrix<T> cb(ownPlaneFor(b));
    const matrix<T> ci(ownPlaneFor(ir));
    m_red.map(cr);
    m_green.map(cg);
    m_blue.map(cb);
    m_ir.map(ci);
    // The RGB view must follow the planes: the memory it described may just have been released.
    mapRGB();
    return true;
}

template <class T>
bool OstraRGBIrImg<T>::map(const OstraRGBIrImg& src, AOI aoi)
{
    // Exact duplicates keep the source's memory, also when src is this image.
    matrix<T> s[4];
    for (SInt k = 0; k < 4; ++k)
        s[k].shallow_copy(*src.planes[k]);
    const ColourSnapshot<T> before(*this);
    try
    {
        for (SInt k = 0; k < 4; ++k)
            if (!planes[k]->map(s[k], aoi))
                throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                       "OstraRGBIrImg::map(RGBIr,AOI) failed");
        if (!mapRGB())
            throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                   "OstraRGBIrImg::map(RGBIr,AOI) failed");
    }
    catch (...)
    {
        // When src is this image, some planes may already be cut to the new area while others are
        // not; rgb is then rebuilt, or emptied if the colour sizes disagree.
        if (!before.unchanged(*this))
            repairRGB();
        throw;
    }
    return true;
}

template <class T>
OstraRGBIrImg<T> OstraRGBIrImg<T>::aoi(SInt y, SInt dy, SInt x, SInt dx) const
{
    // Rows come before columns, and on each axis the start comes before the extent.
    return OstraRGBIrImg(*this, AOI(y, dy, x, dx));
}

template <class T>
OstraRGBIrImg<T> OstraRGBIrImg<T>::aoi(AOI a) const
{
    return OstraRGBIrImg(*this, a);
}

template <class T>
OstraRGBIrImg<T> OstraRGBIrImg<T>::caoi(SInt dy, SInt dx) const
{
    // DY() and DX() are the size of the current view, so the area is centred in that view and not
    // in the whole frame.
    return aoi(AOI::centred(DY(), DX(), dy, dx));
}

template <class T>
bool OstraRGBIrImg<T>::setAOI(const AOI& aoi)
{
    // A copy is needed because the argument may be the m_aoi of one of these planes, which the
    // first setAOI below would change.
    const AOI a = aoi;
    // The view planes take the same area when they were laid over the planes' whole frames (the
    // usual case). A view laid over an area (a copy of an image whose area was set) is laid anew.
    const bool onFrames = rgbOnFullFrames();
    for (SInt k = 0; k < 4; ++k)
        if (!planes[k]->setAOI(a))
            return false;
    // Setting the same area on such a view would count from the wrong origin: if its frame starts
    // at row 10 of the plane, an area starting at row 30 would land on plane row 40.
    if (!onFrames)
    {
        repairRGB();
        return true;
    }
    for (SInt k = 0; k < 3; ++k)
        if (!rgb[k].setAOI(a))
            return false;
    return true;
}

template <class T>
void OstraRGBIrImg<T>::resetAOI()
{
    for (SInt k = 0; k < 4; ++k)
        planes[k]->resetAOI();
    for (SInt k = 0; k < 3; ++k)
        rgb[k].resetAOI();
    // A view laid over an area goes back only to that area, while the planes go back to their
    // whole frames, so the match is tested after both resets.
    if (!rgbFollowsViews())
        repairRGB();
}

// rgb covers exactly the current views of the colour planes (empty when red's view is).
template <class T>
bool OstraRGBIrImg<T>::rgbFollowsViews() const
{
    for (SInt k = 0; k < 3; ++k)
    {
        const matrix<T>& v = rgb[k];
        const matrix<T>& p = *planes[k];
        if (m_red.DX() < 1 || m_red.DY() < 1)
        {
            if (v.DX() != 0 || v.DY() != 0)
                return false;
            continue;
        }
        // Sizes are compared with red for all three planes, as mapRGB lays them with red's size;
        // the start and line offset are each plane's own.
        if (v.m_aoi_memstart != p.m_aoi_memstart || v.DX() != m_red.DX() || v.DY() != m_red.DY() ||
            v.Offs() != p.Offs())
            return false;
    }
    return true;
}

// rgb's whole frames are the colour planes' whole frames.
template <class T>
bool OstraRGBIrImg<T>::rgbOnFullFrames() const
{
    for (SInt k = 0; k < 3; ++k)
    {
        const matrix<T>& v = rgb[k];
        const matrix<T>& p = *planes[k];
        // The offset counts too: with equal start and size but another line step, the same area
        // would fall on different pixels from the second line on.
        if (v.m_full_memstart != p.m_full_memstart || v.getFullDX() != p.getFullDX() ||
            v.getFullDY() != p.getFullDY() || v.m_full_offs != p.m_full_offs)
            return false;
    }
    return true;
}

template <class T>
bool OstraRGBIrImg<T>::adjust(SInt h, SInt w, Alignment al)
{
    const ColourSnapshot<T> before(*this);
    try
    {
        // Planes are resized one by one, so a failure leaves the earlier ones in their new layout.
        for (SInt k = 0; k < 4; ++k)
            if (!planes[k]->adjust(h, w, al, Kivo::Memory::StandardMemAllocator()))
                throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                       "OstraRGBIrImg::adjust(%ld,%ld) failed", h, w);
        if (!mapRGB())
            throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                   "OstraRGBIrImg::adjust(%ld,%ld) failed", h, w);
    }
    catch (...)
    {
        if (!before.unchanged(*this))
            repairRGB();
        throw;
    }
    return true;
}

template <class T>
ErrorValue OstraRGBIrImg<T>::adjustEv(SInt h, SInt w, Alignment al)
{
    const ColourSnapshot<T> before(*this);
    for (SInt k = 0; k < 4; ++k)
    {
        // The place named is the plane's call, not the return below.
        const int callLine = __LINE__ + 1;
        // Keep this call directly below callLine, whose __LINE__ + 1 relies on it.
        ErrorValue ev = planes[k]->adjustEv(h, w, al, Kivo::Memory::StandardMemAllocator());
        if (ev.isError())
        {
            if (!before.unchanged(*this))
                repairRGB();
            // Keeps the plane's error code and appends this call to its message, so the text reads
            // as a call trace.
            return ErrorValue(ev.getCode(), "%s\n  (called by %s:%d %s)", ev.getMsg().c_str(),
                              getFileNameFromPath(__FILE__).c_str(), callLine,
                              PrettyFunctionToClassMethod(__PRETTY_FUNCTION__).c_str());
        }
    }
    if (!mapRGB())
        return ReturnErrorValue(DataErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                "OstraRGBIrImg::adjust(%ld,%ld) failed calling mapRGB()", h, w);
    return ErrorValue();
}

// The members are defined in this source file, so an image of another element type links only if
// it gets a line here.
template class OstraRGBIrImg<unsigned char>;
template class OstraRGBIrImg<unsigned short>;
template class OstraRGBIrImg<int>;
template class OstraRGBIrImg<float>;
template class OstraRGBIrImg<double>;
