// Transposition and quarter turn of a view, and the element-type copies into 8-bit and float.

#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Ravell
{
namespace
{
// Column i of src becomes row i of the result, or row W-1-i for the quarter turn.
template <class T>
matrix<T> columnsToRows(const matrix<T>& src, bool reverseRows)
{
    // A source of 2 rows and 3 columns has H = 2 and W = 3 and gives 3 rows of 2, so the first
    // size passed to the result is its row count.
    const SInt H = src.DY();
    const SInt W = src.DX();
    Kivo::Memory::StandardMemAllocator alloc;
    matrix<T> result(W, H, Alignment(), alloc);
    // An empty view returns here, before any row pointer of the result or the source is taken.
    if (H < 1 || W < 1)
        return result;
    for (SInt i = 0; i < W; ++i)
    {
        // With W = 3 the quarter turn sends columns 0, 1, 2 to rows 2, 1, 0. The last source
        // column, read from the top down, becomes the first result row, which is a
        // counter-clockwise turn when row 0 is at the top.
        T* dst = result[reverseRows ? W - 1 - i : i];
        for (SInt j = 0; j < H; ++j)
            dst[j] = src[j][i];
    }
    return result;
}
} // namespace

template <class T>
matrix<T> matrix<T>::transpose() const
{
    return columnsToRows(*this, false);
}

template <class T>
matrix<T> matrix<T>::pseudoTranspose() const
{
    return columnsToRows(*this, true);
}

template void matcopy<unsigned char, unsigned int>(matrix<unsigned char>&, const matrix<unsigned int>&);
template void matcopy<unsigned char, unsigned short>(matrix<unsigned char>&, const matrix<unsigned short>&);
template void matcopy<unsigned char, int>(matrix<unsigned char>&, const matrix<int>&);
template void matcopy<unsigned char, double>(matrix<unsigned char>&, const matrix<double>&);
template void matcopy<unsigned char, float>(matrix<unsigned char>&, const matrix<float>&);
template void matcopy<float, float>(matrix<float>&, const matrix<float>&);
} // namespace Ravell

// Instantiates the two members by name, not the whole class. It is expanded outside the namespace,
// hence the full qualification.
#define OSTRA_INSTANTIATE_TRANSPOSE(T)                                                                                 \
    template Ravell::matrix<T> Ravell::matrix<T>::transpose() const;                                                   \
    template Ravell::matrix<T> Ravell::matrix<T>::pseudoTranspose() const;
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_INSTANTIATE_TRANSPOSE)
