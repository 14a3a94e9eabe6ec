#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and fuzzes each of them, or the ones named, for SECONDS each.
#
#   tools/fuzz.sh 600                   # every target, ten minutes each, one after the other
#   tools/fuzz.sh 600 po_reader         # one target
#   FUZZ_JOBS=4 tools/fuzz.sh 600       # four targets at a time
#   tools/fuzz.sh --check-pending       # which inputs of fuzz/pending.txt pass by now (in build-test)
#
# Seeds: fuzz/corpus/<target>/ and the reproducers the build generates, minus those fuzz/pending.txt names (a
# seed that crashes would end the run before any fuzzing). Nothing is written into the repository's corpus: new
# inputs go to $FUZZ_FINDINGS/<target>/queue/, crashes, hangs and memory blow-ups to .../crashes/, the fuzzer's
# log to .../log.txt. A crash does not stop the run; the summary line counts them. To keep a finding, copy it
# into fuzz/corpus/<target>/ (and name it in fuzz/pending.txt until its fault is mended).
#
# Settings: FUZZ_BUILD (build folder, build-fuzz), FUZZ_FINDINGS (fuzz/findings), FUZZ_JOBS (1), FUZZ_MAX_LEN
# (bytes of a generated input, 65536), FUZZ_TIMEOUT (seconds one input may take, 10).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Replays each pending input alone in the test build's replay binaries, with the few seconds a replay may take:
# those that pass can leave fuzz/pending.txt.
check_pending() {
  local build=${FUZZ_TEST_BUILD:-$top/build-test} entry target name input status
  export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp"
  grep -vE '^(#|$)' "$top/fuzz/pending.txt" | while read -r entry; do
    target=${entry%%/*} name=${entry#*/}
    input=$top/fuzz/corpus/$entry
    [[ -f "$input" ]] || input=$build/fuzz/generated/$entry
    if [[ ! -x "$build/fuzz/fuzz_$target" || ! -f "$input" ]]; then
      status="not found (build the test build first)"
    elif timeout "${FUZZ_PENDING_TIMEOUT:-10}" "$build/fuzz/fuzz_$target" "$input" >/dev/null 2>&1; then
      status="passes: can leave the list"
    else
      status="still fails (or takes over ${FUZZ_PENDING_TIMEOUT:-10} s)"
    fi
    printf '%-45s %s\n' "$entry" "$status"
  done
}
if [[ "${1:-}" == "--check-pending" ]]; then
  check_pending
  exit 0
fi

seconds=${1:-}
if [[ ! "$seconds" =~ ^[0-9]+$ ]] || (( seconds == 0 )); then
  echo "usage: tools/fuzz.sh SECONDS [TARGET...] | tools/fuzz.sh --check-pending" >&2
  exit 2
fi
shift
build=${FUZZ_BUILD:-$top/build-fuzz}
findings=${FUZZ_FINDINGS:-$top/fuzz/findings}
jobs=${FUZZ_JOBS:-1}
max_len=${FUZZ_MAX_LEN:-65536}
timeout=${FUZZ_TIMEOUT:-10}

all_targets=(po_reader speech_marks rich_text text_layout settings_merge extraction_answer
  services_extraction services_settings)
targets=("$@")
(( ${#targets[@]} )) || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  if [[ ! " ${all_targets[*]} " =~ " $target " ]]; then
    echo "fuzz.sh: unknown target $target (targets: ${all_targets[*]})" >&2
    exit 2
  fi
done

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILBO_SANITIZE=ON -DQUILBO_BUILD_FUZZ=ON -DQUILBO_BUILD_TESTS=OFF -DQUILBO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

dictionary_of() {
  case $1 in
    po_reader) echo po_reader.dict ;;
    rich_text | text_layout) echo rich_text.dict ;;
    *) echo json.dict ;;
  esac
}

# libFuzzer's own leak check runs between inputs. The text layout target keeps its font registry from one input to
# the next, and fontconfig links its patterns and character sets by offsets that the leak checker cannot follow, so
# every live font of the registry would read as a leak there: that target is checked when each job exits, after
# the registry is gone.
leak_flags_of() {
  case $1 in
    text_layout) echo -detect_leaks=0 ;;
    *) echo -detect_leaks=1 ;;
  esac
}

# The seeds of a target, pending inputs left out, linked into one folder.
gather_seeds() {
  local target=$1 seeds=$2 input name
  rm -rf "$seeds" && mkdir -p "$seeds"
  for input in "$top/fuzz/corpus/$target"/* "$build/fuzz/generated/$target"/*; do
    [[ -f "$input" ]] || continue
    name=$(basename "$input")
    if grep -qxF "$target/$name" "$top/fuzz/pending.txt"; then
      continue
    fi
    ln -sf "$input" "$seeds/$name"
  done
}

fuzz_one() {
  local target=$1 out=$findings/$1
  mkdir -p "$out/queue" "$out/crashes"
  gather_seeds "$target" "$out/seeds"
  local crashes_before queue_before
  crashes_before=$(find "$out/crashes" -type f | wc -l)
  queue_before=$(find "$out/queue" -type f | wc -l)
  # Fork mode goes on after a crash, a hang or an out-of-memory input, each kept in crashes/.
  (cd "$out" && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    LSAN_OPTIONS="suppressions=$top/tools/lsan.supp" \
    "$build/fuzz/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=4096 -max_len="$max_len" \
      -dict="$top/fuzz/dictionaries/$(dictionary_of "$target")" -artifact_prefix="$out/crashes/" \
      "$(leak_flags_of "$target")" \
      -print_final_stats=1 "$out/queue" "$out/seeds" >"$out/log.txt" 2>&1) || true
  summarize "$target" "$out" "$crashes_before" "$queue_before"
}

summarize() {
  local target=$1 out=$2 crashes_before=$3 queue_before=$4 last execs cov added crashes
  last=$(grep -E '^#[0-9]+: cov: ' "$out/log.txt" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+): .*/\1/p' <<<"$last")
  cov=$(sed -nE 's/.* cov: ([0-9]+) .*/\1/p' <<<"$last")
  added=$(( $(find "$out/queue" -type f | wc -l) - queue_before ))
  crashes=$(( $(find "$out/crashes" -type f | wc -l) - crashes_before ))
  printf '%-20s executions %-10s coverage %-7s new inputs %-6s crashes/hangs/ooms %s%s\n' "$target" \
    "${execs:-0}" "${cov:-?}" "$added" "$crashes" "$( (( crashes )) && echo " -> $out/crashes/" )"
}

echo "fuzzing ${targets[*]} for ${seconds}s each; findings in $findings"
summary=$(mktemp)
running=0
for target in "${targets[@]}"; do
  fuzz_one "$target" >>"$summary" &
  (( ++running < jobs )) || { wait -n; (( running-- )); }
done
wait
sort "$summary"
rm -f "$summary"
