#!/usr/bin/env bash
# Fresh Debian 12 machine to green tests: install packages, build, run every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
build="${TINTWERK_BUILD_DIR:-build}"
cd "$build"
export LIBGL_ALWAYS_SOFTWARE=1
export TMPDIR="${TMPDIR:-/tmp}"
# Two tests per core: many tests spend part of their time waiting (servers, timers, outside tools),
# and on two cores the run takes a fifth less time than with one test per core.
jobs=$(( $(nproc) * 2 ))
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" \
  ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600
