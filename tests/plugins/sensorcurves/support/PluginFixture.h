#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_PLUGINFIXTURE_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_PLUGINFIXTURE_H

// The built libSensorCurves.so, copied into a scratch directory and loaded from there by the
// plug-in manager, as the engine loads its node plug-in directory.

#include "IpGraph/Node.h"
#include "ImagePump/PluginManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SensorCurvesPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::stagePlugin(SENSORCURVES_PLUGIN_FILE, dir.path(), "libSensorCurves.so");
        std::vector<std::string> errors;
        ErrorValue e = plugins.loadPlugins(dir.path(), errors);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        ASSERT_TRUE(errors.empty()) << errors.front();
        plugin = plugins.getPlugin("Vexil");
        ASSERT_NE(plugin, nullptr);
    }

    // A CPU node of the plug-in, owned by the caller.
    std::unique_ptr<Node> cpuNode(const std::string& type, const std::string& name = "n")
    {
        return std::unique_ptr<Node>(
            plugin->create(type, ElementIdHashedString(type, name), Ravell::Alignment(), allocator));
    }

    testsupport::LogLines log;
    testsupport::PluginDir dir;
    PluginManager plugins;
    NodePluginInterface* plugin = nullptr;
    Kivo::Memory::StandardMemAllocator allocator;
};

#endif
