#include "tests/support/TintwerkTestPaths.h"
#include "ImageInput/ImgReader.h"
#include "ImageInput/InputManager.h"
#include "ImagePump/PluginManager.h"
#include "IpGraph/NodePortImg.h"
#include "tests/support/TestAllocator.h"
#include "plugins/frameintake/CpuReaderNode.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/plugins/frameintake/support/ReaderFixtures.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using readerfixtures::writeDpx;

namespace
{
typedef Ravell::img<unsigned short> Image;
using testsupport::allocator;

Node::Message msg(const std::string& name, const boost::any& value)
{
    return Node::Message(name, value);
}

std::string processError(Node& node)
{
    try
    {
        node.process(node.getOutPort("out"), nullptr);
    }
    catch (const ErrorValue& e)
    {
        return e.getMsg();
    }
    return "<no error>";
}

bool samePixels(const Image& a, const Image& b)
{
    if (a.m_dc != b.m_dc)
        return false;
    for (long p = 0; p < a.m_dc; ++p)
    {
        if (a.m_planes[p].DX() != b.m_planes[p].DX() || a.m_planes[p].DY() != b.m_planes[p].DY())
            return false;
        for (long y = 0; y < a.m_planes[p].DY(); ++y)
            for (long x = 0; x < a.m_planes[p].DX(); ++x)
                if (a.m_planes[p][y][x] != b.m_planes[p][y][x])
                    return false;
    }
    return true;
}

// What the reader facade gives for a file read directly.
Image direct(const std::string& path)
{
    ImgReader reader;
    return reader.readImage(path, ImgReader::READ_BY_MAGIC, 0, Ravell::Alignment(), allocator);
}

std::string filenameDatum(Node& node)
{
    const MetaDatum& d = node.getOutPort("out")->getMetaData()->get("filename");
    return d.datum().empty() ? std::string("<none>") : boost::any_cast<std::string>(d.datum());
}

class ReaderNodeTest : public testing::Test
{
protected:
    // clip_0011.dpx to clip_0013.dpx, each of its own colour, by one oiiotool.
    std::string writeSequence()
    {
        std::vector<readerfixtures::DpxFill> frames;
        for (int f = 11; f <= 13; ++f)
            frames.push_back({dir.file("clip_00" + std::to_string(f) + ".dpx"), 5, 3, 0.1 * (f - 10), 0.5,
                              1.0 - 0.2 * (f - 10)});
        EXPECT_TRUE(readerfixtures::writeDpxFiles(frames));
        return dir.file("clip_####.dpx");
    }

    testsupport::ScratchDir dir{"frameintake-nodes"};
};
} // namespace

TEST_F(ReaderNodeTest, MessagesChangeTheStateOnlyWhenTheValueDiffers)
{
    CpuReaderNode node(ElementIdHashedString("filein", "r"), Ravell::Alignment(), allocator);
    EXPECT_EQ(0, node.readMethod);
    EXPECT_EQ(-1, node.lastFrame);

    struct Case
    {
        const char* name;
        boost::any value;
        Node::MsgReturnType type;
        bool dirty;
    };
    const Case cases[] = {
        {"setReadMode", std::string("default"), Node::MsgHandled, true},
        {"setReadMode", std::string("magic"), Node::MsgHandled, false},
        {"setReadMode", std::string("Magic"), Node::MsgHandled, true},
        {"setDecodeType", std::string("none"), Node::MsgHandled, false},
        {"setDecodeType", std::string("Stwo"), Node::MsgHandled, true},
        {"setDecodeType", std::string("Stwo"), Node::MsgHandled, false},
        {"setRawXsize", 64, Node::MsgHandled, true},
        {"setRawXsize", 64, Node::MsgHandled, false},
        {"setRawYsize", 32, Node::MsgHandled, true},
        {"setRawBitDepth", 16, Node::MsgHandled, true},
        {"setRawHeaderSize", 8, Node::MsgHandled, true},
        {"setRawNumChannels", 3, Node::MsgHandled, true},
        {"setNumberInSequence", 4, Node::MsgHandled, true},
        {"setLutFileName", std::string("a.lut"), Node::MsgHandled, true},
        {"setLutFileName", std::string("a.lut"), Node::MsgHandled, false},
        {"setImgFileName", std::string("x.dpx"), Node::MsgHandled, true},
        {"setImgFileName", std::string("x.dpx"), Node::MsgHandled, false},
        {"setRawXsize", 2.5, Node::MsgFailed, false},
        {"setImgFileName", 7, Node::MsgFailed, false},
        {"setRawYsize", boost::any(), Node::MsgFailed, false},
        {"mode", std::string("Playback"), Node::MsgHandled, true},
        {"mode", std::string("Rewind"), Node::MsgFailed, false},
        {"noSuchMessage", 1, Node::MsgUnknown, false},
    };
    for (const Case& c : cases)
    {
        node.getOutPort("out")->dirty = false;
        Node::MsgReply r = node.receiveMsg(msg(c.name, c.value));
        EXPECT_EQ(c.type, r.type) << c.name << ": " << r.getMsg();
        EXPECT_EQ(c.dirty, r.dirty) << c.name;
        if (c.type == Node::MsgHandled && std::string(c.name) != "mode")
            EXPECT_EQ(c.dirty, node.getOutPort("out")->dirty) << c.name;
    }
    EXPECT_EQ(0, node.readMethod);
    EXPECT_EQ(1, node.decodeMethod);
    EXPECT_EQ(64, node.rawXsize);
    EXPECT_EQ(32, node.rawYsize);
    EXPECT_EQ(16, node.rawBitDepth);
    EXPECT_EQ(8, node.rawHeaderSize);
    EXPECT_EQ(3, node.rawNumChannels);
    EXPECT_EQ(4, node.numberInSequence);
    EXPECT_EQ("a.lut", node.lutFileName);
    EXPECT_EQ("x.dpx", node.imgFileName);
    EXPECT_EQ(RootNode::ModePlayback, node.getMode());
}

