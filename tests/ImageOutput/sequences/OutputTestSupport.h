#ifndef TESTS_IMAGEOUTPUT_OUTPUTTESTSUPPORT_H
#define TESTS_IMAGEOUTPUT_OUTPUTTESTSUPPORT_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

extern char** environ;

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

// Runs a program by argument vector, its standard output into a file (or discarded); returns its
// exit status.
inline int run(const std::vector<std::string>& args, const std::string& output = "/dev/null")
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Pixels
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint16_t> values; // interleaved
    uint16_t at(int c, int y, int x) const { return values[(static_cast<size_t>(y) * width + x) * channels + c]; }
};

// "W H" of the file as oiiotool sees it; empty when it cannot open it.
inline std::string sizeWithOiio(const std::string& file, const std::string& scratch)
{
    const std::string out = scratch + "/oiio-size.txt";
    if (run({"oiiotool", file, "--echo", "{TOP.width} {TOP.height}"}, out) != 0)
        return std::string();
    std::string text = testsupport::readFile(out);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The file's pixels as "oiiotool --dumpdata" prints them ("Pixel (x, y): ... (f f f)"), the
// normalised values scaled to 16 bits.
inline Pixels readWithOiio(const std::string& file, const std::string& scratch, int width, int height)
{
    Pixels p;
    const std::string out = scratch + "/oiio-dump.txt";
    if (run({"oiiotool", "--dumpdata", file}, out) != 0)
        return p;
    std::istringstream lines(testsupport::readFile(out));
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t colon = line.find("):");
        if (line.find("Pixel (") == std::string::npos || colon == std::string::npos)
            continue;
        const size_t open = line.find('(', colon);
        std::istringstream fields(line.substr(open + 1, line.find(')', open) - open - 1));
        double f;
        int n = 0;
        while (fields >> f && n++ < 3)
            p.values.push_back(static_cast<uint16_t>(f * 65535.0 + 0.5));
    }
    if (p.values.size() != static_cast<size_t>(width) * height * 3)
        return Pixels();
    p.width = width;
    p.height = height;
    p.channels = 3;
    return p;
}
} // namespace outtest

#endif
