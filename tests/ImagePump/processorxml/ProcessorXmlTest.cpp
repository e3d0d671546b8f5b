/*
 * Reads graphs from XML, checks the exact error texts and their order, and writes a graph back for
 * a second processor to read. Parsing goes on after a problem and collects a message for each, so
 * a test compares the whole list and then looks at what survived in the node table and the store.
 * The LuMaLuXml tests do the same for <lumalu> transforms, whose tables come from text files
 * written to a scratch directory. Line numbers in the messages are those of the XML text, which is
 * why the line breaks in the strings matter.
 */
#include "tests/ImagePump/processor/ProcessorFixture.h"

#include "ImageLuMaLu/ImageLuMaLu.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodePortImg.h"
#include "tests/support/TestFiles.h"

#include <algorithm>

namespace
{
// Null if the parameter is absent; otherwise a pointer into the entry's own vector, which a later
// parse may invalidate.
const ProcessorIpGraph::Param* find(const ProcessorIpGraph::NodeProperty* entry, const std::string& name)
{
    auto it = std::find(entry->params.begin(), entry->params.end(), name);
    return it == entry->params.end() ? nullptr : &*it;
}

// Puts each message on its own line, so that a failing comparison can be read.
std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& t : v)
        s += t + "\n";
    return s;
}
} // namespace

TEST_F(ProcessorTest, NoElementEmptiesTheProcessor)
{
    chain();
    std::vector<std::string> errors;
    // The old graph is dropped even though there is nothing to replace it: both the table and the
    // built graph end up empty.
    EXPECT_FALSE(processor->parseXml(nullptr, errors));
    EXPECT_EQ(errors, std::vector<std::string>{"No root element found."});
    EXPECT_TRUE(processor->getNodeTable().empty());
    EXPECT_EQ(processor->getGraph().vertexCount(), 0);
}

TEST_F(ProcessorTest, ProblemsAreListedWithTheirLines)
{
    // The numbers at the right are the lines that the messages below refer to; inserting a line
    // shifts them.
    const std::string doc = "<graph>\n"                                                  // 1
                            "  <node type=\"PPass\"/>\n"                                 // 2
                            "  <node id=\"a\"/>\n"                                       // 3
                            "  <node id=\"b\" type=\"Missing\">\n"                       // 4
                            "    <param name=\"x\" value=\"1\"/>\n"                      // 5
                            "  </node>\n"                                                // 6
                            "  <node id=\"c\" type=\"PPass\">\n"                         // 7
                            "    <wrong/>\n"                                             // 8
                            "    <param value=\"1.5\"/>\n"                               // 9
                            "    <param name=\"gain\" value=\"2\" type=\"lut16int\"/>\n" // 10
                            "  </node>\n"                                                // 11
                            "  <node id=\"c\" type=\"PValue\"/>\n"                       // 12
                            "  <other/>\n"                                               // 13
                            "  <lumalu/>\n"                                              // 14
                            "</graph>\n";
    std::vector<std::string> errors;
    EXPECT_FALSE(parse(doc, errors));
    const std::vector<std::string> expected{
        "Root element is not <ipgraph>, found <graph> instead.",
        "Found node with no id attribute at line 2",
        "Node 'a' has no type attribute at line 3",
        "No plugin for node type 'Missing' found at line 4",
        "Node ID 'c' is not unique at line 12",
        "Node 'c' contains unknown element 'wrong' at line 8",
        "Missing attribute 'name' at line 9",
        "Unknown type 'lut16int' for parameter 'gain' of node 'ElementID(PPass:c)'",
        "Unknown element <other> at line 13, expected <node>, <lumalu> or <datasources>",
        "Found lumalu with no name attribute at line 14"};
    EXPECT_EQ(errors, expected) << joined(errors);
    // Of the five <node> elements the first c remains; its bad children did not remove it.
    EXPECT_EQ(processor->getNodeTable().size(), 1u);

    // A list that held a text before is never a success.
    std::vector<std::string> old{"earlier"};
    EXPECT_FALSE(parse("<ipgraph/>", old));
    EXPECT_EQ(old.size(), 1u);
}

