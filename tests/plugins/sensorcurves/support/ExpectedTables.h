/*
 * Turns a curve type's name into a plain vector of its 65536 default entries. defaultTable picks
 * the node base by name, has its generator fill the table and copies channel 0 out before the
 * local base is destroyed, so the result owns its data. The names curveTypes lists are the ones
 * defaultTable accepts, so a new type has to be added in both places. A separate writer makes a
 * small look file for tests that need one.
 */
#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_EXPECTEDTABLES_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_EXPECTEDTABLES_H

// The table a curve type's generator builds for its default settings, taken from the node base
// itself, for comparing what the nodes apply.

#include "plugins/sensorcurves/nodebases/Camera2VideoCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/QLutNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/VexilNodeBase.h"
#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace curvetest
{
// Replaces displayLut with an empty body, so a call to it through the base has no effect while a
// table is built.
class SilentToneMapCurveV3 : public ToneMapCurveV3NodeBase
{
public:
    using ToneMapCurveV3NodeBase::ToneMapCurveV3NodeBase;
    void displayLut(bool) override {}
};

// Writes a 4096-value table that inverts its input, as a look table file; the writer's result.
inline int writeInvertingLookTable(const std::string& file)
{
    ZRlut<unsigned short> look(1, 4096);
    // The table has one channel of 12-bit codes: entry 0 holds 4095, entry 1 holds 4094 and entry
    // 4095 holds 0.
    for (unsigned long i = 0; i < 4096; ++i)
        look.setValue(0, i, static_cast<unsigned short>(4095 - i));
    return look.writeFile(file, ZRlut<unsigned short>::LUT_AUTO);
}

// Works for a base whose generateLut can be called without arguments and whose m_generator is
// accessible.
template <class Base>
std::vector<unsigned short> tableOf(Base& base)
{
    // The generator must run first, because the pointer fetched below refers to the table it
    // holds.
    base.generateLut();
    const unsigned short* v = base.m_generator.getLut()->getValue(0);
    return std::vector<unsigned short>(v, v + 65536);
}

inline std::vector<unsigned short> defaultTable(const std::string& type)
{
    const ElementIdHashedString id(type, "expected");
    if (type == "Vexil")
    {
        VexilNodeBase b(id);
        return tableOf(b);
    }
    if (type == "Vexilv3")
    {
        Vexilv3NodeBase b(id);
        return tableOf(b);
    }
    if (type == "ToneMapCurve")
    {
        ToneMapCurveNodeBase b(id);
        return tableOf(b);
    }
    if (type == "ToneMapCurveV3")
    {
        SilentToneMapCurveV3 b(id);
        return tableOf(b);
    }
    if (type == "Camera2VideoCurve")
    {
        Camera2VideoCurveNodeBase b(id);
        return tableOf(b);
    }
    if (type == "Camera2VideoCurveV3")
    {
        Camera2VideoCurveV3NodeBase b(id);
        return tableOf(b);
    }
    if (type == "GammaCurveV3")
    {
        GammaCurveV3NodeBase b(id);
        return tableOf(b);
    }
    // One class serves both directions, and the flag passed to its constructor picks 16 to 12 or
    // 12 to 16. Its generateLut is called with a bool variable here, so this branch copies the
    // entries itself instead of going through tableOf.
    if (type == "QLut16to12" || type == "QLut12to16")
    {
        QLutNodeBase b(id, type == "QLut16to12");
        bool dump = false;
        b.generateLut(dump);
        const unsigned short* v = b.m_generator.getLut()->getValue(0);
        return std::vector<unsigned short>(v, v + 65536);
    }
    // An unknown name throws, so a misspelt type cannot pass as an empty table.
    throw std::runtime_error("no table for " + type);
}

inline const std::vector<std::string>& curveTypes()
{
    static const std::vector<std::string> types = {"Vexil",          "Vexilv3",           "ToneMapCurve",
                                                   "ToneMapCurveV3", "Camera2VideoCurve", "Camera2VideoCurveV3",
                                                   "GammaCurveV3",   "QLut16to12",        "QLut12to16"};
    return types;
}
} // namespace curvetest

#endif
