#ifndef BENCH_GUI_NODEMATRIX_BENCHMAIN_H
#define BENCH_GUI_NODEMATRIX_BENCHMAIN_H

#include <benchmark/benchmark.h>

#include <memory>

namespace nodematrixbench
{
// Runs the benchmarks, then destroys the shared set-up while main still runs: in exit handlers
// Qt's own global objects are already gone and destroying widgets there crashes.
template <typename T>
int runAndRelease(int argc, char** argv, std::unique_ptr<T>& shared)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
} // namespace nodematrixbench

#endif
