// OpenImageIO's command-line tool on the 2048 x 1556 10-bit DPX frame of bench_dpx_frame, so the
// ratio to our reader and writer shows: read (with statistics, which touch every pixel), write from
// an 16-bit TIFF copy held in the page cache, and read-then-write. A start-up run without image work
// gives the process cost included in each.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "dpx_frame.h"

extern char** environ;

namespace
{
const int64_t kFileBytes = 8192 + 4LL * dpxbench::kWidth * dpxbench::kHeight;

// Runs the command with its output thrown away; false when it fails.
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

void timeCommand(benchmark::State& state, const std::vector<std::string>& args, bool countBytes)
{
    if (!run({"oiiotool", "--version"}))
    {
        state.SkipWithError("oiiotool not found");
        return;
    }
    for (auto _ : state)
    {
        if (!run(args))
        {
            state.SkipWithError("oiiotool failed");
            break;
        }
    }
    if (countBytes)
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OiiotoolStartup(benchmark::State& state)
{
    timeCommand(state, {"oiiotool", "--version"}, false);
}
BENCHMARK(BM_OiiotoolStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OiiotoolRead10Bit(benchmark::State& state)
{
    const std::string path = dpxbench::writeFrame("oiio-read.dpx");
    timeCommand(state, {"oiiotool", path, "--printstats"}, true);
}
BENCHMARK(BM_OiiotoolRead10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OiiotoolWrite10Bit(benchmark::State& state)
{
    const std::string source = dpxbench::writeFrame("oiio-source.dpx");
    const std::string tif = dpxbench::benchDir() + "/oiio-source.tif";
    if (!run({"oiiotool", source, "-d", "uint16", "-o", tif}))
    {
        state.SkipWithError("oiiotool could not make the TIFF source");
        return;
    }
    timeCommand(state, {"oiiotool", tif, "-d", "uint10", "-o", dpxbench::benchDir() + "/oiio-write.dpx"}, true);
}
BENCHMARK(BM_OiiotoolWrite10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OiiotoolReadWrite10Bit(benchmark::State& state)
{
    const std::string source = dpxbench::writeFrame("oiio-copy-source.dpx");
    timeCommand(state, {"oiiotool", source, "-o", dpxbench::benchDir() + "/oiio-copy.dpx"}, true);
}
BENCHMARK(BM_OiiotoolReadWrite10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
