#ifndef BENCH_FILEIO_DPX_FRAME_H
#define BENCH_FILEIO_DPX_FRAME_H

// One 2048 x 1556 10-bit RGB DPX frame in a scratch directory on the disk, shared by the DPX benchmarks.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <boost/filesystem.hpp>

#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"

namespace dpxbench
{
const int kWidth = 2048;
const int kHeight = 1556;

// The readers and writers log every file at debug level; keep the rate table readable.
inline bool quietDebug()
{
    static const bool quiet = []
    {
        LoggerSingleton::Instance()->enableLogDbg(false);
        return true;
    }();
    return quiet;
}

class BenchDir
{
public:
    BenchDir()
    {
        char templ[] = "/var/tmp/tintwerk-dpx-bench-XXXXXX";
        if (!mkdtemp(templ))
            throw std::runtime_error("cannot create the benchmark directory");
        m_path = templ;
    }
    ~BenchDir()
    {
        boost::system::error_code ec;
        boost::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

inline const std::string& benchDir()
{
    static BenchDir dir;
    return dir.path();
}

// A full-range 16-bit RGB frame with a ramp and some texture.
inline Ravell::img<unsigned short>& frame()
{
    static std::unique_ptr<Ravell::img<unsigned short>> im = []
    {
        auto f = std::make_unique<Ravell::img<unsigned short>>(3, kHeight, kWidth, Ravell::Alignment(),
                                                               Kivo::Memory::StandardMemAllocator());
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    f->m_planes[c][y][x] = static_cast<unsigned short>((x * 32 + y * 7 + c * 4099) ^ (y << 5));
        return f;
    }();
    return *im;
}

// Writes the frame as a 10-bit DPX file under the name; returns the path.
inline std::string writeFrame(const std::string& name)
{
    quietDebug();
    FileSystemUrl fs;
    fs.setUseDirectFile(false);
    if (fs.openUrl(benchDir(), true, 0777).isError())
        throw std::runtime_error("cannot open the benchmark directory");
    BufferedMemBlockFileAccessor accessor(&fs, Kivo::Memory::StandardMemAllocator());
    Ravell::OstraImgWriteOpDpx<unsigned short> op(frame(), &accessor);
    op.setBitDepth(10);
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    ErrorValue ev = op.write(name);
    fs.closeUrl();
    if (ev.isError())
        throw std::runtime_error(ev.getMsg());
    return benchDir() + "/" + name;
}
} // namespace dpxbench

#endif
