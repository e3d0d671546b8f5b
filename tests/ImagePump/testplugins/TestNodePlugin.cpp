// A node plug-in for the plug-in manager tests; it makes no nodes. TNP_NAME, TNP_LEVEL and
// TNP_TYPES choose the variant; TNP_ONLY_CREATE leaves out plugin_destroy, TNP_UNCHECKED_ATTRIBUTE
// lets a wrongly typed attribute value throw. Creation, destruction
// and attribute calls are written to the file named by $TINTWERK_TEST_PLUGIN_LOG.

#include "GpuNodes/NodePluginInterface.h"

#include <boost/any.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Appends one line such as "<TNP_NAME> setAttribute Strength". The file is opened and closed for
// each line, so the text is on disk before the library can be unloaded. With the variable unset or
// the file not writable, nothing is logged.
void note(const std::string& what)
{
    const char* path = getenv("TINTWERK_TEST_PLUGIN_LOG");
    if (!path)
        return;
    if (FILE* f = fopen(path, "a"))
    {
        fprintf(f, "%s %s\n", TNP_NAME, what.c_str());
        fclose(f);
    }
}

// TNP_TYPES expands to a comma-separated list of string literals and needs at least one, as the
// array takes its size from it.
const char* const types[] = {TNP_TYPES};
const size_t typeCount = sizeof(types) / sizeof(types[0]);

bool provides(const std::string& type)
{
    for (const char* t : types)
        if (type == t)
            return true;
    return false;
}

// Describes types that it cannot build: both create methods return null, while isCpuImplemented is
// true for each name in types.
class TestNodePlugin : public NodePluginInterface
{
public:
    TestNodePlugin() { note("created"); }
    ~TestNodePlugin() override { note("destroyed"); }

    int featureLevel() const override { return TNP_LEVEL; }
    // Only the pointers are copied; the strings live in the library, so the result must not be
    // used after unloading it.
    std::vector<const char*> getTypes() override { return std::vector<const char*>(types, types + typeCount); }
    Node* create(const std::string&, ElementIdHashedString, Ravell::Alignment,
                 const Kivo::Memory::MemAllocator&) override
    {
        return nullptr;
    }
    Node* create(const std::string&, ElementIdHashedString, velora::Gpu&) override { return nullptr; }
    bool isGpuImplemented(const std::string&) const override { return false; }
    bool isCpuImplemented(const std::string& type) const override { return provides(type); }
    void getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping) override
    {
        // Source leaves the mapping untouched even when it is one of the provided types.
        if (type == "Source")
            return;
        if (provides(type))
        {
            mapping["gain"] = std::make_pair(std::string("setGain"), static_cast<int>(ParamDouble));
            mapping["curve"] = std::make_pair(std::string("curve"), static_cast<int>(ParamString));
        }
    }
    const char* getParamDescription(const std::string& type, const std::string& param) const override
    {
        return provides(type) && param == "gain" ? "Linear gain of all channels" : nullptr;
    }
    const char* getParamDefaultValue(const std::string& type, const std::string& param) const override
    {
        return provides(type) && param == "gain" ? "1.0" : nullptr;
    }
    void getPorts(const std::string& type, std::vector<std::string>& in, std::vector<std::string>& out) const override
    {
        // A type outside TNP_TYPES adds no ports. Of the provided ones, Source gets out alone, Mix
        // gets in, matte and out, and others get in and out.
        if (!provides(type))
            return;
        if (type != "Source")
            in.push_back("in");
        if (type == "Mix")
            in.push_back("matte");
        out.push_back("out");
    }
    void getVersion(const std::string&, int& a, int& b, int& c, int& d) const override
    {
        a = 1;
        b = 2;
        c = 3;
        d = 4;
    }
    // "Strength" takes a double; a value of another type is answered with an error.
    ErrorValue setAttribute(const std::string& name, boost::any value) override
    {
        // Logged before name and type are checked, so refused calls show up too.
        note("setAttribute " + name);
        // Other names are ignored and get the same plain ErrorValue() as a successful call.
        if (name != "Strength")
            return ErrorValue();
#ifdef TNP_UNCHECKED_ATTRIBUTE
        // A careless plug-in: a value of another type throws out of here.
        strength = boost::any_cast<double>(value);
        return ErrorValue();
#endif
        try
        {
            // The type must match exactly: 1.0 is stored, while an int 1 throws and leaves
            // strength as it was.
            strength = boost::any_cast<double>(value);
        }
        catch (const boost::bad_any_cast&)
        {
            return ErrorValue("attribute '%s' expects a double, got %s", name.c_str(), value.type().name());
        }
        return ErrorValue();
    }

    double strength = 0;
};
} // namespace

extern "C" NodePluginInterface* plugin_create()
{
    return new TestNodePlugin();
}

#ifndef TNP_ONLY_CREATE
// Deleting through the interface pointer also runs ~TestNodePlugin, which logs "destroyed".
extern "C" void plugin_destroy(NodePluginInterface* plugin)
{
    delete plugin;
}
#endif
