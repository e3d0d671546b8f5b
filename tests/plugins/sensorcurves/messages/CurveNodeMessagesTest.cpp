/*
 * Pins the message definitions that the curve nodes publish: name, type and default text, group by
 * group. One table of rows is the reference. The tests either compare each definition with its row
 * or build a descriptor for one group through describe and ask it what a host would ask, such as
 * the name-to-type mapping and the default texts. The rest checks that defaults are readable
 * during static initialisation and through typed readers, which must leave their output alone on a
 * type mismatch.
 */
#include "plugins/sensorcurves/framework/NodeInterfaceConfigured.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveNodeMessages.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/GammaCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/QLutNodeMessages.h"
#include "plugins/sensorcurves/messages/ToneMapCurveNodeMessages.h"
#include "plugins/sensorcurves/messages/ToneMapCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/VexilNodeMessages.h"
#include "plugins/sensorcurves/messages/Vexilv3NodeMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// One expected definition. The row points at the library's global object instead of copying it, so
// the tests see the real definition and can tell apart two objects that share a name.
struct Row
{
    // Ties together the rows of one message class. It is the key for describe and for the group
    // counts, and is not part of the definition itself.
    const char* group;
    const NodeMessageDefinition* definition;
    const char* name;
    // Compared with the text from typeAsText, so "custom" and "string" are different types even
    // where both have an empty default.
    const char* type;
    // Doubles are written with six decimals, so the text is coarser than the constant it comes
    // from: one third of a third is held as 0.111111.
    const char* defaultText;
};

