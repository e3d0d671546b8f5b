/*
 * Exercises the changes a caller can make to a processor between frames: construction, adding,
 * connecting and deleting nodes, choosing render targets, freeing, plotting and handing a
 * parameter to a master. A connection is recorded at both ends, in the child's connections list
 * and in the parent's outConnectionCount, and the tests check that refused or undone edits leave
 * the two in step. Most tests start from the fixture's chain src -> pass -> value. Errors come
 * back as ErrorValue, apart from the constructor, which throws it.
 */
#include "tests/ImagePump/processor/ProcessorFixture.h"

#include "ImagePump/DataSourceV2.h"
#include "IpGraph/Node.h"

#include <sys/stat.h>

#include <cstdlib>

// The constructor rejects an alignment by throwing, before the null stores and factories passed
// here matter. The first number in the message is imagestart and the second scanlinestart, as the
// two cases show: 64,0 and then 0,0.
TEST(ProcessorConstruction, ScanlineStartBelowOneIsReportedFirst)
{
    Kivo::Memory::StandardMemAllocator allocator;
    try
    {
        Ravell::Alignment bad;
        bad.scanlinestart = 0;
        ProcessorIpGraph p(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           bad, allocator);
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid alignment ((64,0,0,8,1)): scanlinestart shall _not_ be < 1!");
    }
    try
    {
        // With both starts at 0 the message still names scanlinestart, which fixes the order of
        // the checks.
        Ravell::Alignment bad;
        bad.imagestart = 0;
        bad.scanlinestart = 0;
        ProcessorIpGraph p(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           bad, allocator);
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid alignment ((0,0,0,8,1)): scanlinestart shall _not_ be < 1!");
    }
}

TEST_F(ProcessorTest, NodesAreCreatedWithUniqueNames)
{
    add("PSource", "src");
    // Names are unique across types: a PSource called src blocks a PPass of the same name. Neither
    // refused call may leave an entry behind, so the table stays at one node.
    EXPECT_EQ(processor->addNode("PPass", "src").getMsg(), "Node ID 'src' is not unique");
    EXPECT_EQ(processor->addNode("Nothing", "n").getMsg(), "No plugin for node type 'Nothing' found");
    EXPECT_EQ(processor->getNodeTable().size(), 1u);

    bool found = false;
    ElementIdHashedString id = processor->getNodeIdByName("src", found);
    EXPECT_TRUE(found);
    EXPECT_EQ(id.type(), "PSource");
    ASSERT_NE(processor->findNode(id), nullptr);
    EXPECT_TRUE(processor->getNodeTable().at(id)->isRootNode);
    // found is still true from the lookup before, so this also shows that a failed lookup writes
    // false into it.
    processor->getNodeIdByName("nope", found);
    EXPECT_FALSE(found);

    std::vector<Node*> byType;
    processor->findNodesByType("PPass", byType);
    EXPECT_TRUE(byType.empty());
    processor->findNodesByType("PSource", byType);
    EXPECT_EQ(byType.size(), 1u);
}

TEST_F(ProcessorTest, ConnectionsAreRecordedAndRefusedOnesUndone)
{
    chain();
    add("PSource", "other");
    GraphInfo info;
    processor->getGraphInfo(info);
    ASSERT_EQ(info.connections.size(), 2u);

    const ElementIdHashedString pass("PPass", "pass");
    const ElementIdHashedString src("PSource", "src");
    EXPECT_EQ(processor->getNodeTable().at(src)->outConnectionCount, 1);

    // The in port of pass is taken already.
    ErrorValue refused = processor->connectNodes(NodeConnection{"other", "out", "pass", "in"});
    EXPECT_TRUE(refused.isError());
    // A refused connection must change neither end: pass keeps its one record and other keeps a
    // count of 0.
    EXPECT_EQ(processor->getNodeTable().at(pass)->connections.size(), 1u);
    EXPECT_EQ(processor->getNodeTable().at(ElementIdHashedString("PSource", "other"))->outConnectionCount, 0);

    EXPECT_EQ(processor->connectNodes(NodeConnection{"x", "out", "pass", "in"}).getMsg(), "Source node 'x' not found");
    EXPECT_EQ(processor->connectNodes(NodeConnection{"src", "out", "y", "in"}).getMsg(),
              "Destination node 'y' not found");

    // Never made: no error.
    EXPECT_FALSE(processor->disconnectNodes(NodeConnection{"other", "out", "pass", "in"}).isError());
    // This undoes the real connection. The record at pass goes, the count at src drops from 1 to
    // 0, and the in port is free for the connection from other at the end.
    EXPECT_FALSE(processor->disconnectNodes(NodeConnection{"src", "out", "pass", "in"}).isError());
    EXPECT_TRUE(processor->getNodeTable().at(pass)->connections.empty());
    EXPECT_EQ(processor->getNodeTable().at(src)->outConnectionCount, 0);
    connect("other", "pass");
}

