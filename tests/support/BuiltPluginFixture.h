#ifndef TESTS_SUPPORT_BUILTPLUGINFIXTURE_H
#define TESTS_SUPPORT_BUILTPLUGINFIXTURE_H

// A node plug-in of the build tree, copied into a scratch directory and loaded from there by the
// plug-in manager, as the engine loads its node plug-in directory.

#include "IpGraph/Node.h"
#include "ImagePump/PluginManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport
{
class BuiltPluginTest : public testing::Test
{
protected:
    // The built file is staged under the file name; `plugin` is the loaded plug-in serving the type.
    BuiltPluginTest(std::string builtFile, std::string fileName, std::string oneType)
        : m_builtFile(std::move(builtFile)), m_fileName(std::move(fileName)), m_oneType(std::move(oneType))
    {
    }

    void SetUp() override
    {
        stagePlugin(m_builtFile, dir.path(), m_fileName);
        std::vector<std::string> errors;
        ErrorValue e = plugins.loadPlugins(dir.path(), errors);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        ASSERT_TRUE(errors.empty()) << errors.front();
        plugin = plugins.getPlugin(m_oneType);
        ASSERT_NE(plugin, nullptr);
        m_staged = dir.path() + "/" + m_fileName;
    }

    // After the nodes of derived fixtures are gone. Unloaded means gone from the process: a copy
    // that stays mapped binds the globals of the next copy loaded from elsewhere to its own, and
    // both then construct and destroy them.
    ~BuiltPluginTest() override
    {
        plugin = nullptr;
        plugins.unloadPlugins();
        if (!m_staged.empty())
        {
            EXPECT_FALSE(libraryLoaded(m_staged)) << m_staged << " stays loaded after its unload";
        }
    }

    // A CPU node of the plug-in, owned by the caller.
    std::unique_ptr<Node> cpuNode(const std::string& type, const std::string& name = "n")
    {
        return std::unique_ptr<Node>(
            plugin->create(type, ElementIdHashedString(type, name), Ravell::Alignment(), allocator));
    }

    LogLines log;
    PluginDir dir;
    PluginManager plugins;
    NodePluginInterface* plugin = nullptr;
    Kivo::Memory::StandardMemAllocator allocator;

private:
    std::string m_builtFile;
    std::string m_fileName;
    std::string m_oneType;
    std::string m_staged;
};
} // namespace testsupport

#endif
