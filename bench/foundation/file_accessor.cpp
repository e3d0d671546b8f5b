// Writes and reads one 2048 x 1556 x 4-byte frame (a 10-bit DPX-sized file)
// per iteration through the managed buffered accessor on the local file
// system, with and without direct I/O, beside plain write()/read() of the
// same bytes, so the overhead of the layer shows in MB/s.
#include "foundation/FileSystem/FileSystemDirectFile.h"
#include "foundation/FileSystem/ManagedBufferedMemBlockFileAccessor.h"
#include "foundation/LoggerSingleton.h"

#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// 12,746,752 bytes, the amount each benchmark here moves per iteration.
const int kFrameBytes = 2048 * 1556 * 4;

// The file systems log every open at debug level; keep the rate table readable.
const bool kQuietDebug = []
{
    // Runs during static initialisation, so debug logging is already off when the first benchmark
    // opens a file.
    LoggerSingleton::Instance()->enableLogDbg(false);
    return true;
}();

// Scratch directory on the disk (not tmpfs), removed when the program ends.
class BenchDir
{
public:
    BenchDir()
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char templ[] = "/var/tmp/tintwerk-bench-XXXXXX";
        if (!mkdtemp(templ))
            throw std::runtime_error("cannot create the benchmark directory");
        m_path = templ;
    }
    ~BenchDir()
    {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        boost::system::error_code ec;
        boost::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& benchDir()
{
    // Created on the first call and destroyed at program exit, so the benchmarks share one
    // directory. If the constructor throws, the next call tries again.
    static BenchDir dir;
    return dir.path();
}

const std::vector<char>& frameBytes()
{
    // Built once and shared, so the cost of filling it is not part of every iteration.
    static std::vector<char> frame = []
    {
        std::vector<char> f(kFrameBytes);
        // The first term alone repeats every 256 bytes; the second shifts the pattern by one every
        // 2048 bytes. The cast keeps the low byte.
        for (int i = 0; i < kFrameBytes; ++i)
            f[i] = static_cast<char>(i * 7 + (i >> 11));
        return f;
    }();
    return frame;
}

// Adds a decimal rate beside the library's own bytes-per-second figure: 50 iterations in one
// second give about 637 MB/s.
void setRate(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBytes / 1e6, benchmark::Counter::kIsRate);
}

void BM_AccessorWrite(benchmark::State& state)
{
    const bool direct = state.range(0) != 0;
    FileSystemDirectFile fs;
    fs.setDirectIo(direct);
    // The scratch directory is opened once, outside the timing; the accessor then opens files by
    // bare name.
    fs.openUrl(benchDir(), false, 0755);
    ManagedBufferedMemBlockFileAccessor acc(&fs);
    const std::vector<char>& frame = frameBytes();
    for (auto _ : state)
    {
        acc.open("accessor_frame.dpx", kFrameBytes, false, FileSystem::WriteMode, 0644);
        void* block = nullptr;
        acc.fileGetBlock(block, 0, kFrameBytes);
        // The frame is copied straight into the block obtained from the accessor. The pointer is
        // used only between fileGetBlock and fileReleaseBlock, and the release comes before close.
        memcpy(block, frame.data(), kFrameBytes);
        acc.fileReleaseBlock();
        // Closing belongs to the timed work, so anything the accessor does at that point is
        // counted.
        ErrorValue ev = acc.close();
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            break;
        }
    }
    setRate(state);
}

void BM_AccessorRead(benchmark::State& state)
{
    const bool direct = state.range(0) != 0;
    FileSystemDirectFile fs;
    fs.openUrl(benchDir(), false, 0755);
    {
        // The inner scope destroys the writing accessor before the reading one is made on the same
        // file system object.
        ManagedBufferedMemBlockFileAccessor writer(&fs);
        writer.open("accessor_read.dpx", kFrameBytes, false, FileSystem::WriteMode, 0644);
        void* block = nullptr;
        writer.fileGetBlock(block, 0, kFrameBytes);
        memcpy(block, frameBytes().data(), kFrameBytes);
        writer.fileReleaseBlock();
        writer.close();
    }
    // Set only after the file has been prepared, so the variants with and without direct I/O read
    // a file written in the same way.
    fs.setDirectIo(direct);
    ManagedBufferedMemBlockFileAccessor acc(&fs);
    long sum = 0;
    for (auto _ : state)
    {
        ErrorValue ev = acc.open("accessor_read.dpx", kFrameBytes, false, FileSystem::ReadMode, 0);
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            break;
        }
        void* block = nullptr;
        acc.fileGetBlock(block, 0, kFrameBytes);
        // Touches the last byte of the block; the sum is handed to DoNotOptimize after the loop so
        // that this access is kept.
        sum += static_cast<char*>(block)[kFrameBytes - 1];
        acc.fileReleaseBlock();
        acc.close();
    }
    benchmark::DoNotOptimize(sum);
    setRate(state);
}

void BM_PlainWrite(benchmark::State& state)
{
    const std::string path = benchDir() + "/plain_frame.dpx";
    const std::vector<char>& frame = frameBytes();
    for (auto _ : state)
    {
        // O_TRUNC empties the file, so each iteration writes it from the start.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t done = 0;
        // write() may accept fewer bytes than asked, so the loop goes on from the offset reached.
        // If open failed, the loop is skipped and done stays 0, which the check below reports as
        // an error.
        while (fd >= 0 && done < kFrameBytes)
        {
            ssize_t w = ::write(fd, frame.data() + done, kFrameBytes - done);
            if (w <= 0)
                break;
            done += w;
        }
        if (fd >= 0)
            ::close(fd);
        if (done != kFrameBytes)
        {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    setRate(state);
}

void BM_PlainRead(benchmark::State& state)
{
    const std::string path = benchDir() + "/plain_read.dpx";
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // SkipWithError called before the timed loop keeps the loop body from running, so no rate
        // is measured on an unprepared file.
        if (fd < 0 || ::write(fd, frameBytes().data(), kFrameBytes) != kFrameBytes)
            state.SkipWithError("cannot prepare the file");
        if (fd >= 0)
            ::close(fd);
    }
    // Allocated and zeroed once, so the loop does not pay for first touching its pages.
    std::vector<char> buffer(kFrameBytes);
    for (auto _ : state)
    {
        int fd = ::open(path.c_str(), O_RDONLY);
        ssize_t done = 0;
        while (fd >= 0 && done < kFrameBytes)
        {
            ssize_t r = ::read(fd, buffer.data() + done, kFrameBytes - done);
            // A result of 0 means end of file; a file that is too short therefore leaves the loop
            // with done below kFrameBytes and is reported as a failure.
            if (r <= 0)
                break;
            done += r;
        }
        if (fd >= 0)
            ::close(fd);
        if (done != kFrameBytes)
        {
            state.SkipWithError("plain read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    setRate(state);
}
} // namespace

// Real time is used throughout because time spent waiting for the disk does not count as CPU time.
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AccessorWrite)->ArgName("directIo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AccessorRead)->ArgName("directIo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
