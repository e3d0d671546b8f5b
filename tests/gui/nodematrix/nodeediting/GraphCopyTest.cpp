// The plain functions behind copying, morphing and renaming: the selection store's renaming, the
// morph set over port and parameter maps, and the rewrite of node names in the four XML sections.
#include "gui/nodematrix/ZrNodeMatrixGraphCopy.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <memory>

using namespace Zr;

namespace
{
// Sets name and type, the two properties the morph cases vary, and leaves the rest empty.
ZrNodeMatrixNodeParam param(const QString& name, const QString& type)
{
    return ZrNodeMatrixNodeParam(name, type, QString(), QString(), QStringList());
}

// Stream printing drops line breaks and indentation, so a whole section can be compared with a
// single string. TinyXML writes empty elements with a space before the slash, which is why the
// expected texts differ from the parsed ones there.
std::string print(const TiXmlElement* element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element->Accept(&printer);
    return printer.CStr();
}

// The text must contain a root element, as it is dereferenced even after a failed check.
std::unique_ptr<TiXmlElement> parse(const char* text)
{
    TiXmlDocument document;
    document.Parse(text);
    EXPECT_FALSE(document.Error()) << text;
    // The document owns its nodes and dies on return, so the caller receives a deep copy of the
    // root that it owns itself.
    return std::unique_ptr<TiXmlElement>(static_cast<TiXmlElement*>(document.RootElement()->Clone()));
}
} // namespace

// The store keeps node names in several places, and a rename has to reach them all or the entries
// no longer belong together.
TEST(GraphCopyInformationTest, RenamingMovesTheNodeInListConnectionsAndMaps)
{
    GraphCopyInformation store;
    store.graph.nodes = {{"a", "Gain"}, {"b", "Gamma"}};
    // The node is the source of one connection and the destination of the other, so both ends are
    // covered.
    store.graph.connections = {{"a", "out", "b", "in"}, {"b", "out", "a", "in2"}};
    store.values.insert("a", {{"gain", 1.5}});
    store.positions.insert("a", QPoint(2, 3));
    store.processors.insert("a", 1);
    store.states.insert("a", 2);

    store.renameNode("a", "{new}");
    EXPECT_EQ(store.graph.nodes.at(0).first, "{new}");
    EXPECT_EQ(store.graph.nodes.at(1).first, "b");
    EXPECT_EQ(store.graph.connections.at(0).sourceNode, "{new}");
    EXPECT_EQ(store.graph.connections.at(1).destinationNode, "{new}");
    // The entry has to move and not be copied: the old key is gone and the value 1.5 is found
    // under the new one.
    EXPECT_FALSE(store.values.contains("a"));
    EXPECT_EQ(store.values.value("{new}").value("gain").toDouble(), 1.5);
    EXPECT_EQ(store.positions.value("{new}"), QPoint(2, 3));
    EXPECT_EQ(store.processors.value("{new}"), 1u);
    EXPECT_EQ(store.states.value("{new}"), 2u);
}

// Pins down that a connection has at most one end renamed per call, with the source taking
// precedence. The loop a to a becomes b to a.
TEST(GraphCopyInformationTest, OnlyTheSourceChangesWhenBothEndsCarryTheOldName)
{
    GraphCopyInformation store;
    store.graph.nodes = {{"a", "Gain"}};
    store.graph.connections = {{"a", "out", "a", "in"}};
    store.renameNode("a", "b");
    EXPECT_EQ(store.graph.connections.at(0).sourceNode, "b");
    EXPECT_EQ(store.graph.connections.at(0).destinationNode, "a");
    EXPECT_FALSE(store.isEmpty());
    EXPECT_TRUE(GraphCopyInformation().isEmpty());
}

// One candidate type, compared with the fixed own type of the test below; offered says whether it
// must appear in the morph set.
struct MorphCase
{
    const char* what;
    ZrNodeMatrixPortList otherPorts;
    QList<ZrNodeMatrixNodeParam> otherParams;
    bool offered;
};

