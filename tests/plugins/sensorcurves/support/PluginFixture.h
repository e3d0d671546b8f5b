#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_PLUGINFIXTURE_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_PLUGINFIXTURE_H

// The built libSensorCurves.so, copied into a scratch directory and loaded from there by the
// plug-in manager, as the engine loads its node plug-in directory.

#include "tests/support/TintwerkTestPaths.h"
#include "tests/support/BuiltPluginFixture.h"

class SensorCurvesPluginTest : public testsupport::BuiltPluginTest
{
protected:
    SensorCurvesPluginTest() : BuiltPluginTest(SENSORCURVES_PLUGIN_FILE, "libSensorCurves.so", "Vexil") {}
};

#endif