TEST_F(ProcessorTest, ParamTypesAreInferredAndChecked)
{
    // Without a type attribute the type is guessed from the text: 12 is an int, .5 a double, true
    // a bool and -1 a string. The guess must match the declared type exactly, so even 1 is refused
    // for the double gain.
    const std::string doc = "<ipgraph>\n"
                            "  <node id=\"s\" type=\"PSource\">\n"
                            "    <param name=\"width\" value=\"12\"/>\n"
                            "    <param name=\"level\" value=\".5\"/>\n"
                            "    <param name=\"height\" value=\"1.5\"/>\n"
                            "    <param name=\"planes\" value=\"-1\"/>\n"
                            "    <param name=\"unknownparam\" value=\"1\"/>\n"
                            "  </node>\n"
                            "  <node id=\"p\" type=\"PPass\">\n"
                            "    <param name=\"gain\" value=\"1\"/>\n"
                            "    <param name=\"enabled\" value=\"true\"/>\n"
                            "    <param name=\"note\" value=\"\"/>\n"
                            "    <param name=\"note\" value=\"1e3\" type=\"string\"/>\n"
                            "    <param name=\"gain\" value=\"x\" datasource=\"ds\"/>\n"
                            "  </node>\n"
                            "</ipgraph>\n";
    std::vector<std::string> errors;
    EXPECT_FALSE(parse(doc, errors));
    // An undeclared parameter such as unknownparam is dropped without a message. The second gain
    // fails for another reason: it names a datasource and has no type, and the type is not guessed
    // there.
    const std::vector<std::string> expected{
        "Wrong type of parameter 'height' of node 'PSource': Expected int, found double.\n"
        "Please use <param name=\"height\" value=\"...\" type=\"int\"> in the XML file.",
        "Wrong type of parameter 'planes' of node 'PSource': Expected int, found string.\n"
        "Please use <param name=\"planes\" value=\"...\" type=\"int\"> in the XML file.",
        "Wrong type of parameter 'gain' of node 'PPass': Expected double, found int.\n"
        "Please use <param name=\"gain\" value=\"...\" type=\"double\"> in the XML file.",
        "Unknown type '' for parameter 'gain' of node 'ElementID(PPass:p)'"};
    EXPECT_EQ(errors, expected) << joined(errors);

    const ElementIdHashedString s("PSource", "s"), p("PPass", "p");
    EXPECT_EQ(boost::any_cast<int>(store->get(s, "width")), 12);
    EXPECT_EQ(boost::any_cast<double>(store->get(s, "level")), 0.5);
    // A refused value leaves the default in place, here 8 instead of 1.5.
    EXPECT_EQ(boost::any_cast<int>(store->get(s, "height")), 8);
    EXPECT_TRUE(boost::any_cast<bool>(store->get(p, "setEnabled")));
    EXPECT_EQ(boost::any_cast<std::string>(store->get(p, "setNote")), "1e3");
    EXPECT_TRUE(store->get(s, "unknownparam").empty());

    const ProcessorIpGraph::NodeProperty* pass = processor->getNodeTable().at(p);
    // Setting a parameter again removes the old entry and appends the new one. note therefore
    // moves behind the factory's own parameters and is still there once.
    EXPECT_EQ(pass->params.back().name, "note");
    EXPECT_EQ(pass->params.back().value, "1e3");
    EXPECT_EQ(std::count(pass->params.begin(), pass->params.end(), std::string("note")), 1);
    EXPECT_EQ(find(pass, "enabled")->type, "bool");
    EXPECT_EQ(find(processor->getNodeTable().at(s), "level")->value, ".5");
    EXPECT_EQ(find(processor->getNodeTable().at(s), "unknownparam"), nullptr);
    // Source nodes receive their stored values once the graph is built.
    EXPECT_EQ(boost::any_cast<int>(last("s", "width")), 12);
}

