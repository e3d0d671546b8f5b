/*
 * Gives the DPX tests a shared way to make an image, write it and read it back. A test fills an
 * Image with fillPattern, writes it through the accessor of a DirAccessor, and then either loads
 * the file with readDpx or picks header fields out of the raw bytes with be16, be32, le32 and
 * beFloat. The DirAccessor must outlive the write operations that use its accessor.
 */
#ifndef TESTS_FILEIO_DPX_DPXTESTSUPPORT_H
#define TESTS_FILEIO_DPX_DPXTESTSUPPORT_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "FileIo/Dpx/ZR/DpxImg.h"
#include "FileIo/Dpx/ZR/ImgReadOpDpx.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

namespace dpxtest
{
using Image = Ravell::img<unsigned short>;

inline std::unique_ptr<Image> makeImage(int planes, int rows, int cols)
{
    auto im = std::make_unique<Image>(planes, rows, cols, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
    return im;
}

// Deterministic samples: every plane, row and column gives a different value.
inline unsigned short patternValue(int plane, int y, int x, int seed = 0)
{
    // The sum is formed in int before the cast, so the arguments must stay small: x * 1299709
    // alone leaves the int range from x = 1653. All arguments zero give the value 0.
    uint32_t v = static_cast<uint32_t>(plane * 7919 + y * 104729 + x * 1299709 + seed * 15485863);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<unsigned short>(v & 0xFFFF);
}

inline void fillPattern(Image& im, int seed = 0)
{
    for (long c = 0; c < im.m_dc; ++c)
        for (long y = 0; y < im.m_planes[c].DY(); ++y)
            for (long x = 0; x < im.m_planes[c].DX(); ++x)
                im.m_planes[c][y][x] =
                    patternValue(static_cast<int>(c), static_cast<int>(y), static_cast<int>(x), seed);
}

// A local file system opened on a directory and a buffered accessor on it, as the render queue makes them.
class DirAccessor
{
public:
    explicit DirAccessor(const std::string& dir) : m_accessor(&m_fs, Kivo::Memory::StandardMemAllocator())
    {
        m_fs.setUseDirectFile(false);
        ErrorValue ev = m_fs.openUrl(dir, true, 0777);
        if (ev.isError())
            throw ev;
    }
    ~DirAccessor()
    {
        // The accessor works on m_fs, so it is closed before the file system.
        m_accessor.close();
        m_fs.closeUrl();
    }
    BufferedMemBlockFileAccessor* accessor() { return &m_accessor; }

private:
    // Declared before m_accessor, since members are built in this order and the accessor's
    // constructor takes the address of this one.
    FileSystemUrl m_fs;
    BufferedMemBlockFileAccessor m_accessor;
};

// Reads a DPX file with the read operation into a fresh DpxImg.
struct ReadResult
{
    ErrorValue ev;
    std::unique_ptr<Kivo::Beam::DpxImg> image;
    Kivo::Beam::ZRImgInfo info;
    ImageMetaData meta;
};

inline ReadResult readDpx(const std::string& path, const char* options = nullptr, bool headerOnly = false,
                          bool extended = false)
{
    ReadResult r;
    r.image = std::make_unique<Kivo::Beam::DpxImg>();
    Kivo::Beam::ImgReadOpDpx op(path, r.image.get());
    op.setLutFileName("");
    if (options)
    {
        r.ev = op.setLoaderOptions(options);
        if (r.ev.isError())
            return r;
    }
    r.ev = op.open();
    if (!r.ev.isError())
        r.ev = op.read(headerOnly);
    // Runs after a failed open or read too, so info and meta are taken from the op in either case
    // and callers check ev first. Only refused options return earlier.
    op.close();
    r.info = op.imgInfo(extended);
    r.meta = *op.getImageMetaData();
    return r;
}

// Runs a program with an argument vector (no shell); returns its exit status and standard output.
inline int runProgram(const std::vector<std::string>& args, std::string* out = nullptr)
{
    return testsupport::runTool(args, out, testsupport::ToolOutput::Stdout);
}

using testsupport::haveProgram;

inline uint32_t be32(const std::string& d, size_t o)
{
    // Through uint8_t first, because char may be signed and 0xFF would otherwise widen to
    // 0xFFFFFFFF.
    return (uint32_t(uint8_t(d[o])) << 24) | (uint32_t(uint8_t(d[o + 1])) << 16) | (uint32_t(uint8_t(d[o + 2])) << 8) |
           uint32_t(uint8_t(d[o + 3]));
}

inline uint16_t be16(const std::string& d, size_t o)
{
    return static_cast<uint16_t>((uint8_t(d[o]) << 8) | uint8_t(d[o + 1]));
}

inline uint32_t le32(const std::string& d, size_t o)
{
    uint32_t v;
    // Copies in host order, so this is the little-endian value on a little-endian machine.
    std::memcpy(&v, d.data() + o, 4);
    return v;
}

inline float beFloat(const std::string& d, size_t o)
{
    uint32_t v = be32(d, o);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// The default LUT of n bits: code to 16 bits, rounded to nearest.
inline unsigned short scaleCode(unsigned code, int bits)
{
    const double top = double((1u << bits) - 1u);
    // For 10 bits code 512 gives 32799.53; adding 0.5 and cutting off makes 32800. Code 1023 gives
    // 65535.
    return static_cast<unsigned short>(static_cast<long long>(code / top * 65535.0 + 0.5));
}
} // namespace dpxtest

#endif
