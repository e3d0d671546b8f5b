/*
 * Feeds hand-built camera raw and DPX files to GpuReaderNode and reads the resulting texture back
 * as 16-bit samples. Expected samples are the payload itself where it is copied, or the output of
 * the node's own CPU unpacking functions where it is packed. The fixture registers a
 * FileReadManager with the InputManager under the node's id; run() then writes a file, sends its
 * path to the node as a message and calls process(). Failures arrive as ErrorValue exceptions and
 * are compared by their texts.
 */
#include "ImageInput/InputManager.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "plugins/frameintake/FileReadManager.h"
#include "plugins/frameintake/GpuReaderNode.h"
#include "tests/gpu/support/GlTestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes four bytes at a given position, which has to lie inside the string. The value 3 becomes
// 03 00 00 00, or 00 00 00 03 when bigEndian is set.
void put32(std::string& b, size_t at, uint32_t v, bool bigEndian = false)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xFF : (v >> (8 * i)) & 0xFF);
}

std::string noise(size_t n, uint32_t seed)
{
    std::string s(n, '\0');
    // A xorshift generator stays at zero once its state is zero, so the lowest bit is forced on.
    // Neighbouring seeds can therefore coincide: 12 gives the same bytes as 13.
    uint32_t x = seed | 1u;
    for (size_t i = 0; i < n; ++i)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = static_cast<char>(x >> 11);
    }
    return s;
}

// A camera raw file: root section, then the image fields of the version, data at dataOffset.
std::string kvo(uint32_t version, uint32_t width, uint32_t height, uint32_t dataType, size_t dataOffset,
                const std::string& payload)
{
    const uint32_t headerSize = version >= 3 ? 4096 : 512;
    // Large enough for the version's full header even if dataOffset is smaller. The "size.kvo"
    // case uses that: its header says 512 while 4096 bytes are there.
    std::string b(std::max<size_t>(headerSize, dataOffset), '\0');
    std::memcpy(&b[0], "KIVO", 4);
    // Stored low byte first, this gives the bytes 12 34 56 78. The "order.kvo" case has zeros here
    // and is refused for its byte order.
    put32(b, 4, 0x78563412u);
    put32(b, 8, static_cast<uint32_t>(dataOffset)); // header size in the root section doubles as data offset
    put32(b, 12, version);
    // The fields lie at other positions in older versions, and those have no data type field: for
    // them the dataType argument is not written at all.
    if (version >= 3)
    {
        put32(b, 20, width);
        put32(b, 24, height);
        put32(b, 28, dataType);
    }
    else
    {
        put32(b, 16, width);
        put32(b, 20, height);
    }
    return b + payload;
}

// A DPX file holding S.two data: 768-byte header with the magic and the data offset, then the data.
std::string stwoDpx(bool bigEndian, uint32_t offset, const std::string& payload)
{
    // The offset is both the length of the zero-filled front part and the number stored at byte 4,
    // in the byte order the magic announces. It has to be at least 8 to hold the two fields.
    std::string b(offset, '\0');
    std::memcpy(&b[0], bigEndian ? "SDPX" : "XPDS", 4);
    put32(b, 4, offset, bigEndian);
    return b + payload;
}

// Takes the bytes in the machine's own order. memcpy avoids reading 16-bit values from a char
// buffer through a cast pointer.
std::vector<uint16_t> samplesOf(const std::string& bytes)
{
    std::vector<uint16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

class GpuReaderNodeTest : public GpuGlTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, as the read manager and the node are built on its gpu. The
        // sequence is registered under the same id the node carries, which links the two.
        GpuGlTest::SetUp();
        files.reset(new FileReadManager(gpu, nullptr));
        inputs.addRootSequence(id, "sequence", "out", files.get());
        node.reset(new GpuReaderNode(id, gpu));
        node->setInputManager(&inputs);
    }

    void TearDown() override
    {
        // The reverse of SetUp(): the node goes while the input manager still knows its sequence,
        // the read manager only after it is unregistered, and the GL side last.
        node.reset();
        inputs.removeRootSequence(id, "sequence");
        files.reset();
        GpuGlTest::TearDown();
    }

    // Runs the node on one file; the texture's samples, or the error text.
    std::string run(const std::string& name, const std::string& bytes, std::vector<uint16_t>* samples = nullptr)
    {
        const std::string path = dir.file(name);
        testsupport::writeFile(path, bytes);
        node->receiveMsg(Node::Message("setImgFileName", path));
        try
        {
            node->process(node->getOutPort("out"), nullptr);
        }
        catch (const ErrorValue& e)
        {
            return e.getMsg();
        }
        // Reached only on success. After an error the caller's vector keeps its former contents.
        if (samples)
            *samples = mapRead<uint16_t>(gpu, texture());
        return "";
    }

    // The node's output texture, asked for anew on each call, because a file of another size can
    // make the node replace it.
    velora::Texture& texture() { return static_cast<NodePortOutTexture*>(node->getOutPort("out"))->getTexture(); }

    testsupport::ScratchDir dir{"frameintake-gpu"};
    ElementIdHashedString id{"GpuReader", "g"};
    InputManager inputs{nullptr};
    std::unique_ptr<FileReadManager> files;
    std::unique_ptr<GpuReaderNode> node;
};
} // namespace