TEST_F(ReaderNodeTest, FailureTexts)
{
    CpuReaderNode node(ElementIdHashedString("filein", "r"), Ravell::Alignment(), allocator);
    Node::MsgReply r = node.receiveMsg(msg("setRawXsize", 2.5));
    EXPECT_EQ("ElementID(filein:r): invalid data type d in message 'setRawXsize' (boost::bad_any_cast: failed "
              "conversion using boost::any_cast).",
              r.getMsg());
    EXPECT_EQ(0, node.rawXsize);

    // the reader base alone answers an unknown name itself
    ReaderNodeBase base;
    r = base.receiveMsg(ElementIdHashedString("filein", "r"), msg("other", 1));
    EXPECT_EQ(Node::MsgUnknown, r.type);
    EXPECT_EQ("ElementID(filein:r): unknown message type 'other'.", r.getMsg());

    // a pattern the sequence parser refuses, with an input manager: the name is kept, no change
    InputManager manager(nullptr);
    CpuReaderNode seq(ElementIdHashedString("SequenceInput", "s"), Ravell::Alignment(), allocator);
    seq.setInputManager(&manager);
    r = seq.receiveMsg(msg("setImgFileName", std::string(".dpx")));
    EXPECT_EQ(Node::MsgFailed, r.type);
    EXPECT_EQ("ElementID(SequenceInput:s): cannot process message: Filename is too short : '.dpx'..", r.getMsg());
    EXPECT_FALSE(r.dirty);
    EXPECT_EQ(".dpx", seq.imgFileName);
}

TEST_F(ReaderNodeTest, ProcessReadsDpxCineonAndRawFiles)
{
    const std::string dpx = dir.file("one.dpx");
    ASSERT_TRUE(writeDpx(dpx, 7, 5, 0.2, 0.4, 0.8));
    const std::string cin = dir.file("one.cin");
    ASSERT_TRUE(readerfixtures::writeCineon(cin));
    std::vector<uint16_t> samples;
    for (int i = 0; i < 6 * 4 * 3; ++i)
        samples.push_back(static_cast<uint16_t>(i * 911));
    const std::string raw = dir.file("one.raw");
    testsupport::writeFile(raw, std::string(12, '\x7f') + readerfixtures::pack16(samples));

    for (const char* mode : {"magic", "extension"})
    {
        CpuReaderNode node(ElementIdHashedString("SingleFileIn", "d"), Ravell::Alignment(), allocator);
        node.receiveMsg(msg("setReadMode", std::string(mode)));
        for (const std::string& path : {dpx, cin})
        {
            node.receiveMsg(msg("setImgFileName", path));
            node.process(node.getOutPort("out"), nullptr);
            const Image& out = static_cast<NodePortOutImg*>(node.getOutPort("out"))->getImg();
            EXPECT_TRUE(samePixels(direct(path), out)) << path << " " << mode;
            EXPECT_FALSE(node.getOutPort("out")->dirty);
            EXPECT_EQ(path, filenameDatum(node));
            EXPECT_EQ(0, node.lastFrame);
        }
    }

    CpuReaderNode rawNode(ElementIdHashedString("RawFileIn", "raw"), Ravell::Alignment(), allocator);
    for (const auto& m :
         {msg("setRawXsize", 6), msg("setRawYsize", 4), msg("setRawBitDepth", 16), msg("setRawHeaderSize", 12),
          msg("setRawNumChannels", 3), msg("setImgFileName", raw), msg("setReadMode", std::string("extension"))})
        EXPECT_EQ(Node::MsgHandled, rawNode.receiveMsg(m).type);
    rawNode.process(rawNode.getOutPort("out"), nullptr);
    const Image& image = static_cast<NodePortOutImg*>(rawNode.getOutPort("out"))->getImg();
    ASSERT_EQ(3, image.m_dc);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(samples[(y * 6 + x) * 3 + c], image.m_planes[c][y][x]) << c << " " << x << "," << y;
}

