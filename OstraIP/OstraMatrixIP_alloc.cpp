// Matrices that allocate: the alignment rule, initialize, adjust and the sized constructor.

#include <new>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
const SInt kMaxBytes = 0x7fffffffffffffffL;

// Pitch, allocated lines and block size of a frame by the alignment rule. Byte counts are
// formed in 128 bits and refused when they do not fit, before anything is allocated.
struct FrameLayout
{
    SInt bps;
    SInt lines;
    SInt blocksize;
};

FrameLayout computeLayout(SInt rows, SInt cols, SInt s, const Alignment& al)
{
    FrameLayout fl;
    const __int128 w = (__int128)cols * s;
    const SInt sls = al.scanlinestart;
    if (w > kMaxBytes)
        throw ErrorValue("line of %ld elements of %ld bytes exceeds the addressable size", cols, s);
    const SInt rem = (SInt)((UInt)w % (UInt)sls);
    // linepadding rounded up to whole elements; a negative one loses against rem below
    const __int128 p = ((__int128)al.linepadding + s - 1) & -(__int128)s;
    // The remainder itself (not its complement) is added: an odd remainder gets a whole
    // scanlinestart of padding more.
    const __int128 pad = rem >= p ? (__int128)rem : p;
    const __int128 raw = w + pad + sls - 1;
    if (raw > kMaxBytes)
        throw ErrorValue("line of %ld elements of %ld bytes exceeds the addressable size", cols, s);
    fl.bps = (SInt)raw & -sls;
    if (s > 1 && (fl.bps & (s - 1)) != 0)
        throw ErrorValue("bps is not a multiple of pixel size (bps=%ld, sizeof(T)=%d", fl.bps, (int)s);

    const SInt g = al.linegranularity >= 1 ? al.linegranularity : 1;
    const __int128 n = (__int128)rows - rows % g + g + al.extralines;
    // Loops may read past the last line: the block must hold every line of the frame.
    if (n < rows)
        throw ErrorValue("alignment %s allocates %ld lines for an image of %ld lines", al.asText().c_str(), (SInt)n,
                         rows);
    const __int128 size = (__int128)(al.imagestart - 1) + n * fl.bps;
    if (n > kMaxBytes || size > kMaxBytes)
        throw ErrorValue("image of %ldx%ld with alignment %s exceeds the addressable size", cols, rows,
                         al.asText().c_str());
    fl.lines = (SInt)n;
    fl.blocksize = (SInt)size;
    return fl;
}
} // namespace

template <class T>
matrix<T>::matrix(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc)
{
    baseinit();
    if (rows > 0 && cols > 0)
        initialize(rows, cols, al, alloc);
}

template <class T>
void matrix<T>::initialize(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc)
{
    try
    {
        try
        {
            if (rows < 1 || cols < 1)
                throw ErrorValue("called with invalid image size %ldx%ld", cols, rows);
            const SInt s = (SInt)sizeof(T);
            const FrameLayout fl = computeLayout(rows, cols, s, al);

            boost::shared_ptr<MatrixMemDescriptor> desc(new MatrixMemDescriptor((unsigned long)fl.blocksize, alloc));
            if (!desc->m_block)
                throw ErrorValue("allocating matrix of size %ldx%ld failed", cols, rows);

            const UInt addr = reinterpret_cast<UInt>(desc->m_block);
            const UInt is = (UInt)al.imagestart;
            const UInt first = addr % is == 0 ? addr : addr + is - addr % is;
            char* start = reinterpret_cast<char*>(first);
            desc->setLayout(start, fl.bps, rows, cols, s);
            m_memdesc = desc;

            m_full_dx = cols;
            m_full_dy = rows;
            m_full_offs = fl.bps - cols * s;
            m_full_memstart = reinterpret_cast<T*>(start);
            resetAOI();
        }
        catch (const std::bad_alloc& e)
        {
            throw ErrorValue("bad alloc: %s", e.what());
        }
    }
    catch (ErrorValue& ev)
    {
        // An empty matrix: no geometry, no block.
        m_memdesc.reset();
        baseinit();
        ev.propagate("Failed to initialize matrix of size %ldx%ld (alignment=%s,allocator=%s)", cols, rows,
                     al.asText().c_str(), alloc.name().c_str());
        Kivo::logErr("OstraIP::matrix<T>::initialize() : %s", ev.getMsg().c_str());
        throw;
    }
}

template <class T>
ErrorValue matrix<T>::adjustEv(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc)
{
    if (isAOISet())
        return ErrorValue("can't adjust matrix size while AOI is set");
    if (cols == m_full_dx && rows == m_full_dy)
        return ErrorValue();
    try
    {
        deinitialize();
        if (rows >= 1 && cols >= 1)
            initialize(rows, cols, al, alloc);
    }
    catch (const ErrorValue& ev)
    {
        return ev;
    }
    return ErrorValue();
}

template <class T>
bool matrix<T>::adjust(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc)
{
    ErrorValue ev = adjustEv(rows, cols, al, alloc);
    if (ev.isError())
        throw ev.propagate(ev.getCode(), "called by %s:%d %s", getFileNameFromPath(__FILE__).c_str(), __LINE__,
                           PrettyFunctionToClassMethod(__PRETTY_FUNCTION__).c_str());
    return true;
}
} // namespace Ravell

OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_INSTANTIATE_MATRIX_CLASS)
template class Ravell::matrix<signed char>;
