/*
 * Pins the name, value type and default text of the look nodes' message definitions. Each test
 * lists its expectations as rows that point at a definition, and expectRows compares them one
 * after the other. Hosts and nodes meet through these names and texts, so a change to a definition
 * has to be matched by a deliberate change to its row. The check covers what is listed: a newly
 * added definition goes untested until it gets a row.
 */
#include "plugins/look/messages/ColorDecisionListNodeMessages.h"
#include "plugins/look/messages/ColorDecisionListNodeMessagesZRC.h"
#include "plugins/look/messages/NorvaLookToneMapLutNodeMessages.h"
#include "plugins/look/messages/PrinterLightsNodeMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One expected definition. The pointer refers to the definition in the message namespace, which is
// not copied, and the other fields hold what it should contain. Since each row carries its own
// pointer, the order of rows does not matter.
struct Row
{
    const NodeMessageDefinition* definition;
    const char* name;
    int type;
    const char* defaultText;
};

void expectRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows)
    {
        // The name is compared first because it labels the failures of the two checks below.
        EXPECT_EQ(r.definition->name, r.name);
        EXPECT_EQ(static_cast<int>(r.definition->type), r.type) << r.name;
        EXPECT_EQ(r.definition->defaultValue, r.defaultText) << r.name;
    }
}

// These are the numeric values of the definitions' type enumeration, written out instead of taken
// from it. Renumbering the enumeration therefore fails these tests even if all code still
// compiles.
const int tInt = 0, tDouble = 1, tBool = 2, tString = 3;
} // namespace

TEST(LookMessageTables, ColorDecisionList)
{
    namespace m = ColorDecisionListNodeMessages;
    // Defaults are kept as text whatever the type, so "1.0" and "1" would be different here. The
    // three saturation weights add up to 1, which keeps a neutral grey unchanged by the saturation
    // step.
    expectRows({{&m::msgSetRedSlope, "redSlope", tDouble, "1.0"},
                {&m::msgSetGreenSlope, "greenSlope", tDouble, "1.0"},
                {&m::msgSetBlueSlope, "blueSlope", tDouble, "1.0"},
                {&m::msgSetRedOffset, "redOffset", tDouble, "0.0"},
                {&m::msgSetGreenOffset, "greenOffset", tDouble, "0.0"},
                {&m::msgSetBlueOffset, "blueOffset", tDouble, "0.0"},
                {&m::msgSetRedPower, "redPower", tDouble, "1.0"},
                {&m::msgSetGreenPower, "greenPower", tDouble, "1.0"},
                {&m::msgSetBluePower, "bluePower", tDouble, "1.0"},
                {&m::msgSetRedSaturation, "redSaturation", tDouble, "0.2126"},
                {&m::msgSetGreenSaturation, "greenSaturation", tDouble, "0.7152"},
                {&m::msgSetBlueSaturation, "blueSaturation", tDouble, "0.0722"},
                {&m::msgSetSaturationParameter, "saturationParameter", tDouble, "1.0"},
                {&m::msgApplySaturation, "applySaturation", tBool, "false"},
                {&m::msgSetSourceMode, "sourceMode", tString, "Node"},
                {&m::msgSetGlobalOffset, "globalOffset", tInt, "0"},
                {&m::msgLoadCdlFile, "cdlFile", tString, ""},
                {&m::msgSetNumCpuThreads, "setNumCpuThreads", tInt, ""},
                {&m::msgSetThreadingModel, "setThreadingModel", tString, "default"},
                {&m::msgSetThreadingGroupId, "setThreadingGroupId", tString, "default"}});
}

TEST(LookMessageTables, ColorDecisionListZRCHasTripletsInsteadOfChannels)
{
    namespace m = ColorDecisionListNodeMessagesZRC;
    // Slope, offset and power each travel as one string of three numbers, so a single message
    // updates all channels together. From redSaturation on, the rows equal those of
    // ColorDecisionList.
    expectRows({{&m::msgSetRgbSlope, "setRgbSlope", tString, "0.0 0.0 0.0"},
                {&m::msgSetRgbOffset, "setRgbOffset", tString, "0.0 0.0 0.0"},
                {&m::msgSetRgbPower, "setRgbPower", tString, "0.0 0.0 0.0"},
                {&m::msgSetRedSaturation, "redSaturation", tDouble, "0.2126"},
                {&m::msgSetGreenSaturation, "greenSaturation", tDouble, "0.7152"},
                {&m::msgSetBlueSaturation, "blueSaturation", tDouble, "0.0722"},
                {&m::msgSetSaturationParameter, "saturationParameter", tDouble, "1.0"},
                {&m::msgApplySaturation, "applySaturation", tBool, "false"},
                {&m::msgSetSourceMode, "sourceMode", tString, "Node"},
                {&m::msgSetGlobalOffset, "globalOffset", tInt, "0"},
                {&m::msgLoadCdlFile, "cdlFile", tString, ""},
                {&m::msgSetNumCpuThreads, "setNumCpuThreads", tInt, ""},
                {&m::msgSetThreadingModel, "setThreadingModel", tString, "default"},
                {&m::msgSetThreadingGroupId, "setThreadingGroupId", tString, "default"}});
}

TEST(LookMessageTables, PrinterLightsAndToneMapLut)
{
    namespace p = PrinterLightsNodeMessages;
    // Printer points can be set per channel as doubles or together as a triplet string. The
    // scaling row pins the definition's text; the state a new PrinterLightsNodeBase starts in is a
    // separate matter and is checked in its own test.
    expectRows({{&p::msgSetPrinterPointsRed, "setPrinterPointsRed", tDouble, "0.0"},
                {&p::msgSetPrinterPointsGreen, "setPrinterPointsGreen", tDouble, "0.0"},
                {&p::msgSetPrinterPointsBlue, "setPrinterPointsBlue", tDouble, "0.0"},
                {&p::msgSetPrinterPointsTriplet, "setPrinterPointsTriplet", tString, "0.0 0.0 0.0"},
                {&p::msgSetSourceMode, "sourceMode", tString, "Node"},
                {&p::msgSetNumCpuThreads, "setNumCpuThreads", tInt, "1"},
                {&p::msgSetThreadingModel, "setThreadingModel", tString, "default"},
                {&p::msgSetThreadingGroupId, "setThreadingGroupId", tString, "default"},
                {&p::msgSetScaling, "scaling", tString, "PrinterPoints"}});
    namespace t = NorvaLookToneMapLutNodeMessages;
    // Upper and lower case matter: the tone map node answers "Asa" but reports "asa" as unknown.
    // CameraDefault and 800 are also the values a new node base starts with, so the two have to be
    // changed together.
    expectRows({{&t::msgMode, "mode", tString, "CameraDefault"},
                {&t::msgAsa, "Asa", tInt, "800"},
                {&t::msgLutFile, "LutFile", tString, ""},
                {&t::msgSetNumCpuThreads, "setNumCpuThreads", tInt, "1"},
                {&t::msgSetThreadingModel, "setThreadingModel", tString, "default"},
                {&t::msgSetThreadingGroupId, "setThreadingGroupId", tString, "default"}});
}
