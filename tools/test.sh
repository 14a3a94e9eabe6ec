#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer) and runs the suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
build="$top/build-test"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILBO_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp"
cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@"
