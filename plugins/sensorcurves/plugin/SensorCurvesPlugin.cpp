/*
 * Registers the curve node types with the plug-in framework, writes table files on request through
 * an attribute and exports the C functions that create and destroy the plug-in. The constructor
 * hands one descriptor per node type to the base, and the nodes themselves come from those
 * descriptors. The attribute works without any node, through static functions of the node bases.
 */
#include "plugins/sensorcurves/plugin/SensorCurvesPlugin.h"

#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"
#include "plugins/sensorcurves/plugin/descriptors/CurveNodeInterfaces.h"

SensorCurvesPlugin::SensorCurvesPlugin()
{
    // Each descriptor is handed over in a unique_ptr, so this class keeps no pointer of its own to
    // it.
    addNodeType(std::unique_ptr<NodeInterface>(new VexilNodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new Vexilv3NodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new ToneMapCurveNodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new ToneMapCurveV3NodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new Camera2VideoCurveNodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new Camera2VideoCurveV3NodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new GammaCurveV3NodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new QLut16to12NodeInterface));
    addNodeType(std::unique_ptr<NodeInterface>(new QLut12to16NodeInterface));
    setCategory("KIVO Cameras");
}

SensorCurvesPlugin::~SensorCurvesPlugin() {}

ErrorValue SensorCurvesPlugin::setAttribute(const std::string& name, boost::any value)
{
    try
    {
        if (name != "TableLuts")
            return ErrorValue("unkown attribute '%s'", name.c_str());
        // Only a string names a prefix; anything else is refused instead of a bad_any_cast.
        const std::string* prefix = boost::any_cast<std::string>(&value);
        // The type must match exactly: a boost::any holding a const char* also ends here, because
        // only std::string is accepted.
        if (!prefix)
            return ErrorValue("Attribute 'TableLuts' needs a string value.");
        if (prefix->empty())
            return ErrorValue();
        // The families run in sequence and the first error stops the rest. If the gamma tables
        // fail, the Vexilv3 files already written stay on disk and the two later families are not
        // started.
        ErrorValue e = Vexilv3NodeBase::tableLuts(*prefix);
        if (!e.isError())
            e = GammaCurveV3NodeBase::tableLuts(*prefix);
        if (!e.isError())
            e = ToneMapCurveV3NodeBase::tableLuts(*prefix);
        if (!e.isError())
            e = Camera2VideoCurveV3NodeBase::tableLuts(*prefix);
        return e;
    }
    catch (const ErrorValue& e)
    {
        // A thrown ErrorValue is turned into a returned one, so the caller sees both kinds of
        // failure the same way.
        return e;
    }
}

extern "C" NodePluginInterface* plugin_create()
{
    return new SensorCurvesPlugin();
}

// The plug-in is deleted in the module that allocated it in plugin_create, which keeps new and
// delete on the same heap.
extern "C" void plugin_destroy(NodePluginInterface* plugin)
{
    if (plugin)
        delete plugin;
}
