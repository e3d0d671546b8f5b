#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <jpeglib.h>

#include "tests/IpGraph/graph/GraphTestSupport.h"
#include "tests/support/TestFiles.h"

using namespace graphtest;
using namespace testnodes;

namespace
{
struct Decoded
{
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<unsigned char> pixels;
    int at(int row, int column, int component) const { return pixels[(row * width + column) * components + component]; }
};

Decoded decodeJpeg(const std::string& path)
{
    Decoded out;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return out;
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    out.width = info.output_width;
    out.height = info.output_height;
    out.components = info.output_components;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * out.components);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = &out.pixels[static_cast<size_t>(info.output_scanline) * out.width * out.components];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return out;
}

const std::string table = "<<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";

std::string inLabel(const std::string& name, int index, const std::string& policy, bool cow, bool changed)
{
    return table + "<tr><td>Port: Name '" + name + "' | Type in<br/>BGL index: " + std::to_string(index) +
           "<br/> Data access policy: " + policy + "<br/>Copy-on-write: " + (cow ? "true" : "false") +
           "<br/>Input has changed: " + (changed ? "true" : "false") + "<br/></td></tr></table>>";
}

std::string outLabel(const std::string& name, int index, bool dirty, const std::string& image = "")
{
    std::string cell = image.empty() ? "" : "<td><img src=\"" + image + "\"/></td>";
    return table + "<tr>" + cell + "<td>Port: Name '" + name + "' | Type out<br/>BGL index: " + std::to_string(index) +
           "<br/>Data is dirty: " + (dirty ? "true" : "false") + "<br/></td></tr></table>>";
}

std::string cluster(int number, const std::string& type, const std::string& vertices)
{
    return "subgraph cluster" + std::to_string(number) + " {\nstyle=filled;\nfillcolor=\"#f5f6f6\";\nfontsize=11;\n" +
           "label=\"" + type + "\";\n" + vertices + "\n}\n";
}

const std::string header = "digraph G {\nnode [shape=box style=filled fontsize=10 fontname=times];\n";
} // namespace

TEST(GraphDump, AnEmptyGraph)
{
    testsupport::ScratchDir dir("ipgraph-dump");
    Graph graph;
    const std::string path = dir.file("graph.dot");
    graph.writeGraph(path, true);
    EXPECT_EQ(testsupport::readFile(path), header + "label=\"" + path + "\";\n\n}\n");
}

TEST(GraphDump, ASmallGraphByteForByte)
{
    testsupport::ScratchDir dir("ipgraph-dump");
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    b.getInPort("in")->inputChanged = true;
    b.getOutPort("out")->dirty = false;
    const std::string path = dir.file("graph.dot");
    graph.writeGraph(path, true);

    std::string clusters;
    const std::string clusterA = "0 ";
    const std::string clusterB = "2 1 ";
    if (b.getId().getHash() < a.getId().getHash())
        clusters = cluster(0, "TestPassThrough", clusterB) + cluster(1, "TestSource", clusterA);
    else
        clusters = cluster(0, "TestSource", clusterA) + cluster(1, "TestPassThrough", clusterB);

    const std::string expected = header + "0[label=" + outLabel("out", 0, true) + " fillcolor=\"#d0e0e0\"];\n" +
                                 "1[label=" + inLabel("in", 1, "Read", false, true) + " fillcolor=\"#e0e0d0\"];\n" +
                                 "2[label=" + outLabel("out", 2, false) + " fillcolor=\"#d0e0e0\"];\n" +
                                 "0->1 ;\n1->2 ;\n" + clusters + "label=\"" + path + "\";\n\n}\n";
    EXPECT_EQ(testsupport::readFile(path), expected);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()) == false);
    EXPECT_FALSE(std::filesystem::exists(dir.file("noimg.jpg")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("graph0.jpg")));
}

