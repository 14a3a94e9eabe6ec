#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it: in a window where there is a display, headless otherwise.
# Extra arguments go to the app (for example --headless --script FILE, --run-for SECONDS, --data-dir DIR).
# The local services (quilbo-services) run beside it on a free loopback port unless other addresses are configured;
# they also stand in for Amazon Polly, Translate, Comprehend and Textract unless an Amazon endpoint or credentials are
# set, and for Google Cloud Vision unless its endpoint or a service-account key of the user's is set.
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
# Amazon: an endpoint of the user's, or credentials of the user's (which only work with Amazon), leave the app on
# them; otherwise the stand-ins serve it with a key pair of their own.
if configured awsEndpointUrl AWS_ENDPOINT_URL || [ -n "${AWS_ACCESS_KEY_ID:-}" ] \
  || [ -n "${AWS_SHARED_CREDENTIALS_FILE:-}" ] || [ -n "${AWS_PROFILE:-}" ]; then
  echo "run: Amazon services as configured (endpoint or AWS_* credentials set)" >&2
else
  unset_addresses+=(AWS_ENDPOINT_URL)
fi

# Google Cloud Vision: an endpoint of the user's, or a service-account key of the user's in the app's data folder,
# leave the app on them; otherwise the stand-in serves it, with a key of its own copied there (token address included).
# The app's own data folder when --data-dir or QUILBO_HOME names it.
data_dir="${QUILBO_HOME:-}"
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  [ "${args[i]}" = "--data-dir" ] && data_dir="${args[i + 1]}"
done
app_data="${data_dir:-${XDG_DATA_HOME:-$HOME/.local/share}/quilbo}"
app_google_key="$app_data/GoogleVisionConfig.json"
if configured googleVisionEndpointUrl GOOGLE_VISION_ENDPOINT_URL \
  || { [ -e "$app_google_key" ] && ! grep -q '@quilbo-services.invalid"' "$app_google_key"; }; then
  echo "run: Google Cloud Vision as configured (endpoint or service-account key set)" >&2
else
  unset_addresses+=(GOOGLE_VISION_ENDPOINT_URL)
fi

services_pid=""
stop_services() {
  if [ -n "$services_pid" ]; then
    kill "$services_pid" 2>/dev/null || true
    wait "$services_pid" 2>/dev/null || true
  fi
}
if [ ${#unset_addresses[@]} -gt 0 ]; then
  # Beside the app's own data when --data-dir or QUILBO_HOME names it, so separate instances stay apart.
  services_data="${data_dir:+$data_dir/services}"
  services_data="${services_data:-${XDG_DATA_HOME:-$HOME/.local/share}/quilbo-services}"
  services_content="${QUILBO_SERVICES_CONTENT_DIR:-$services_data/content}"
  mkdir -p "$services_data" "$services_content"
  # The font bundles the build made, where the content host serves them to a desktop (no platform folder).
  if [ -d "$build/font-bundles" ]; then
    find "$build/font-bundles" -maxdepth 1 -type f ! -name bundles.stamp -exec cp -u -t "$services_content" {} +
  fi
  # The stand-ins' key pair, made once: an owner-only file in the shared credentials form, which the app reads
  # through AWS_SHARED_CREDENTIALS_FILE. The service refuses a file that group or others can read.
  aws_credentials="$services_data/aws-credentials"
  if [ ! -e "$aws_credentials" ]; then
    random=$(head -c 1024 /dev/urandom | LC_ALL=C tr -dc 'A-Z0-9')
    secret=$(head -c 1024 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9')
    (umask 077 && printf '[default]\naws_access_key_id = AKIA%s\naws_secret_access_key = %s\n' \
      "${random:0:16}" "${secret:0:40}" >"$aws_credentials.new" && mv "$aws_credentials.new" "$aws_credentials")
    unset random secret
  fi
  # The Vision stand-in's service-account key, made once, owner-only like the Amazon pair.
  google_key="$services_data/google-service-account.json"
  if [ ! -e "$google_key" ]; then
    pem=$(openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 2>/dev/null | awk '{printf "%s\\n", $0}')
    (umask 077 && printf '{"type": "service_account", "client_email": "reader@quilbo-services.invalid", "private_key": "%s"}\n' \
      "$pem" >"$google_key.new" && mv "$google_key.new" "$google_key")
    unset pem
  fi
  coproc SERVICES { exec "$build/services/quilbo-services" --port 0 --data-dir "$services_data" \
    --content-dir "$services_content" --aws-credentials "$aws_credentials" --google-credentials "$google_key" \
    2>>"$services_data/quilbo-services.log"; }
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
      AWS_ENDPOINT_URL)
        export QUILBO_AWS_ENDPOINT_URL="$services_url" AWS_SHARED_CREDENTIALS_FILE="$aws_credentials" AWS_PROFILE=default
        unset AWS_SECRET_ACCESS_KEY AWS_SESSION_TOKEN
        ;;
      GOOGLE_VISION_ENDPOINT_URL)
        export QUILBO_GOOGLE_VISION_ENDPOINT_URL="$services_url"
        mkdir -p "$app_data"
        (umask 077 && sed "s|^{|{\"token_uri\": \"$services_url/token\", |" "$google_key" >"$app_google_key.new" \
          && mv "$app_google_key.new" "$app_google_key")
        ;;
      *) export "QUILBO_$name=$services_url" ;;
    esac
  done
  echo "run: local services at $services_url for ${unset_addresses[*]}" >&2
fi
"$build/quilbo" "$@"
