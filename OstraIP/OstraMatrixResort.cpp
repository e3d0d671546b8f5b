// De-interleaving the columns of every row: groups of count elements become count blocks.

#include <algorithm>
#include <new>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "OstraIP/OstraMatrixOps.h"

namespace Ravell
{
namespace
{
// A count below 1 has no groups (0 would divide by zero).
ErrorValue checkCount(SInt dy, SInt dx, long count)
{
    if (count < 1)
        return ErrorValue("invalid group size %ld for matrix of size [%ld][%ld]", count, dy, dx);
    // A width of 0 passes for a count of 1 or more and leaves no groups to move. A width of 12
    // with a count of 5 is refused, since 12 % 5 leaves 2.
    if (dx % count != 0)
        return ErrorValue("width of matrix of size [%ld][%ld] is not a multiple of %ld", dy, dx, count);
    return ErrorValue();
}
} // namespace

// Works in place, one row at a time. With a width of 6 and a count of 3 there are 2 groups, and a0
// b0 c0 a1 b1 c1 becomes a0 a1 b0 b1 c0 c1.
template <class T>
bool matrix<T>::resortColumns(long count)
{
    T* line = nullptr;
    try
    {
        ErrorValue ev = checkCount(DY(), DX(), count);
        if (ev.isError())
            throw ev;
        // The nothrow form gives a null pointer on failure, which becomes an ErrorValue carrying
        // the width instead of a std::bad_alloc.
        line = new (std::nothrow) T[static_cast<size_t>(DX() > 0 ? DX() : 1)];
        if (line == nullptr)
            throw ErrorValue("failed to allocate line buffer of size %ld", DX());
    }
    catch (const ErrorValue& inner)
    {
        throw ErrorValue("matrix<T>::resort32() : %s", inner.getMsg().c_str());
    }
    const SInt groups = DX() / count;
    for (SInt y = 0; y < DY(); ++y)
    {
        T* row = (*this)[y];
        // The old row is needed whole: in the example above, old element 1 goes to position 2
        // before old element 2 has been read.
        std::copy(row, row + DX(), line);
        for (SInt j = 0; j < groups; ++j)
            for (SInt k = 0; k < count; ++k)
                row[k * groups + j] = line[j * count + k];
    }
    delete[] line;
    return true;
}

// Reads src while writing dst with no line buffer, so the two must not overlap.
template <class T, class U>
bool resortColumns(matrix<T>& dst, matrix<U>& src, long count)
{
    // The destination is not resized here; it must already have the size of the source.
    if (dst.DX() != src.DX() || dst.DY() != src.DY())
        throw ErrorValue("%s: matrices differ in size: [%ld][%ld] != [%ld][%ld]", "resortColumns", dst.DY(), dst.DX(),
                         src.DY(), src.DX());
    try
    {
        ErrorValue ev = checkCount(dst.DY(), dst.DX(), count);
        if (ev.isError())
            throw ev;
    }
    catch (const ErrorValue& inner)
    {
        throw ErrorValue("resortColumns() : %s", inner.getMsg().c_str());
    }
    const SInt groups = dst.DX() / count;
    for (SInt y = 0; y < dst.DY(); ++y)
    {
        T* d = dst[y];
        const U* s = src[y];
        for (SInt j = 0; j < groups; ++j)
            for (SInt k = 0; k < count; ++k)
                d[k * groups + j] = static_cast<T>(s[j * count + k]);
    }
    return true;
}

template bool resortColumns(matrix<unsigned short>&, matrix<unsigned short>&, long);
} // namespace Ravell

#define OSTRA_RESORT_INSTANTIATE(T) template bool Ravell::matrix<T>::resortColumns(long);
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_RESORT_INSTANTIATE)
