// Render throughput of a reel: a 24-frame 2048x1556 10-bit DPX sequence through the render
// manager with the look graph JobInput -> ColorDecisionList -> PrinterLights -> SaturationMatrix
// -> 10-bit DPX files (CPU path, the real plug-ins of the build) at 1, 2 and all workers, beside
// a plain read-and-write copy of the same 24 files (on one thread, and on as many threads as the
// render has workers: the file system's limit at that width) and beside oiiotool doing the same
// arithmetic (multiply, add, clamp, power, saturation, clamp, 10-bit DPX). "fps" is frames per
// second of the whole sequence; "vs_copy", "vs_copy_n" and "vs_oiiotool" are the render's fps over
// theirs, so the figure holds on any machine.

#include "tests/support/TintwerkTestPaths.h"
#include "tests/ImagePump/lookrender/LookGraph.h"
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "ImagePump/RenderManager.h"
#include "RenderOutput/ImageRenderOutput.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "bench/FileIo/dpx_frame.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/LoggerSingleton.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
const int sequenceFrames = 24;

// The look: CDL slope/offset/power, printer lights, saturation. oiiotool gets the same numbers.
const char* const slope = "1.1,1.0,0.9";
const char* const offset = "0.01,0.0,-0.01";
const char* const power = "1.2,1.0,0.8";
const double saturation = 1.2;

double copyFps = 0;
// Copy on N threads, by N.
std::map<int, double> parallelCopyFps;
double oiiotoolFps = 0;

std::string sourceName(int f)
{
    char name[32];
    std::snprintf(name, sizeof(name), "look_src_%04d.dpx", f);
    return name;
}

// The 24 source files, written once.
const std::string& sourceDir()
{
    static const std::string dir = []
    {
        for (int f = 0; f < sequenceFrames; ++f)
            dpxbench::writeFrame(sourceName(f));
        return dpxbench::benchDir();
    }();
    return dir;
}

// One output directory, emptied before each benchmark, keeps the disk use at two sequences.
std::string outDir()
{
    const std::string dir = dpxbench::benchDir() + "/out";
    boost::system::error_code ec;
    boost::filesystem::remove_all(dir, ec);
    boost::filesystem::create_directories(dir);
    return dir;
}