TEST_F(ProcessorTest, TheVersionRuleConvertsOrRefuses)
{
    // The plug-in reports 1.4.0.2.
    struct Case
    {
        const char* version;
        const char* error;
    };
    // The first row converts the double because its version is older than the plug-in's. A row
    // with an empty error text expects success; the others name the start of the one message
    // expected.
    const std::vector<Case> cases{
        {"1.3.9.9", ""},
        {"1.5.0.1", "Plugin for node type 'PSource' is outdated. The XML has been created from version 1.5.0.1, your "
                    "plugin reports version 1.4.0.2. Please update the plugin. (Found at line 1)"},
        {"1.5.0.2", "Wrong type of parameter 'width' of node 'PSource': Expected int, found double."},
        {"1.4.0.2", "Wrong type of parameter 'width' of node 'PSource': Expected int, found double."},
        {"", "Wrong type of parameter 'width' of node 'PSource': Expected int, found double."},
    };
    for (const Case& c : cases)
    {
        // An empty version leaves the attribute out altogether instead of writing an empty one.
        std::string version = *c.version ? std::string(" version=\"") + c.version + "\"" : std::string();
        std::vector<std::string> errors;
        // width is declared as int but given as a double, so it is acceptable only if the plug-in
        // converts it. The conversion cuts off the fraction: 20.7 becomes 20, not 21.
        const bool ok = parse("<ipgraph><node id=\"s\" type=\"PSource\"" + version +
                                  "><param name=\"width\" value=\"20.7\" type=\"double\"/></node></ipgraph>",
                              errors);
        EXPECT_EQ(ok, !*c.error) << c.version;
        if (*c.error)
        {
            ASSERT_EQ(errors.size(), 1u) << c.version;
            // Only the beginning is compared, since the type messages go on with a second line of
            // advice.
            EXPECT_EQ(errors[0].substr(0, strlen(c.error)), c.error) << c.version;
        }
        else
            EXPECT_EQ(boost::any_cast<int>(store->get(ElementIdHashedString("PSource", "s"), "width")), 20);
    }
}

TEST_F(ProcessorTest, WrittenBackAndReadAgainGivesTheSameGraph)
{
    // The nodes are listed child first, so connections name parents that come later in the text,
    // and some leave out one or both ports. Reading must cope with both.
    const std::string doc = "<ipgraph>\n"
                            "  <node id=\"value\" type=\"PValue\"><connection parent=\"pass\"/></node>\n"
                            "  <node id=\"pass\" type=\"PPass\">\n"
                            "    <connection parent=\"src\" outport=\"out\"/>\n"
                            "    <param name=\"gain\" value=\"2.0\"/>\n"
                            "  </node>\n"
                            "  <node id=\"src\" type=\"PSource\"/>\n"
                            "  <node id=\"side\" type=\"PPass\"><connection parent=\"src\" inport=\"in\"/></node>\n"
                            "</ipgraph>\n";
    std::vector<std::string> errors;
    ASSERT_TRUE(parse(doc, errors)) << joined(errors);

    TiXmlElement root("ipgraph");
    // The writer adds nodes to the element it is given and must leave existing attributes alone,
    // as checked below.
    root.SetAttribute("version", "1.0");
    processor->createGraphXmlData(&root);
    TiXmlPrinter printer;
    root.Accept(&printer);
    const std::string written = printer.CStr();
    EXPECT_NE(written.find("<ipgraph version=\"1.0\">"), std::string::npos) << written;
    // Ports left out of the source text are written in full.
    EXPECT_NE(written.find("<connection parent=\"src\" outport=\"out\" inport=\"in\" />"), std::string::npos)
        << written;
    EXPECT_NE(written.find("version=\"1.4.0.2\""), std::string::npos) << written;
    // Parameters are not part of the written graph, not even the gain set above.
    EXPECT_EQ(written.find("param"), std::string::npos) << written;

    // The first processor stays alive, so the two graphs can be compared side by side. Both use
    // the same parameter store.
    second = makeProcessor();
    std::vector<std::string> again;
    ASSERT_TRUE(parse(written, again, second.get())) << joined(again);
    GraphInfo a, b;
    processor->getGraphInfo(a);
    second->getGraphInfo(b);
    EXPECT_EQ(a.nodes, b.nodes);
    ASSERT_EQ(a.connections.size(), 3u);
    ASSERT_EQ(a.connections.size(), b.connections.size());
    // Compared index by index, so the order of the connections has to survive as well, not just
    // the set of them.
    for (size_t i = 0; i < a.connections.size(); ++i)
    {
        EXPECT_EQ(a.connections[i].sourceNode, b.connections[i].sourceNode);
        EXPECT_EQ(a.connections[i].sourcePort, b.connections[i].sourcePort);
        EXPECT_EQ(a.connections[i].destinationNode, b.connections[i].destinationNode);
        EXPECT_EQ(a.connections[i].destinationPort, b.connections[i].destinationPort);
    }
    EXPECT_EQ(second->getGraph().edgeCount(), processor->getGraph().edgeCount());
    // Equal descriptions are not enough; the graph read back must also run.
    ASSERT_FALSE(second->setRenderTargets({"value.mean"}).isError());
    EXPECT_FALSE(second->process(ImageDefinition(0, 1)).isError());

    // An empty table writes nothing.
    processor->freeResources();
    TiXmlElement empty("ipgraph");
    // After freeResources no node is left, so the element must not gain a child.
    processor->createGraphXmlData(&empty);
    EXPECT_EQ(empty.FirstChild(), nullptr);
}

