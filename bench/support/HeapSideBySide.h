/*
 * Re-executes its own binary to compare the two heap settings. runWithBothHeapSettings acts as the
 * parent unless both environment variables are set, in which case the process is a child and goes
 * to runChild. In the child, Recorder sends each time down a pipe as a line of text. In the
 * parent, runUnder reads these lines to the end, waits for the child and merges the times into a
 * map of the fastest. The parent prints the table only after each round has succeeded.
 */
#ifndef BENCH_SUPPORT_HEAPSIDEBYSIDE_H
#define BENCH_SUPPORT_HEAPSIDEBYSIDE_H
// A benchmark program's main that runs its benchmarks under glibc's default heap settings and under
// the program's own, each in a process of its own (once set, the settings hold for the whole
// process), and ends with the time of each benchmark under the program's settings over its time
// under glibc's. "--heap_rounds=N" runs both N times, alternating, and keeps each one's fastest.
#include "foundation/KivoMem/ProcessHeap.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport
{
namespace heapsidebyside
{
// Both variables must be present for a process to act as a child; the second holds the number of
// the inherited pipe descriptor.
const char* const modeVariable = "TINTWERK_BENCH_HEAP";
const char* const resultVariable = "TINTWERK_BENCH_HEAP_FD";
const char* const roundsFlag = "--heap_rounds=";

// Shows the runs as the chosen format does and writes each one's time to the parent.
class Recorder : public benchmark::BenchmarkReporter
{
public:
    // Both the reporter and the descriptor are borrowed: runChild deletes the reporter, and the
    // descriptor stays open until the process ends.
    Recorder(benchmark::BenchmarkReporter* display, int fd) : m_display(display), m_fd(fd) {}
    bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        m_display->ReportRuns(runs);
        for (const Run& run : runs)
        {
            // Aggregates such as mean or median and failed runs are not sent, so they cannot be
            // taken for a fastest time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // One line is name, tab, time, tab, unit, for example "BM_X/8", "12.500000", "us".
            // runUnder splits on exactly these separators, so a change here needs the same change
            // there.
            const std::string line = run.benchmark_name() + "\t" + std::to_string(run.GetAdjustedRealTime()) + "\t" +
                                     benchmark::GetTimeUnitString(run.time_unit) + "\n";
            if (::write(m_fd, line.data(), line.size()) < 0)
                std::perror("heap side by side");
        }
    }
    void Finalize() override { m_display->Finalize(); }

private:
    benchmark::BenchmarkReporter* m_display;
    int m_fd;
};

inline int runChild(int argc, char** argv, const std::string& mode, int fd)
{
    // The settings come before Initialize so that what the library and the benchmarks allocate
    // from here on falls under them.
    if (mode == "program")
        ProcessHeap::useProgramSettings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("--- heap: %s\n", mode == "program" ? ProcessHeap::programSettingsText().c_str() : "glibc's defaults");
    // Puts the heading out before the benchmarks' own output, also when stdout is buffered because
    // it goes to a file or pipe.
    std::fflush(stdout);
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
    Recorder recorder(display, fd);
    benchmark::RunSpecifiedBenchmarks(&recorder);
    delete display;
    benchmark::Shutdown();
    return 0;
}

struct Time
{
    // Real time per iteration, expressed in unit.
    double value = 0.0;
    std::string unit;
};
using Times = std::map<std::string, Time>;

// Runs this program again under the given settings; false when it failed.
inline bool runUnder(const std::string& mode, const std::vector<char*>& arguments, Times& fastest,
                     std::vector<std::string>& order)
{
    // A plain pipe has no close-on-exec flag, so the write end stays open in the spawned program
    // under the same number.
    int result[2];
    if (::pipe(result) != 0)
        return false;
    std::vector<std::string> environment;
    // Old values are dropped because getenv would find them before the ones appended below.
    for (char** e = environ; *e; ++e)
    {
        if (std::strncmp(*e, modeVariable, std::strlen(modeVariable)) != 0 &&
            std::strncmp(*e, resultVariable, std::strlen(resultVariable)) != 0)
            environment.emplace_back(*e);
    }
    environment.push_back(std::string(modeVariable) + "=" + mode);
    environment.push_back(std::string(resultVariable) + "=" + std::to_string(result[1]));
    // These pointers reach into the strings of environment, which must not change until the spawn
    // is done.
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    pid_t child = 0;
    // The link /proc/self/exe finds this binary whatever argv[0] or the working directory is. The
    // parent then closes its write end, as otherwise the read below would never see the end of the
    // pipe.
    const int spawned = ::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), envp.data());
    ::close(result[1]);
    std::string text;
    char piece[4096];
    // The pipe is drained before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(result[0], piece, sizeof(piece))) != 0;)
    {
        if (n > 0)
            text.append(piece, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(result[0]);
    if (spawned != 0)
        return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    std::istringstream lines(text);
    std::string name, value, unit;
    while (std::getline(lines, name, '\t') && std::getline(lines, value, '\t') && std::getline(lines, unit))
    {
        // Times are merged before the exit status is looked at; on failure the caller stops
        // without printing them.
        const double time = std::strtod(value.c_str(), nullptr);
        auto at = fastest.find(name);
        if (at == fastest.end())
        {
            fastest[name] = Time{time, unit};
            // Only the glibc runs record the order, which gives the table the order of execution
            // instead of the map's alphabetical one.
            if (mode == "glibc")
                order.push_back(name);
        }
        else if (time < at->second.value)
            at->second.value = time;
    }
    // A child ended by a signal counts as failed, as does a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace heapsidebyside

inline int runWithBothHeapSettings(int argc, char** argv)
{
    using namespace heapsidebyside;
    const char* mode = std::getenv(modeVariable);
    const char* fd = std::getenv(resultVariable);
    if (mode && fd)
        return runChild(argc, argv, mode, std::atoi(fd));

    int rounds = 1;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i)
    {
        // The flag is kept from the children, whose check for unrecognized arguments would reject
        // it. A value of 0 or one that is not a number gives one round.
        if (std::strncmp(argv[i], roundsFlag, std::strlen(roundsFlag)) == 0)
            rounds = std::max(1, std::atoi(argv[i] + std::strlen(roundsFlag)));
        else
            arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);

    Times glibc, program;
    std::vector<std::string> order, unused;
    for (int round = 0; round < rounds; ++round)
    {
        if (!runUnder("glibc", arguments, glibc, order) || !runUnder("program", arguments, program, unused))
        {
            std::fprintf(stderr, "a benchmark run failed\n");
            return 1;
        }
    }
    std::printf("\nprogram's heap settings beside glibc's defaults (real time per iteration%s):\n",
                rounds > 1 ? ", fastest of each" : "");
    std::printf("%-48s %16s %16s %8s\n", "benchmark", "glibc", "program", "ratio");
    for (const std::string& name : order)
    {
        const Time& a = glibc[name];
        const auto b = program.find(name);
        if (b == program.end())
            continue;
        // With 10.000 under glibc and 8.000 under the program's settings the ratio is 0.80, so
        // below 1 the program's settings are faster. A glibc time of 0 prints 0.00 instead of
        // dividing.
        std::printf("%-48s %13.3f %-2s %13.3f %-2s %8.2f\n", name.c_str(), a.value, a.unit.c_str(), b->second.value,
                    b->second.unit.c_str(), a.value > 0 ? b->second.value / a.value : 0.0);
    }
    return 0;
}
} // namespace benchsupport

#endif
