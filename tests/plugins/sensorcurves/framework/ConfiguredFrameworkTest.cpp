/*
 * Checks how a plugin answers questions about its node types by passing them to one registered
 * descriptor per type name. TestPlugin fills the registry with small descriptors, one of which
 * records what create received, and the tests ask through the plugin or call a descriptor
 * directly. A name that is not registered, or is registered without a descriptor, gets neutral
 * answers instead of an error. Descriptors also hold the message definitions from which mappings
 * and default texts are made.
 */
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/framework/NodeInterfaceConfigured.h"
#include "plugins/sensorcurves/framework/NodePluginInterfaceConfigured.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A descriptor that keeps the neutral answers except its name and one category-less message set.
class PlainDescriptor : public NodeInterfaceConfigured
{
public:
    explicit PlainDescriptor(const std::string& name) : m_name(name)
    {
        registerMessage(NodeMessageDefinition("gain", NodePluginInterface::ParamDouble, 1.5));
        // A parameter of custom type has no default text, even though a value is given here.
        registerMessage(NodeMessageDefinition("data", NodePluginInterface::ParamCustom, std::string("x")));
    }
    std::string typeName() override { return m_name; }

private:
    std::string m_name;
};

// A descriptor answering everything itself and recording what create received.
class FullDescriptor : public NodeInterfaceConfigured
{
public:
    std::string typeName() override { return "Full"; }
    bool isCpuImplemented() const override { return true; }
    bool isGpuImplemented() const override { return true; }
    void getPorts(std::vector<std::string>& in, std::vector<std::string>& out) const override
    {
        in.push_back("in");
        out.push_back("out");
    }
    // Records its arguments as text and builds nothing. The null result is passed on by the
    // plugin, so forwarding is proven by the recorded texts.
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment, const Kivo::Memory::MemAllocator&) override
    {
        createdId = id.asText();
        createdAlignment = alignment.asText();
        return nullptr;
    }
    std::vector<std::string> enumerateValues(const std::string& param) override
    {
        return param == "mode" ? std::vector<std::string>{"a", "b"} : std::vector<std::string>();
    }
    // Four different outputs with a non-zero last one: a test that reads the 9 sees that the order
    // was kept.
    void getVersion(int& a, int& b, int& c, int& d) const override
    {
        a = 1;
        b = 0;
        c = 0;
        d = 9;
    }
    std::vector<std::string> getCategories() const override { return {"Own"}; }
    bool canBeDisabled() override { return true; }

    // Stays empty until create has run, which lets a test show that create was not reached.
    std::string createdId;
    std::string createdAlignment;
};

class TestPlugin : public NodePluginInterfaceConfigured
{
public:
    explicit TestPlugin(const std::string& category)
    {
        // The names are added out of order, and two differ just in case, so that sorting and exact
        // matching can be checked.
        addNodeType(std::unique_ptr<NodeInterface>(new PlainDescriptor("Zeta")));
        addNodeType(std::unique_ptr<NodeInterface>(new PlainDescriptor("Alpha")));
        // The plugin takes ownership through the unique_ptr below; this plain pointer is kept for
        // looking at the records and is valid as long as the plugin lives.
        full = new FullDescriptor;
        addNodeType(std::unique_ptr<NodeInterface>(full));
        addNodeType(std::unique_ptr<NodeInterface>(new PlainDescriptor("alpha")));
        // Enters a name without a descriptor straight into the registry, so lookups have to cope
        // with a null entry as well as a missing one.
        m_registry["Hollow"] = nullptr;
        setCategory(category);
    }
    FullDescriptor* full;
};

// The smallest possible generator: it owns a table of one channel with four entries and marks the
// first with 7.
class Counting : public LutGenerator
{
public:
    Counting() : m_lut(1, 4) {}
    void generateLut() override { m_lut.setValue(0, 0, 7); }
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

private:
    ZRlut<unsigned short> m_lut;
};
} // namespace