TEST_F(ReaderNodeTest, CameraHeaderTravelsWithTheImage)
{
    const std::string kvo = dir.file("clip_0001.kvo");
    testsupport::writeFile(kvo,
                           camerarawfixtures::kvoV3(camerarawfixtures::headerV3(32, 4, 1, 32, 4),
                                                    camerarawfixtures::pack12(camerarawfixtures::samples12(32 * 4))));
    const std::string dpx = dir.file("plain.dpx");
    ASSERT_TRUE(writeDpx(dpx, 4, 2, 0.1, 0.2, 0.3));

    CpuReaderNode node(ElementIdHashedString("SingleFileIn", "k"), Ravell::Alignment(), allocator);
    node.receiveMsg(msg("setImgFileName", kvo));
    node.process(node.getOutPort("out"), nullptr);
    MetaDataMap* map = node.getOutPort("out")->getMetaData();
    EXPECT_EQ(kvo, filenameDatum(node));
    ASSERT_EQ(1u, map->count("KivoFileHeaderV3"));
    auto header = boost::any_cast<std::shared_ptr<Kivo::KivoFileHeaderV3>>(map->get("KivoFileHeaderV3").datum());
    ASSERT_TRUE(header);
    EXPECT_FLOAT_EQ(1.2f, header->imageContentInformation.cdlSlope.blue);

    // A file without a header leaves none behind.
    node.receiveMsg(msg("setImgFileName", dpx));
    node.process(node.getOutPort("out"), nullptr);
    map = node.getOutPort("out")->getMetaData();
    EXPECT_EQ(0u, map->count("KivoFileHeaderV3"));
    EXPECT_EQ(1u, map->count("filename"));
    EXPECT_EQ(dpx, filenameDatum(node));
}

TEST_F(ReaderNodeTest, FileinThroughThePluginReadsFrameTwelve)
{
    const std::string pattern = writeSequence();
    testsupport::PluginDir plugins{"frameintake-nodes-plugin"};
    testsupport::stagePlugin(FRAMEINTAKE_PLUGIN_FILE, plugins.path(), "libFrameIntake.so");
    PluginManager manager;
    std::vector<std::string> errors;
    ASSERT_FALSE(manager.loadPlugins(plugins.path(), errors).isError());
    NodePluginInterface* plugin = manager.getPlugin("filein");
    ASSERT_NE(nullptr, plugin);

    InputManager inputs(nullptr);
    std::unique_ptr<Node> node(
        plugin->create("filein", ElementIdHashedString("filein", "f"), Ravell::Alignment(), allocator));
    RootNode* root = dynamic_cast<RootNode*>(node.get());
    ASSERT_NE(nullptr, root);
    root->setInputManager(&inputs);
    EXPECT_FALSE(inputs.hasRootSequence(node->getId())); // only "SequenceInput" registers one

    EXPECT_EQ(Node::MsgHandled, node->receiveMsg(msg("setImgFileName", pattern)).type);
    EXPECT_EQ(Node::MsgHandled, node->receiveMsg(msg("setNumberInSequence", 12)).type);
    EXPECT_TRUE(root->inputChanged());
    node->process(node->getOutPort("out"), nullptr);

    const Image& out = static_cast<NodePortOutImg*>(node->getOutPort("out"))->getImg();
    EXPECT_TRUE(samePixels(direct(dir.file("clip_0012.dpx")), out));
    EXPECT_FALSE(samePixels(direct(dir.file("clip_0011.dpx")), out));
    EXPECT_EQ(dir.file("clip_0012.dpx"), filenameDatum(*node));
    // the input manager has no frame for it: 0 differs from 12
    EXPECT_TRUE(root->inputChanged());

    // a missing frame: the reader's error, propagated with the node's identity; the datum stays
    EXPECT_EQ(Node::MsgHandled, node->receiveMsg(msg("setNumberInSequence", 14)).type);
    EXPECT_EQ("Processing failed in node ElementID(filein:f)\n  - Error reading image '" + pattern + "'\n  - File \"" +
                  dir.file("clip_0014.dpx") + "\" does not exist.",
              processError(*node));
    EXPECT_EQ(dir.file("clip_0012.dpx"), filenameDatum(*node));
    node.reset();
}

