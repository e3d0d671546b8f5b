// Matrices that refer to memory without allocating it: caller buffers, shallow copies and
// views of an area of another matrix, and narrowing a matrix's own view.

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Area check of map (against the source view) and setAOI (against the full frame). Written
// so that no sum can overflow.
bool areaFits(const AOI& a, SInt W, SInt H)
{
    return a.dx >= 1 && a.dy >= 1 && W >= 1 && H >= 1 && a.x >= 0 && a.dx <= W - a.x && a.y >= 0 && a.dy <= H - a.y;
}
} // namespace

template <class T>
matrix<T>::matrix(const matrix& other)
{
    baseinit();
    shareView(other);
}

template <class T>
matrix<T>::matrix(const matrix& other, AOI area)
{
    baseinit();
    map(other, area);
}

template <class T>
matrix<T>::matrix(SInt dy, SInt dx, LinBuf<T> buf)
{
    baseinit();
    map(dy, dx, buf);
}

// The other's view becomes this matrix's whole frame, on the other's block.
template <class T>
void matrix<T>::shareView(const matrix& other)
{
    m_memdesc = other.m_memdesc;
    m_full_dx = other.m_aoi.dx;
    m_full_dy = other.m_aoi.dy;
    m_full_offs = other.m_aoi_offs;
    m_full_memstart = other.m_aoi_memstart;
    m_aoi_dx = m_full_dx;
    m_aoi_dy = m_full_dy;
    m_aoi_offs = m_full_offs;
    m_aoi_memstart = m_full_memstart;
    m_aoi_memlinelen = other.m_aoi_memlinelen;
    m_aoi = AOI(0, m_full_dy, 0, m_full_dx);
}

template <class T>
bool matrix<T>::map(SInt dy, SInt dx, LinBuf<T> buf)
{
    deinitialize();
    const SInt E = (SInt)sizeof(T);
    // Negative sizes or padding and byte counts beyond 64 bits are refused like a short buffer:
    // such a layout would reach past the buffer.
    const bool valid = dy >= 0 && dx >= 0 && buf.offs >= 0;
    unsigned __int128 imgsize = 0;
    if (valid)
        imgsize = ((unsigned __int128)dx * (unsigned)E + (unsigned __int128)buf.offs) * (unsigned __int128)dy;
    if (!valid || imgsize > (unsigned __int128)buf.size)
        throw ErrorValue("Ravell::matrix<T>::map : failed, since buffer is to small (imgsize=%d,bufsize=%d)",
                         (int)imgsize, (int)buf.size);

    char* start = reinterpret_cast<char*>(buf.addr);
    boost::shared_ptr<MatrixMemDescriptor> desc(new MatrixMemDescriptor(start, buf.size));
    const SInt pitch = dx * E + buf.offs;
    desc->setLayout(start, pitch, dy, dx, E);
    m_memdesc = desc;

    m_full_dx = dx;
    m_full_dy = dy;
    m_full_offs = buf.offs;
    m_full_memstart = buf.addr;
    resetAOI();
    return true;
}

template <class T>
bool matrix<T>::map(const matrix& other)
{
    deinitialize();
    shareView(other);
    return true;
}

template <class T>
bool matrix<T>::map(const matrix& other, const AOI& area)
{
    const AOI a = area; // the area may live in this matrix, which is emptied next
    deinitialize();
    const SInt W = other.m_aoi.dx;
    const SInt H = other.m_aoi.dy;
    if (!areaFits(a, W, H))
        throw ErrorValue("map: AOI %s is empty or outside of matrix of size %ldx%ld", a.asText().c_str(), W, H);

    const SInt E = (SInt)sizeof(T);
    const SInt pitch = other.m_aoi_dx * E + other.m_aoi_offs;
    m_memdesc = other.m_memdesc;
    m_full_dx = a.dx;
    m_full_dy = a.dy;
    m_full_offs = pitch - a.dx * E;
    m_full_memstart =
        reinterpret_cast<T*>(reinterpret_cast<char*>(other.m_aoi_memstart) + a.y * other.m_aoi_memlinelen + a.x * E);
    resetAOI();
    return true;
}

template <class T>
matrix<T> matrix<T>::aoi(const AOI& area) const
{
    return matrix(*this, area);
}

template <class T>
matrix<T> matrix<T>::aoi(SInt y, SInt dy, SInt x, SInt dx) const
{
    return matrix(*this, AOI(y, dy, x, dx));
}

template <class T>
matrix<T> matrix<T>::caoi(SInt dy, SInt dx) const
{
    const AOI area = AOI::centred(DY(), DX(), dy, dx);
    Kivo::logDbg("matrix<T>::caoi(%ld,%ld) on image size %ldx%ld -> AOI %s", dy, dx, DX(), DY(), area.asText().c_str());
    return matrix(*this, area);
}

template <class T>
bool matrix<T>::setAOI(const AOI& area)
{
    if (isAOISet())
        throw ErrorValue("Ravell::matrix::setAOI() aoi already set");
    const AOI a = area;
    if (!areaFits(a, m_full_dx, m_full_dy))
        throw ErrorValue("Ravell::matrix::setAOI() : AOI %s is empty or outside of matrix of size %ldx%ld",
                         a.asText().c_str(), m_full_dx, m_full_dy);
    const SInt E = (SInt)sizeof(T);
    const SInt pitch = m_full_dx * E + m_full_offs;
    m_aoi = a;
    m_aoi_dx = a.dx;
    m_aoi_dy = a.dy;
    m_aoi_offs = pitch - a.dx * E;
    m_aoi_memstart = reinterpret_cast<T*>(reinterpret_cast<char*>(m_full_memstart) + a.y * pitch + a.x * E);
    m_aoi_memlinelen = pitch;
    return true;
}
} // namespace Ravell

OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_INSTANTIATE_MATRIX_CLASS)
template class Ravell::matrix<signed char>;
