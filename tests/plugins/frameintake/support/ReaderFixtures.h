#ifndef TESTS_PLUGINS_FRAMEINTAKE_SUPPORT_READERFIXTURES_H
#define TESTS_PLUGINS_FRAMEINTAKE_SUPPORT_READERFIXTURES_H

// Image files for the reader tests, written into scratch directories: DPX by oiiotool, Cineon by
// our writer, headerless raw by hand.

#include "FileIo/Cin/CCineon.h"
#include "OstraIP/OstraImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace readerfixtures
{
// An RGB DPX of one colour (components 0..1), 10 bits per sample unless dataType says otherwise.
struct DpxFill
{
    std::string path;
    int width;
    int height;
    double r, g, b;
    const char* dataType = "uint10";
};

// All the files by one oiiotool; true when it succeeds.
inline bool writeDpxFiles(const std::vector<DpxFill>& files)
{
    std::vector<std::vector<std::string>> writes;
    for (const DpxFill& f : files)
    {
        const std::string colour = std::to_string(f.r) + "," + std::to_string(f.g) + "," + std::to_string(f.b);
        writes.push_back({"--pattern", "constant:color=" + colour,
                          std::to_string(f.width) + "x" + std::to_string(f.height), "3", "-d", f.dataType, "-o",
                          f.path});
    }
    return testsupport::runToolInChunks({"oiiotool"}, writes) == 0;
}

inline bool writeDpx(const std::string& path, int width, int height, double r, double g, double b,
                     const char* dataType = "uint10")
{
    return writeDpxFiles({DpxFill{path, width, height, r, g, b, dataType}});
}

// A 6 x 4 Cineon file whose samples rise along x, y and the plane.
inline bool writeCineon(const std::string& path)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> source(3, 4, 6, Ravell::Alignment(), allocator);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                source.m_planes[c][y][x] = static_cast<unsigned short>((c * 24 + y * 6 + x) << 6);
    std::unique_ptr<unsigned short*[]> rows[3];
    for (int c = 0; c < 3; ++c)
        rows[c].reset(source.m_planes[c].getLPA());
    CCineon cin;
    if (cin.Open(path, "w").isError())
        return false;
    if (cin.WriteCineonFromSepRGB16(rows[0].get(), rows[1].get(), rows[2].get(), 4, 6, Kivo::ByteOrderSGI,
                                    CCineon::CONV16TO10_SHIFT6, nullptr, nullptr, nullptr)
            .isError())
        return false;
    return !cin.Close().isError();
}

inline std::string pack16(const std::vector<uint16_t>& s)
{
    std::string out(s.size() * 2, '\0');
    for (size_t i = 0; i < s.size(); ++i)
    {
        out[2 * i] = static_cast<char>(s[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(s[i] >> 8);
    }
    return out;
}
} // namespace readerfixtures

#endif
