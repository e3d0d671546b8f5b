#ifndef TESTS_PLUGINS_TINTOPS_SUPPORT_TINTOPSTESTSUPPORT_H
#define TESTS_PLUGINS_TINTOPS_SUPPORT_TINTOPSTESTSUPPORT_H

// The colour node tests use the images, source node and message helpers of the curve node tests.
#include "tests/plugins/sensorcurves/support/Images.h"

namespace tintops
{
using namespace curvetest;
} // namespace tintops

#endif