bool run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads one source file and writes it out again, one call each.
bool copyFile(const std::string& src, const std::string& dst, int f, std::vector<char>& buffer)
{
    const int in = open((src + "/" + sourceName(f)).c_str(), O_RDONLY);
    const off_t size = in >= 0 ? lseek(in, 0, SEEK_END) : -1;
    if (size < 0)
    {
        if (in >= 0)
            close(in);
        return false;
    }
    buffer.resize(static_cast<size_t>(size));
    const bool read = pread(in, buffer.data(), buffer.size(), 0) == size;
    close(in);
    const int out = open((dst + "/" + sourceName(f)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = out >= 0 && write(out, buffer.data(), buffer.size()) == size;
    if (out >= 0)
        close(out);
    return read && written;
}

// The file-system limit on one thread.
void CopyFiles(benchmark::State& state)
{
    const std::string src = sourceDir();
    const std::string dst = outDir();
    std::vector<char> buffer;
    double seconds = 0;
    int frames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < sequenceFrames; ++f, ++frames)
        {
            if (!copyFile(src, dst, f, buffer))
            {
                state.SkipWithError("copy failed");
                return;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    copyFps = seconds > 0 ? frames / seconds : 0;
    state.counters["fps"] = copyFps;
}

// The file-system limit at the render's width: N threads take the files in turn, each with its
// own buffer, as N render workers write their frames.
void CopyFilesThreads(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const std::string src = sourceDir();
    const std::string dst = outDir();
    std::vector<std::vector<char>> buffers(threads);
    double seconds = 0;
    int frames = 0;
    for (auto _ : state)
    {
        std::atomic<int> next{0};
        std::atomic<bool> failed{false};
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(
                [&, t]
                {
                    for (int f = next++; f < sequenceFrames; f = next++)
                        if (!copyFile(src, dst, f, buffers[t]))
                            failed = true;
                });
        for (std::thread& thread : pool)
            thread.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += sequenceFrames;
        if (failed)
        {
            state.SkipWithError("copy failed");
            return;
        }
    }
    parallelCopyFps[threads] = seconds > 0 ? frames / seconds : 0;
    state.counters["fps"] = parallelCopyFps[threads];
    state.counters["threads"] = threads;
}

// One oiiotool run over the whole sequence with its own threading.
void Oiiotool(benchmark::State& state)
{
    if (!run({"oiiotool", "--version"}))
    {
        state.SkipWithError("oiiotool not found");
        return;
    }
    const std::string src = sourceDir() + "/look_src_%04d.dpx";
    const std::string dst = outDir() + "/look_%04d.dpx";
    const std::string range = "0-" + std::to_string(sequenceFrames - 1);
    double seconds = 0;
    int frames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!run({"oiiotool", "--frames", range, src, "--mulc", slope, "--addc", offset, "--clamp:min=0:max=1",
                  "--powc", power, "--saturate", std::to_string(saturation), "--clamp:min=0:max=1", "-d", "uint10",
                  "-o", dst}))
        {
            state.SkipWithError("oiiotool failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += sequenceFrames;
    }
    oiiotoolFps = seconds > 0 ? frames / seconds : 0;
    state.counters["fps"] = oiiotoolFps;
}

std::string component(const char* triplet, int k)
{
    std::string s(triplet);
    for (int i = 0; i < k; ++i)
        s = s.substr(s.find(',') + 1);
    return s.substr(0, s.find(','));
}

std::string lookXml()
{
    looktest::Look look{{}, {}, {}, "0.0 0.0 0.0", saturation};
    for (int k = 0; k < 3; ++k)
    {
        look.slope[k] = std::stod(component(slope, k));
        look.offset[k] = std::stod(component(offset, k));
        look.power[k] = std::stod(component(power, k));
    }
    return looktest::lookXml(look);
}

void RenderLook(benchmark::State& state)
{
    LoggerSingleton::Instance()->enableLogMsg(false);
    LoggerSingleton::Instance()->enableLogDbg(false);
    const int workers = static_cast<int>(state.range(0));
    const std::string src = sourceDir();
    const std::string dst = outDir();

    RenderManager manager;
    manager.disableGpuSupport();
    ErrorValue e = manager.initPlugins(BENCH_PLUGIN_DIR, "");
    if (!e.isError())
        e = manager.initialize(workers, Kivo::Memory::ManagedMemAllocator());
    if (!e.isError())
        e = manager.startThreadPool();
    if (!e.isError())
        e = manager.setXmlData(lookXml().c_str());
    if (!e.isError())
        e = manager.setRenderTargets({"sat"});

    if (e.isError())
    {
        state.SkipWithError(e.getMsg().c_str());
        return;
    }
    manager.threadPool.stopOnError(false);

    // Each worker writes its frames as 10-bit DPX files through its own file accessor, on its own
    // thread, as it finishes them. (The engine's output sequences need the sequence record that
    // only the timeline's reader carries, and that reader follows the one current frame of the
    // input manager, so several workers could not render different frames through it.)
    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    ErrorValue writeError;
    std::vector<std::unique_ptr<UrlFileAccessHandler>> writers;
    std::vector<std::unique_ptr<RenderOutputSignal>> signals;
    std::vector<RenderOutputSignal*> list;
    for (int i = 0; i < workers; ++i)
    {
        writers.emplace_back(new UrlFileAccessHandler);
        writers.back()->m_fileSystem->setUseDirectFile(false);
        if (!e.isError())
            e = writers.back()->m_fileSystem->openUrl(dst, true, 0777);
        UrlFileAccessHandler* writer = writers.back().get();
        signals.emplace_back(new RenderOutputSignal);
        signals.back()->connect(
            [&, writer](const RenderOutputSet& set)
            {
                ErrorValue written = set.processingError();
                auto* image =
                    set.renderOutput().empty() ? nullptr : dynamic_cast<ImageRenderOutput*>(set.renderOutput()[0]);
                if (!written.isError() && !image)
                    written = ErrorValue("frame %d has no image", set.frameNumber());
                if (!written.isError())
                {
                    Ravell::OstraImgWriteOpDpx<unsigned short> op(image->getImg(), writer->m_accessor);
                    op.setBitDepth(10);
                    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
                    char name[32];
                    std::snprintf(name, sizeof(name), "look_%04d.dpx", set.frameNumber() % sequenceFrames);
                    written = op.write(name);
                }
                std::lock_guard<std::mutex> lock(mutex);
                if (written.isError() && !writeError.isError())
                    writeError = written;
                ++finished;
                done.notify_all();
            });
        list.push_back(signals.back().get());
    }
    manager.setRenderOutputGenerator(list);
    if (e.isError())
    {
        state.SkipWithError(e.getMsg().c_str());
        return;
    }

    // Submits frames [first, last) of the running count and waits for all of them to be written.
    int submitted = 0;
    auto renderUpTo = [&](int last)
    {
        for (; submitted < last; ++submitted)
            manager.singleRun(src + "/" + sourceName(submitted % sequenceFrames), submitted, false);
        {
            std::unique_lock<std::mutex> lock(mutex);
            while (!done.wait_for(lock, std::chrono::milliseconds(50),
                                  [&] { return finished >= submitted || manager.getGlobalError().isError(); }))
            {
            }
        }
        ErrorValue result = manager.getGlobalError();
        if (!result.isError())
        {
            std::lock_guard<std::mutex> lock(mutex);
            result = writeError;
        }
        return result;
    };

    // Untimed warm-up: each worker's first frame faults in its image and file buffers, which the
    // following frames reuse.
    e = renderUpTo(std::min(2 * workers, sequenceFrames));

    int frames = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        if (e.isError())
            break;
        const auto start = std::chrono::steady_clock::now();
        e = renderUpTo(submitted + sequenceFrames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += sequenceFrames;
    }
    if (!e.isError())
        e = manager.getGlobalError();
    if (e.isError())
    {
        state.SkipWithError(e.getMsg().c_str());
        return;
    }
    const double fps = seconds > 0 ? frames / seconds : 0;
    state.counters["fps"] = fps;
    state.counters["workers"] = workers;
    state.counters["vs_copy"] = copyFps > 0 ? fps / copyFps : 0;
    const double widthCopyFps = parallelCopyFps.count(workers) ? parallelCopyFps[workers] : 0;
    state.counters["vs_copy_n"] = widthCopyFps > 0 ? fps / widthCopyFps : 0;
    state.counters["vs_oiiotool"] = oiiotoolFps > 0 ? fps / oiiotoolFps : 0;
}

int allWorkers()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

// The copy runs at the same widths as the render, so each render has its copy to compare with.
void widths(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(2)->Arg(allWorkers());
}
} // namespace

BENCHMARK(CopyFiles)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyFilesThreads)->Apply(widths)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Oiiotool)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderLook)->Apply(widths)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
