#ifndef TESTS_PLUGINS_TINTOPS_SUPPORT_TINTOPSTESTSUPPORT_H
#define TESTS_PLUGINS_TINTOPS_SUPPORT_TINTOPSTESTSUPPORT_H

// The colour node tests use the images, source node and message helpers of the curve node tests.
#include "tests/plugins/sensorcurves/support/Images.h"

#include <vector>

namespace tintops
{
using namespace curvetest;

// The matrix nodes' element messages, row by row.
inline const char* const kElements[9] = {"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"};

// A one-pixel image of three planes.
inline Ravell::img<unsigned short> pixel(unsigned short r, unsigned short g, unsigned short b)
{
    return makeImage(3, 1, 1, [=](long p, long, long) { return p == 0 ? r : p == 1 ? g : b; });
}

// One plane per value, every sample of a plane holding its value.
inline Ravell::img<unsigned short> planesOf(std::vector<unsigned short> values, long rows = 2, long columns = 3)
{
    return makeImage(static_cast<long>(values.size()), rows, columns,
                     [=](long p, long, long) { return values[static_cast<size_t>(p)]; });
}
} // namespace tintops

#endif
