/*
 * Gives the tests one call to build a filled matrix and one to check an error's text, and
 * re-exports shared support helpers under one short namespace.
 */
#ifndef TESTS_OSTRAIP_MATLIB_MATLIBTESTUTIL_H
#define TESTS_OSTRAIP_MATLIB_MATLIBTESTUTIL_H

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

namespace mt
{
using ostratest::LogSink;
using ostratest::messageOf;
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

// True when ev is an error whose message contains text.
inline bool has(const EVT& ev, const std::string& text)
{
    // A successful event gives false, even if its message holds the text.
    return ev.isError() && ev.getMsg().find(text) != std::string::npos;
}
} // namespace mt

#endif