// Every definition with its exact name, type and default text, group by group.
const std::vector<Row>& rows()
{
    // Built on the first call and kept for the whole run, so references to it stay valid. A new
    // definition needs a row here, a new total in EveryDefinitionHasItsExactNameTypeAndDefaultText
    // and a new group size in GroupSizesAndSharedNamesAreSeparateObjects. Asa is an int with text
    // "400" in ToneMapCurveV3 and a double with "400.000000" in the other groups that have it, so
    // rows cannot simply be copied between groups.
    static const std::vector<Row> table = {
        {"Vexil", &VexilNodeMessages::msgUsePreset, "preset", "string", "Norva"},
        {"Vexil", &VexilNodeMessages::msgNominalSpeed, "nominalSpeed", "double", "400.000000"},
        {"Vexil", &VexilNodeMessages::msgBlackSignal, "blackSignal", "double", "0.003907"},
        {"Vexil", &VexilNodeMessages::msgMidGraySignal, "midGraySignal", "double", "0.010000"},
        {"Vexil", &VexilNodeMessages::msgEncodingGain, "encodingGain", "double", "0.256598"},
        {"Vexil", &VexilNodeMessages::msgEncodingOffset, "encodingOffset", "double", "0.391007"},
        {"Vexil", &VexilNodeMessages::msgAsa, "Asa", "double", "400.000000"},
        {"Vexil", &VexilNodeMessages::msgMaxValue, "maxValue", "int", "65535"},
        {"Vexil", &VexilNodeMessages::msgBlackOffset, "blackOffset", "double", "0.000977"},
        {"Vexil", &VexilNodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"Vexil", &VexilNodeMessages::msgSetThreadingModel, "setThreadingModel", "string", "default"},
        {"Vexil", &VexilNodeMessages::msgSetThreadingGroupId, "setThreadingGroupId", "string", "default"},

        {"Vexilv3", &Vexilv3NodeMessages::msgUsePreset, "preset", "string", "Norva"},
        {"Vexilv3", &Vexilv3NodeMessages::msgNominalSpeed, "nominalSpeed", "double", "400.000000"},
        {"Vexilv3", &Vexilv3NodeMessages::msgBlackSignal, "blackSignal", "double", "0.003907"},
        {"Vexilv3", &Vexilv3NodeMessages::msgMidGraySignal, "midGraySignal", "double", "0.010000"},
        {"Vexilv3", &Vexilv3NodeMessages::msgEncodingGain, "encodingGain", "double", "0.256598"},
        {"Vexilv3", &Vexilv3NodeMessages::msgEncodingOffset, "encodingOffset", "double", "0.391007"},
        {"Vexilv3", &Vexilv3NodeMessages::msgAsa, "Asa", "double", "400.000000"},
        {"Vexilv3", &Vexilv3NodeMessages::msgMaxValue, "maxValue", "int", "65535"},
        {"Vexilv3", &Vexilv3NodeMessages::msgEncodingBlack, "encodingBlack", "double", "0.092864"},
        {"Vexilv3", &Vexilv3NodeMessages::msgCutPoint, "cutPoint", "double", "0.111111"},
        {"Vexilv3", &Vexilv3NodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"Vexilv3", &Vexilv3NodeMessages::msgSetThreadingModel, "setThreadingModel", "string", "default"},
        {"Vexilv3", &Vexilv3NodeMessages::msgSetThreadingGroupId, "setThreadingGroupId", "string", "default"},

        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgUsePreset, "preset", "string", "Norva"},
        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgGamma, "gamma", "double", "1.000000"},
        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgKnee, "knee", "double", "1.000000"},
        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgRoll, "roll", "double", "1.000000"},
        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgMaxValue, "maxValue", "int", "65535"},
        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgSetThreadingModel, "setThreadingModel", "string", "default"},
        {"ToneMapCurve", &ToneMapCurveNodeMessages::msgSetThreadingGroupId, "setThreadingGroupId", "string", "default"},

        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgUsePreset, "preset", "string", "Norva"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgKnee, "knee", "double", "1.000000"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgShoulder, "shoulder", "double", "2.000000"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgNominalSpeed, "nominalSpeed", "double", "400.000000"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgBlackSignal, "blackSignal", "double", "0.003907"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgMidGraySignal, "midGraySignal", "double", "0.010000"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgEncodingGain, "encodingGain", "double", "0.256598"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgEncodingOffset, "encodingOffset", "double", "0.391007"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgEncodingBlack, "encodingBlack", "double", "0.092864"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgCutPoint, "cutPoint", "double", "0.111111"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgAsa, "Asa", "int", "400"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgToneMapping, "toneMapping", "string", "Camera"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgLookLut, "lookLut", "string", ""},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgLookLutData, "lookLutData", "custom", ""},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgMaxValue, "maxValue", "int", "65535"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgSetThreadingModel, "setThreadingModel", "string", "default"},
        {"ToneMapCurveV3", &ToneMapCurveV3NodeMessages::msgSetThreadingGroupId, "setThreadingGroupId", "string",
         "default"},

        {"GammaCurveV3", &GammaCurveV3NodeMessages::msgColorSpace, "colorSpace", "string", "ITU709"},
        {"GammaCurveV3", &GammaCurveV3NodeMessages::msgMaxValue, "maxValue", "int", "65535"},
        {"GammaCurveV3", &GammaCurveV3NodeMessages::msgPower, "power", "double", "1.000000"},
        {"GammaCurveV3", &GammaCurveV3NodeMessages::msgOffset, "offset", "double", "1.000000"},
        {"GammaCurveV3", &GammaCurveV3NodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"GammaCurveV3", &GammaCurveV3NodeMessages::msgSetThreadingModel, "setThreadingModel", "string", "default"},
        {"GammaCurveV3", &GammaCurveV3NodeMessages::msgSetThreadingGroupId, "setThreadingGroupId", "string", "default"},

        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgUsePreset, "preset", "string", "Norva"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgNominalSpeed, "nominalSpeed", "double", "400.000000"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgBlackSignal, "blackSignal", "double", "0.003907"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgBlackOffset, "blackOffset", "double", "0.000977"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgMidGraySignal, "midGraySignal", "double", "0.010000"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgEncodingGain, "encodingGain", "double", "0.256598"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgEncodingOffset, "encodingOffset", "double",
         "0.391007"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgAsa, "Asa", "double", "400.000000"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgGamma, "gamma", "double", "1.000000"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgKnee, "knee", "double", "1.000000"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgRoll, "roll", "double", "1.000000"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgMaxValue, "maxValue", "int", "65535"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgLutBitDepth, "lutBitDepth", "int", "16"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgSetThreadingModel, "setThreadingModel", "string",
         "default"},
        {"Camera2VideoCurve", &Camera2VideoCurveNodeMessages::msgSetThreadingGroupId, "setThreadingGroupId", "string",
         "default"},

        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgUsePreset, "preset", "string", "Norva"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgNominalSpeed, "nominalSpeed", "double",
         "400.000000"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgBlackSignal, "blackSignal", "double", "0.003907"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgMidGraySignal, "midGraySignal", "double",
         "0.010000"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgEncodingGain, "encodingGain", "double",
         "0.256598"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgEncodingOffset, "encodingOffset", "double",
         "0.391007"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgEncodingBlack, "encodingBlack", "double",
         "0.092864"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgCutPoint, "cutPoint", "double", "0.111111"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgAsa, "Asa", "double", "400.000000"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgKnee, "knee", "double", "1.000000"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgShoulder, "shoulder", "double", "2.000000"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgMaxValue, "maxValue", "int", "65535"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgLutBitDepth, "lutBitDepth", "int", "16"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgSetThreadingModel, "setThreadingModel", "string",
         "default"},
        {"Camera2VideoCurveV3", &Camera2VideoCurveV3NodeMessages::msgSetThreadingGroupId, "setThreadingGroupId",
         "string", "default"},

        {"QLut", &QLutNodeMessages::msgSetQuantizationPoints, "setQuantizationPoints", "string",
         "1023,2047,4095,8191,16383,32767,65535"},
        {"QLut", &QLutNodeMessages::msgSetQuantizationLevels, "setQuantizationLevels", "string", ""},
        {"QLut", &QLutNodeMessages::msgSetNumCpuThreads, "setNumCpuThreads", "int", "1"},
        {"QLut", &QLutNodeMessages::msgSetThreadingModel, "setThreadingModel", "string", "default"},
        {"QLut", &QLutNodeMessages::msgSetThreadingGroupId, "setThreadingGroupId", "string", "default"},
    };
    return table;
}