TEST_F(ReaderNodeTest, SequenceInputFollowsTheInputManager)
{
    const std::string pattern = writeSequence();
    InputManager inputs(nullptr);
    std::vector<unsigned> progress;
    inputs.onRenderProgress(
        [&](const ElementIdHashedString&, const std::string& sequence, uint32_t frame, uint32_t, uint32_t, bool)
        {
            EXPECT_EQ("sequence", sequence);
            progress.push_back(frame);
        });
    const ElementIdHashedString id("SequenceInput", "s");
    {
        CpuReaderNode node(id, Ravell::Alignment(), allocator);
        node.setInputManager(&inputs);
        ASSERT_TRUE(inputs.hasRootSequence(id));
        EXPECT_EQ("out", inputs.getOutPort(id, "sequence"));

        int changes = 0;
        inputs.onRootSequenceChanged(
            [&](const ElementIdHashedString& node, const std::string& sequence, uint32_t, uint32_t, uint32_t, uint32_t,
                const std::string& text)
            {
                EXPECT_EQ(id, node);
                EXPECT_EQ("sequence", sequence);
                EXPECT_EQ(pattern, text);
                ++changes;
            });
        EXPECT_EQ(Node::MsgHandled, node.receiveMsg(msg("setImgFileName", pattern)).type);
        EXPECT_EQ(Node::MsgHandled, node.receiveMsg(msg("setImgFileName", pattern)).type);
        EXPECT_EQ(1, changes); // the same name again does not touch the input manager
        EXPECT_EQ(Node::MsgUnknown, node.receiveMsg(msg("setNumberInSequence_", 1)).type);
        node.receiveMsg(msg("setNumberInSequence", 11)); // ignored for reading

        inputs.setCurrentFrame(id, "sequence", 12);
        EXPECT_TRUE(node.inputChanged());
        node.process(node.getOutPort("out"), nullptr);
        const Image& out = static_cast<NodePortOutImg*>(node.getOutPort("out"))->getImg();
        EXPECT_TRUE(samePixels(direct(dir.file("clip_0012.dpx")), out));
        EXPECT_EQ(12, node.lastFrame);
        EXPECT_FALSE(node.inputChanged());
        EXPECT_EQ(dir.file("clip_0012.dpx"), filenameDatum(node));

        inputs.setCurrentFrame(id, "sequence", 13);
        EXPECT_TRUE(node.inputChanged());
        node.process(node.getOutPort("out"), nullptr);
        EXPECT_TRUE(samePixels(direct(dir.file("clip_0013.dpx")), out));
        EXPECT_EQ((std::vector<unsigned>{12, 13}), progress);

        // a failed read keeps the last frame
        inputs.setCurrentFrame(id, "sequence", 20);
        EXPECT_NE(std::string::npos, processError(node).find("Processing failed in node ElementID(SequenceInput:s)"));
        EXPECT_EQ(13, node.lastFrame);
    }
    EXPECT_FALSE(inputs.hasRootSequence(id)); // removed with the node
}

TEST_F(ReaderNodeTest, WithoutInputManagerAndWithoutFileName)
{
    testsupport::LogLines log;
    CpuReaderNode node(ElementIdHashedString("JobInput", "j"), Ravell::Alignment(), allocator);
    EXPECT_EQ("Processing failed in node ElementID(JobInput:j)\n  - File name is empty. Please send a "
              "msgSetImgFileName first.",
              processError(node));
    EXPECT_EQ(1, log.countContaining("process failed: File name is empty. Please send a msgSetImgFileName first."));
    EXPECT_EQ(-1, node.lastFrame);
    EXPECT_TRUE(node.inputChanged());
    EXPECT_EQ(1, log.countContaining("last frame -1, current frame 0"));

    const std::string pattern = writeSequence();
    node.receiveMsg(msg("setImgFileName", pattern));
    node.receiveMsg(msg("setNumberInSequence", 11));
    node.process(node.getOutPort("out"), nullptr);
    EXPECT_EQ(11, node.lastFrame);
    // without an input manager the node compares with the frame it would read
    EXPECT_FALSE(node.inputChanged());
    node.receiveMsg(msg("setNumberInSequence", 13));
    EXPECT_TRUE(node.inputChanged());
}
