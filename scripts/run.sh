#!/usr/bin/env bash
# Installs what is missing, builds and starts KIVOTintwerk; without a display under Xvfb with
# Mesa's software renderer. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
build="${TINTWERK_BUILD_DIR:-build}"
program="$build/bin/KIVOTintwerk"
if [ -z "${DISPLAY:-}" ]; then
  export LIBGL_ALWAYS_SOFTWARE=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24" "$program" "$@"
fi
exec "$program" "$@"