TEST_F(GpuReaderNodeTest, CameraRawVersionThreeBothDataTypes)
{
    const int w = 24, h = 6;
    // data type 2: 16-bit samples copied unchanged
    const std::string sixteen = noise(w * h * 2, 11);
    std::vector<uint16_t> out;
    ASSERT_EQ("", run("v3_16.kvo", kvo(3, w, h, 2, 4096, sixteen), &out));
    EXPECT_EQ(w, texture().width());
    EXPECT_EQ(h, texture().height());
    EXPECT_EQ(1, texture().planes());
    EXPECT_EQ(samplesOf(sixteen), out);

    // data type 1: 12-bit packed, eight samples per twelve bytes; the same texture is reused
    const unsigned int id12 = texture().id();
    // 24 * 6 = 144 samples are 18 groups of eight, so 18 * 12 = 216 bytes.
    const std::string twelve = noise(w * h / 8 * 12, 12);
    std::vector<uint16_t> cpu(w * h);
    GpuReaderNode::unpack12BitTo16BitBayerPattern(reinterpret_cast<const uint16_t*>(twelve.data()), cpu.data(), w, h,
                                                  12);
    ASSERT_EQ("", run("v3_12.kvo", kvo(3, w, h, 1, 4096, twelve), &out));
    EXPECT_EQ(cpu, out);
    // The size is the same as in the first run, so the node may not create a second texture.
    EXPECT_EQ(id12, texture().id());
    for (uint16_t s : out)
        ASSERT_LT(s, 4096);
}

TEST_F(GpuReaderNodeTest, CameraRawVersionTwoTakesItsVersionAsDataType)
{
    const std::string sixteen = noise(16 * 4 * 2, 21);
    std::vector<uint16_t> out;
    // The 1 passed as data type is not written for version 2. The node uses the version number 2
    // instead, which means samples of 16 bits copied unchanged; taken as type 1 they would be
    // unpacked from 12 bits and differ.
    ASSERT_EQ("", run("v2.kvo", kvo(2, 16, 4, 1, 512, sixteen), &out));
    EXPECT_EQ(samplesOf(sixteen), out);

    // a larger file: the texture is made anew instead of written past its end
    const std::string bigger = noise(32 * 8 * 2, 22);
    ASSERT_EQ("", run("v2_big.kvo", kvo(2, 32, 8, 0, 512, bigger), &out));
    EXPECT_EQ(32, texture().width());
    EXPECT_EQ(8, texture().height());
    EXPECT_EQ(samplesOf(bigger), out);
}

TEST_F(GpuReaderNodeTest, StwoDpxFrameMatchesTheCpuUnpacking)
{
    const int w = GpuReaderNode::stwoWidth, h = GpuReaderNode::stwoHeight;
    // One line of packed data takes 5120 bytes.
    const std::string payload = noise(static_cast<size_t>(h) * 5120, 31);
    std::vector<uint16_t> cpu(static_cast<size_t>(w) * h);
    GpuReaderNode::unpackDPXData(reinterpret_cast<const uint16_t*>(payload.data()), cpu.data(), w, h);
    // The payload is the same for both magics and is unpacked alike; only the header's byte order
    // differs. One CPU result therefore serves both rounds, and the differing offsets show that
    // the position of the data is read from the header.
    for (bool bigEndian : {true, false})
    {
        std::vector<uint16_t> out;
        // a name holding both ".dpx" and ".kvo" takes the DPX path
        const std::string name = bigEndian ? "frame.kvo.dpx" : "frame.dpx";
        ASSERT_EQ("", run(name, stwoDpx(bigEndian, bigEndian ? 8192 : 2048, payload), &out));
        EXPECT_EQ(w, texture().width());
        EXPECT_EQ(h, texture().height());
        ASSERT_EQ(cpu.size(), out.size());
        // Compared as a bool so that a mismatch does not print whole frames.
        EXPECT_TRUE(cpu == out) << (bigEndian ? "SDPX" : "XPDS");
    }
}