TEST_F(ProcessorTest, ConnectionWithoutParentIsReportedTwice)
{
    std::vector<std::string> errors;
    // The parser reports the missing attribute but keeps the connection, and building the graph
    // then reports it once more as leading to a missing node.
    parse("<ipgraph>\n<node id=\"v\" type=\"PValue\">\n<connection/>\n</node>\n</ipgraph>", errors);
    ASSERT_EQ(errors.size(), 2u) << joined(errors);
    EXPECT_EQ(errors[0], "Node 'v' has a <connection> element without parent attribute at line 3");
    // The first 20 characters are enough to show that the second message comes from buildGraph.
    EXPECT_EQ(errors[1].substr(0, 20), "buildGraph: Node Ele");
}

// Adds helpers for transforms: lut writes a table file and returns its path for the datafile
// attribute, and transform fetches what the XML left in the store for a PLuMaLu node.
class LuMaLuXml : public ProcessorTest
{
protected:
    std::string lut(const std::string& name, const std::string& text)
    {
        const std::string path = files.file(name);
        testsupport::writeFile(path, text);
        return path;
    }
    ImageLuMaLu transform(const std::string& node)
    {
        // Returns a copy. The cast throws if the store holds no transform for that node, which
        // ends the test as a failure.
        return boost::any_cast<ImageLuMaLu>(store->get(ElementIdHashedString("PLuMaLu", node), "setTransform"));
    }
    testsupport::ScratchDir files{"lumalu"};
};

TEST_F(LuMaLuXml, AColormapAloneKeepsIdentityTables)
{
    std::vector<std::string> errors;
    // Nine numbers fill the matrix row by row, and a line break counts as a space: 1 0 0, then 0 2
    // 0, then 0 0 0.5.
    ASSERT_TRUE(
        parse("<ipgraph>\n"
              "<lumalu name=\"warm\"><colormap name=\"cm\"><data>1 0 0\n0 2 0 0 0 0.5</data>"
              "<offset>10</offset></colormap></lumalu>\n"
              "<node id=\"l\" type=\"PLuMaLu\"><param name=\"transform\" value=\"warm\" type=\"lumalu\"/></node>\n"
              "</ipgraph>",
              errors))
        << joined(errors);
    const ImageLuMaLu t = transform("l");
    // Three rows mean that a matrix is present. The assertion protects the indexing below, since a
    // transform without a colormap has 0 rows.
    ASSERT_EQ(t.param.colormap.DY(), 3);
    EXPECT_EQ(t.param.colormap[1][1], 2.0);
    EXPECT_EQ(t.param.colormap[2][2], 0.5);
    EXPECT_EQ(t.param.offset, 10.0f);
    EXPECT_EQ(t.preLuts[2]->table[7], 7.0f);
    EXPECT_EQ(t.postLuts[0]->table[7], 7);
    // Without a <lut2> the scaling stays at 0 to 0; its range of 65535 appears once such a table
    // is read.
    EXPECT_EQ(t.scaling.min, 0.0);
    EXPECT_EQ(t.scaling.max, 0.0);
}

