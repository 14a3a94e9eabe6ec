#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it: in a window where there is a display, headless otherwise.
# Extra arguments go to the app (for example --headless --script FILE, --run-for SECONDS, --data-dir DIR).
# The local services (quilbo-services) run beside it on a free loopback port unless other addresses are configured.
# JOBS sets the parallel build jobs (default: nproc). Neither tests nor benchmarks are built.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
build="$top/build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_BUILD_TESTS=OFF -DQUILBO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found; starting headless (see README: driving the app headless)" >&2
fi

# The local stand-in for the maker's web services serves every base address the user has not configured
# (in the environment, the packaged configuration or the file QUILBO_CONFIG names). It stops with the app.
configured() {  # configured KEY VARIABLE
  local variable="QUILBO_$2" file
  [ -n "${!variable:-}" ] && return 0
  for file in "$top/Resources/config.json" "${QUILBO_CONFIG:-}"; do
    [ -n "$file" ] && [ -f "$file" ] && grep -Eq "\"$1\"[[:space:]]*:[[:space:]]*\"[^\"]+\"" "$file" && return 0
  done
  return 1
}
unset_addresses=()
for pair in extractionServiceUrl:EXTRACTION_SERVICE_URL settingsServiceUrl:SETTINGS_SERVICE_URL \
  settingsServiceStagingUrl:SETTINGS_SERVICE_STAGING_URL contentHostUrl:CONTENT_HOST_URL; do
  configured "${pair%%:*}" "${pair#*:}" || unset_addresses+=("${pair#*:}")
done

services_pid=""
stop_services() {
  if [ -n "$services_pid" ]; then
    kill "$services_pid" 2>/dev/null || true
    wait "$services_pid" 2>/dev/null || true
  fi
}
if [ ${#unset_addresses[@]} -gt 0 ]; then
  # Beside the app's own data when --data-dir or QUILBO_HOME names it, so separate instances stay apart.
  data_dir="${QUILBO_HOME:-}"
  args=("$@")
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[i]}" = "--data-dir" ] && data_dir="${args[i + 1]}"
  done
  services_data="${data_dir:+$data_dir/services}"
  services_data="${services_data:-${XDG_DATA_HOME:-$HOME/.local/share}/quilbo-services}"
  services_content="${QUILBO_SERVICES_CONTENT_DIR:-$services_data/content}"
  mkdir -p "$services_data"
  coproc SERVICES { exec "$build/services/quilbo-services" --port 0 --data-dir "$services_data" \
    --content-dir "$services_content" 2>>"$services_data/quilbo-services.log"; }
  services_pid=$SERVICES_PID
  trap stop_services EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  line=""
  read -r -t 30 line <&"${SERVICES[0]}" || true
  services_url="${line##* }"
  case "$services_url" in
    http://*:[0-9]*) ;;
    *) echo "run: quilbo-services did not start (see $services_data/quilbo-services.log)" >&2; exit 1 ;;
  esac
  for name in "${unset_addresses[@]}"; do
    case "$name" in
      SETTINGS_SERVICE_URL | SETTINGS_SERVICE_STAGING_URL) export "QUILBO_$name=$services_url/mobile-app" ;;
      *) export "QUILBO_$name=$services_url" ;;
    esac
  done
  echo "run: local services at $services_url for ${unset_addresses[*]}" >&2
fi
"$build/quilbo" "$@"
