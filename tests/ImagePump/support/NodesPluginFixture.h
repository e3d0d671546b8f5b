#ifndef TESTS_IMAGEPUMP_SUPPORT_NODESPLUGINFIXTURE_H
#define TESTS_IMAGEPUMP_SUPPORT_NODESPLUGINFIXTURE_H

// The test plug-in with real nodes, loaded through the plug-in manager from a scratch directory.

#include "tests/support/TintwerkTestPaths.h"
#include "ImagePump/PluginManager.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class NodesPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::stagePlugin(std::string(TEST_NODE_PLUGIN_DIR) + "/libtnp_nodes.so", dir.path(), "libnodes.so");
        std::vector<std::string> errors;
        ErrorValue e = plugins.loadPlugins(dir.path(), errors);
        ASSERT_FALSE(e.isError()) << e.getMsg();
    }

    testsupport::LogLines log;
    testsupport::PluginDir dir;
    PluginManager plugins;
};

#endif