// A descriptor holding one group, registered as a node type's descriptor does.
NodeInterfaceConfigured* describe(const std::string& group)
{
    // The caller owns the result, and the tests wrap it in a unique_ptr at once. A group name that
    // matches no row gives a descriptor without messages instead of an error, so a misspelt group
    // shows up only in later checks.
    NodeInterfaceConfigured* d = new NodeInterfaceConfigured;
    for (const Row& row : rows())
    {
        // group is a std::string, so this compares characters and not pointers.
        if (group == row.group)
            d->registerMessage(*row.definition);
    }
    return d;
}
} // namespace

// Read while this program's own statics are built, before main and before any node exists.
const std::string readAtLoad =
    VexilNodeMessages::msgBlackOffset.defaultValue + "|" + ToneMapCurveV3NodeMessages::msgShoulder.defaultValue;

TEST(CurveNodeMessages, DefinitionsAreCompleteForStaticsOfTheirUsers)
{
    // readAtLoad was filled during static initialisation of this program. If the library's
    // definitions were built later than that, the two defaults would be missing from the text
    // here.
    EXPECT_EQ(readAtLoad, "0.000977|2.000000");
}

// Read by a program that never creates a node: the tables exist once the library is loaded.
TEST(CurveNodeMessages, EveryDefinitionHasItsExactNameTypeAndDefaultText)
{
    // The loop below checks only what is in the table, so the total guards against a row being
    // dropped unnoticed. It is the sum of the groups: 12 + 13 + 8 + 18 + 7 + 16 + 16 + 5 = 95.
    ASSERT_EQ(rows().size(), 95u);
    for (const Row& row : rows())
    {
        // Many groups use the same message names, so a failure is labelled with both, for example
        // Vexil::Asa.
        SCOPED_TRACE(std::string(row.group) + "::" + row.name);
        EXPECT_EQ(row.definition->name, row.name);
        // Both sides are C strings, so EXPECT_STREQ is needed to compare the characters; EXPECT_EQ
        // would compare addresses.
        EXPECT_STREQ(NodePluginInterface::typeAsText(row.definition->type), row.type);
        EXPECT_EQ(row.definition->defaultValue, row.defaultText);
    }
}

TEST(CurveNodeMessages, GroupSizesAndSharedNamesAreSeparateObjects)
{
    std::map<std::string, int> sizes;
    for (const Row& row : rows())
        ++sizes[row.group];
    // Comparing whole maps also catches a misspelt group name, which would appear as an extra key
    // and leave its real group one short.
    const std::map<std::string, int> expected = {
        {"Vexil", 12},       {"Vexilv3", 13},           {"ToneMapCurve", 8},         {"ToneMapCurveV3", 18},
        {"GammaCurveV3", 7}, {"Camera2VideoCurve", 16}, {"Camera2VideoCurveV3", 16}, {"QLut", 5}};
    EXPECT_EQ(sizes, expected);
    // Equal names do not mean a shared object. Each class has its own definition, so a default or
    // type can change in one group without touching another.
    EXPECT_NE(&VexilNodeMessages::msgUsePreset, &Vexilv3NodeMessages::msgUsePreset);
    EXPECT_NE(&ToneMapCurveNodeMessages::msgKnee, &Camera2VideoCurveV3NodeMessages::msgKnee);
    // No group holds a name twice.
    std::set<std::string> seen;
    for (const Row& row : rows())
        EXPECT_TRUE(seen.insert(std::string(row.group) + "/" + row.name).second) << row.name;
}

