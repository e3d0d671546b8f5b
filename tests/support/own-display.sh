#!/usr/bin/env bash
# Runs a test program on an X display of its own. Programs side by side on one display take the
# keyboard focus from each other, and a test that needs an active window then fails. Xvfb picks a
# free display number itself (-displayfd), so any number of these can start at once.
set -uo pipefail
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$number" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
for _ in $(seq 1 600); do
  [ -s "$number" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "own-display: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$number" ]; then
  echo "own-display: Xvfb gave no display number within 30 s" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$number")" "$@"
