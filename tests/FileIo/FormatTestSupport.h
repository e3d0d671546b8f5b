#ifndef TESTS_FILEIO_FORMATTESTSUPPORT_H
#define TESTS_FILEIO_FORMATTESTSUPPORT_H

// Shared helpers of the format tests: temporary directories, whole-file bytes, running the
// image tools (OpenImageIO's oiiotool, ImageMagick's convert) by argument vector, and reading
// the PNM files those tools write as the reference pixels.

#include "tests/support/TintwerkTestPaths.h"
#include <boost/filesystem.hpp>

#include "foundation/ErrorValue.h"
#include "tests/support/ToolProcess.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fmttest
{
namespace fs = boost::filesystem;

inline std::string dataPath(const std::string& rel)
{
    return std::string(TINTWERK_TEST_DATA) + "/FileIo/" + rel;
}

class TempDir
{
public:
    TempDir()
    {
        const char* tmp = getenv("TMPDIR");
        m_path = fs::path(tmp && *tmp ? tmp : "/tmp") / fs::unique_path("fileio-fmt-%%%%-%%%%-%%%%-%%%%");
        fs::create_directories(m_path);
    }
    ~TempDir()
    {
        boost::system::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string path() const { return m_path.string(); }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

// A reader op on its own image: read() opens the file, reads it (or its header only) and closes it.
template <class Op, class Img>
struct OpReader
{
    explicit OpReader(const std::string& path) : op(path, &image) {}
    ErrorValue read(bool headerOnly = false)
    {
        ErrorValue ev = op.open();
        if (ev.isError())
            return ev;
        ev = op.read(headerOnly);
        op.close();
        return ev;
    }
    Img image;
    Op op;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs a program found in PATH with the given arguments; stdout and stderr go to *output.
using testsupport::runTool;

// A PNM (P5 grey or P6 RGB, 8 or 16 bits) as the tools write it.
struct Pnm
{
    int width = 0;
    int height = 0;
    int channels = 0;
    int maxval = 0;
    std::vector<uint16_t> samples;
    uint16_t at(int x, int y, int c) const { return samples[(static_cast<size_t>(y) * width + x) * channels + c]; }
};

inline Pnm readPnm(const std::string& path)
{
    const std::string bytes = readBytes(path);
    size_t pos = 0;
    // Header tokens, skipping "#" comments (ImageMagick copies image descriptions there).
    auto token = [&]()
    {
        std::string t;
        while (pos < bytes.size())
        {
            const char ch = bytes[pos];
            if (ch == '#')
                while (pos < bytes.size() && bytes[pos] != '\n')
                    ++pos;
            else if (isspace(static_cast<unsigned char>(ch)))
            {
                if (!t.empty())
                    break;
                ++pos;
            }
            else
            {
                t += ch;
                ++pos;
            }
        }
        return t;
    };
    Pnm p;
    const std::string magic = token();
    p.width = atoi(token().c_str());
    p.height = atoi(token().c_str());
    p.maxval = atoi(token().c_str());
    ++pos; // the single blank after the maximum value
    if ((magic != "P5" && magic != "P6") || p.width <= 0 || p.height <= 0 || p.maxval <= 0)
        throw std::runtime_error("not a binary PNM: " + path);
    p.channels = magic == "P6" ? 3 : 1;
    const size_t n = static_cast<size_t>(p.width) * p.height * p.channels;
    const int bytesPer = p.maxval > 255 ? 2 : 1;
    if (bytes.size() < pos + n * bytesPer)
        throw std::runtime_error("short PNM: " + path);
    p.samples.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data()) + pos + i * bytesPer;
        p.samples[i] = bytesPer == 2 ? static_cast<uint16_t>((s[0] << 8) | s[1]) : s[0];
    }
    return p;
}

// The pixels of an image file as oiiotool reads them: per pixel (raster order) its channel values
// normalised to 0..1, colours as stored beside an unassociated alpha. reorient applies the file's
// orientation tag first.
struct Dump
{
    int width = 0;
    int height = 0;
    std::vector<std::vector<double>> pixels;
    // The value of channel c at (x, y) on a scale of 0..maxCode, rounded.
    long code(int x, int y, int c, double maxCode) const
    {
        return std::lround(pixels[static_cast<size_t>(y) * width + x][c] * maxCode);
    }
};

// The pixels in what "oiiotool --dumpdata" printed for one file.
inline Dump parseDump(const std::string& text)
{
    Dump d;
    int maxX = -1, maxY = -1;
    const std::vector<testsupport::DumpedPixel> found = testsupport::dumpedPixels(text);
    for (const testsupport::DumpedPixel& p : found)
    {
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    d.width = maxX + 1;
    d.height = maxY + 1;
    d.pixels.resize(static_cast<size_t>(d.width) * d.height);
    for (const testsupport::DumpedPixel& p : found)
        d.pixels[static_cast<size_t>(p.y) * d.width + p.x] = p.values;
    return d;
}

// The dumps of several files, read by one oiiotool; the files with a true `reorient` are first
// copied with their orientation applied (by one more oiiotool).
inline std::vector<Dump> oiioDumps(const TempDir& dir, const std::vector<std::string>& files,
                                   const std::vector<bool>& reorient = {})
{
    // A hint for the next input only.
    const std::vector<std::string> alpha = {"--iconfig", "oiio:UnassociatedAlpha", "1"};
    std::vector<std::string> sources = files;
    std::vector<std::vector<std::string>> copies;
    for (size_t i = 0; i < files.size(); ++i)
        if (i < reorient.size() && reorient[i])
        {
            sources[i] = dir / ("reoriented_" + std::to_string(i) + ".tif");
            copies.push_back(alpha);
            copies.back().insert(copies.back().end(), {files[i], "--reorient", "-o", sources[i]});
        }
    std::string log;
    if (!copies.empty() && testsupport::runToolInChunks({"oiiotool"}, copies, &log) != 0)
        throw std::runtime_error("oiiotool failed: " + log);
    const testsupport::PerFileOutput read = testsupport::oiiotoolPerFile({"--dumpdata"}, sources, {}, alpha);
    if (read.status != 0)
        throw std::runtime_error("oiiotool failed to read " + files.front() + " ...");
    std::vector<Dump> dumps;
    for (const std::string& text : read.texts)
        dumps.push_back(parseDump(text));
    return dumps;
}

inline Dump oiioDump(const TempDir& dir, const std::string& file, bool reorient = false)
{
    return oiioDumps(dir, {file}, {reorient}).front();
}

// The pixels as ImageMagick reads them (16-bit RGB).
// extra: options placed after the input, e.g. {"-set", "colorspace", "sRGB"} to keep Cineon codes.
inline Pnm magickPixels(const TempDir& dir, const std::string& file, std::vector<std::string> extra = {})
{
    const std::string out = dir / "magick.ppm";
    std::string log;
    std::vector<std::string> argv = {"convert", file};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.insert(argv.end(), {"-depth", "16", out});
    if (runTool(argv, &log) != 0)
        throw std::runtime_error("convert failed: " + log);
    return readPnm(out);
}

// The process umask, set for one scope.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask) : m_old(umask(mask)) {}
    ~UmaskScope() { umask(m_old); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_old;
};

// The permission bits of a file (0 when it is missing).
inline unsigned permissionsOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

// Copies of a file cut at several lengths, and with bytes of its header replaced.
inline std::vector<std::string> damagedCopies(const std::string& bytes, const std::vector<size_t>& headerOffsets)
{
    std::vector<std::string> out;
    for (size_t len : {size_t(0), size_t(1), size_t(3), bytes.size() / 4, bytes.size() / 2, bytes.size() - 1})
        if (len < bytes.size())
            out.push_back(bytes.substr(0, len));
    for (size_t ofs : headerOffsets)
        for (unsigned char v : {0x00, 0x7F, 0xFF})
            if (ofs < bytes.size())
            {
                std::string copy = bytes;
                copy[ofs] = static_cast<char>(v);
                out.push_back(copy);
            }
    return out;
}
} // namespace fmttest

#endif
