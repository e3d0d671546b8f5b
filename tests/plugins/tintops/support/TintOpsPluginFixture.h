#ifndef TESTS_PLUGINS_TINTOPS_SUPPORT_TINTOPSPLUGINFIXTURE_H
#define TESTS_PLUGINS_TINTOPS_SUPPORT_TINTOPSPLUGINFIXTURE_H

// The built libTintOps.so, copied into a scratch directory and loaded from there by the plug-in
// manager, as the engine loads its node plug-in directory.

#include "tests/support/TintwerkTestPaths.h"
#include "tests/support/BuiltPluginFixture.h"

class TintOpsPluginTest : public testsupport::BuiltPluginTest
{
protected:
    TintOpsPluginTest() : BuiltPluginTest(TINTOPS_PLUGIN_FILE, "libTintOps.so", "Gain") {}
};

#endif
