#ifndef TESTS_OSTRAIP_MATLIB_MATLIBTESTUTIL_H
#define TESTS_OSTRAIP_MATLIB_MATLIBTESTUTIL_H

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

namespace mt
{
using ostratest::LogSink;
using ostratest::slurp;
using ostratest::spit;
using ostratest::TempDir;

template <class T>
Ravell::matrix<T> make(long rows, long cols, T fill = T())
{
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::matrix<T> m(rows, cols, Ravell::Alignment(), alloc);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = fill;
    return m;
}
} // namespace mt

#endif