TEST_F(LuMaLuXml, TablesFromFilesReachTheNode)
{
    // A record is an index followed by one value for each of three channels: index 100 maps to
    // 200.5, 300 and 400.
    const std::string pre = lut("pre.txt", "0 0 0 0\n100 200.5 300 400\n65535 1 2 3\n");
    // Records are separated by count and not by line, so this one line holds two: index 200 with
    // 1000 2000 3000, and index 300 with 7 8 9.
    const std::string post = lut("post.txt", "200 1000 2000 3000 300 7 8 9\n");
    std::vector<std::string> errors;
    ASSERT_TRUE(parse("<ipgraph>\n"
                      "<lumalu name=\"film\">\n"
                      "  <colormap name=\"id\"><data>1 0 0 0 1 0 0 0 1</data></colormap>\n"
                      "  <lut1 name=\"pre\" datafile=\"" +
                          pre +
                          "\"/>\n"
                          "  <lut2 name=\"post\" datafile=\"" +
                          post +
                          "\"><lutscaling min=\"0\" max=\"4095\"/></lut2>\n"
                          "</lumalu>\n"
                          "<node id=\"src\" type=\"PSource\"><param name=\"level\" value=\"0.0015259\"/></node>\n"
                          "<node id=\"l\" type=\"PLuMaLu\"><connection parent=\"src\"/>"
                          "<param name=\"transform\" value=\"film\" type=\"lumalu\"/></node>\n"
                          "</ipgraph>",
                      errors))
        << joined(errors);
    const ImageLuMaLu t = transform("l");
    EXPECT_EQ(t.preLuts[0]->table[100], 200.5f);
    EXPECT_EQ(t.preLuts[2]->table[65535], 3.0f);
    // Untouched entries and the fourth and fifth tables are 0, not an identity ramp.
    EXPECT_EQ(t.preLuts[0]->table[50], 0.0f);
    EXPECT_EQ(t.preLuts[3]->table[100], 0.0f);
    EXPECT_EQ(t.postLuts[1]->table[300], 8);
    EXPECT_EQ(t.scaling.max, 4095.0);
    EXPECT_EQ(t.param.lutDescriptors[0].kind, 3);
    // This transform does not even equal itself, so comparing two of them cannot show that nothing
    // has changed.
    EXPECT_FALSE(t.param == t.param);

    // level * 65535 = 100: pre 200.5 / 300 / 400, identity matrix, post of 200 and 300 (400 is 0).
    ASSERT_FALSE(processor->setRenderTargets({"l"}).isError());
    testsupport::LogLines quiet;
    ASSERT_FALSE(processor->process(ImageDefinition(0, 1)).isError());
    // The cast relies on out being an image port. The reference is to the port's own image, so it
    // is read before anything else runs.
    Ravell::img<unsigned short>& out =
        static_cast<NodePortOutImg*>(processor->findNode(ElementIdHashedString("PLuMaLu", "l"))->getOutPort("out"))
            ->getImg();
    // Three planes are needed before the pixel at row 0, column 0 of each can be read.
    ASSERT_EQ(out.m_dc, 3);
    EXPECT_EQ(out.m_planes[0][0][0], 0); // round(200.5) = 201 in an otherwise empty post table
    EXPECT_EQ(out.m_planes[1][0][0], 8); // 300 -> 8
    EXPECT_EQ(out.m_planes[2][0][0], 0);
}

