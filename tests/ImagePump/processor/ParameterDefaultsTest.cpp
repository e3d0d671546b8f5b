/*
 * Checks which values a fresh node gets from its plug-in and from the node factory, and how
 * parameter texts become typed values. The tests look at the same defaults in two places: as texts
 * in the processor's node table, and as boost::any values in the parameter store, keyed there by
 * message name such as setGain rather than by the parameter name gain. A text that cannot be
 * converted stays in the table but leaves an empty value in the store.
 */
#include "tests/ImagePump/processor/ProcessorFixture.h"

#include "ImageLuMaLu/ImageLuMaLu.h"

#include <algorithm>
#include <clocale>

namespace
{
// The result points into entry->params, so it is good only while that vector is unchanged; null
// means that there is no such parameter.
const ProcessorIpGraph::Param* find(const ProcessorIpGraph::NodeProperty* entry, const std::string& name)
{
    auto it = std::find(entry->params.begin(), entry->params.end(), name);
    return it == entry->params.end() ? nullptr : &*it;
}
} // namespace

TEST_F(ProcessorTest, NewNodesStartWithTheirTypesDefaults)
{
    add("PPass", "p");
    const ElementIdHashedString id("PPass", "p");
    const ProcessorIpGraph::NodeProperty* entry = processor->getNodeTable().at(id);

    struct Case
    {
        const char* name;
        const char* type;
        const char* value;
    };
    // The table keeps the text exactly as declared, so enabled is expected as TRUE here although
    // it is read as false further down.
    for (const Case& c : {Case{"gain", "double", "1.5"}, Case{"enabled", "bool", "TRUE"}, Case{"note", "string", ""},
                          Case{"curve", "lut16int", "lin"}, Case{"shape", "custom", "round"},
                          Case{"rendermode", "string", "cpu"}, Case{"disable", "bool", "false"}})
    {
        const ProcessorIpGraph::Param* p = find(entry, c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->type, c.type) << c.name;
        EXPECT_EQ(p->value, c.value) << c.name;
        EXPECT_EQ(p->dataSource, nullptr);
        EXPECT_EQ(p->masterControl, nullptr);
    }
    EXPECT_EQ(find(entry, "mode"), nullptr);
    // Plug-in parameters in name order, then the factory's own.
    EXPECT_EQ(entry->params.back().name, "disable");

    EXPECT_EQ(boost::any_cast<double>(store->get(id, "setGain")), 1.5);
    // Conversion to bool accepts the exact text true, so the default TRUE is stored as false.
    EXPECT_FALSE(boost::any_cast<bool>(store->get(id, "setEnabled")));
    EXPECT_EQ(boost::any_cast<std::string>(store->get(id, "rendermode")), "cpu");
    EXPECT_FALSE(boost::any_cast<bool>(store->get(id, "disable")));
    EXPECT_TRUE(store->get(id, "setNote").empty());
    EXPECT_TRUE(store->get(id, "setCurve").empty());
    EXPECT_TRUE(store->get(id, "setShape").empty());

    add("PSource", "s");
    // PPass had no mode entry above, while PSource has one with the value None.
    const ProcessorIpGraph::Param* mode =
        find(processor->getNodeTable().at(ElementIdHashedString("PSource", "s")), "mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->value, "None");
    EXPECT_EQ(boost::any_cast<int>(store->get(ElementIdHashedString("PSource", "s"), "width")), 16);
}

TEST_F(ProcessorTest, TextsConvertByTypeCodeInTheCLocale)
{
    // A locale with a decimal comma must not change how documents read.
    const char* old = setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case
    {
        int code;
        const char* text;
        boost::any expected;
    };
    // Numbers are read up to the first character that does not fit: 12abc gives 12, and 2,5 gives
    // 2.0 because the comma ends the number even under a German locale. A text without digits
    // gives 0.
    const std::vector<Case> cases{
        {0, "12abc", 12}, {0, "  -7", -7},   {0, "x", 0},        {1, "1.5", 1.5}, {1, ".5", 0.5},
        {1, "2,5", 2.0},  {2, "true", true}, {2, "TRUE", false}, {2, "1", false}, {3, "a b", std::string("a b")}};
    for (const Case& c : cases)
    {
        boost::any value;
        ErrorValue e;
        ASSERT_TRUE(processor->convertParamValue(c.code, c.text, value, e)) << c.text;
        EXPECT_EQ(value.type(), c.expected.type()) << c.text;
        // boost::any has no comparison of its own, so each code casts both sides to its own type.
        if (c.code == 0)
            EXPECT_EQ(boost::any_cast<int>(value), boost::any_cast<int>(c.expected)) << c.text;
        if (c.code == 1)
            EXPECT_EQ(boost::any_cast<double>(value), boost::any_cast<double>(c.expected)) << c.text;
        if (c.code == 2)
            EXPECT_EQ(boost::any_cast<bool>(value), boost::any_cast<bool>(c.expected)) << c.text;
        if (c.code == 3)
            EXPECT_EQ(boost::any_cast<std::string>(value), boost::any_cast<std::string>(c.expected)) << c.text;
    }
    // Codes without a conversion must return false and leave the output untouched.
    for (int code : {5, 100, 42})
    {
        boost::any value;
        ErrorValue e;
        EXPECT_FALSE(processor->convertParamValue(code, "1", value, e));
        EXPECT_TRUE(value.empty());
    }
    if (old)
        setlocale(LC_NUMERIC, "C");
}

TEST_F(ProcessorTest, ALumaluDefaultIsTheFactorysTransform)
{
    add("PLuMaLu", "l");
    boost::any v = store->get(ElementIdHashedString("PLuMaLu", "l"), "setTransform");
    // The cast to a reference below throws on an empty value, so that case has to end the test
    // first.
    ASSERT_FALSE(v.empty());
    const ImageLuMaLu& t = boost::any_cast<const ImageLuMaLu&>(v);
    // An unknown name gives identity tables.
    ASSERT_NE(t.preLuts[0], nullptr);
    EXPECT_EQ(t.preLuts[0]->table[1000], 1000.0f);
    EXPECT_EQ(t.postLuts[4]->table[65535], 65535);
    EXPECT_EQ(t.param.colormap.DY(), 0);
}
