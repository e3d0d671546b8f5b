#!/usr/bin/env bash
# Runs one fuzz target on its corpus: scripts/fuzz.sh NAME SECONDS [extra libFuzzer options]
# Builds build-fuzz/ (clang 14, libFuzzer, ASan, UBSan) on first use. New inputs collect in
# build-fuzz/fuzz-corpus/NAME; the seeds in fuzz/corpus/NAME are read, never written. Crashes,
# leaks, timeouts and out-of-memory inputs land in build-fuzz/fuzz-artifacts/NAME/.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 NAME SECONDS [libFuzzer options...]" >&2
  exit 2
fi
name=$1
seconds=$2
shift 2
cd "$(dirname "$0")/.."
root=$(pwd)
build="${TINTWERK_FUZZ_BUILD_DIR:-build-fuzz}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=CI -DTINTWERK_FUZZ=ON \
    -DTINTWERK_TESTS=OFF -DTINTWERK_BENCHMARKS=OFF
fi
# TINTWERK_FUZZ_NO_BUILD=1 runs the program as built (e.g. while another build runs in the folder).
if [ -z "${TINTWERK_FUZZ_NO_BUILD:-}" ]; then
  cmake --build "$build" --target "fuzz_$name" -j "${TINTWERK_FUZZ_JOBS:-4}"
fi
seeds="$root/fuzz/corpus/$name"
corpus="$build/fuzz-corpus/$name"
artifacts="$build/fuzz-artifacts/$name"
mkdir -p "$corpus" "$artifacts"
# Leaks and undefined behaviour are findings too; an input that takes over 10 s is a hang.
# Harmless reports from inside system libraries are suppressed one by one (fuzz/asan.supp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0:suppressions=$root/fuzz/asan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Allocations that system libraries make once and never free are not findings (fuzz/lsan.supp).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp:print_suppressions=0}"
exec "$build/bin/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus" "$seeds"