TEST(CurveNodeMessages, HostSeesEachTypeInByteOrderOfTheNames)
{
    std::unique_ptr<NodeInterfaceConfigured> vexil(describe("Vexil"));
    NodeMessageMapping mapping;
    vexil->getNodeMessageMapping(mapping);
    // The size is asserted first, so that a wrong count stops the test before names are compared.
    // It also shows that no two messages were merged under one name.
    ASSERT_EQ(mapping.size(), 12u);
    std::vector<std::string> order;
    for (const auto& entry : mapping)
    {
        // The name is stored twice, as the key and as the first half of the value, and the two
        // must agree. The second half is the type.
        EXPECT_EQ(entry.second.first, entry.first);
        order.push_back(entry.first);
    }
    // Registration order puts preset first, but the host sees the names sorted by byte. Capital
    // letters come before small ones, so Asa leads, and setThreadingGroupId precedes
    // setThreadingModel because G sorts before M.
    const std::vector<std::string> expected = {
        "Asa",           "blackOffset",  "blackSignal", "encodingGain",     "encodingOffset",      "maxValue",
        "midGraySignal", "nominalSpeed", "preset",      "setNumCpuThreads", "setThreadingGroupId", "setThreadingModel"};
    EXPECT_EQ(order, expected);
    // Indexing would add an entry for an absent name, so these lookups come after the size and
    // order have been checked.
    EXPECT_EQ(mapping["Asa"].second, NodePluginInterface::ParamDouble);
    EXPECT_EQ(mapping["preset"].second, NodePluginInterface::ParamString);
    EXPECT_EQ(mapping["maxValue"].second, NodePluginInterface::ParamInt);

    std::unique_ptr<NodeInterfaceConfigured> tone(describe("ToneMapCurveV3"));
    NodeMessageMapping toneMapping;
    tone->getNodeMessageMapping(toneMapping);
    ASSERT_EQ(toneMapping.size(), 18u);
    EXPECT_EQ(toneMapping.begin()->first, "Asa");
    // Unlike the Vexil group above, this group declares the speed as an int, so a host has to send
    // an int value for the same name.
    EXPECT_EQ(toneMapping["Asa"].second, NodePluginInterface::ParamInt);
    // The look table data has no text form. Its own type tells a host not to offer it as an
    // ordinary string.
    EXPECT_EQ(toneMapping["lookLutData"].second, NodePluginInterface::ParamCustom);
}

TEST(CurveNodeMessages, DefaultQueriesOfTheHost)
{
    std::unique_ptr<NodeInterfaceConfigured> tone(describe("ToneMapCurveV3"));
    // A custom message has no default text, which is reported as null and not as an empty string.
    EXPECT_EQ(tone->getParamDefaultValue("lookLutData"), nullptr);
    // A string message whose default is empty still returns a valid pointer. The null check uses
    // ASSERT so that the test stops here instead of comparing against null.
    ASSERT_NE(tone->getParamDefaultValue("lookLut"), nullptr);
    EXPECT_STREQ(tone->getParamDefaultValue("lookLut"), "");
    EXPECT_STREQ(tone->getParamDefaultValue("Asa"), "400");

    std::unique_ptr<NodeInterfaceConfigured> qlut(describe("QLut"));
    ASSERT_NE(qlut->getParamDefaultValue("setQuantizationLevels"), nullptr);
    EXPECT_STREQ(qlut->getParamDefaultValue("setQuantizationLevels"), "");
    // Null also means that the name is not in this descriptor: preset exists in other groups, but
    // QLut does not register it. A caller therefore cannot tell an unknown name from a custom one
    // by this query alone.
    EXPECT_EQ(qlut->getParamDefaultValue("preset"), nullptr);

    std::unique_ptr<NodeInterfaceConfigured> gamma(describe("GammaCurveV3"));
    EXPECT_STREQ(gamma->getParamDefaultValue("offset"), "1.000000");
    EXPECT_STREQ(gamma->getParamDefaultValue("power"), "1.000000");

    // In these four groups the default speed equals the nominal speed, down to the text, so an
    // untouched node works at the nominal exposure. ToneMapCurveV3 is left out because its int
    // default reads "400" while its nominalSpeed reads "400.000000".
    for (const char* group : {"Vexil", "Vexilv3", "Camera2VideoCurve", "Camera2VideoCurveV3"})
    {
        std::unique_ptr<NodeInterfaceConfigured> d(describe(group));
        EXPECT_STREQ(d->getParamDefaultValue("Asa"), "400.000000") << group;
        EXPECT_STREQ(d->getParamDefaultValue("Asa"), d->getParamDefaultValue("nominalSpeed")) << group;
    }
}