// A type is offered when it shares a port name on the input or output side and also a parameter
// equal in name and type. The parameters rendermode and disable do not count as shared.
TEST(MorphSetTest, RelatedTypesByPortsAndParameters)
{
    const ZrNodeMatrixPortList ownPorts({"in"}, {"out"});
    // Only gain can make a type related. A candidate with gain as int fails, because the type
    // differs from double.
    const QList<ZrNodeMatrixNodeParam> ownParams{param("gain", "double"), param("rendermode", "int"),
                                                 param("disable", "bool")};
    const MorphCase cases[] = {
        {"shared input port and parameter", {{"in"}, {"other"}}, {param("gain", "double")}, true},
        {"shared output port and parameter", {{"x"}, {"out"}}, {param("gain", "double")}, true},
        {"shared port, parameter of other type", {{"in"}, {"out"}}, {param("gain", "int")}, false},
        {"only rendermode and disable shared",
         {{"in"}, {"out"}},
         {param("rendermode", "int"), param("disable", "bool")},
         false},
        {"shared parameter, no shared port", {{"x"}, {"y"}}, {param("gain", "double")}, false},
        {"equal port sets and equal parameter list", {{"in"}, {"out"}}, ownParams, true},
    };
    for (const MorphCase& c : cases)
    {
        QMap<QString, ZrNodeMatrixPortList> ports{{"Own", ownPorts}, {"Other", c.otherPorts}};
        QMap<QString, QList<ZrNodeMatrixNodeParam>> params{{"Own", ownParams}, {"Other", c.otherParams}};
        // The own type is in both maps as well, so comparing the full list also shows that it is
        // not offered to itself.
        EXPECT_EQ(morphSet("Own", ports, params), c.offered ? QStringList{"Other"} : QStringList()) << c.what;
    }
}

// Types without ports and parameters count as equal to each other, although they share no port or
// parameter by name.
TEST(MorphSetTest, OwnTypeNeverAndEmptyTypesForEachOtherInTypeOrder)
{
    // Listed out of order on purpose of the check: QMap iterates by key, so the result for B is A,
    // C. The parameter map stays empty, so a type without an entry there is treated as having no
    // parameters.
    QMap<QString, ZrNodeMatrixPortList> ports{{"C", {}}, {"A", {}}, {"B", {}}};
    QMap<QString, QList<ZrNodeMatrixNodeParam>> params;
    EXPECT_EQ(morphSet("B", ports, params), (QStringList{"A", "C"}));
    EXPECT_TRUE(morphSet("A", {{"A", {}}}, params).isEmpty());
}

// Each section holds names in its own attributes: id and parent in the graph, id in the output,
// name and slave in the master control, name in the gui section.
TEST(RenameRewriteTest, FourSectionsCarryTheNewNames)
{
    // The last node has no id, and its connection keeps parent "a" although a is renamed:
    // connections are rewritten only below nodes that have an id.
    auto graph = parse("<graph><node id=\"a\" type=\"Gain\"/>"
                       "<node id=\"b\"><connection parent=\"a\" port=\"in\"/></node>"
                       "<node id=\"c\"><connection parent=\"a\"/><connection parent=\"b\"/></node>"
                       "<node><connection parent=\"a\"/></node></graph>");
    auto output = parse("<output><target id=\"c\"/><target id=\"a\"/></output>");
    auto masterControl = parse("<ipmastercontrol><MasterControl name=\"m\"><Connection slave=\"b\"/>"
                               "<Connection port=\"x\"/></MasterControl></ipmastercontrol>");
    auto gui = parse("<ipgui><Node name=\"a\"/><Node name=\"b\"/><Node name=\"c\"/></ipgui>");

    // The map also renames the master control m. Node c is not in it and must keep its name
    // everywhere.
    rewriteNodeNames(graph.get(), output.get(), masterControl.get(), gui.get(),
                     {{"a", "A1"}, {"b", "B1"}, {"m", "M1"}});
    EXPECT_EQ(print(graph.get()), "<graph><node id=\"A1\" type=\"Gain\" />"
                                  "<node id=\"B1\"><connection parent=\"A1\" port=\"in\" /></node>"
                                  "<node id=\"c\"><connection parent=\"A1\" /><connection parent=\"B1\" /></node>"
                                  "<node><connection parent=\"a\" /></node></graph>");
    EXPECT_EQ(print(output.get()), "<output><target id=\"c\" /><target id=\"A1\" /></output>");
    EXPECT_EQ(print(masterControl.get()), "<ipmastercontrol><MasterControl name=\"M1\"><Connection slave=\"B1\" />"
                                          "<Connection port=\"x\" /></MasterControl></ipmastercontrol>");
    EXPECT_EQ(print(gui.get()), "<ipgui><Node name=\"A1\" /><Node name=\"B1\" /><Node name=\"c\" /></ipgui>");
}

// Each section pointer may be null on its own, and the others are still rewritten.
TEST(RenameRewriteTest, MissingSectionsAndUnknownNamesChangeNothing)
{
    auto gui = parse("<ipgui><Node name=\"a\"/></ipgui>");
    // No element is called "zz", so that entry finds nothing and adds nothing.
    rewriteNodeNames(nullptr, nullptr, nullptr, gui.get(), {{"a", "b"}, {"zz", "yy"}});
    EXPECT_EQ(print(gui.get()), "<ipgui><Node name=\"b\" /></ipgui>");
    // A section without child elements must come through unchanged as well.
    auto graph = parse("<graph/>");
    rewriteNodeNames(graph.get(), nullptr, nullptr, nullptr, {{"a", "b"}});
    EXPECT_EQ(print(graph.get()), "<graph />");
}
