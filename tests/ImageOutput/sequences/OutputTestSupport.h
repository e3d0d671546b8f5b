#ifndef TESTS_IMAGEOUTPUT_OUTPUTTESTSUPPORT_H
#define TESTS_IMAGEOUTPUT_OUTPUTTESTSUPPORT_H


#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include "FileIo/ImageMetaData.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

namespace outtest
{
typedef Ravell::img<unsigned short> Image;

inline Kivo::Memory::StandardMemAllocator& allocator()
{
    static Kivo::Memory::StandardMemAllocator a;
    return a;
}

// A smooth ramp per plane, so that lossy formats stay close.
inline unsigned short sample(int plane, int y, int x)
{
    return static_cast<unsigned short>(x * 2000 + y * 1500 + plane * 8000 + 2000);
}

inline Image makeImage(int planes, int rows, int cols)
{
    Image image(planes, rows, cols, Ravell::Alignment(), allocator());
    for (int c = 0; c < planes; ++c)
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                image.m_planes[c][y][x] = sample(c, y, x);
    return image;
}

inline MetaDataMap metaData(const std::string& inputFile, const std::string& reel, const std::string& scene,
                            const std::string& take, unsigned timeCodeBcd, int position = 0)
{
    boost::shared_ptr<ImageMetaData> record(new ImageMetaData);
    record->setFileName(inputFile);
    record->setReelName(reel);
    record->setSceneName(scene);
    record->setTakeName(take);
    record->setTimeCodeBCD(timeCodeBcd);
    record->setSequenceInfo(position, 100);
    MetaDataMap map;
    map.add(new MetaDatum("ImageMetaData", boost::any(record)));
    return map;
}

// Output file system and accessor that a write operation works through, as the render queue
// creates them; kept alive beside the sequence.
inline std::unique_ptr<UrlFileAccessHandler> fileAccess()
{
    std::unique_ptr<UrlFileAccessHandler> handler(new UrlFileAccessHandler);
    handler->m_fileSystem->setUseDirectFile(false);
    return handler;
}

// Placeholder image the write operations are constructed over; the sequence sets its own.
inline Image& placeholder()
{
    static Image image;
    return image;
}

struct Pixels
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint16_t> values; // interleaved
    uint16_t at(int c, int y, int x) const { return values[(static_cast<size_t>(y) * width + x) * channels + c]; }
};

// A file as oiiotool sees it: "W H" (empty when it cannot open it) and, when asked for, its
// pixels as "--dumpdata" prints them ("Pixel (x, y): ... (f f f)"), the normalised values scaled
// to 16 bits (none unless there are width x height of them).
struct OiioView
{
    std::string size;
    Pixels pixels;
};

// One oiiotool reads all the files.
inline std::vector<OiioView> viewWithOiio(const std::vector<std::string>& files, bool pixels, int width, int height)
{
    const std::string sizeLabel = "size ";
    const testsupport::PerFileOutput read = testsupport::oiiotoolPerFile(
        pixels ? std::vector<std::string>{"--dumpdata"} : std::vector<std::string>{}, files,
        {"--echo", sizeLabel + "{TOP.width} {TOP.height}"});
    std::vector<OiioView> views;
    for (const std::string& text : read.texts)
    {
        OiioView view;
        Pixels& p = view.pixels;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
            if (line.compare(0, sizeLabel.size(), sizeLabel) == 0)
            {
                view.size = line.substr(sizeLabel.size());
                while (!view.size.empty() && view.size.back() == ' ')
                    view.size.pop_back();
            }
        for (const testsupport::DumpedPixel& d : testsupport::dumpedPixels(text))
            for (size_t c = 0; c < d.values.size() && c < 3; ++c)
                p.values.push_back(static_cast<uint16_t>(d.values[c] * 65535.0 + 0.5));
        if (p.values.size() != static_cast<size_t>(width) * height * 3)
            p = Pixels();
        else
        {
            p.width = width;
            p.height = height;
            p.channels = 3;
        }
        views.push_back(view);
    }
    return views;
}
} // namespace outtest

#endif