TEST(CurveNodeMessages, TypedReadersOfTheDefaults)
{
    // The start values match none of the defaults, so a reader that succeeds without writing, or
    // writes although it fails, is noticed.
    int i = -7;
    double d = -7.0;
    std::string s = "unchanged";
    EXPECT_FALSE(Vexilv3NodeMessages::msgMaxValue.getDefault(i).isError());
    EXPECT_EQ(i, 65535);
    EXPECT_FALSE(Vexilv3NodeMessages::msgAsa.getDefault(d).isError());
    EXPECT_EQ(d, 400.0);
    EXPECT_FALSE(Vexilv3NodeMessages::msgCutPoint.getDefault(d).isError());
    // The reader parses the default text, so the result is 0.111111 exactly as written there, and
    // not the more precise constant held by the colour core.
    EXPECT_EQ(d, 0.111111);
    EXPECT_FALSE(QLutNodeMessages::msgSetQuantizationPoints.getDefault(s).isError());
    EXPECT_EQ(s, "1023,2047,4095,8191,16383,32767,65535");

    // Reset because the earlier reads changed d, and the check after the failing call needs a
    // known value.
    d = -7.0;
    // Reading an int definition into a double is refused and not converted, even though 400 would
    // fit.
    ErrorValue err = ToneMapCurveV3NodeMessages::msgAsa.getDefault(d);
    EXPECT_TRUE(err.isError());
    // The error code is 0 even though this is an error, so callers have to ask isError and must
    // not test the code.
    EXPECT_EQ(err.getCode(), 0);
    EXPECT_EQ(err.getMsg(), "Message type declared as DOUBLE, but used as 'int'");
    // On a mismatch the output keeps what it held before, so a caller can preset a fallback and
    // call the reader.
    EXPECT_EQ(d, -7.0);

    i = -7;
    // The opposite direction is refused too: a double definition does not narrow to an int,
    // although its default of 400.000000 is a whole number.
    err = Vexilv3NodeMessages::msgAsa.getDefault(i);
    EXPECT_EQ(err.getMsg(), "Message type declared as INT, but used as 'double'");
    EXPECT_EQ(i, -7);

    s = "unchanged";
    // A custom definition cannot be read as a string either, and the empty default text is not
    // handed out in place of an error.
    err = ToneMapCurveV3NodeMessages::msgLookLutData.getDefault(s);
    EXPECT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "Message type declared as INT, but used as 'custom'");
    EXPECT_EQ(s, "unchanged");
    // An int definition is not turned into text for a string reader. Code that wants the text has
    // to take defaultValue, or ask the descriptor.
    err = GammaCurveV3NodeMessages::msgMaxValue.getDefault(s);
    EXPECT_EQ(err.getMsg(), "Message type declared as INT, but used as 'int'");
}

TEST(CurveNodeMessages, BothQuantisationTypesShareOneGroup)
{
    // Two separate descriptors are filled from the same global definitions, as the two
    // quantisation node types do. Registering must leave a definition usable for the next
    // descriptor.
    std::unique_ptr<NodeInterfaceConfigured> a(describe("QLut"));
    std::unique_ptr<NodeInterfaceConfigured> b(describe("QLut"));
    NodeMessageMapping ma;
    NodeMessageMapping mb;
    a->getNodeMessageMapping(ma);
    b->getNodeMessageMapping(mb);
    // Equal maps mean the same names with the same types, so a host can send the same messages to
    // either type.
    EXPECT_EQ(ma, mb);
    // Two empty maps would also be equal, so the size shows that the five messages were really
    // registered.
    EXPECT_EQ(ma.size(), 5u);
}