TEST_F(ProcessorTest, DeletingAParentDropsTheConnectionsThatNameIt)
{
    chain();
    // Naming value.mean as target protects the node value from deletion until another target
    // replaces it.
    ASSERT_FALSE(processor->setRenderTargets({"value.mean"}).isError());
    EXPECT_EQ(processor->deleteNode("PValue", "value").getMsg(), "Node is a render target. Cannot delete.");
    EXPECT_EQ(processor->deleteNode("PValue", "nothere").getMsg(), "Node ID 'nothere' not found");

    // Targets are moved to src first, so that they do not depend on pass when it is deleted from
    // the middle of the chain.
    ASSERT_FALSE(processor->setRenderTargets({"src"}).isError());
    // Deleting pass has to clean both neighbours: the record held by its child value and the count
    // held by its parent src.
    ASSERT_FALSE(processor->deleteNode("PPass", "pass").isError());
    EXPECT_EQ(processor->findNode(ElementIdHashedString("PPass", "pass")), nullptr);
    // No record names the deleted node, so the graph builds again without complaint.
    EXPECT_TRUE(processor->getNodeTable().at(ElementIdHashedString("PValue", "value"))->connections.empty());
    EXPECT_EQ(processor->getNodeTable().at(ElementIdHashedString("PSource", "src"))->outConnectionCount, 0);
    EXPECT_FALSE(processor->buildGraph().isError());
    // The former child's in port is free again.
    connect("src", "value");
    EXPECT_FALSE(processor->process(ImageDefinition(1, 1)).isError());

    // A node without connections can be deleted too, with no neighbour to update.
    add("PPass", "lonely");
    EXPECT_FALSE(processor->deleteNode("PPass", "lonely").isError());
}

TEST_F(ProcessorTest, BuildGraphReportsAConnectionToAMissingNode)
{
    std::vector<std::string> errors;
    // The parent is given by name alone. No node called ghost exists, so its ID in the message is
    // the empty ElementID(:), and the bad record is dropped from the node afterwards.
    parse("<ipgraph><node id=\"v\" type=\"PValue\"><connection parent=\"ghost\"/></node></ipgraph>", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "buildGraph: Node ElementID(PValue:v) has connection to non-exisiting node ElementID(:) ().");
    EXPECT_TRUE(processor->getNodeTable().begin()->second->connections.empty());
}

TEST_F(ProcessorTest, RenderTargetTexts)
{
    chain();
    EXPECT_FALSE(processor->setRenderTargets({"pass"}).isError());
    ASSERT_EQ(processor->getRenderTargets().size(), 1u);
    // A target text without a port resolves to the port out here; asText shows type, name and port
    // together.
    EXPECT_EQ(processor->getRenderTargets().front().port, "out");
    EXPECT_EQ(processor->getRenderTargets().front().asText(), "PPass: pass.out");

    // Text after a second dot is ignored: value.mean.extra selects the port mean.
    EXPECT_FALSE(processor->setRenderTargets({"value.mean.extra"}).isError());
    EXPECT_EQ(processor->getRenderTargets().front().port, "mean");

    // Neighbouring duplicates collapse into one target, but equal texts with another between them
    // are kept, so the second list gives three entries.
    EXPECT_FALSE(processor->setRenderTargets({"pass.out", "pass.out"}).isError());
    EXPECT_EQ(processor->getRenderTargets().size(), 1u);
    EXPECT_FALSE(processor->setRenderTargets({"pass.out", "src.out", "pass.out"}).isError());
    EXPECT_EQ(processor->getRenderTargets().size(), 3u);

    // A failing list still replaces the old one. The three targets from before are gone, and src,
    // which came before the bad entry, remains.
    EXPECT_EQ(processor->setRenderTargets({"src", "missing"}).getMsg(), "Render target node 'missing' not found.");
    EXPECT_EQ(processor->getRenderTargets().size(), 1u);
    // An unknown port behaves like an unknown node: src stays as the single target.
    ErrorValue e = processor->setRenderTargets({"src", "pass.nothere"});
    EXPECT_EQ(e.getMsg(), "Error in render targets\n  - Out port with ID 'nothere' not found");
    EXPECT_EQ(processor->getRenderTargets().size(), 1u);
}

