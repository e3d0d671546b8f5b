// Small DPX files written by oiiotool and ImageMagick, kept with the codes those tools read from them.
#include "tests/support/TintwerkTestPaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DpxTestSupport.h"

using namespace dpxtest;

namespace
{
// Each line of expected.txt holds a file name, its bit depth and then the codes pixel by pixel,
// three per pixel, top row first. The reader's planes must equal those codes after scaleCode.
TEST(DpxFixtures, ToolFilesReadWithTheToolsValues)
{
    const std::string dir = std::string(TINTWERK_TEST_DATA) + "/FileIo/dpx/";
    std::ifstream expected(dir + "expected.txt");
    ASSERT_TRUE(expected.good());
    std::string line;
    int files = 0;
    while (std::getline(expected, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        int bits = 0;
        fields >> name >> bits;
        std::vector<unsigned> codes;
        unsigned c;
        // Extraction fails at the end of the line, which ends the list.
        while (fields >> c)
            codes.push_back(c);
        SCOPED_TRACE(name);
        ReadResult r = readDpx(dir + name);
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        ASSERT_EQ(r.info.width, 5);
        ASSERT_EQ(r.info.height, 3);
        EXPECT_EQ(r.info.depth, bits);
        // 5 x 3 pixels of 3 channels; the loop below indexes without a check. Pixel (2, 1),
        // channel 1 is entry (5 + 2) * 3 + 1 = 22.
        ASSERT_EQ(codes.size(), 45u);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_EQ(r.image->m_planes[ch][y][x],
                              scaleCode(codes[static_cast<size_t>((y * 5 + x) * 3 + ch)], bits))
                        << x << "," << y << " channel " << ch;
        ++files;
    }
    // Keeps a shortened or empty list from passing without reading the files.
    EXPECT_EQ(files, 6);
}
} // namespace