TEST(GraphDump, DeletedNodesLeaveEmptyLabelsAndUnsetPoliciesShowError)
{
    testsupport::ScratchDir dir("ipgraph-dump");
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    TestPassThrough c("C");
    graph.connect(&a, "out", &b, "in");
    graph.connect(&a, "out", &c, "in");
    graph.deleteNode(&b);
    c.getInPort("in")->dataAccessPolicy = DataAccessNotSpecified;
    const std::string path = dir.file("graph.dot");
    graph.writeGraph(path, true);
    const std::string text = testsupport::readFile(path);
    EXPECT_NE(text.find("1[label= fillcolor=\"#e0e0d0\"];\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2[label= fillcolor=\"#d0e0e0\"];\n"), std::string::npos) << text;
    EXPECT_NE(text.find("3[label=" + inLabel("in", 3, "ERROR", false, false) + " fillcolor=\"#e0e0d0\"];\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("0->3 ;\n3->4 ;\n"), std::string::npos) << text;
}

TEST(GraphDump, ImagePortsGetThumbnailsOrThePlaceholder)
{
    testsupport::ScratchDir dir("ipgraph-dump");
    Graph graph;
    TestSource colour("colour", 1, 40, 60, 3);
    TestSource grey("grey", 1, 40, 60, 1);
    TestPassThrough a("A");
    TestPassThrough b("B");
    colour.level = 0x8000;
    graph.connect(&colour, "out", &a, "in");
    graph.connect(&grey, "out", &b, "in");
    RenderState state(0, 1);
    graph.process(&a, "out", &state);
    graph.process(&b, "out", &state);

    const std::string path = dir.file("graph.dot");
    graph.writeGraph(path, false);
    const std::string text = testsupport::readFile(path);
    const int colourVertex = graph.findVertex(colour.getOutPort("out")->id);
    const int greyVertex = graph.findVertex(grey.getOutPort("out")->id);
    const std::string thumbnail = dir.file("graph" + std::to_string(colourVertex) + ".jpg");
    EXPECT_NE(text.find(outLabel("out", colourVertex, false, thumbnail)), std::string::npos) << text;
    EXPECT_NE(text.find(outLabel("out", greyVertex, false, dir.file("noimg.jpg"))), std::string::npos) << text;

    const Decoded small = decodeJpeg(thumbnail);
    EXPECT_EQ(std::max(small.width, small.height), 200);
    EXPECT_EQ(small.components, 3);
    EXPECT_NEAR(small.at(small.height / 2, small.width / 2, 0), 0x80, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.file("graph" + std::to_string(greyVertex) + ".jpg")));

    const Decoded placeholder = decodeJpeg(dir.file("noimg.jpg"));
    ASSERT_EQ(placeholder.width, 100);
    ASSERT_EQ(placeholder.height, 100);
    EXPECT_NEAR(placeholder.at(10, 9, 1), 65000 >> 8, 12);
    EXPECT_NEAR(placeholder.at(10, 90, 1), 65000 >> 8, 12);
    EXPECT_NEAR(placeholder.at(5, 50, 0), 0, 12);
    EXPECT_NEAR(placeholder.at(99, 0, 2), 0, 12);
}

TEST(GraphDump, APathWithoutADotNamesThumbnailsAfterTheWholePath)
{
    testsupport::ScratchDir dir("ipgraph-dump");
    Graph graph;
    TestSource colour("colour", 1, 20, 30, 3);
    TestPassThrough a("A");
    graph.connect(&colour, "out", &a, "in");
    RenderState state(0, 1);
    graph.process(&a, "out", &state);
    const std::string path = dir.file("plain");
    ASSERT_EQ(path.find('.'), std::string::npos);
    graph.writeGraph(path, false);
    const int colourVertex = graph.findVertex(colour.getOutPort("out")->id);
    EXPECT_TRUE(std::filesystem::exists(path + std::to_string(colourVertex) + ".jpg"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("noimg.jpg")));
}

TEST(GraphDump, DeletingATwoInputNodeWithOneWiredInputKeepsTheDumpWorking)
{
    testsupport::ScratchDir dir("ipgraph-dump");
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B", DataAccessRead, 2, 1);
    TestPassThrough c("C");
    graph.connect(&a, "out", &b, "in0");
    graph.connect(&b, "out", &c, "in");
    const int bIn0 = graph.findVertex(b.getInPort("in0")->id);
    const int bIn1 = graph.findVertex(b.getInPort("in1")->id);
    const int bOut = graph.findVertex(b.getOutPort("out")->id);
    const int cIn = graph.findVertex(c.getInPort("in")->id);
    graph.disconnect(&a, "out", &b, "in0");
    graph.disconnect(&b, "out", &c, "in");
    graph.deleteNode(&b);

    for (bool noImages : {true, false})
    {
        const std::string path = dir.file(noImages ? "plain.dot" : "pictures.dot");
        testsupport::writeFile(path, "old");
        EXPECT_TRUE(graph.writeGraph(path, noImages));
        const std::string text = testsupport::readFile(path);
        for (int v : {bIn0, bIn1})
            EXPECT_NE(text.find(std::to_string(v) + "[label= fillcolor=\"#e0e0d0\"];\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(bOut) + "[label= fillcolor=\"#d0e0e0\"];\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(cIn) + "[label=" + table + "<tr><td>Port: Name 'in' | Type in<br/>BGL index: " +
                            std::to_string(cIn) + "<br/>"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("TestPassThrough:B"), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 3), "\n}\n");
    }
}

namespace
{
// Stops answering for its second in port once told to, as a node that renamed a port would.
class ForgetfulPassThrough : public TestPassThrough
{
public:
    explicit ForgetfulPassThrough(const std::string& name) : TestPassThrough(name, DataAccessRead, 2, 1) {}
    NodePortIn* getInPort(const std::string& name) override
    {
        return forget && name == "in1" ? nullptr : TestPassThrough::getInPort(name);
    }
    bool forget = false;
};
} // namespace

TEST(GraphDump, AFailureLeavesTheFileAlone)
{
    testsupport::ScratchDir dir("ipgraph-dump");
    Graph graph;
    TestSource a("A");
    ForgetfulPassThrough b("B");
    graph.connect(&a, "out", &b, "in0");
    b.forget = true;
    const std::string path = dir.file("graph.dot");
    testsupport::writeFile(path, "old");
    EXPECT_FALSE(graph.writeGraph(path, true));
    EXPECT_EQ(testsupport::readFile(path), "old");
    EXPECT_FALSE(graph.writeGraph(dir.file("missing/graph.dot"), true));
}
