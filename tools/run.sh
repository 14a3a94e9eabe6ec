#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it: in a window where there is a display, headless otherwise.
# Extra arguments go to the app (for example --headless --script FILE, --run-for SECONDS, --data-dir DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
build="$top/build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found; starting headless (see README: driving the app headless)" >&2
fi
exec "$build/quilbo" "$@"