TEST_F(ProcessorTest, FreeResourcesEmptiesTableAndTargets)
{
    chain();
    ASSERT_FALSE(processor->setRenderTargets({"pass"}).isError());
    processor->freeResources();
    EXPECT_TRUE(processor->getNodeTable().empty());
    EXPECT_TRUE(processor->getRenderTargets().empty());
    // With the targets gone the frame fails, and the frame number 12 from the request becomes the
    // error code.
    ErrorValue e = processor->process(ImageDefinition(3, 12));
    EXPECT_EQ(e.getMsg(), "No render targets have been set");
    EXPECT_EQ(e.getCode(), 12);
}

TEST_F(ProcessorTest, PlotGraphWritesDotAndPng)
{
    // The shell lookup fails if dot is not on the path; the test is then skipped rather than
    // failed.
    if (system("command -v dot > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Graphviz dot is not installed";
    chain();
    // The space and the quotes in the directory name would break a command line into which the
    // path was pasted without quoting.
    testsupport::ScratchDir out("plot dir 'quoted'");
    processor->plotGraph(out.path());
    struct stat s;
    EXPECT_EQ(stat((out.path() + "/graph.dot").c_str(), &s), 0);
    // An assertion, because st_size below means nothing unless stat filled the structure.
    ASSERT_EQ(stat((out.path() + "/graph.png").c_str(), &s), 0);
    EXPECT_GT(s.st_size, 0);
    EXPECT_TRUE(log.countContaining("plotGraph: wrote " + out.path() + "/graph.dot and ") == 1);
}

TEST_F(ProcessorTest, PlotGraphRunsDotOnlyOnADumpThatWasWritten)
{
    chain();
    testsupport::ScratchDir out("plot");
    const std::string missing = out.path() + "/not-there";
    // The directory does not exist, so graph.dot cannot be opened. The log must show the failed
    // dump, but no failing dot command and no success.
    processor->plotGraph(missing);
    EXPECT_EQ(log.countContaining("plotGraph: writing " + missing + "/graph.dot failed; dot is not run"), 1);
    EXPECT_EQ(log.countContaining("failed with error code"), 0);
    EXPECT_EQ(log.countContaining("plotGraph: wrote "), 0);
    struct stat s;
    EXPECT_NE(stat((missing + "/graph.png").c_str(), &s), 0);
}

namespace
{
// Answers for the port g on PPass nodes with the parameter gain, and with an empty name for
// anything else. It translates a value by parsing the text and doubling it, so that a translated
// value can be told from the stored one.
class Master : public DataSourceV2
{
public:
    std::string nodeMessage(const std::string& port, const std::string& type) override
    {
        return port == "g" && type == "PPass" ? "gain" : std::string();
    }
    boost::any translateValue(const std::string&, const std::string&, const std::string&,
                              const std::string& value) override
    {
        // std::stod throws for text that does not start with a number; 1.25 gives 2.5.
        return std::stod(value) * 2;
    }
};
} // namespace

TEST_F(ProcessorTest, MasterControlTranslatesTheStoredText)
{
    chain();
    Master master;
    EXPECT_EQ(processor->enslaveNode("g", "PPass", "nope", &master).getMsg(), "Node not found");
    // The master has no message for the port other, and its empty answer is not treated as an
    // error.
    EXPECT_FALSE(processor->enslaveNode("other", "PPass", "pass", &master).isError());
    ASSERT_FALSE(processor->enslaveNode("g", "PPass", "pass", &master).isError());
    ASSERT_FALSE(processor->setRenderTargets({"value.mean"}).isError());
    // Stored as text, since the master's translation works on strings: 1.25 is doubled on the way
    // and arrives at setGain as 2.5.
    store->add(ElementIdHashedString("PPass", "pass"),
               std::make_pair(std::string("gain"), boost::any(std::string("1.25"))));
    EXPECT_FALSE(processor->process(ImageDefinition(1, 1)).isError());
    EXPECT_EQ(boost::any_cast<double>(last("pass", "setGain")), 2.5);

    // A stored value that is no text fails the frame instead of the program.
    store->add(ElementIdHashedString("PPass", "pass"), std::make_pair(std::string("gain"), boost::any(3.0)));
    EXPECT_TRUE(processor->process(ImageDefinition(1, 2)).isError());

    // Once released, the parameter goes to the node untranslated again, so the stored double 3.0
    // now works and arrives as 3.0, not 6.0.
    EXPECT_FALSE(processor->unslaveNode("g", "PPass", "pass").isError());
    EXPECT_FALSE(processor->process(ImageDefinition(1, 3)).isError());
    EXPECT_EQ(boost::any_cast<double>(last("pass", "setGain")), 3.0);
}