TEST(NodePluginInterfaceConfigured, TypesInByteOrderPointingAtTheRegistryKeys)
{
    TestPlugin plugin("KIVO Cameras");
    EXPECT_EQ(plugin.featureLevel(), 7);
    const std::vector<const char*> types = plugin.getTypes();
    std::vector<std::string> names(types.begin(), types.end());
    // Byte order puts upper-case letters before lower-case ones, so alpha comes after Zeta. Hollow
    // is listed although it has no descriptor.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Full", "Hollow", "Zeta", "alpha"}));
    // Both sides are const char pointers, so this compares addresses: a second call returns the
    // same pointer, not a new copy of the name.
    EXPECT_EQ(plugin.getTypes()[0], types[0]);
}

TEST(NodePluginInterfaceConfigured, ForwardsToTheDescriptor)
{
    TestPlugin plugin("KIVO Cameras");
    EXPECT_TRUE(plugin.isCpuImplemented("Full"));
    EXPECT_TRUE(plugin.isGpuImplemented("Full"));
    EXPECT_TRUE(plugin.canBeDisabled("Full"));
    EXPECT_FALSE(plugin.canBeDisabled("Alpha"));
    EXPECT_EQ(plugin.enumerateValues("Full", "mode"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(plugin.enumerateValues("Full", "Mode").empty());
    // Starting from -1 shows that the descriptor's answer overwrites what the caller passed in.
    int v[4] = {-1, -1, -1, -1};
    plugin.getVersion("Full", v[0], v[1], v[2], v[3]);
    EXPECT_EQ(v[3], 9);
    // Ports are appended and the lists are not cleared first: x stays in front, and the second
    // call adds the names again. A caller that wants just this type's ports passes empty lists.
    std::vector<std::string> in = {"x"};
    std::vector<std::string> out;
    plugin.getPorts("Full", in, out);
    plugin.getPorts("Full", in, out);
    EXPECT_EQ(in, (std::vector<std::string>{"x", "in", "in"}));
    EXPECT_EQ(out, (std::vector<std::string>{"out", "out"}));

    Kivo::Memory::StandardMemAllocator allocator;
    EXPECT_EQ(plugin.create("Full", ElementIdHashedString("Full", "n1"), Ravell::Alignment(), allocator), nullptr);
    EXPECT_EQ(plugin.full->createdId, "ElementID(Full:n1)");
    EXPECT_EQ(plugin.full->createdAlignment, "(64,16,0,8,1)");
}

TEST(NodePluginInterfaceConfigured, UnknownAndHollowTypesGetNeutralAnswers)
{
    TestPlugin plugin("KIVO Cameras");
    Kivo::Memory::StandardMemAllocator allocator;
    // Three ways to miss: a name never registered, one registered with a null descriptor, and a
    // registered name in the wrong case.
    for (const char* type : {"Nope", "Hollow", "full"})
    {
        // Adds the type name to failure messages from this pass of the loop.
        SCOPED_TRACE(type);
        EXPECT_FALSE(plugin.isCpuImplemented(type));
        EXPECT_FALSE(plugin.isGpuImplemented(type));
        EXPECT_FALSE(plugin.canBeDisabled(type));
        EXPECT_EQ(plugin.getParamDefaultValue(type, "gain"), nullptr);
        EXPECT_EQ(plugin.getParamDescription(type, "gain"), nullptr);
        EXPECT_TRUE(plugin.enumerateValues(type, "mode").empty());
        EXPECT_TRUE(plugin.getCategories(type).empty());
        EXPECT_EQ(plugin.create(type, ElementIdHashedString(type, "n"), Ravell::Alignment(), allocator), nullptr);
        // Filled with 5 so that a zero sum shows the outputs were set, not left alone.
        int v[4] = {5, 5, 5, 5};
        plugin.getVersion(type, v[0], v[1], v[2], v[3]);
        EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 0);
        // Unlike the version numbers, an existing mapping is left as it was.
        NodeMessageMapping mapping = {{"keep", {"keep", 3}}};
        plugin.getNodeMessageMapping(type, mapping);
        EXPECT_EQ(mapping.size(), 1u);
        std::vector<std::string> in;
        std::vector<std::string> out;
        plugin.getPorts(type, in, out);
        EXPECT_TRUE(in.empty() && out.empty());
    }
    EXPECT_TRUE(plugin.queryAttribute("TableLuts").empty());
    EXPECT_FALSE(plugin.setAttribute("anything", boost::any(1)).isError());
}

TEST(NodePluginInterfaceConfigured, CategoriesFallBackToThePluginText)
{
    TestPlugin named("KIVO Cameras");
    // Alpha names no category of its own and so gets the plugin's text, while Full keeps its own
    // answer whatever the plugin says.
    EXPECT_EQ(named.getCategories("Alpha"), (std::vector<std::string>{"KIVO Cameras"}));
    EXPECT_EQ(named.getCategories("Full"), (std::vector<std::string>{"Own"}));
    TestPlugin unnamed("");
    EXPECT_TRUE(unnamed.getCategories("Alpha").empty());
    EXPECT_EQ(unnamed.getCategories("Full"), (std::vector<std::string>{"Own"}));
}

TEST(NodePluginInterfaceConfigured, InvalidAlignmentLeavesCreateWithTheCopyError)
{
    TestPlugin plugin("KIVO Cameras");
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::Alignment bad;
    // The start value must be at least 1. The descriptor takes the alignment by value, and the
    // error leaves create before the descriptor's body runs, so createdId below is still empty.
    bad.scanlinestart = 0;
    try
    {
        plugin.create("Full", ElementIdHashedString("Full", "n"), bad, allocator);
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid alignment ((64,0,0,8,1)): scanlinestart shall _not_ be < 1!");
    }
    EXPECT_EQ(plugin.full->createdId, "");
}

TEST(NodeInterfaceConfigured, MappingDefaultsAndReRegistration)
{
    PlainDescriptor d("Alpha");
    // The map starts with one foreign entry and one outdated entry for gain. The foreign one is
    // kept, gain is overwritten and data is added, which makes three.
    NodeMessageMapping mapping = {{"other", {"other", 0}}, {"gain", {"stale", 3}}};
    d.getNodeMessageMapping(mapping);
    EXPECT_EQ(mapping.size(), 3u);
    EXPECT_EQ(mapping["other"], std::make_pair(std::string("other"), 0));
    EXPECT_EQ(mapping["gain"], std::make_pair(std::string("gain"), 1));
    EXPECT_EQ(mapping["data"], std::make_pair(std::string("data"), 100));
    // A double default is written with six decimals, as std::to_string does, while the int
    // registered later gives plain 3.
    EXPECT_STREQ(d.getParamDefaultValue("gain"), "1.500000");
    EXPECT_EQ(d.getParamDefaultValue("data"), nullptr);
    EXPECT_EQ(d.getParamDefaultValue("missing"), nullptr);
    EXPECT_EQ(d.getParamDescription("gain"), nullptr);

    // Registering a known name replaces its definition, type and default included, so the count
    // stays at two.
    d.registerMessage(NodeMessageDefinition("gain", NodePluginInterface::ParamInt, 3));
    EXPECT_EQ(d.messages().size(), 2u);
    EXPECT_STREQ(d.getParamDefaultValue("gain"), "3");
    NodeMessageMapping again;
    d.getNodeMessageMapping(again);
    EXPECT_EQ(again["gain"].second, 0);
}

TEST(NodeInterface, NeutralAnswers)
{
    // The interface can be created as it is: its methods have neutral bodies, so a descriptor
    // overrides just what it needs.
    NodeInterface plain;
    EXPECT_EQ(plain.typeName(), "");
    EXPECT_FALSE(plain.isCpuImplemented());
    EXPECT_FALSE(plain.isGpuImplemented());
    EXPECT_FALSE(plain.canBeDisabled());
    EXPECT_TRUE(plain.getCategories().empty());
    EXPECT_TRUE(plain.enumerateValues("preset").empty());
    EXPECT_EQ(plain.getParamDefaultValue("preset"), nullptr);
    int v[4] = {3, 3, 3, 3};
    plain.getVersion(v[0], v[1], v[2], v[3]);
    EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 0);
    Kivo::Memory::StandardMemAllocator allocator;
    EXPECT_EQ(plain.create(ElementIdHashedString("a", "b"), Ravell::Alignment(), allocator), nullptr);
}

TEST(LutGenerator, GeneratorsFillTheirOwnTable)
{
    Counting generator;
    // Called through the base, the virtual methods fill and return the derived object's table; the
    // same address from both shows that getLut hands out the table itself, not a copy.
    LutGenerator& base = generator;
    base.generateLut();
    EXPECT_EQ(base.getLut()->getValue(0, 0), 7);
    EXPECT_EQ(base.getLut(), generator.getLut());
}