TEST_F(LuMaLuXml, BadRecordsAreSkippedAndReported)
{
    // The records with the indices 70000, -1 and x are bad and must be skipped one by one, so that
    // index 6 after them is still read. The last record stops after one value and is reported as
    // incomplete.
    const std::string pre = lut("pre.txt", "5 1 1 1\n70000 9 9 9\n-1 9 9 9\nx 9 9 9\n6 2 2 2\n7 3");
    // Here the index 1 is fine, but the value 70000 does not fit a 16-bit table.
    const std::string post = lut("post.txt", "1 70000 1 1\n2 5 5 5\n");
    std::vector<std::string> errors;
    EXPECT_FALSE(
        parse("<ipgraph>\n<lumalu name=\"t\">\n"
              "<lut1 name=\"a\" datafile=\"" +
                  pre +
                  "\"/>\n"
                  "<lut2 name=\"b\" datafile=\"" +
                  post +
                  "\"/>\n"
                  "</lumalu>\n<node id=\"l\" type=\"PLuMaLu\"><param name=\"transform\" value=\"t\" type=\"lumalu\"/>"
                  "</node></ipgraph>",
              errors));
    // Four messages come from the first file and one from the second, in the order of reading.
    ASSERT_EQ(errors.size(), 5u) << joined(errors);
    EXPECT_NE(errors[0].find("'70000 9 9 9'"), std::string::npos) << errors[0];
    // The line given is that of the <lumalu> element, 2, and not the line of <lut1> or of the
    // record in the data file.
    EXPECT_NE(errors[0].find("lut1 data file from line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'-1 9 9 9'"), std::string::npos);
    EXPECT_NE(errors[2].find("'x 9 9 9'"), std::string::npos);
    EXPECT_NE(errors[3].find("incomplete record"), std::string::npos);
    EXPECT_NE(errors[4].find("'1 70000 1 1'"), std::string::npos);
    const ImageLuMaLu t = transform("l");
    EXPECT_EQ(t.preLuts[0]->table[5], 1.0f);
    EXPECT_EQ(t.preLuts[0]->table[6], 2.0f);
    // The record with 70000 is dropped as a whole, so its entry keeps the 0 of an empty table.
    EXPECT_EQ(t.postLuts[0]->table[1], 0);
    EXPECT_EQ(t.postLuts[2]->table[2], 5);
    // A <lut2> without <lutscaling> gets the full range up to 65535.
    EXPECT_EQ(t.scaling.max, 65535.0);
}

TEST_F(LuMaLuXml, MissingPartsAndShortMatrices)
{
    std::vector<std::string> errors;
    EXPECT_FALSE(
        parse("<ipgraph>\n"
              "<lumalu name=\"a\">\n"
              "  <colormap name=\"short\"><data>1 2 3 4 5 6 7 8</data></colormap>\n"
              "  <lut1 name=\"p\" datafile=\"" +
                  files.file("absent.txt") +
                  "\"/>\n"
                  "</lumalu>\n"
                  "<lumalu name=\"b\"><colormap name=\"c\"/></lumalu>\n"
                  "<node id=\"l\" type=\"PLuMaLu\"><param name=\"transform\" value=\"a\" type=\"lumalu\"/></node>\n"
                  "</ipgraph>",
              errors));
    // Each faulty part is reported and reading goes on to the next, including the second <lumalu>.
    // The missing file is again placed at the line of its <lumalu>, 2, while the short colormap is
    // placed at its own line, 3.
    const std::vector<std::string> expected{"Colormap 'short' needs nine numbers, found 8 at line 3",
                                            "Could not open file " + files.file("absent.txt") + " from line 2",
                                            "Found colormap with no 'data' element at line 6"};
    EXPECT_EQ(errors, expected) << joined(errors);
    const ImageLuMaLu t = transform("l");
    // Eight numbers are not filled up to nine; the matrix is left out altogether.
    EXPECT_EQ(t.param.colormap.DY(), 0);
    // The pre LUT name is tied although its file was missing.
    EXPECT_EQ(t.preLuts[0]->table[9], 9.0f);
}

TEST_F(LuMaLuXml, LutScalingWithoutMax)
{
    const std::string post = lut("post.txt", "0 1 1 1\n");
    std::vector<std::string> errors;
    EXPECT_FALSE(
        parse("<ipgraph>\n<lumalu name=\"s\">\n<lut2 name=\"q\" datafile=\"" + post +
                  "\">\n<lutscaling min=\"16\"/></lut2></lumalu>\n"
                  "<node id=\"l\" type=\"PLuMaLu\"><param name=\"transform\" value=\"s\" type=\"lumalu\"/></node>\n"
                  "</ipgraph>",
              errors));
    // min is kept although max is missing: the lower bound becomes 16, and the upper one stays at
    // its default of 65535.
    EXPECT_EQ(errors, std::vector<std::string>{"Missing attribute 'max' at line 4"});
    EXPECT_EQ(transform("l").scaling.min, 16.0);
    EXPECT_EQ(transform("l").scaling.max, 65535.0);
}