TEST_F(GpuReaderNodeTest, FailuresAndTheirTexts)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The truncated cases sit at the limits: "lying.dpx" lacks one line of 2160, and "data.kvo"
    // has 31 of the 8 * 2 * 2 = 32 bytes needed. The oversized ones target the arithmetic: 8 *
    // 0x80000000 * 2 is 2^35, which is zero in 32 bits, and 60000 * 60000 samples of 12 bits need
    // 5.4 billion bytes. "offset.dpx" points to 0x7f000000, far behind the end of the file.
    const Case cases[] = {
        {"plain.tif", std::string(100, 'x'),
         "Unsupported file type for GPU. Only Stwo-DPX and KIVO is supported for now."},
        {"magic.dpx", std::string(1024, 'x'), "Unknown magic code for Stwo-DPX."},
        {"short.dpx", std::string(100, 'x'), "Image data of '%s' is truncated."},
        {"lying.dpx", stwoDpx(false, 2048, std::string(5120 * 2159, 'x')), "Image data of '%s' is truncated."},
        {"offset.dpx", stwoDpx(true, 2048, std::string(5120 * 2160, 'x')).replace(4, 4, "\x7f\x00\x00\x00", 4),
         "Image data of '%s' is truncated."},
        {"type.kvo", kvo(3, 8, 2, 7, 4096, std::string(32, 'x')), "Unknown data type 7 for KIVORAW image."},
        {"width.kvo", kvo(3, 0, 2, 2, 4096, std::string(32, 'x')), "Image data of '%s' is truncated."},
        {"height.kvo", kvo(3, 8, 0x80000000u, 2, 4096, std::string(32, 'x')), "Image data of '%s' is truncated."},
        {"data.kvo", kvo(3, 8, 2, 2, 4096, std::string(31, 'x')), "Image data of '%s' is truncated."},
        {"huge.kvo", kvo(3, 60000, 60000, 1, 4096, std::string(12, 'x')), "Image data of '%s' is truncated."},
        {"v1.kvo", kvo(1, 8, 2, 0, 512, std::string(15, 'x')), "Image data of '%s' is truncated."},
        {"root.kvo", std::string("KIVO\x12\x34", 6), "Image data of '%s' is truncated."},
        {"order.kvo", std::string("KIVO") + std::string(600, '\0'), "Non little endian byte order not supported yet."},
        {"size.kvo", kvo(3, 8, 2, 2, 512, std::string(32, 'x')),
         "Version 03 / Size 00512 mismatch. Should be 4096 bytes."},
    };
    for (const Case& c : cases)
    {
        std::string expected = c.text;
        // The "%s" in the table stands for the file's full path, which is known only once the
        // scratch directory exists.
        const size_t at = expected.find("%s");
        if (at != std::string::npos)
            expected.replace(at, 2, dir.file(c.name));
        EXPECT_EQ(expected, run(c.name, c.bytes)) << c.name;
    }

    // every failure after the file was fetched gives its block back: the pool hands it out again
    char* block = nullptr;
    const std::string name = "blocks.kvo";
    // Data type 9 is refused only after the file was fetched, so the node holds a block of 4096 +
    // 4321 = 8417 bytes when it fails.
    const std::string bytes = kvo(3, 8, 2, 9, 4096, std::string(4321, 'x'));
    ASSERT_NE("", run(name, bytes));
    ASSERT_FALSE(Kivo::Memory::MemoryManager::instance().requestMemory(block, bytes.size(), -1).isError());
    char* second = nullptr;
    ASSERT_FALSE(Kivo::Memory::MemoryManager::instance().requestMemory(second, bytes.size(), -1).isError());
    // Two requests held at the same time have to get different blocks. That could fail if the
    // failed run had returned its block twice.
    EXPECT_NE(block, second);
    Kivo::Memory::MemoryManager::instance().releaseMemory(block, bytes.size(), -1);
    Kivo::Memory::MemoryManager::instance().releaseMemory(second, bytes.size(), -1);
}

TEST_F(GpuReaderNodeTest, NeedsAFileReadManager)
{
    // This node has no input manager at all, unlike the one below, which finds a read manager of
    // the wrong kind; both have to end in the same error.
    GpuReaderNode lonely(ElementIdHashedString("GpuReader", "lonely"), gpu);
    std::string text;
    try
    {
        lonely.process(lonely.getOutPort("out"), nullptr);
    }
    catch (const ErrorValue& e)
    {
        text = e.getMsg();
    }
    EXPECT_EQ("Invalid read manager", text);

    // a plain read manager is not enough either
    ReadManager plain(gpu, "plain", nullptr);
    InputManager other(nullptr);
    const ElementIdHashedString pid("GpuReader", "plain");
    other.addRootSequence(pid, "sequence", "out", &plain);
    {
        // The inner scope destroys the node before the last check, which looks at what its
        // destructor left in the input manager.
        GpuReaderNode withPlain(pid, gpu);
        withPlain.setInputManager(&other);
        // Emptied so that the text of the first failure cannot pass for the second.
        text.clear();
        try
        {
            withPlain.process(withPlain.getOutPort("out"), nullptr);
        }
        catch (const ErrorValue& e)
        {
            text = e.getMsg();
        }
        EXPECT_EQ("Invalid read manager", text);
        // The failed process() has not used up the input, so the node still reports it as changed.
        EXPECT_TRUE(withPlain.inputChanged());
        EXPECT_EQ(Node::MsgHandled, withPlain.receiveMsg(Node::Message("setReadMode", std::string("x"))).type);
        EXPECT_EQ(Node::MsgUnknown, withPlain.receiveMsg(Node::Message("other", 1)).type);
    }
    EXPECT_FALSE(other.hasRootSequence(pid)); // the node's destructor dropped the last reference
}
