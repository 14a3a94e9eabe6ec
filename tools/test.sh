#!/usr/bin/env bash
# Runs the source checks (tools/checks/*.sh), installs what is missing, builds the test build (AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs the suite. JOBS sets the parallel build and test jobs (default: nproc).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
for check in "$top"/tools/checks/*.sh; do
  [ -e "$check" ] || continue
  echo "test: ${check#"$top"/}" >&2
  bash "$check"
done
"$top/tools/install-deps.sh"
build="$top/build-test"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILBO_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp"
# GLib's slice allocator keeps freed blocks in pools of its own, where the leak checker cannot tell them from leaks.
export G_SLICE=always-malloc
cd "$build" && ctest --output-on-failure -j "$jobs" "$@"
