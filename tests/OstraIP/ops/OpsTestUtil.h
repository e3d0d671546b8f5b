/*
 * Builds small matrices for the operation tests and turns them back into flat vectors that can be
 * compared in one expectation. The builders go through make and so draw their memory from a single
 * shared allocator; the element values or area sizes are then written over the fresh matrix.
 * Errors and log output are reached through short names for the shared test support.
 */
#ifndef TESTS_OSTRAIP_OPS_OPSTESTUTIL_H
#define TESTS_OSTRAIP_OPS_OPSTESTUTIL_H

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

namespace opstest
{
// Every element type a matrix is instantiated for.
using MatrixElementTypes = ::testing::Types<unsigned char, short, unsigned short, int, unsigned int, long,
                                            unsigned long, long long, unsigned long long, float, double>;

// The static is created on first use and lives until the program ends, so it outlasts the matrices
// local to a test.
inline Kivo::Memory::StandardMemAllocator& alloc()
{
    static Kivo::Memory::StandardMemAllocator a;
    return a;
}

template <class T>
Ravell::matrix<T> make(long rows, long cols)
{
    return Ravell::matrix<T>(rows, cols, Ravell::Alignment(), alloc());
}

// A view with rows x cols elements where one of them may be 0 (allocation gives 0 x 0 for those).
template <class T>
Ravell::matrix<T> emptyView(long rows, long cols)
{
    // At least one row and column are allocated so that real memory stands behind the view. The
    // area sizes are then overwritten in both places that hold them, which must agree; the frame
    // keeps its allocated size.
    Ravell::matrix<T> m = make<T>(rows > 0 ? rows : 1, cols > 0 ? cols : 1);
    m.m_aoi.dy = m.m_aoi_dy = rows;
    m.m_aoi.dx = m.m_aoi_dx = cols;
    return m;
}

// A list that is too short is filled up with zeros, and surplus values are ignored.
template <class T>
Ravell::matrix<T> filled(long rows, long cols, std::initializer_list<T> values)
{
    Ravell::matrix<T> m = make<T>(rows, cols);
    auto it = values.begin();
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = it != values.end() ? *it++ : T(0);
    return m;
}

template <class T>
Ravell::matrix<T> constant(long rows, long cols, T v)
{
    Ravell::matrix<T> m = make<T>(rows, cols);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = v;
    return m;
}

// Reads the current area row by row, so an empty view gives an empty vector.
template <class T>
std::vector<T> elements(const Ravell::matrix<T>& m)
{
    std::vector<T> v;
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            v.push_back(m[r][c]);
    return v;
}

using ostratest::LogSink;

// Message of the ErrorValue thrown by f.
constexpr auto thrown = &ostratest::messageOf;
} // namespace opstest

#endif
