// The node classes the loaded plug-in creates, on the CPU and on the GPU. No OpenGL call is made
// before a GPU node's first processing, so the GPU factory runs without a context.

#include "tests/plugins/tintops/support/TintOpsPluginFixture.h"

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"
#include "gpu/src/Gpu.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace
{
// Creates a CPU node and, where there is one, a GPU node for each type name in a table, and
// compares the class of the object behind each Node pointer with the name the table expects. The
// fixture supplies the loaded plug-in and the CPU creation, while GPU nodes come from the
// plug-in's own create call with a Gpu object. Each row also checks the node's id and ports.
// Requests the GPU factory must turn down with null follow after the table.
struct Classes
{
    const char* type;
    const char* cpu;
    // Null where the type has no GPU node.
    const char* gpu;
};

// Type names and classes are not one to one: ColorOffset and ColorOffsetRGB share both their
// classes.
const Classes kClasses[] = {
    {"ColorOffset", "ColorOffsetCpuNode", "ColorOffsetGpuNode"},
    {"ColorOffsetRGB", "ColorOffsetCpuNode", "ColorOffsetGpuNode"},
    {"Gamma", "GammaCpuNode", "GammaGpuNode"},
    {"Gain", "GainCpuNode", "GainGpuNode"},
    {"VideoCurve", "VideoCurveCpuNode", nullptr},
    {"ColorMatrix", "ColorMatrixCpuNode", "ColorMatrixGpuNode"},
    {"ColorMatrixAdaptive", "AdaptiveColorMatrixCpuNode", "AdaptiveColorMatrixGpuNode"},
    {"ColorMatrixAdaptiveGainOffs", "AdaptiveColorMatrixGainOffsCpuNode", "AdaptiveColorMatrixGainOffsGpuNode"},
    {"HighlightDesaturation", "HighlightDesaturationCpuNode", "HighlightDesaturationGpuNode"},
    {"SaturationMatrix", "SaturationColorMatrixCpuNode", "SaturationColorMatrixGpuNode"},
};

std::string classOf(const Node& node)
{
    int status = 0;
    // The demangled name is allocated with malloc, so it must go back through free. On failure the
    // pointer is null, the mangled name is used instead, and free does nothing.
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string text = status == 0 ? name : typeid(node).name();
    std::free(name);
    return text;
}
} // namespace

TEST_F(TintOpsPluginTest, CreatesEachTypesCpuAndGpuClass)
{
    velora::Gpu gpu;
    for (const Classes& c : kClasses)
    {
        SCOPED_TRACE(c.type);
        std::unique_ptr<Node> cpu = cpuNode(c.type, "c");
        ASSERT_NE(cpu, nullptr);
        EXPECT_EQ(classOf(*cpu), c.cpu);
        EXPECT_EQ(cpu->getId().asText(), std::string("ElementID(") + c.type + ":c)");
        // The CPU node asks to write its input, while the GPU node below only reads its own.
        EXPECT_EQ(cpu->getInPort("in")->dataAccessPolicy, DataAccessWrite);
        EXPECT_NE(cpu->getOutPort("out"), nullptr);

        std::unique_ptr<Node> gpuNode(plugin->create(c.type, ElementIdHashedString(c.type, "g"), gpu));
        EXPECT_EQ(plugin->isGpuImplemented(c.type), c.gpu != nullptr);
        if (!c.gpu)
        {
            EXPECT_EQ(gpuNode, nullptr);
            // A row without a GPU class ends here, since the checks below dereference the node.
            continue;
        }
        ASSERT_NE(gpuNode, nullptr);
        EXPECT_EQ(classOf(*gpuNode), c.gpu);
        EXPECT_EQ(gpuNode->getId().asText(), std::string("ElementID(") + c.type + ":g)");
        EXPECT_EQ(gpuNode->getInPort("in")->dataAccessPolicy, DataAccessRead);
        EXPECT_NE(gpuNode->getOutPort("out"), nullptr);
    }
    EXPECT_EQ(plugin->create("Unknown", ElementIdHashedString("Unknown", "g"), gpu), nullptr);
    // VideoCurve is a known type, yet the GPU factory answers null as it does for an unknown name;
    // the next check shows that its CPU side exists.
    EXPECT_EQ(plugin->create("VideoCurve", ElementIdHashedString("VideoCurve", "g"), gpu), nullptr);
    EXPECT_TRUE(plugin->isCpuImplemented("VideoCurve"));
}
