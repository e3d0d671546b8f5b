#ifndef TESTS_IMAGEPUMP_LOOKRENDER_LOOKFRAMES_H
#define TESTS_IMAGEPUMP_LOOKRENDER_LOOKFRAMES_H

// Source frames as 10-bit DPX files in a scratch directory and the look graph over them (job
// input, colour decision list, printer lights, saturation matrix) for the look render tests.

#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "tests/ImagePump/lookrender/LookGraph.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace looktest
{
const int kFrames = 6;
const long kWidth = 67; // not a multiple of the vector widths
const long kHeight = 48;

inline std::string frameName(int f)
{
    char name[32];
    std::snprintf(name, sizeof(name), "look_%04d.dpx", f);
    return name;
}

// Every 10-bit code on every plane, shifted per plane and frame; written as 16-bit samples that
// the 10-bit writer turns back into these codes.
inline void writeSource(const std::string& dir, int f)
{
    Ravell::img<unsigned short> image(3, kHeight, kWidth, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
    for (long c = 0; c < 3; ++c)
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
            {
                const long code = (y * kWidth + x + c * 341 + f * 97) % 1024;
                image.m_planes[c][y][x] = static_cast<unsigned short>((code << 6) | (code >> 4));
            }
    UrlFileAccessHandler access;
    access.m_fileSystem->setUseDirectFile(false);
    ASSERT_FALSE(access.m_fileSystem->openUrl(dir, true, 0777).isError());
    Ravell::OstraImgWriteOpDpx<unsigned short> op(image, access.m_accessor);
    op.setBitDepth(10);
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    ErrorValue e = op.write(frameName(f));
    ASSERT_FALSE(e.isError()) << e.getMsg();
}

// The file with its creation time (24 bytes from offset 136 of the file header) blanked: the
// writer stamps the time of writing, everything else must be equal.
inline std::string withoutCreationTime(std::string file)
{
    if (file.size() >= 160)
        file.replace(136, 24, 24, ' ');
    return file;
}

// Writes the source frames into a scratch directory of their own.
class LookRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoggerSingleton::Instance()->enableLogDbg(false);
        for (int f = 0; f < kFrames; ++f)
            writeSource(src.path(), f);
    }

    testsupport::ScratchDir src{"tintwerk-look-src"};
};

const Look identity = {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, "0.0 0.0 0.0", 1.0};
const Look graded = {{1.1, 1.0, 0.9}, {0.01, 0.0, -0.01}, {1.2, 1.0, 0.8}, "2.0 -1.0 0.5", 1.2};
} // namespace looktest

#endif
